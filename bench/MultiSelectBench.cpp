// Several selected rows in a scene of 100,000 objects, in the shown main
// window: Ctrl-clicking the thousandth row, deleting the thousand rows as
// one step and undoing it, each until the window is laid out, painted and
// the X server has carried out the drawing. Run under an X display, for
// instance
//   DISPLAY=:1 build/bench/MultiSelectBench [objects] [rows]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fx.h>
#include <vector>

#include "GeneratedScenes.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

namespace {

typedef std::chrono::steady_clock Clock;

void drawNow(ViewerWindow* window) {
  window->layout();
  window->repaint();
  window->getApp()->flush(TRUE);
}

double timed(ViewerWindow* window, const std::function<void()>& action) {
  const Clock::time_point start = Clock::now();
  action();
  drawNow(window);
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void report(const char* what, std::vector<double> times) {
  std::sort(times.begin(), times.end());
  std::printf("  %-44s median %7.1f ms   worst %7.1f ms\n", what, times[times.size() / 2], times.back());
}

const int REPEATS = 7;

}

int main(int argc, char** argv) {
  const int objects = argc > 1 ? std::atoi(argv[1]) : 100000;
  const int wanted = argc > 2 ? std::atoi(argv[2]) : 1000;
  FX::FXApp app("Halvorne", "Halvorne");
  app.init(argc, argv);
  ViewerWindow* window = new ViewerWindow(&app);
  app.create();
  window->show(FX::PLACEMENT_SCREEN);
  window->createView("Main", false, 0.0, 0.0, 1.0, 1.0);
  for (int i = 0; i < 50; ++i) app.runWhileEvents();

  osg::ref_ptr<osg::Group> scene = makeScene(objects);
  window->getDocument()->newScene(scene.get());
  drawNow(window);
  app.runWhileEvents();
  SceneTree* tree = window->getSceneTree();
  EditHistory& history = window->getDocument()->getHistory();

  // Blocks spread evenly over every group of the scene.
  std::vector<SceneTree::RowPath> paths;
  unsigned int blocks = 0;
  for (unsigned int g = 0; g < scene->getNumChildren(); ++g) blocks += scene->getChild(g)->asGroup()->getNumChildren();
  const unsigned int step = std::max(1u, blocks / static_cast<unsigned int>(wanted));
  unsigned int counted = 0;
  for (unsigned int g = 0; g < scene->getNumChildren(); ++g) {
    osg::Group* group = scene->getChild(g)->asGroup();
    for (unsigned int b = 0; b < group->getNumChildren(); ++b, ++counted)
      if (counted % step == 0 && paths.size() < static_cast<size_t>(wanted))
        paths.push_back(SceneTree::RowPath{scene.get(), group, group->getChild(b)});
  }
  std::printf("MultiSelectBench: %d objects, %zu selected blocks (5 objects each); each %d times\n", objects,
              paths.size(), REPEATS);

  std::vector<double> adds, deletes, undos;
  for (int i = 0; i < REPEATS; ++i) {
    // All but the last chosen quietly, as if clicked before.
    tree->killSelection(FALSE);
    for (size_t p = 0; p + 1 < paths.size(); ++p) tree->selectItem(tree->rowAt(paths[p]), FALSE);
    FX::FXFoldingItem* last = tree->rowAt(paths.back());
    drawNow(window);
    app.runWhileEvents();
    adds.push_back(timed(window, [&] { tree->addToSelection(last); }));
    if (tree->selectedRows().size() != paths.size()) {
      std::fprintf(stderr, "%zu rows selected, not %zu\n", tree->selectedRows().size(), paths.size());
      return 1;
    }
    app.runWhileEvents();
    deletes.push_back(timed(window, [&] { window->handle(window, FXSEL(FX::SEL_COMMAND, ViewerWindow::ID_DELETE), NULL); }));
    if (scene->getChild(0)->asGroup()->getNumChildren() == 100) {
      std::fprintf(stderr, "the rows were not deleted\n");
      return 1;
    }
    app.runWhileEvents();
    undos.push_back(timed(window, [&] { history.undo(); }));
    app.runWhileEvents();
  }
  report("Ctrl-click the last row (highlight of all)", adds);
  report("delete the selected rows, one step", deletes);
  report("undo it", undos);
  delete window;
  return 0;
}
