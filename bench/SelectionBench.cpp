// Timings of finding the selected object: a pick, a find and each key of a
// filter in a scene of a hundred thousand objects, a pick in a scene of millions of paths to one
// triangle against a frame of it, and what the highlight costs a frame on the
// shared sample scenes. Run under an X display, for instance
//   DISPLAY=:1 build/bench/SelectionBench
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fx.h>
#include <fxkeys.h>
#include <osgDB/ReadFile>
#include <osgViewer/View>
#include <unistd.h>

#include "GeneratedScenes.h"
#include "SharedLevels.h"
#include "tree/SceneTree.h"
#include "ShownWindowBenchmarks.h"
#include "window/ViewerWindow.h"

namespace {

ViewerWindow* window = NULL;

void show(osg::Node* scene) {
  window->getDocument()->newScene(scene);
  window->resetCameras();
  for (int i = 0; i < 5; ++i) window->getCanvas()->renderFrame();
}

void select(FX::FXFoldingItem* item) {
  window->handle(window->getSceneTree(), FXSEL(FX::SEL_SELECTED, ViewerWindow::ID_SCENE_TREE), item);
}

// The canvas pixel (y downward) where the main view shows a world point.
FX::FXEvent clickAt(const osg::Vec3d& world) {
  const osg::Camera* camera = window->getCanvas()->getView(0)->getCamera();
  const osg::Vec3d pixel =
      world * camera->getViewMatrix() * camera->getProjectionMatrix() * camera->getViewport()->computeWindowMatrix();
  FX::FXEvent event = FX::FXEvent();
  event.win_x = static_cast<FX::FXint>(pixel.x());
  event.win_y = window->getCanvas()->getHeight() - static_cast<FX::FXint>(pixel.y());
  return event;
}

// From the press to the row selected, its panel filled and the tree laid
// out and painted. Every block of the scene holds the same triangle, so
// the click hits tens of thousands of geometries at once.
// Clicks at a point of the scene, each after the top row was selected
// again, and times each click until the window has drawn its answer.
void timeClicks(benchmark::State& state, const osg::Vec3d& point) {
  FX::FXEvent event = clickAt(point);
  tarnix::FXOSGCompositeViewer* canvas = window->getCanvas();
  FX::FXFoldingItem* top = window->getSceneTree()->getFirstItem();
  for (auto _ : state) {
    state.PauseTiming();
    select(top);
    window->getApp()->repaint();
    state.ResumeTiming();
    event.type = FX::SEL_LEFTBUTTONPRESS;
    window->handle(canvas, FXSEL(FX::SEL_LEFTBUTTONPRESS, ViewerWindow::ID_CANVAS), &event);
    event.type = FX::SEL_LEFTBUTTONRELEASE;
    window->handle(canvas, FXSEL(FX::SEL_LEFTBUTTONRELEASE, ViewerWindow::ID_CANVAS), &event);
    window->getApp()->repaint();
  }
  if (window->getSceneTree()->getSelectedItem() == top) state.SkipWithError("the click selected nothing");
}

void PickInBigScene(benchmark::State& state) {
  osg::ref_ptr<osg::Group> scene = makeScene(static_cast<int>(state.range(0)));
  show(scene.get());
  // The blocks' triangle lies in the XY plane, edge on from the home
  // position: the camera looks at it from the front.
  window->getCanvas()->getView(0)->getCameraManipulator()->setByMatrix(
      osg::Matrixd::inverse(osg::Matrixd::lookAt(osg::Vec3d(0.5, 0.5, 5), osg::Vec3d(0.5, 0.5, 0), osg::Vec3d(0, 1, 0))));
  for (int i = 0; i < 3; ++i) window->getCanvas()->renderFrame();
  timeClicks(state, osg::Vec3d(0.25, 0.25, 0));
}
BENCHMARK(PickInBigScene)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

// A click on a scene of groups that each hold the next twice, 2^levels
// paths to one triangle, against one frame of it: the pick looks at no
// more of the scene than the frame draws.
void aimAtSharedTriangle() {
  // The triangle lies in the XZ plane: the camera looks at it from the front.
  window->getCanvas()->getView(0)->getCameraManipulator()->setByMatrix(osg::Matrixd::inverse(
      osg::Matrixd::lookAt(osg::Vec3d(0.25, -5, 0.25), osg::Vec3d(0.25, 0, 0.25), osg::Vec3d(0, 0, 1))));
  for (int i = 0; i < 3; ++i) window->getCanvas()->renderFrame();
}

void PickInSharedScene(benchmark::State& state) {
  osg::ref_ptr<osg::Group> scene = makeSharedLevels(static_cast<int>(state.range(0)));
  show(scene.get());
  aimAtSharedTriangle();
  timeClicks(state, osg::Vec3d(0.25, 0, 0.25));
}
BENCHMARK(PickInSharedScene)->Arg(24)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(10);

void FrameOfSharedScene(benchmark::State& state) {
  osg::ref_ptr<osg::Group> scene = makeSharedLevels(static_cast<int>(state.range(0)));
  show(scene.get());
  aimAtSharedTriangle();
  tarnix::FXOSGCompositeViewer* canvas = window->getCanvas();
  for (auto _ : state) canvas->renderFrame();
}
BENCHMARK(FrameOfSharedScene)->Arg(24)->Arg(30)->Unit(benchmark::kMillisecond)->Iterations(10);

// Typing a name that only the last block has, from the top row: the
// search goes through every row, then the row is opened and shown.
void FindInBigScene(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  osg::ref_ptr<osg::Group> scene = makeScene(objects);
  show(scene.get());
  const FX::FXString last = FX::FXStringFormat("part %d", objects / 5 - 1);
  FX::FXFoldingItem* top = window->getSceneTree()->getFirstItem();
  FX::FXTextField* field = window->getFindField();
  for (auto _ : state) {
    state.PauseTiming();
    field->setText("", FALSE);
    select(top);
    window->getApp()->repaint();
    state.ResumeTiming();
    field->setText(last, TRUE);
    window->getApp()->repaint();
  }
  if (window->getSceneTree()->getSelectedItem() == top) state.SkipWithError("the name was not found");
}
BENCHMARK(FindInBigScene)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

// The search alone, without selecting, opening or painting the row.
void FindRowInBigScene(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  osg::ref_ptr<osg::Group> scene = makeScene(objects);
  show(scene.get());
  const FX::FXString last = FX::FXStringFormat("part %d", objects / 5 - 1);
  for (auto _ : state) benchmark::DoNotOptimize(window->getSceneTree()->findRow(NULL, last));
}
BENCHMARK(FindRowInBigScene)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(10);

// Return: the next row of a name that every block has, from a row in the
// middle of the tree.
void FindNextInBigScene(benchmark::State& state) {
  osg::ref_ptr<osg::Group> scene = makeScene(static_cast<int>(state.range(0)));
  show(scene.get());
  FX::FXTextField* field = window->getFindField();
  field->setText("part", TRUE);
  for (auto _ : state) {
    window->handle(field, FXSEL(FX::SEL_COMMAND, ViewerWindow::ID_FIND_FIELD), NULL);
    window->getApp()->repaint();
  }
  field->setText("", FALSE);
}
BENCHMARK(FindNextInBigScene)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(100);

// A key pressed in the find field, as the toolkit delivers it: the field
// takes the character and tells the window, which filters the tree.
void pressInField(FX::FXTextField* field, FX::FXuint code, const char* text) {
  FX::FXEvent event = FX::FXEvent();
  event.type = FX::SEL_KEYPRESS;
  event.code = code;
  event.text = text;
  field->handle(field, FXSEL(FX::SEL_KEYPRESS, 0), &event);
}

// Typing a filter key by key, from the whole tree: each iteration's time
// is that of its slowest key, from the key to the filtered tree laid out
// and painted. "part 1999" narrows from every named block to one;
// "type:Geode" matches a fifth of the objects.
void FilterInBigScene(benchmark::State& state, const char* text) {
  osg::ref_ptr<osg::Group> scene = makeScene(static_cast<int>(state.range(0)));
  show(scene.get());
  FX::FXTextField* field = window->getFindField();
  for (auto _ : state) {
    pressInField(field, KEY_Escape, "");
    window->getApp()->repaint();
    double slowest = 0;
    for (const char* key = text; *key; ++key) {
      const std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
      pressInField(field, static_cast<unsigned char>(*key), std::string(1, *key).c_str());
      window->getApp()->repaint();
      slowest = std::max(slowest, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetIterationTime(slowest);
  }
  if (!window->getSceneTree()->isFiltered()) state.SkipWithError("the keys did not filter the tree");
  pressInField(field, KEY_Escape, "");
}
BENCHMARK_CAPTURE(FilterInBigScene, name, "part 1999")
    ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(FilterInBigScene, type, "type:Geode")
    ->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of a sample scene, with the scene root selected (no highlight)
// or with the first drawable's row selected (its box highlighted).
void FrameOfSampleScene(benchmark::State& state, const char* name, bool highlighted) {
  const std::string path = std::string(SHARED_SCENES) + "/" + name;
  osg::ref_ptr<osg::Node> scene = osgDB::readNodeFile(path);
  if (!scene.valid()) {
    state.SkipWithError(("cannot read " + path).c_str());
    return;
  }
  show(scene.get());
  FX::FXFoldingItem* item = window->getSceneTree()->getFirstItem();
  if (highlighted)
    while (item && !dynamic_cast<osg::Drawable*>(static_cast<osg::Object*>(item->getData()))) item = item->getBelow();
  select(item);
  tarnix::FXOSGCompositeViewer* canvas = window->getCanvas();
  for (auto _ : state) canvas->renderFrame();
}
BENCHMARK_CAPTURE(FrameOfSampleScene, cow_plain, "cow.osg", false)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(FrameOfSampleScene, cow_highlighted, "cow.osg", true)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(FrameOfSampleScene, glider_plain, "glider.osg", false)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(FrameOfSampleScene, glider_highlighted, "glider.osg", true)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}

int main(int argc, char** argv) {
  return runBenchmarksInShownWindow(argc, argv, window);
}
