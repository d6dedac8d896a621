#ifndef DOCUMENTVIEW_H
#define DOCUMENTVIEW_H

#include <osgViewer/View>

/// A view that shows a scene without marking it up. The library's view
/// marks every object of a scene it is given as static or dynamic, for
/// viewers that draw one frame while they update the next; this program
/// draws and updates on one thread, and a scene saved after it was shown
/// must say what its file said.
class DocumentView : public osgViewer::View {
public:
  using osgViewer::View::setSceneData;
  void setSceneData(osg::Node* node) override;
protected:
  ~DocumentView() override {}
};

#endif
