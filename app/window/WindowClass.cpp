#include "window/WindowClass.h"

#include <fx.h>
// Last: Xlib's macros clash with names in the toolkit's headers.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace WindowClass {

void set(FX::FXTopWindow* window, const char* name) {
  if (!window->id()) return;
  XClassHint hint;
  hint.res_name = const_cast<char*>(name);
  hint.res_class = const_cast<char*>(name);
  XSetClassHint(static_cast<Display*>(window->getApp()->getDisplay()), window->id(), &hint);
}

}
