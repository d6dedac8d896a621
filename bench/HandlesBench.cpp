// A drag of a transform's handles in a scene of 100,000 objects, in the
// shown main window: each move of the pointer as the canvas hands it to
// the window, with the frame that shows it, beside a frame without a
// move. Two transforms: one deep in the scene, and one above the whole
// scene, whose bounds every move changes. Run under an X display, for
// instance
//   DISPLAY=:1 build/bench/HandlesBench [objects]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fx.h>
#include <functional>
#include <osg/PositionAttitudeTransform>
#include <osgViewer/View>
#include <vector>

#include "GeneratedScenes.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

namespace {

typedef std::chrono::steady_clock Clock;

// How far along the red arrow, in pixels from the transform's origin, the
// drag takes hold: the arrow is about 110 pixels long.
const int ARROW_HOLD = 80;
const int MOVES = 30;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

struct Drag {
  ViewerWindow* window;

  long canvasMessage(FX::FXSelector type, FX::FXint x, FX::FXint y) {
    FX::FXEvent event;
    event.type = type;
    event.win_x = x;
    event.win_y = y;
    event.state = type == FX::SEL_LEFTBUTTONRELEASE ? 0 : FX::LEFTBUTTONMASK;
    event.moved = type != FX::SEL_LEFTBUTTONPRESS;
    return window->handle(window->getCanvas(), FXSEL(type, ViewerWindow::ID_CANVAS), &event);
  }

  double frame() {
    const Clock::time_point start = Clock::now();
    window->getCanvas()->renderFrame();
    return millisecondsSince(start);
  }

  // The canvas pixel (y downward) that shows a point of the world.
  void pixelOf(const osg::Vec3d& world, int& x, int& y) {
    const osg::Camera* camera = window->getCanvas()->getView(0)->getCamera();
    const osg::Vec3d window3 = world * camera->getViewMatrix() * camera->getProjectionMatrix() *
                               camera->getViewport()->computeWindowMatrix();
    x = static_cast<int>(window3.x());
    y = window->getCanvas()->getHeight() - static_cast<int>(window3.y());
  }

  void measure(const char* what, osg::Node* transform) {
    window->getSceneTree()->selectObject(transform);
    std::vector<double> still;
    for (int i = 0; i < 5; ++i) still.push_back(frame());
    int x = 0, y = 0;
    pixelOf(osg::computeLocalToWorld(transform->getParentalNodePaths().front()).getTrans(), x, y);
    if (!canvasMessage(FX::SEL_LEFTBUTTONPRESS, x + ARROW_HOLD, y)) {
      std::printf("  %-40s the press at %d, %d missed the arrow\n", what, x + ARROW_HOLD, y);
      return;
    }
    std::vector<double> moves;
    for (int step = 1; step <= MOVES; ++step) {
      const Clock::time_point start = Clock::now();
      canvasMessage(FX::SEL_MOTION, x + ARROW_HOLD + 2 * step, y);
      window->getCanvas()->renderFrame();
      moves.push_back(millisecondsSince(start));
    }
    const Clock::time_point start = Clock::now();
    canvasMessage(FX::SEL_LEFTBUTTONRELEASE, x + ARROW_HOLD + 2 * MOVES, y);
    const double release = millisecondsSince(start);
    std::printf("  %-40s frame median %6.1f ms   move and frame median %6.1f ms worst %6.1f ms   release %6.1f ms\n",
                what, median(still), median(moves), *std::max_element(moves.begin(), moves.end()), release);
    window->getDocument()->getHistory().undo();
  }
};

}

int main(int argc, char** argv) {
  const int objects = argc > 1 ? std::atoi(argv[1]) : 100000;
  FX::FXApp app("Halvorne", "Halvorne");
  app.init(argc, argv);
  ViewerWindow* window = new ViewerWindow(&app);
  app.create();
  window->show(FX::PLACEMENT_SCREEN);
  window->createView("Main", false, 0.0, 0.0, 1.0, 1.0);
  for (int i = 0; i < 50; ++i) app.runWhileEvents();

  osg::ref_ptr<osg::PositionAttitudeTransform> whole = new osg::PositionAttitudeTransform;
  whole->setName("whole");
  osg::ref_ptr<osg::Group> scene = makeScene(objects);
  whole->addChild(scene.get());
  osg::ref_ptr<osg::Group> top = new osg::Group;
  top->addChild(whole.get());
  window->getDocument()->newScene(top.get());
  window->resetCameras();
  for (int i = 0; i < 5; ++i) window->getCanvas()->renderFrame();
  app.runWhileEvents();
  std::printf("HandlesBench: %d objects\n", objects);

  osg::Group* middle = scene->getChild(scene->getNumChildren() / 2)->asGroup();
  osg::Node* deep = middle->getChild(50)->asGroup()->getChild(1);
  Drag drag{window};
  drag.measure("a transform deep in the scene", deep);
  drag.measure("a transform above the whole scene", whole.get());
  delete window;
  return 0;
}
