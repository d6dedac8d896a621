// How soon the editor answers a command while its views keep rendering:
// real key presses and clicks through the X server (XTest), in the shown
// main window, with frames of the scene's own cost and with frames made to
// cost 50 ms. Needs an X display:
//   xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" build/bench/ResponseBench [scene]
// Without an argument the scene is a generated one whose first geometry has
// 100,000 vertices. The geometry clicked is the one of the most vertices,
// its row made as a selection makes it where the tree has not listed it. An
// answer that does not come within ten seconds, or a row that cannot be
// shown, is said on stderr and the program ends with 1.
#include <fx.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/NodeVisitor>
#include <osgDB/WriteFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "GeneratedScenes.h"
#include "reading/ReaderChild.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

// Last: Xlib's macros clash with names in the other headers.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

using namespace FX;

namespace {

typedef std::chrono::steady_clock Clock;

// Seconds an answer may take before it counts as not coming.
const double ANSWER_PATIENCE = 10;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Makes every frame cost about the given time.
class SlowDraw : public osg::Camera::DrawCallback {
  std::chrono::milliseconds cost;
public:
  explicit SlowDraw(int ms) : cost(ms) {}
  void operator()(osg::RenderInfo&) const override { std::this_thread::sleep_for(cost); }
};

// Keeps the view rendering, as an animation does.
class Animate : public osg::NodeCallback {
public:
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override { traverse(node, nv); }
};

// Looks every millisecond, from inside whatever event loop runs (a modal
// dialog's too), whether the awaited answer has come.
class Watcher : public FXObject {
  FXDECLARE(Watcher)
public:
  enum { ID_LOOK = 1 };
  std::function<bool()> answered;
  std::function<void()> then;  // ends what the answer opened, a modal dialog for instance
  Clock::time_point seen;
  bool done = false;
  long onLook(FXObject*, FXSelector, void*) {
    if (!done && answered()) {
      seen = Clock::now();
      done = true;
      if (then) then();
    }
    if (!done) getApp()->addTimeout(this, ID_LOOK, 1);
    return 1;
  }
  FXApp* getApp() const { return FXApp::instance(); }
};

FXDEFMAP(Watcher) WatcherMap[] = {FXMAPFUNC(SEL_TIMEOUT, Watcher::ID_LOOK, Watcher::onLook)};
FXIMPLEMENT(Watcher, FXObject, WatcherMap, ARRAYNUMBER(WatcherMap))

class Bench {
  FXApp& app;
  ViewerWindow& window;
  Display* input;  // a connection of its own for the synthetic input
public:
  Bench(FXApp& app, ViewerWindow& window) : app(app), window(window), input(XOpenDisplay(NULL)) {}
  ~Bench() { XCloseDisplay(input); }

  void runUntil(const std::function<bool()>& condition, double seconds = ANSWER_PATIENCE) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (!condition() && Clock::now() < deadline) app.runOneEvent(false) || (usleep(200), true);
  }

  // Milliseconds from the input until the answer, as the event loop sees it.
  double answer(const std::function<void()>& send, const std::function<bool()>& answered,
                const std::function<void()>& then = std::function<void()>()) {
    Watcher watcher;
    watcher.answered = answered;
    watcher.then = then;
    app.addTimeout(&watcher, Watcher::ID_LOOK, 1);
    const Clock::time_point start = Clock::now();
    send();
    runUntil([&] { return watcher.done; });
    app.removeTimeout(&watcher, Watcher::ID_LOOK);
    return watcher.done ? std::chrono::duration<double, std::milli>(watcher.seen - start).count() : -1;
  }

  void key(KeySym modifier, KeySym symbol) {
    XSetInputFocus(input, window.id(), RevertToParent, CurrentTime);
    const KeyCode mod = XKeysymToKeycode(input, modifier), code = XKeysymToKeycode(input, symbol);
    XTestFakeKeyEvent(input, mod, True, 0);
    XTestFakeKeyEvent(input, code, True, 0);
    XTestFakeKeyEvent(input, code, False, 0);
    XTestFakeKeyEvent(input, mod, False, 0);
    XFlush(input);
  }

  void click(FXWindow* widget, FXint x, FXint y) {
    FXint rootX = 0, rootY = 0;
    widget->translateCoordinatesTo(rootX, rootY, app.getRootWindow(), x, y);
    XTestFakeMotionEvent(input, -1, rootX, rootY, 0);
    XTestFakeButtonEvent(input, 1, True, 0);
    XTestFakeButtonEvent(input, 1, False, 0);
    XFlush(input);
  }

  // Ctrl-O until the Open dialog is up, then Escape closes it.
  double openDialog() {
    const double ms = answer([&] { key(XK_Control_L, XK_o); },
                             [&] {
                               FXWindow* modal = app.getModalWindow();
                               return modal && modal->shown() && dynamic_cast<FXFileDialog*>(modal);
                             },
                             [&] { app.stopModal(app.getModalWindow(), 0); });
    runUntil([&] { return !app.getModalWindow(); });
    return ms;
  }

