#ifndef BENCH_SHOWNWINDOWBENCHMARKS_H
#define BENCH_SHOWNWINDOWBENCHMARKS_H

class ViewerWindow;

/// Runs the program's benchmarks in the editor's main window, shown on the
/// display with one view, "Main", over the whole canvas; window points at
/// it while they run. The program's exit code.
int runBenchmarksInShownWindow(int argc, char** argv, ViewerWindow*& window);

#endif
