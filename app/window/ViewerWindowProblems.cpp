/*
 * Brings up the problems window, which the main window already holds.
 */
#include "problems/ProblemsWindow.h"
#include "window/ViewerWindow.h"

using namespace FX;

long ViewerWindow::onCmdProblems(FXObject*, FXSelector, void*) {
  problemsWindow->showBeside();
  return 1;
}
