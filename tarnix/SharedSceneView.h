#ifndef TARNIX_SHAREDSCENEVIEW_H
#define TARNIX_SHAREDSCENEVIEW_H

#include <osgViewer/View>

namespace tarnix {

/// A view that takes a new scene in a time that grows with the scene's
/// nodes, not with its paths. The library's view walks every path of a new
/// scene three times over (to mark its static objects, to find a
/// coordinate system node and to size the objects' per-context buffers): a
/// file of thirty groups that each hold the next twice has a thousand
/// million paths to one node, and took minutes; so did the compiling of
/// its objects before the cameras' first draw of it. Here each of those
/// walks visits a node once, however many parents share it; what the view
/// does besides (the scene's holder, the cameras' children, the
/// manipulator's home) is the library's.
class SharedSceneView : public osgViewer::View {
public:
  SharedSceneView() {}

  void setSceneData(osg::Node* node) override;
  using osgViewer::View::setSceneData;
protected:
  ~SharedSceneView() override {}

  osg::GraphicsOperation* createRenderer(osg::Camera* camera) override;
private:
  void holdScene(osg::Node* node);
  void prepareScene(osg::Node& node);
};

}

#endif
