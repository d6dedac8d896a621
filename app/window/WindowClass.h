#ifndef WINDOWCLASS_H
#define WINDOWCLASS_H

namespace FX {
class FXTopWindow;
}

/// The X class of a top-level window, by which docks and task bars match
/// the window to its desktop entry. The toolkit names its windows after the
/// application and vendor names under which it files the settings; the
/// settings stay where they are, and the class says which program this is.
namespace WindowClass {

/// Give a created window the instance and class name; both are the name.
/// A window manager reads them when the window is mapped: call this before
/// the window is shown.
void set(FX::FXTopWindow* window, const char* name);

}

#endif
