/*
 * Answers two help commands, each with a modal box: the dialog of keys, and the versions of the
 * program and the libraries it runs with.
 */
#include "window/CommandLine.h"
#include "window/HelpDialog.h"
#include "window/ViewerWindow.h"

#include <osg/Version>

using namespace FX;

long ViewerWindow::onCmdHelpKeys(FXObject*, FXSelector, void*) {
  // The dialog gets the window's own menus, and the statistics key from the overlay that answers
  // to it.
  const std::vector<FXMenuPane*> menus = {fileMenu, editMenu, viewMenu, createMenu, objectMenu, helpMenu};
  HelpDialog dialog(this, menus, canvas->getStatsOverlay()->getKeyEventTogglesOnScreenStats());
  dialog.execute(PLACEMENT_OWNER);
  return 1;
}

long ViewerWindow::onCmdAbout(FXObject*, FXSelector, void*) {
  FXMessageBox::information(this, MBOX_OK, "About Scene Graph Editor",
                            "Scene Graph Editor %s\n\n"
                            "View and edit 3D scene graphs: the tree of a scene, its nodes,\n"
                            "their render state and their vertices, in several views.\n\n"
                            "Built on the FOX toolkit %d.%d.%d and OpenSceneGraph %s.",
                            CommandLine::versionNumber(), fxversion[0], fxversion[1], fxversion[2], osgGetVersion());
  return 1;
}
