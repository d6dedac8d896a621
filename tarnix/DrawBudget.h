#ifndef TARNIX_DRAWBUDGET_H
#define TARNIX_DRAWBUDGET_H

#include <osg/Referenced>

namespace tarnix {

/// How many drawables a view may draw in one frame, so that no frame holds
/// the event loop for long, however costly the scene: a file that holds one
/// triangle a million times over costs minutes to draw whole on a software
/// renderer. The budget starts low for a new scene and follows what the
/// frames cost: it grows while frames that leave drawables out are cheap,
/// and shrinks when a frame costs more than FRAME_TIME. A scene that draws
/// whole within that time is never cut.
class DrawBudget : public osg::Referenced {
public:
  /// The longest a frame should take, in seconds.
  static const double FRAME_TIME;
  /// The drawables a view may draw in the first frame of a new scene.
  static const unsigned int FIRST_LIMIT;
  /// The budget never goes below this.
  static const unsigned int LEAST_LIMIT;
private:
  unsigned int limit;      // drawables a view may draw in a frame
  unsigned int mostDrawn;  // by one view in the frame under way
  bool cut;                // a view left drawables out in the frame under way
  bool lastCut;            // ... in the last finished frame
  unsigned int lastDrawn;  // most drawn by one view in the last finished frame
  bool whole;              // frames draw everything, whatever it costs
public:
  DrawBudget();

  /// A new scene: its first frame draws no more than FIRST_LIMIT per view.
  void restart();

  /// Whether frames draw the whole scene, whatever it costs: for a picture
  /// the user asked for, which has to be complete.
  void setWhole(bool drawWhole) { whole = drawWhole; }

  /// A view's frame begins.
  void beginFrame();

  /// Whether a view that has drawn this many drawables may draw one more;
  /// when not, the frame counts as cut.
  bool allows(unsigned int drawn);

  /// A view drew one more drawable: its count so far.
  void drew(unsigned int drawn);

  /// The frame is done and took this many seconds. Returns whether the next
  /// frame would show more of the scene (the budget grew after a cut frame).
  bool endFrame(double seconds);

  unsigned int getLimit() const { return limit; }

  /// Whether the last finished frame left drawables out.
  bool wasCut() const { return lastCut; }

  /// The most drawables one view drew in the last finished frame.
  unsigned int getLastDrawn() const { return lastDrawn; }

  /// How many drawables a search of what a view shows (a pick) may look
  /// at, so that it costs no more than the frame that showed them: what
  /// the last frame drew where it left drawables out, else no limit.
  unsigned int getSearchLimit() const;
};

}

#endif
