// The edits of the scene's structure and a transform field in a scene of
// 100,000 objects, in the shown main window: each edit as its command runs
// it, and its undo, until the window is laid out, painted and the X server
// has carried out the drawing (the views draw the changed scene at their
// next frame, whose cost is the scene's and not the edit's). Run under an
// X display, for instance
//   DISPLAY=:1 build/bench/SceneEditBench [objects]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fx.h>
#include <functional>
#include <osg/MatrixTransform>
#include <vector>

#include "GeneratedScenes.h"
#include "panels/PropertyPanels.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

namespace {

typedef std::chrono::steady_clock Clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void drawNow(ViewerWindow* window) {
  window->layout();
  window->repaint();
  window->getApp()->flush(TRUE);
}

double timed(ViewerWindow* window, const std::function<void()>& action) {
  const Clock::time_point start = Clock::now();
  action();
  drawNow(window);
  return millisecondsSince(start);
}

// The shown text field that sends the given id: the field of the panel on
// show.
FX::FXTextField* shownField(FX::FXWindow* parent, FX::FXSelector id) {
  for (FX::FXWindow* child = parent->getFirst(); child; child = child->getNext()) {
    if (!child->shown()) continue;
    FX::FXTextField* field = dynamic_cast<FX::FXTextField*>(child);
    if (field && field->getSelector() == id) return field;
    if (FX::FXTextField* inner = shownField(child, id)) return inner;
  }
  return NULL;
}

void report(const char* what, std::vector<double> edit, std::vector<double> undo) {
  std::sort(edit.begin(), edit.end());
  std::sort(undo.begin(), undo.end());
  std::printf("  %-34s edit median %6.1f ms worst %6.1f ms   undo median %6.1f ms worst %6.1f ms\n", what,
              edit[edit.size() / 2], edit.back(), undo[undo.size() / 2], undo.back());
}

const int REPEATS = 9;

// Nodes of a subtree, drawables included.
unsigned int nodesIn(osg::Node* node) {
  unsigned int count = 1;
  osg::Group* group = node->asGroup();
  for (unsigned int i = 0; group && i < group->getNumChildren(); ++i) count += nodesIn(group->getChild(i));
  return count;
}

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

  // The generated scene with a subtree of about a thousand nodes in the
  // middle of its groups, to be duplicated.
  osg::ref_ptr<osg::Group> scene = makeScene(objects);
  osg::ref_ptr<osg::Group> subtree = makeScene(1000);
  subtree->setName("subtree");
  scene->insertChild(scene->getNumChildren() / 2, subtree.get());
  window->getDocument()->newScene(scene.get());
  drawNow(window);
  app.runWhileEvents();
  SceneTree* tree = window->getSceneTree();
  EditHistory& history = window->getDocument()->getHistory();
  int rows = 0;
  for (FX::FXFoldingItem* row = tree->getFirstItem(); row; row = row->getBelow()) ++rows;
  std::printf("SceneEditBench: %d objects, %d rows; duplicated subtree of %u nodes; each edit %d times\n", objects, rows,
              nodesIn(subtree.get()), REPEATS);

  osg::Group* middle = scene->getChild(scene->getNumChildren() / 2 + 1)->asGroup();
  osg::Node* block = middle->getChild(50);
  osg::Node* transform = block->asGroup()->getChild(1);

  const auto measure = [&](const char* what, osg::Node* object, FX::FXSelector command) {
    std::vector<double> edits, undos;
    for (int i = 0; i < REPEATS; ++i) {
      tree->selectObject(object);
      drawNow(window);
      app.runWhileEvents();
      edits.push_back(timed(window, [&] { window->handle(window, FXSEL(FX::SEL_COMMAND, command), NULL); }));
      app.runWhileEvents();
      undos.push_back(timed(window, [&] { history.undo(); }));
      app.runWhileEvents();
    }
    report(what, edits, undos);
  };
  // What any change of the rows costs the list alone: laying out every row
  // again.
  std::vector<double> layouts, changes;
  for (int i = 0; i < REPEATS; ++i) {
    layouts.push_back(timed(window, [&] { tree->recalc(); }));
    tree->selectObject(block);
    drawNow(window);
    const Clock::time_point start = Clock::now();
    window->handle(window, FXSEL(FX::SEL_COMMAND, ViewerWindow::ID_DELETE), NULL);
    changes.push_back(millisecondsSince(start));
    drawNow(window);
    history.undo();
    drawNow(window);
  }
  report("(rows laid out again; delete unlaid)", layouts, changes);
  measure("delete a block", block, ViewerWindow::ID_DELETE);
  measure("duplicate the subtree", subtree.get(), ViewerWindow::ID_DUPLICATE);
  measure("group a block", block, ViewerWindow::ID_GROUP);

  std::vector<double> edits, undos;
  for (int i = 0; i < REPEATS; ++i) {
    tree->selectObject(transform);
    drawNow(window);
    app.runWhileEvents();
    PropertyPanels* panels = window->getPropertyPanels();
    FX::FXTextField* field = shownField(panels, PropertyPanels::ID_TRANS_X);
    if (!field) {
      std::fprintf(stderr, "no X field shown for the transform\n");
      return 1;
    }
    field->setText(FX::FXStringFormat("%d", i + 1));
    edits.push_back(timed(window, [&] { panels->handle(field, FXSEL(FX::SEL_COMMAND, PropertyPanels::ID_TRANS_X), NULL); }));
    app.runWhileEvents();
    undos.push_back(timed(window, [&] { history.undo(); }));
    app.runWhileEvents();
  }
  if (static_cast<osg::MatrixTransform*>(transform)->getMatrix().getTrans().x() != 0)
    std::fprintf(stderr, "the transform did not come back\n");
  report("a transform field (X)", edits, undos);

  delete window;
  return 0;
}
