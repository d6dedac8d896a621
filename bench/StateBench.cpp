// Selecting an object whose render state holds a large texture, in the
// shown main window: from the selection to the state panel filled, its
// pictures made, and the window painted. Run under an X display, e.g.
//   DISPLAY=:1 build/bench/StateBench
#include <benchmark/benchmark.h>
#include <fx.h>
#include <osg/Geode>
#include <osg/Material>
#include <osg/Texture2D>

#include "panels/StatePanel.h"
#include "tree/SceneTree.h"
#include "ShownWindowBenchmarks.h"
#include "window/ViewerWindow.h"

namespace {

ViewerWindow* window = NULL;

// A square image of a colour gradient, so that no two thumbnail pixels
// are the same.
osg::ref_ptr<osg::Image> gradient(int size, GLenum format) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(size, size, 1, format, GL_UNSIGNED_BYTE);
  const unsigned int components = osg::Image::computeNumComponents(format);
  for (int t = 0; t < size; ++t)
    for (int s = 0; s < size; ++s) {
      unsigned char* pixel = image->data(s, t);
      for (unsigned int k = 0; k < components; ++k) pixel[k] = static_cast<unsigned char>((s * (k + 1) + t) & 0xff);
    }
  image->setFileName("gradient.png");
  return image;
}

// A geode with a plain geometry and one whose state holds the texture.
osg::ref_ptr<osg::Node> texturedScene(int size, GLenum format, osg::Geometry*& plain, osg::Geometry*& textured) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  osg::ref_ptr<osg::Geometry> first = new osg::Geometry;
  osg::ref_ptr<osg::Geometry> second = new osg::Geometry;
  first->setName("plain");
  second->setName("textured");
  osg::StateSet* state = second->getOrCreateStateSet();
  state->setAttribute(new osg::Material);
  state->setTextureAttributeAndModes(0, new osg::Texture2D(gradient(size, format).get()));
  state->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
  geode->addDrawable(first.get());
  geode->addDrawable(second.get());
  plain = first.get();
  textured = second.get();
  return geode;
}

StatePanel* statePanelIn(FX::FXWindow* window) {
  if (StatePanel* panel = dynamic_cast<StatePanel*>(window)) return panel;
  for (FX::FXWindow* child = window->getFirst(); child; child = child->getNext())
    if (StatePanel* panel = statePanelIn(child)) return panel;
  return NULL;
}

// Whether the row of the texture's image, among the texture's details, has
// its picture.
bool pictureShown(StatePanel* panel) {
  for (FX::FXFoldingItem* entry = panel->getOwnList()->getFirstItem(); entry; entry = entry->getNext())
    for (FX::FXFoldingItem* detail = entry->getFirst(); detail; detail = detail->getNext())
      if (detail->getText().left(6) == "Image\t" && detail->getClosedIcon() &&
          detail->getClosedIcon()->getWidth() == 64)
        return true;
  return false;
}

void select(const osg::Object* object) {
  SceneTree* tree = window->getSceneTree();
  tree->selectRow(tree->rowShowing(object));
}

void SelectObjectWithTexture(benchmark::State& state, GLenum format) {
  osg::Geometry* plain = NULL;
  osg::Geometry* textured = NULL;
  osg::ref_ptr<osg::Node> scene = texturedScene(static_cast<int>(state.range(0)), format, plain, textured);
  window->getDocument()->newScene(scene.get());
  for (int i = 0; i < 3; ++i) window->getCanvas()->renderFrame();
  for (auto _ : state) {
    state.PauseTiming();
    select(plain);
    window->getApp()->repaint();
    state.ResumeTiming();
    select(textured);
    window->getApp()->repaint();
  }
  // The picture of the image must have been made, not skipped.
  if (!pictureShown(statePanelIn(window))) state.SkipWithError("no picture of the texture's image");
}

}

int main(int argc, char** argv) {
  benchmark::RegisterBenchmark("SelectObjectWithTexture/RGB", SelectObjectWithTexture, GL_RGB)
      ->Arg(2048)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  benchmark::RegisterBenchmark("SelectObjectWithTexture/RGBA", SelectObjectWithTexture, GL_RGBA)
      ->Arg(2048)
      ->Arg(4096)
      ->Unit(benchmark::kMillisecond)
      ->Iterations(20);
  return runBenchmarksInShownWindow(argc, argv, window);
}
