// What the statistics overlay costs a frame in the shown window, page by
// page (View > Statistics shows page 1), on a scene
// of dumptruck size: the cow beside a generated scene of two thousand
// objects (eight hundred drawables). Run under an X display, for instance
//   DISPLAY=:1 build/bench/ViewToolsBench
#include <benchmark/benchmark.h>
#include <fx.h>
#include <osg/Group>
#include <osgDB/ReadFile>
#include <osgViewer/View>

#include "GeneratedScenes.h"
#include "ShownWindowBenchmarks.h"
#include "window/ViewerWindow.h"

namespace {

ViewerWindow* window = NULL;

osg::ref_ptr<osg::Group> benchScene() {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  osg::ref_ptr<osg::Node> cow = osgDB::readNodeFile(std::string(SHARED_SCENES) + "/cow.osg");
  if (cow.valid()) scene->addChild(cow.get());
  scene->addChild(makeScene(2000).get());
  return scene;
}

// The overlay's key steps through its pages: 0 none, 1 the frame rate,
// 2 the times of each stage, 3 the cameras' scene figures, 4 all figures.
void FrameWithStatistics(benchmark::State& state) {
  osg::ref_ptr<osg::Group> scene = benchScene();
  window->getDocument()->newScene(scene.get());
  window->resetCameras();
  tarnix::FXOSGCompositeViewer* canvas = window->getCanvas();
  tarnix::StatsOverlay* overlay = canvas->getStatsOverlay();
  osg::ref_ptr<osgGA::GUIEventAdapter> key = new osgGA::GUIEventAdapter;
  key->setEventType(osgGA::GUIEventAdapter::KEYDOWN);
  key->setKey(overlay->getKeyEventTogglesOnScreenStats());
  for (int page = 0; page < state.range(0); ++page) overlay->handle(*key, *canvas->getView(0));
  // The first frames compile the scene and the overlay's text.
  for (int i = 0; i < 10; ++i) canvas->renderFrame();
  for (auto _ : state) canvas->renderFrame();
  overlay->setShown(false, *canvas->getView(0));
}
BENCHMARK(FrameWithStatistics)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}

int main(int argc, char** argv) {
  return runBenchmarksInShownWindow(argc, argv, window);
}
