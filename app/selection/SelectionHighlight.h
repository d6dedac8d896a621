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
#include <vector>

namespace osgViewer {
class View;
}

/// The box drawn around the selected object in every view, in a colour that
/// stands out from each view's clear colour. It hangs below the views'
/// cameras beside the scene, never inside it: saving, the tree and picking
/// see only the scene. Each frame it takes the object's current bounds and
/// transforms, so it follows edits; when the path it was given no longer
/// leads to the object (a reparent), it takes the object's first path from
/// the same top node.
class SelectionHighlight : public osg::Referenced {
private:
  osg::ref_ptr<osg::Vec3Array>              corners;      // the box's twelve edges, in world coordinates
  osg::ref_ptr<osg::DrawArrays>             edges;        // draws the edges, or nothing while hidden
  osg::ref_ptr<osg::StateSet>               look;         // unlit lines drawn over the scene
  osg::observer_ptr<osg::Object>            target;       // the object shown; the scene owns it
  std::vector<osg::observer_ptr<osg::Node> > path;        // from the scene's top node to the object's parent
  osg::BoundingSphere                       boundsKey;    // the node's bound when boundsOfGroup was taken
  osg::BoundingBox                          boundsOfGroup;// box of a node other than a geode, kept between frames
private:
  SelectionHighlight(const SelectionHighlight&);
  SelectionHighlight& operator=(const SelectionHighlight&);
  bool currentPath(osg::NodePath& nodes);
  osg::BoundingBox boundsOfTarget(osg::Object& object);
  void setBox(const osg::BoundingBox& box, const osg::NodePath& ancestors);
protected:
  virtual ~SelectionHighlight();
public:
  SelectionHighlight();

  /// Show the object reached through the path (the nodes from the scene's
  /// top node to the object's parent); the top node itself is not shown.
  void show(osg::Object* object, const osg::NodePath& ancestors);

  /// Show nothing.
  void hide();

  /// Let the view draw the highlight. Setting a view's scene data replaces
  /// what its camera draws, so this is called again after that.
  void attachTo(osgViewer::View& view);

  /// Bring the box up to date with the scene; views call it as they draw.
  void update();
};

#endif
