/*
 * Opens the statistics window from its menu command, with showCounted doing the work.
 */
#include "statistics/StatisticsWindow.h"
#include "window/ViewerWindow.h"

using namespace FX;

long ViewerWindow::onCmdSceneStatistics(FXObject*, FXSelector, void*) {
  statisticsWindow->showCounted();
  return 1;
}
