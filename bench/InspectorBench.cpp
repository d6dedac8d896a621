// The inspector in the shown main window: selecting a text, whose class
// and state give it about a hundred properties, to the inspector filled
// and painted; and one property edit, and its undo, in a scene of 100,000
// objects, each to the window showing it; and a rename made elsewhere,
// which the inspector shows too, and its undo. Run under an X display, e.g.
//   DISPLAY=:1 build/bench/InspectorBench
#include <benchmark/benchmark.h>
#include <functional>
#include <fx.h>
#include <osg/Geode>
#include <osgText/Text>

#include "GeneratedScenes.h"
#include "ShownWindowBenchmarks.h"
#include "document/ObjectProperty.h"
#include "editing/SceneEdits.h"
#include "panels/Inspector.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

namespace {

ViewerWindow* window = NULL;

void select(const osg::Object* object) {
  SceneTree* tree = window->getSceneTree();
  tree->selectRow(tree->rowShowing(object));
}

Inspector* inspectorIn(FX::FXWindow* parent) {
  if (Inspector* inspector = dynamic_cast<Inspector*>(parent)) return inspector;
  for (FX::FXWindow* child = parent->getFirst(); child; child = child->getNext())
    if (Inspector* inspector = inspectorIn(child)) return inspector;
  return NULL;
}

void showInspector() {
  if (!inspectorIn(window)->shown()) window->handle(window, FXSEL(FX::SEL_COMMAND, ViewerWindow::ID_PROPERTIES), NULL);
}

void SelectTextInInspector(benchmark::State& state) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::ref_ptr<osgText::Text> text = new osgText::Text;
  text->setText("Hello");
  geode->addDrawable(text.get());
  window->getDocument()->newScene(geode.get());
  showInspector();
  for (int i = 0; i < 3; ++i) window->getCanvas()->renderFrame();
  for (auto _ : state) {
    state.PauseTiming();
    select(geode.get());
    window->getApp()->repaint();
    state.ResumeTiming();
    select(text.get());
    window->getApp()->repaint();
  }
  state.counters["properties"] = static_cast<double>(listProperties(*text).size());
  if (inspectorIn(window)->getObject() != text.get()) state.SkipWithError("the inspector does not show the text");
}

// An edit of an object in the middle of the scene, shown in the inspector,
// and its undo, alternating; each is timed on its own (range 0: the edit,
// 1: the undo). The edit is told how many came before it.
void timeEditAndUndo(benchmark::State& state, const std::function<void(osg::Node*, unsigned int)>& edit) {
  osg::ref_ptr<osg::Group> scene = makeScene(100000);
  window->getDocument()->newScene(scene.get());
  showInspector();
  osg::Node* node = scene->getChild(scene->getNumChildren() / 2);
  select(node);
  window->getApp()->repaint();
  EditHistory& history = window->getDocument()->getHistory();
  const bool undo = state.range(0) != 0;
  unsigned int count = 0;
  for (auto _ : state) {
    if (undo) state.PauseTiming();
    edit(node, ++count);
    window->getApp()->repaint();
    if (undo) {
      state.ResumeTiming();
      history.undo();
      window->getApp()->repaint();
    }
  }
  if (inspectorIn(window)->getObject() != node) state.SkipWithError("the inspector does not show the node");
}

void PropertyEditIn100000Objects(benchmark::State& state) {
  timeEditAndUndo(state, [](osg::Node* node, unsigned int count) {
    PropertyValue value;
    value.numbers.push_back(count + 1);
    SceneEdits(*window->getDocument()).changeProperty(node, node, "NodeMask", value);
  });
}

// A rename made in the name panel, not the inspector, of the object the
// inspector shows, which shows it again once the step is over.
void RenameElsewhereIn100000Objects(benchmark::State& state) {
  timeEditAndUndo(state, [](osg::Node* node, unsigned int count) {
    SceneEdits(*window->getDocument()).rename(node, "renamed " + std::to_string(count));
  });
}

}

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("SelectTextInInspector", SelectTextInInspector)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::RegisterBenchmark("PropertyEditIn100000Objects/edit", PropertyEditIn100000Objects)
      ->Arg(0)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::RegisterBenchmark("PropertyEditIn100000Objects/undo", PropertyEditIn100000Objects)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::RegisterBenchmark("RenameElsewhereIn100000Objects/edit", RenameElsewhereIn100000Objects)
      ->Arg(0)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::RegisterBenchmark("RenameElsewhereIn100000Objects/undo", RenameElsewhereIn100000Objects)
      ->Arg(1)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  return runBenchmarksInShownWindow(argc, argv, window);
}
