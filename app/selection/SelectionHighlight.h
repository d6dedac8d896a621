#ifndef SELECTIONHIGHLIGHT_H
#define SELECTIONHIGHLIGHT_H

#include <osg/BoundingBox>
#include <osg/BoundingSphere>
#include <osg/Node>
#include <osg/PrimitiveSet>
#include <osg/Referenced>
#include <osg/StateSet>
#include <osg/observer_ptr>
#include <algorithm>
#include <utility>
#include <vector>

namespace osgViewer {
class View;
}

/// The boxes drawn around the selected objects in every view, in a colour that
/// stands out from each view's clear colour. It hangs below the views'
/// cameras beside the scene, never inside it: saving, the tree and picking
/// see only the scene. Each frame it takes the object's current bounds and
/// transforms, so it follows edits; when the path it was given no longer
/// leads to the object (a reparent), it takes the object's first path from
/// the same top node.
class SelectionHighlight : public osg::Referenced {
public:
  /// An object to box and the nodes from the scene's top node to its parent.
  typedef std::pair<osg::Object*, osg::NodePath> Target;
private:
  // One boxed object, with the path it was given and the box of a node
  // other than a geode, kept between frames.
  struct Boxed {
    osg::observer_ptr<osg::Object>            target;       // the scene owns it
    std::vector<osg::observer_ptr<osg::Node> > path;        // from the scene's top node to the object's parent
    osg::BoundingSphere                       boundsKey;    // the node's bound when boundsOfGroup was taken
    osg::BoundingBox                          boundsOfGroup;
  };
  osg::ref_ptr<osg::Vec3Array>              corners;      // twelve edges a box, in world coordinates
  osg::ref_ptr<osg::DrawArrays>             edges;        // draws the edges of the boxes that have bounds
  osg::ref_ptr<osg::StateSet>               look;         // unlit lines drawn over the scene
  std::vector<Boxed>                        boxed;        // the objects shown
private:
  SelectionHighlight(const SelectionHighlight&);
  SelectionHighlight& operator=(const SelectionHighlight&);
  static bool currentPath(Boxed& shown, osg::NodePath& nodes);
  static osg::BoundingBox boundsOfTarget(Boxed& shown, osg::Object& object);
  bool setBox(unsigned int box, const osg::BoundingBox& bounds, const osg::NodePath& ancestors);
protected:
  virtual ~SelectionHighlight();
public:
  SelectionHighlight();

  /// Show the object reached through the path (the nodes from the scene's
  /// top node to the object's parent); the top node itself is not shown.
  void show(osg::Object* object, const osg::NodePath& ancestors);

  /// Show a box around each of the objects.
  void showAll(const std::vector<Target>& targets);

  /// Show nothing.
  void hide();

  /// Let the view draw the highlight. Setting a view's scene data replaces
  /// what its camera draws, so this is called again after that.
  void attachTo(osgViewer::View& view);

  /// Bring the box up to date with the scene; views call it as they draw.
  void update();
};

#endif
