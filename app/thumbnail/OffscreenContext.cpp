#include "thumbnail/OffscreenContext.h"

#include <EGL/eglext.h>
#include <cstdio>

OffscreenContext::OffscreenContext(int width, int height)
    : display(EGL_NO_DISPLAY), context(EGL_NO_CONTEXT), surface(EGL_NO_SURFACE) {
  create(width, height);
}

// The surfaceless platform needs no display server and no device: it is
// what lets a file manager's thumbnailer run on a machine without X.
bool OffscreenContext::create(int width, int height) {
  PFNEGLGETPLATFORMDISPLAYEXTPROC platformDisplay =
      reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (!platformDisplay) return fail("find eglGetPlatformDisplayEXT");
  display = platformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, NULL);
  if (display == EGL_NO_DISPLAY || !eglInitialize(display, NULL, NULL)) return fail("open the surfaceless display");
  if (!eglBindAPI(EGL_OPENGL_API)) return fail("choose OpenGL");
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT,
                                     EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8,
                                     EGL_DEPTH_SIZE, 24, EGL_NONE};
  EGLConfig config;
  EGLint configs = 0;
  if (!eglChooseConfig(display, configAttributes, &config, 1, &configs) || configs < 1)
    return fail("find a pixel buffer format");
  const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
  if (surface == EGL_NO_SURFACE) return fail("make a pixel buffer");
  context = eglCreateContext(display, config, EGL_NO_CONTEXT, NULL);
  if (context == EGL_NO_CONTEXT) return fail("make an OpenGL context");
  if (!eglMakeCurrent(display, surface, surface, context)) return fail("make the OpenGL context current");
  return true;
}

bool OffscreenContext::fail(const char* step) {
  char code[16];
  std::snprintf(code, sizeof code, "0x%04x", static_cast<unsigned int>(eglGetError()));
  problem = std::string("cannot ") + step + " (EGL error " + code + ")";
  return false;
}

// The display itself stays until the process ends: terminating it unloads
// the driver, and what the driver keeps for itself would be left unreached.
OffscreenContext::~OffscreenContext() {
  if (display == EGL_NO_DISPLAY) return;
  eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
  if (context != EGL_NO_CONTEXT) eglDestroyContext(display, context);
  if (surface != EGL_NO_SURFACE) eglDestroySurface(display, surface);
}
