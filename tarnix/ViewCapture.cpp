/*
 * Reads the pixels of the drawing camera's viewport back from OpenGL into an image that the
 * callback keeps.
 */
#include "ViewCapture.h"

#include <osg/RenderInfo>

namespace tarnix {

ViewCapture::ViewCapture() {}

ViewCapture::~ViewCapture() {}

// The viewport's rectangle is truncated to pixels as OpenGL's viewport is.
void ViewCapture::operator()(osg::RenderInfo& renderInfo) const {
  const osg::Camera* camera = renderInfo.getCurrentCamera();
  const osg::Viewport* viewport = camera ? camera->getViewport() : NULL;
  if (!viewport) return;
  const int width = static_cast<int>(viewport->width());
  const int height = static_cast<int>(viewport->height());
  if (width <= 0 || height <= 0) return;
  // A new image each time, so a picture that a caller still references is not overwritten by the
  // next draw.
  image = new osg::Image;
  image->readPixels(static_cast<int>(viewport->x()), static_cast<int>(viewport->y()), width, height, GL_RGB,
                    GL_UNSIGNED_BYTE);
}

}
