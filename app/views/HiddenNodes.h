#ifndef HIDDENNODES_H
#define HIDDENNODES_H

#include <osg/Node>
#include <osg/Referenced>
#include <osg/observer_ptr>
#include <vector>

namespace osgViewer {
class View;
}

/// The nodes the user hid from the views to see what is behind them.
/// Hiding is a way of looking at the scene, not an edit of it: the nodes
/// keep their own masks, which are saved and which the inspector edits.
/// While a view draws, and while a pick looks through it, each hidden node
/// is given a mask that no traversal takes, and its own back right after.
class HiddenNodes : public osg::Referenced {
public:
  /// While it lives, every hidden node has a mask that no traversal takes.
  class Masked {
  private:
    std::vector<osg::ref_ptr<osg::Node> > nodes;  // the hidden nodes, held while their masks are away
    std::vector<osg::Node::NodeMask>      masks;  // their own masks, to give back
  private:
    Masked(const Masked&);
    Masked& operator=(const Masked&);
  public:
    explicit Masked(const HiddenNodes& hidden);
    ~Masked();
  };
private:
  std::vector<osg::observer_ptr<osg::Node> > hidden;  // the scene owns them
private:
  HiddenNodes(const HiddenNodes&);
  HiddenNodes& operator=(const HiddenNodes&);
protected:
  virtual ~HiddenNodes();
public:
  HiddenNodes();

  /// Hide a node (a drawable too) wherever it is drawn.
  void hide(osg::Node* node);

  /// Hide everything beside the ways from the scene's top node down to
  /// the kept nodes, each way ending with its kept node: every other child
  /// of each node on a way, and whatever was hidden on a way itself is
  /// shown again. What is below a kept node stays as it was.
  void hideAllBut(const std::vector<osg::NodePath>& ways);

  /// Show every hidden node again.
  void showAll();

  /// Whether the node is hidden itself (not only below a hidden node).
  bool isHidden(const osg::Node* node) const;

  /// Whether nothing is hidden.
  bool empty() const;

  /// Let the view draw without the hidden nodes; setting a view's scene
  /// data keeps the camera's callbacks, so once is enough.
  void attachTo(osgViewer::View& view);
};

#endif
