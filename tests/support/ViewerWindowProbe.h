/*
 * Gives tests static functions that forward to members of a ViewerWindow, so that they can check
 * and drive it from outside. The class keeps no state of its own: each call works on the window
 * passed in, which must not be null.
 */
#ifndef TESTS_VIEWERWINDOWPROBE_H
#define TESTS_VIEWERWINDOWPROBE_H

#include "panels/Inspector.h"
#include "panels/StatePanel.h"
#include "window/ViewerWindow.h"

/// The tests' look at the window's private widgets and state.
class ViewerWindowProbe {
public:
  static StatePanel* statePanel(ViewerWindow* w) { return w->statePanel; }
  static Inspector* inspector(ViewerWindow* w) { return w->inspector; }
  static FX::FXMenuPane* fileMenu(ViewerWindow* w) { return w->fileMenu; }
  static FX::FXMenuPane* editMenu(ViewerWindow* w) { return w->editMenu; }
  static FX::FXMenuPane* viewMenu(ViewerWindow* w) { return w->viewMenu; }
  static FX::FXMenuPane* polygonModeMenu(ViewerWindow* w) { return w->polygonModeMenu; }
  static FX::FXMenuPane* helpMenu(ViewerWindow* w) { return w->helpMenu; }
  static FX::FXTextField* findField(ViewerWindow* w) { return w->findField; }
  static FX::FXStatusBar* statusBar(ViewerWindow* w) { return w->statusBar; }
  static bool creatingViewport(ViewerWindow* w) { return w->creatingViewport; }
  // Only assigns the member; the call itself starts no loading.
  static void setLoadScenePath(ViewerWindow* w, const FX::FXString& path) { w->loadScenePath = path; }
  // Runs the window's own function, so its effects are the real ones.
  static void reparentSelection(ViewerWindow* w, FX::FXFoldingItem* target) { w->reparentSelection(target); }
};

#endif
