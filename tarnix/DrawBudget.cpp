#include "DrawBudget.h"

#include <algorithm>
#include <climits>

namespace tarnix {

// A second without an answer is where a window starts to feel stuck.
const double DrawBudget::FRAME_TIME = 1.0;
// Few enough that even drawables that each cover much of the canvas draw
// in about half of FRAME_TIME on a software renderer (a triangle over an
// eighth of it costs some 30 microseconds there), and enough for a scene
// of a few ten thousand objects to show whole by its second frame.
const unsigned int DrawBudget::FIRST_LIMIT = 16384;
const unsigned int DrawBudget::LEAST_LIMIT = 256;

namespace {

// A frame that has to leave drawables out aims at half of FRAME_TIME, so
// that the next one, whatever it shows, still keeps within it.
const double CUT_FRAME_TIME = DrawBudget::FRAME_TIME / 2;
// How much the budget may grow from one frame to the next.
const double MOST_GROWTH = 16.0;

unsigned int scaled(unsigned int count, double factor) {
  const double wanted = count * factor;
  const double most = 4294967295.0;
  return static_cast<unsigned int>(std::max(double(DrawBudget::LEAST_LIMIT), std::min(wanted, most)));
}

}

DrawBudget::DrawBudget() : limit(FIRST_LIMIT), mostDrawn(0), cut(false), lastCut(false), lastDrawn(0), whole(false) {}

void DrawBudget::restart() {
  limit = FIRST_LIMIT;
}

void DrawBudget::beginFrame() {
  mostDrawn = 0;
  cut = false;
}

bool DrawBudget::allows(unsigned int drawn) {
  if (whole || drawn < limit) return true;
  cut = true;
  return false;
}

void DrawBudget::drew(unsigned int drawn) {
  mostDrawn = std::max(mostDrawn, drawn);
}

bool DrawBudget::endFrame(double seconds) {
  const unsigned int before = limit;
  lastCut = cut;
  lastDrawn = mostDrawn;
  if (cut && seconds < CUT_FRAME_TIME)
    limit = scaled(limit, seconds > 0 ? std::min(MOST_GROWTH, CUT_FRAME_TIME / seconds) : MOST_GROWTH);
  else if (cut && seconds > FRAME_TIME)
    limit = scaled(limit, CUT_FRAME_TIME / seconds);
  else if (!cut && seconds > FRAME_TIME && mostDrawn > LEAST_LIMIT)
    limit = scaled(mostDrawn, CUT_FRAME_TIME / seconds);
  return cut && limit > before;
}

unsigned int DrawBudget::getSearchLimit() const {
  return lastCut ? std::max(lastDrawn, LEAST_LIMIT) : UINT_MAX;
}

}