  // A click on a row until the row is the selection and its panel filled.
  double clickRow(FXFoldingItem* item) {
    ViewerFoldingList* tree = window.getSceneTree();
    tree->makeItemVisible(item);
    runUntil([&] { return tree->getItemAt(40, 0) != NULL; }, 2);
    FXint y = 0;
    while (y < tree->getHeight() && tree->getItemAt(0, y) != item) ++y;
    if (y == tree->getHeight()) return -1;
    return answer([&] { click(tree, tree->getHeader()->getItemSize(0) - 10, y + 3); },
                  [&] { return window.getSceneTree()->getSelectedItem() == item; });
  }

  // Milliseconds between frames, over a second of rendering.
  double frameTime() {
    tarnix::FXOSGCompositeViewer* canvas = window.getCanvas();
    const unsigned int first = canvas->getFrameStamp()->getFrameNumber();
    const Clock::time_point start = Clock::now();
    runUntil([&] { return millisecondsSince(start) > 1000; });
    return millisecondsSince(start) / std::max(1u, canvas->getFrameStamp()->getFrameNumber() - first);
  }
};

// The geometry of the most vertices in a scene, with the nodes above it.
class BiggestGeometry : public osg::NodeVisitor {
public:
  osg::Geometry* geometry = NULL;
  osg::NodePath above;
  BiggestGeometry() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::Geometry& candidate) override {
    if (!geometry || vertices(candidate) > vertices(*geometry)) {
      geometry = &candidate;
      above.assign(getNodePath().begin(), getNodePath().end() - 1);
    }
  }
  static unsigned int vertices(const osg::Geometry& g) {
    return g.getVertexArray() ? g.getVertexArray()->getNumElements() : 0;
  }
};

int vertexCount(FXFoldingItem* item) {
  const osg::Geometry* geometry = static_cast<osg::Geometry*>(item->getData());
  return geometry->getVertexArray() ? static_cast<int>(geometry->getVertexArray()->getNumElements()) : 0;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

const int REPEATS = 9;
int failures = 0;

// The answers that came; those that did not are said once.
std::vector<double> answered(const std::vector<double>& ms, const char* what) {
  std::vector<double> came;
  for (double m : ms)
    if (m >= 0) came.push_back(m);
  if (came.size() < ms.size()) {
    std::fprintf(stderr, "ResponseBench: %s: %zu of %zu answers did not come within %.0f s\n", what,
                 ms.size() - came.size(), ms.size(), ANSWER_PATIENCE);
    ++failures;
  }
  return came;
}

void report(const char* what, const std::vector<double>& ms) {
  const std::vector<double> came = answered(ms, what);
  if (came.empty()) return;
  std::printf("  %-44s median %7.1f ms, worst %7.1f ms\n", what, median(came), *std::max_element(came.begin(), came.end()));
}

}

int main(int argc, char** argv) {
  // The window reads scene files through a copy of this program.
  runIfReader(argc, argv);
  FXApp app("Halvorne", "Halvorne");
  app.init(argc, argv);
  std::string scene = argc > 1 ? argv[1] : "";
  if (scene.empty()) {
    osg::ref_ptr<osg::Group> generated = makeScene(2000);
    osg::ref_ptr<osg::Geode> big = new osg::Geode;
    big->setName("big");
    big->addDrawable(makeBigGeometry(100000).get());
    generated->insertChild(0, big.get());
    scene = "/tmp/sge-response-bench.osgt";
    osgDB::writeNodeFile(*generated, scene);
  }
  ViewerWindow* window = new ViewerWindow(&app);
  app.create();
  window->show(PLACEMENT_SCREEN);
  window->createView("Main", false, 0.0, 0.0, 1.0, 1.0);
  if (!window->loadScene(scene.c_str())) {
    std::fprintf(stderr, "cannot load %s\n", scene.c_str());
    return 1;
  }
  {
    Bench bench(app, *window);
    osg::Camera* camera = window->getCanvas()->getView(0)->getCamera();
    camera->setUpdateCallback(new Animate);
    window->getCanvas()->requestFrame();
    // The geometry row with the most vertices and the top row.
    FXFoldingItem* top = window->getSceneTree()->getFirstItem();
    BiggestGeometry biggest;
    window->getDocument()->getRoot()->accept(biggest);
    FXFoldingItem* geometry =
        biggest.geometry ? window->getSceneTree()->rowOnPath(biggest.above, biggest.geometry) : NULL;
    if (!geometry) {
      std::fprintf(stderr, "ResponseBench: %s: %s\n", scene.c_str(),
                   biggest.geometry ? "the tree has no row of its biggest geometry" : "the scene holds no geometry");
      delete window;
      return 1;
    }
    for (int cost : {0, 50}) {
      if (cost) camera->setFinalDrawCallback(new SlowDraw(cost));
      std::printf("%s, frames %s: one frame every %.1f ms\n", scene.c_str(), cost ? "made to cost 50 ms" : "as they come",
                  bench.frameTime());
      std::vector<double> open, topRows, geometryRows;
      for (int i = 0; i < REPEATS; ++i) {
        open.push_back(bench.openDialog());
        geometryRows.push_back(bench.clickRow(geometry));
        topRows.push_back(bench.clickRow(top));
      }
      report("Ctrl-O until the Open dialog is up", open);
      report("click on the top row until its panel fills", topRows);
      report(FXStringFormat("click on a geometry row (%d vertices)", vertexCount(geometry)).text(), geometryRows);
      std::fflush(stdout);
    }
  }
  delete window;
  return failures ? 1 : 0;
}
