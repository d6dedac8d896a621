// The vertex table of a geometry of a million vertices, each with a normal,
// a colour and texture coordinates beside its position, in the shown main
// window: the time from the selection of the geometry's row to the table
// drawn, the heap the table adds per vertex, and the time to scroll a page
// and draw it. Run under an X display, for instance
//   DISPLAY=:1 build/bench/VertexTableBench [vertices]
// "Drawn" means the X server has carried out the drawing requests: the
// window is repainted and the connection synchronised before the clock stops.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fx.h>
#include <malloc.h>
#include <osg/Geode>
#include <vector>

#include "GeneratedScenes.h"
#include "panels/VertexTable.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

namespace {

typedef std::chrono::steady_clock Clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Heap memory in use, mapped blocks included.
size_t allocatedBytes() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

VertexTable* findVertexTable(FX::FXWindow* parent) {
  for (FX::FXWindow* child = parent->getFirst(); child; child = child->getNext()) {
    if (VertexTable* table = dynamic_cast<VertexTable*>(child)) return table;
    if (VertexTable* table = findVertexTable(child)) return table;
  }
  return NULL;
}

// Lay out, paint and wait for the server, as the next screen update would.
void drawNow(ViewerWindow* window) {
  window->layout();
  window->repaint();
  window->getApp()->flush(TRUE);
}

struct Summary {
  double median;
  double worst;
};

Summary summarise(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return Summary{times[times.size() / 2], times.back()};
}

// Select the row of the object as a click does, and draw the window.
double selectAndDraw(ViewerWindow* window, const osg::Object* object) {
  const Clock::time_point start = Clock::now();
  window->getSceneTree()->selectObject(object);
  drawNow(window);
  return millisecondsSince(start);
}

}

int main(int argc, char** argv) {
  const int vertexCount = argc > 1 ? std::atoi(argv[1]) : 1000000;
  FX::FXApp app("Halvorne", "Halvorne");
  app.init(argc, argv);
  ViewerWindow* window = new ViewerWindow(&app);
  app.create();
  window->show(FX::PLACEMENT_SCREEN);
  window->createView("Main", false, 0.0, 0.0, 1.0, 1.0);
  for (int i = 0; i < 50; ++i) app.runWhileEvents();

  osg::ref_ptr<osg::Geometry> small = new osg::Geometry;
  osg::ref_ptr<osg::Geometry> big = makeBigGeometry(vertexCount);
  big->setNormalArray(new osg::Vec3Array(vertexCount), osg::Array::BIND_PER_VERTEX);
  big->setColorArray(new osg::Vec4Array(vertexCount), osg::Array::BIND_PER_VERTEX);
  big->setTexCoordArray(0, new osg::Vec2Array(vertexCount));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(small.get());
  geode->addDrawable(big.get());
  window->getDocument()->newScene(geode.get());
  selectAndDraw(window, small.get());
  VertexTable* table = findVertexTable(window);

  const int selections = 10;
  std::vector<double> selectTimes;
  long long addedBytes = 0;
  for (int i = 0; i < selections; ++i) {
    selectAndDraw(window, small.get());
    app.runWhileEvents();
    const size_t before = allocatedBytes();
    selectTimes.push_back(selectAndDraw(window, big.get()));
    addedBytes = static_cast<long long>(allocatedBytes()) - static_cast<long long>(before);
    app.runWhileEvents();
  }

  // Page down from the top, as a click beside the scrollbar's thumb does.
  const int pages = 200;
  FX::FXScrollBar* scrollbar = table->verticalScrollBar();
  const FX::FXint page = scrollbar->getPage();
  std::vector<double> scrollTimes;
  for (int i = 0; i < pages; ++i) {
    const Clock::time_point start = Clock::now();
    scrollbar->setPosition(scrollbar->getPosition() + page);
    table->handle(scrollbar, FXSEL(FX::SEL_CHANGED, FX::FXScrollArea::ID_VSCROLLED),
                  reinterpret_cast<void*>(static_cast<FX::FXival>(scrollbar->getPosition())));
    drawNow(window);
    scrollTimes.push_back(millisecondsSince(start));
  }

  const Summary select = summarise(selectTimes);
  const Summary scroll = summarise(scrollTimes);
  std::printf("vertices                  %d (table rows held: %d of %d columns, first shown vertex after scrolling: "
              "%d)\n",
              vertexCount, table->getNumRows(), table->getNumColumns(), table->getFirstVertex() + 1);
  std::printf("select to table drawn     median %.2f ms, worst %.2f ms (%d selections)\n", select.median, select.worst,
              selections);
  std::printf("heap added by the table   %lld bytes, %.4f bytes per vertex\n", addedBytes,
              static_cast<double>(addedBytes) / vertexCount);
  std::printf("page scroll drawn         median %.3f ms, worst %.3f ms (%d pages of %d px)\n", scroll.median,
              scroll.worst, pages, page);
  delete window;
  return 0;
}
