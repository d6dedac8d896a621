/*
 * Brings the window up before any benchmark runs, because they reach it through the caller's
 * pointer.
 */
#include "ShownWindowBenchmarks.h"

#include "window/ViewerWindow.h"

#include <benchmark/benchmark.h>

int runBenchmarksInShownWindow(int argc, char** argv, ViewerWindow*& window) {
  FX::FXApp app("Halvorne", "Halvorne");
  app.init(argc, argv);
  window = new ViewerWindow(&app);
  app.create();
  window->show(FX::PLACEMENT_SCREEN);
  window->createView("Main", false, 0.0, 0.0, 1.0, 1.0);
  // One pass ends once the queue is empty, so repeating it catches events that arrive later.
  for (int i = 0; i < 50; ++i) app.runWhileEvents();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Must go before app, which it was built on, leaves scope.
  delete window;
  window = NULL;
  return 0;
}
