#ifndef OFFSCREENCONTEXT_H
#define OFFSCREENCONTEXT_H

#include <EGL/egl.h>
#include <string>

/// An OpenGL context that draws into a pixel buffer of its own, with no X
/// display and no window: Mesa's surfaceless EGL platform, which draws in
/// software where there is no graphics device. Made current on creation.
class OffscreenContext {
private:
  EGLDisplay  display;   // the surfaceless platform's display, or EGL_NO_DISPLAY
  EGLContext  context;   // the OpenGL context, or EGL_NO_CONTEXT
  EGLSurface  surface;   // the pixel buffer drawn into, or EGL_NO_SURFACE
  std::string problem;   // why there is no context, "" when there is
private:
  OffscreenContext(const OffscreenContext&);
  OffscreenContext& operator=(const OffscreenContext&);
  bool create(int width, int height);
  bool fail(const char* step);
public:
  /// A current context drawing into width x height pixels with a depth
  /// buffer; see isCurrent.
  OffscreenContext(int width, int height);

  /// Whether the context was made and is current.
  bool isCurrent() const { return problem.empty(); }

  /// Why the context could not be made, "" when it was.
  const std::string& error() const { return problem; }

  ~OffscreenContext();
};

#endif
