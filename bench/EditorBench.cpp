// Timings of the scene tree and the vertex table with scenes as large as
// users open: run under an X display, for instance
//   DISPLAY=:1 build/bench/EditorBench
#include <benchmark/benchmark.h>
#include <chrono>
#include <fx.h>
#include <malloc.h>
#include <osg/Geode>
#include <sys/stat.h>
#include <unistd.h>

#include "GeneratedScenes.h"
#include "document/RecoveryStore.h"
#include "editing/SceneEdits.h"
#include "document/NumberFormat.h"
#include "tree/SceneTree.h"
#include "ShownWindowBenchmarks.h"
#include "window/ViewerWindow.h"

namespace {

ViewerWindow* window = NULL;

// Heap memory in use, mapped blocks included.
double allocatedMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void showInTree(osg::Node* scene) {
  window->getSceneTree()->showScene(scene);
}

// Select an item as the tree reports a click.
void select(FX::FXFoldingItem* item) {
  window->handle(window->getSceneTree(), FXSEL(FX::SEL_SELECTED, ViewerWindow::ID_SCENE_TREE), item);
}

// Build the tree of the scene and lay the list out once, as a load does
// before the user sees it.
void TreeBuild(benchmark::State& state) {
  osg::ref_ptr<osg::Group> scene = makeScene(static_cast<int>(state.range(0)));
  SceneTree* tree = window->getSceneTree();
  for (auto _ : state) {
    state.PauseTiming();
    tree->clearItems(FALSE);
    state.ResumeTiming();
    tree->showScene(scene.get());
    tree->layout();
  }
  int items = 0;
  for (FX::FXFoldingItem* item = tree->getFirstItem(); item; item = item->getBelow()) ++items;
  state.counters["items"] = items;
  state.counters["time/item"] =
      benchmark::Counter(static_cast<double>(items) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  showInTree(window->getDocument()->getRoot());
}
BENCHMARK(TreeBuild)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Select a geometry of many vertices: the vertex table is filled from an
// empty table each time, and the window laid out. tableMB is the heap that
// the filled table takes.
void SelectBigGeometry(benchmark::State& state) {
  const int vertexCount = static_cast<int>(state.range(0));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(new osg::Geometry);
  geode->addDrawable(makeBigGeometry(vertexCount).get());
  showInTree(geode.get());
  FX::FXFoldingItem* emptyItem = window->getSceneTree()->getFirstItem()->getFirst();
  FX::FXFoldingItem* bigItem = emptyItem->getNext();
  double tableMegabytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    select(emptyItem);
    const double before = allocatedMegabytes();
    state.ResumeTiming();
    select(bigItem);
    window->layout();
    state.PauseTiming();
    tableMegabytes = allocatedMegabytes() - before;
    state.ResumeTiming();
  }
  state.counters["tableMB"] = tableMegabytes;
  state.counters["bytes/vertex"] = tableMegabytes * 1024 * 1024 / vertexCount;
  select(emptyItem);
  showInTree(window->getDocument()->getRoot());
}
BENCHMARK(SelectBigGeometry)->Arg(100000)->Arg(300000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Milliseconds that one call of the step takes, the list laid out again
// as the next screen update would.
double millisecondsOf(void (EditHistory::*step)()) {
  const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
  (window->getDocument()->getHistory().*step)();
  window->getSceneTree()->layout();
  const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

// Undo and redo of the last step, each timed; the iteration time is both.
void timeUndoAndRedo(benchmark::State& state) {
  double undoTotal = 0, redoTotal = 0;
  for (auto _ : state) {
    const double undo = millisecondsOf(&EditHistory::undo);
    const double redo = millisecondsOf(&EditHistory::redo);
    undoTotal += undo;
    redoTotal += redo;
    state.SetIterationTime((undo + redo) / 1000.0);
  }
  state.counters["undo_ms"] = undoTotal / state.iterations();
  state.counters["redo_ms"] = redoTotal / state.iterations();
}

// A block of the 100,000-object scene moved to another group, as a drop
// does, then undone and redone with the tree kept in step.
void UndoRedoReparent(benchmark::State& state) {
  osg::ref_ptr<osg::Group> scene = makeScene(static_cast<int>(state.range(0)));
  window->getDocument()->newScene(scene.get());
  window->getSceneTree()->layout();
  osg::Group* from = scene->getChild(1)->asGroup();
  osg::Group* to = scene->getChild(scene->getNumChildren() - 2)->asGroup();
  SceneEdits(*window->getDocument()).moveChild(from->getChild(50), from, to);
  timeUndoAndRedo(state);
  window->getDocument()->getHistory().reset();
  window->getDocument()->newScene(new osg::Group);
}
BENCHMARK(UndoRedoReparent)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// An edit of the first coordinate of a thousand vertices of a
// 100,000-vertex geometry shown in the vertex table, then undone and redone
// with the table kept in step. The table holds cells only for the rows
// around the screen, so the edit is the one its cells make, given to the
// document as the table's edit gives it.
void UndoRedoVertexEdit(benchmark::State& state) {
  const int edited = static_cast<int>(state.range(0));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::ref_ptr<osg::Geometry> geometry = makeBigGeometry(100000);
  geode->addDrawable(geometry.get());
  window->getDocument()->newScene(geode.get());
  select(window->getSceneTree()->getFirstItem()->getFirst());
  const osg::Vec3Array* vertices = static_cast<const osg::Vec3Array*>(geometry->getVertexArray());
  std::vector<osg::Vec3> values(vertices->begin(), vertices->begin() + edited);
  for (int r = 0; r < edited; ++r) values[r].x() = r + 0.5f;
  SceneEdits(*window->getDocument()).editVertices(geometry.get(), 0, values);
  timeUndoAndRedo(state);
  if ((*vertices)[edited - 1] != values.back()) state.SkipWithError("the redo did not bring the edit back");
  window->getDocument()->getHistory().reset();
  window->getDocument()->newScene(new osg::Group);
}
BENCHMARK(UndoRedoVertexEdit)->Arg(1000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Formatting alone, as many numbers as the table of a million vertices shows.
void FormatNumbers(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  for (auto _ : state)
    for (int i = 0; i < count; ++i) {
      FX::FXString text = formatNumber(i * -0.37);
      benchmark::DoNotOptimize(text.text());
    }
}
BENCHMARK(FormatNumbers)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Write the recovery copy of a scene, as the editor's child process does a
// few seconds after a change (Start: how long the window waits for that
// process to be made); copyMB is the size of the copy on disk.
void RecoveryCopy(benchmark::State& state) {
  osg::ref_ptr<osg::Group> scene = makeScene(static_cast<int>(state.range(0)));
  char directory[] = "/tmp/sge-recovery-bench-XXXXXX";
  if (!mkdtemp(directory)) {
    state.SkipWithError("no temporary directory");
    return;
  }
  RecoveryStore store(directory);
  for (auto _ : state)
    if (!store.save(*scene, "/d/scene.osg")) state.SkipWithError("the copy could not be written");
  struct stat copy;
  state.counters["copyMB"] = stat(store.ownScene().c_str(), &copy) == 0 ? copy.st_size / (1024.0 * 1024.0) : -1;
  store.discard();
  rmdir(directory);
}
BENCHMARK(RecoveryCopy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

void RecoveryCopyStart(benchmark::State& state) {
  osg::ref_ptr<osg::Group> scene = makeScene(static_cast<int>(state.range(0)));
  char directory[] = "/tmp/sge-recovery-bench-XXXXXX";
  if (!mkdtemp(directory)) {
    state.SkipWithError("no temporary directory");
    return;
  }
  RecoveryStore store(directory);
  for (auto _ : state) {
    const pid_t child = store.startSave(*scene, "/d/scene.osg");
    state.PauseTiming();
    bool written = false;
    while (child > 0 && !RecoveryStore::saveEnded(child, written)) usleep(10000);
    if (!written) state.SkipWithError("the copy could not be written");
    state.ResumeTiming();
  }
  store.discard();
  rmdir(directory);
}
BENCHMARK(RecoveryCopyStart)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(5);

}

int main(int argc, char** argv) {
  return runBenchmarksInShownWindow(argc, argv, window);
}
