#ifndef TARNIX_VIEWCAPTURE_H
#define TARNIX_VIEWCAPTURE_H

#include <osg/Camera>
#include <osg/Image>

namespace tarnix {

/// A final draw callback of a camera that reads what the camera has just
/// drawn in its viewport into an RGB image, rows from the bottom.
class ViewCapture : public osg::Camera::DrawCallback {
public:
  ViewCapture();

  virtual void operator()(osg::RenderInfo& renderInfo) const;

  /// The picture of the last draw, or NULL before the camera drew.
  osg::Image* getImage() const { return image.get(); }

protected:
  virtual ~ViewCapture();

private:
  mutable osg::ref_ptr<osg::Image> image;   // read in the draw, which is const to the callback
};

}

#endif
