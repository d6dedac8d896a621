/*
 * Shows a scene's animations as rows of a list and lets the user play, stop, loop or scrub the one
 * whose row is current. The controls send their commands to handlers that look the animation up
 * through selected() and act on it at the time given by now(). While the dialog is shown, a
 * repeating timeout makes a new list when the scene's root changes, restarts looping animations
 * that have ended, and brings the slider, label and loop box up to date. Row k of the list stands
 * for element k of animations, so both are rebuilt together in listAnimations().
 */
#include "window/AnimationDialog.h"
#include "document/SceneDocument.h"
#include "tarnix/FXOSGCompositeViewer.h"

#include <osgAnimation/Animation>

using namespace FX;

// The slider reports SEL_CHANGED while it is dragged and SEL_COMMAND when it is let go; both lead
// to one handler, so the scene follows the drag. Pause has an update handler of its own because it
// does not depend on a selection.
FXDEFMAP(AnimationDialog) AnimationDialogMap[] = {
  FXMAPFUNC(SEL_COMMAND, AnimationDialog::ID_PLAY, AnimationDialog::onCmdPlay),
  FXMAPFUNC(SEL_UPDATE, AnimationDialog::ID_PLAY, AnimationDialog::onUpdSelected),
  FXMAPFUNC(SEL_COMMAND, AnimationDialog::ID_STOP, AnimationDialog::onCmdStop),
  FXMAPFUNC(SEL_UPDATE, AnimationDialog::ID_STOP, AnimationDialog::onUpdSelected),
  FXMAPFUNC(SEL_COMMAND, AnimationDialog::ID_LOOP, AnimationDialog::onCmdLoop),
  FXMAPFUNC(SEL_UPDATE, AnimationDialog::ID_LOOP, AnimationDialog::onUpdSelected),
  FXMAPFUNC(SEL_CHANGED, AnimationDialog::ID_SLIDER, AnimationDialog::onCmdSlider),
  FXMAPFUNC(SEL_COMMAND, AnimationDialog::ID_SLIDER, AnimationDialog::onCmdSlider),
  FXMAPFUNC(SEL_UPDATE, AnimationDialog::ID_SLIDER, AnimationDialog::onUpdSelected),
  FXMAPFUNC(SEL_COMMAND, AnimationDialog::ID_PAUSE, AnimationDialog::onCmdPause),
  FXMAPFUNC(SEL_UPDATE, AnimationDialog::ID_PAUSE, AnimationDialog::onUpdPause),
  FXMAPFUNC(SEL_TIMEOUT, AnimationDialog::ID_TICK, AnimationDialog::onTick),
};

FXIMPLEMENT(AnimationDialog, FXDialogBox, AnimationDialogMap, ARRAYNUMBER(AnimationDialogMap))

namespace {

// With a duration of 2.50 s, position 500 means 1.25 s and one step is 2.5 ms.
const FXint SLIDER_STEPS = 1000;

}

// FXIMPLEMENT's factory needs a constructor without arguments; it builds no widgets, so the
// pointers are NULL.
AnimationDialog::AnimationDialog()
    : document(NULL), canvas(NULL), list(NULL), loopButton(NULL), slider(NULL), timeLabel(NULL) {}

AnimationDialog::AnimationDialog(FXWindow* owner, SceneDocument* document, tarnix::FXOSGCompositeViewer* canvas)
    : FXDialogBox(owner, "Animation", DECOR_TITLE | DECOR_BORDER | DECOR_RESIZE | DECOR_CLOSE, 0, 0, 360, 260),
      document(document), canvas(canvas) {
  // Frames docked to the bottom stack upwards in the order they are made: buttons lowest, then the
  // pause box, then the slider. The list's frame comes last, as it fills what is left.
  FXHorizontalFrame* buttons = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X | PACK_UNIFORM_WIDTH);
  new FXButton(buttons, "&Play\tPlay the selected animation from its start", NULL, this, ID_PLAY,
               BUTTON_NORMAL | LAYOUT_LEFT);
  new FXButton(buttons, "&Stop\tStop the selected animation where it is", NULL, this, ID_STOP,
               BUTTON_NORMAL | LAYOUT_LEFT);
  loopButton = new FXCheckButton(buttons, "&Loop\tStart the selected animation again when it ends", this, ID_LOOP,
                                 CHECKBUTTON_NORMAL | LAYOUT_LEFT | LAYOUT_CENTER_Y);
  new FXButton(buttons, "&Close", NULL, this, ID_CANCEL, BUTTON_NORMAL | LAYOUT_RIGHT);
  FXHorizontalFrame* motion = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);
  new FXCheckButton(motion, "P&ause all motion\tHold still every animation, sequence and particle effect of the views",
                    this, ID_PAUSE, CHECKBUTTON_NORMAL | LAYOUT_LEFT | LAYOUT_CENTER_Y);
  FXHorizontalFrame* time = new FXHorizontalFrame(this, LAYOUT_SIDE_BOTTOM | LAYOUT_FILL_X);
  slider = new FXSlider(time, this, ID_SLIDER, SLIDER_NORMAL | SLIDER_HORIZONTAL | LAYOUT_FILL_X | LAYOUT_CENTER_Y);
  slider->setRange(0, SLIDER_STEPS);
  timeLabel = new FXLabel(time, "0.00 s of 0.00 s", NULL, LAYOUT_RIGHT | LAYOUT_CENTER_Y);
  FXVerticalFrame* frame = new FXVerticalFrame(this, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0,
                                               0, 0, 0, 0, 0, 0);
  // The list has no target: a change of row sends nothing here, and the handlers ask for the
  // current row when they need it.
  list = new FXList(frame, NULL, 0, LIST_BROWSESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y);
}

AnimationDialog::~AnimationDialog() {
  // The application keeps a plain pointer to the dialog with the timeout, so a pending tick must
  // go before the dialog does.
  getApp()->removeTimeout(this, ID_TICK);
}

void AnimationDialog::show(FXuint placement) {
  listAnimations();
  FXDialogBox::show(placement);
  // onTick stops renewing itself once the dialog is hidden, so each showing has to start it again,
  // unless a tick from before the hiding is still pending.
  if (!getApp()->hasTimeout(this, ID_TICK)) getApp()->addTimeout(this, ID_TICK, TICK_MS);
}

void AnimationDialog::listAnimations() {
  // Remembered even when NULL, so that onTick does not rebuild the list of an empty document at
  // every tick.
  listedRoot = document->getRoot();
  animations = document->getRoot() ? findAnimations(*document->getRoot()) : std::vector<SceneAnimation>();
  list->clearItems();
  for (size_t k = 0; k < animations.size(); ++k)
    list->appendItem(FXStringFormat("%s (%.2f s)", animations[k].label(k).c_str(), animations[k].duration()));
  // This row stands for no animation: animations is empty, so selected() gives NULL for it and the
  // controls are disabled.
  if (animations.empty()) list->appendItem("The scene has no animations");
  if (!animations.empty()) list->selectItem(0);
  list->setCurrentItem(0);
  slider->setValue(0);
}

const SceneAnimation* AnimationDialog::selected() const {
  // The upper bound also rejects the "no animations" row, which is row 0 of 0 animations. The
  // pointer returned lasts only until listAnimations() replaces the vector.
  const FXint current = list->getCurrentItem();
  return current >= 0 && current < static_cast<FXint>(animations.size()) ? &animations[current] : NULL;
}

// The views' simulation time, which the managers' updates play by.
double AnimationDialog::now() const {
  return canvas->getFrameStamp() ? canvas->getFrameStamp()->getSimulationTime() : 0.0;
}

long AnimationDialog::onCmdPlay(FXObject*, FXSelector, void*) {
  if (const SceneAnimation* animation = selected()) animation->play(now());
  canvas->requestFrame();
  return 1;
}

long AnimationDialog::onCmdStop(FXObject*, FXSelector, void*) {
  if (const SceneAnimation* animation = selected()) {
    // Without this the next tick would find a looping animation that is not playing and start it
    // again. That tick also clears the loop box.
    looping.erase(animation->animation.get());
    animation->stop();
  }
  return 1;
}

// Looping is the dialog's: the animation's own play mode is saved with it.
long AnimationDialog::onCmdLoop(FXObject*, FXSelector, void*) {
  const SceneAnimation* animation = selected();
  if (!animation) return 1;
  if (loopButton->getCheck())
    looping.insert(animation->animation.get());
  else
    looping.erase(animation->animation.get());
  return 1;
}

long AnimationDialog::onUpdSelected(FXObject* sender, FXSelector, void*) {
  sender->handle(this, FXSEL(SEL_COMMAND, selected() ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

long AnimationDialog::onCmdSlider(FXObject*, FXSelector, void*) {
  const SceneAnimation* animation = selected();
  if (!animation) return 1;
  // The product is a floating-point number before the division, so nothing is cut off: 2.50 s at
  // position 250 gives 0.625 s.
  animation->showAt(animation->duration() * slider->getValue() / SLIDER_STEPS, now());
  canvas->requestFrame();
  return 1;
}

// The toggle is the views' (View > Pause All Motion is the same): it holds
// every motion, not only the selected animation's.
long AnimationDialog::onCmdPause(FXObject* sender, FXSelector, void*) {
  canvas->holdTime(static_cast<FXCheckButton*>(sender)->getCheck() != FALSE);
  return 1;
}

long AnimationDialog::onUpdPause(FXObject* sender, FXSelector, void*) {
  // The state is read back from the canvas, so the box also follows a change made through the
  // menu. FALSE keeps setCheck from sending a command.
  static_cast<FXCheckButton*>(sender)->setCheck(canvas->isTimeHeld(), FALSE);
  return 1;
}

// A new scene gets its own list; the slider follows the selected animation
// unless the user holds it, and the label says where the animation is, or
// where the slider would show it when it does not play.
long AnimationDialog::onTick(FXObject*, FXSelector, void*) {
  if (!shown()) return 1;
  // A FOX timeout fires once, so every tick orders the next, ahead of the early returns below.
  getApp()->addTimeout(this, ID_TICK, TICK_MS);
  if (listedRoot.get() != document->getRoot()) listAnimations();
  const double time = now();
  // This covers every looping animation, not just the selected one. An ended one is noticed at the
  // next tick, so it can rest for about TICK_MS before it restarts.
  for (const SceneAnimation& animation : animations)
    if (looping.count(animation.animation.get()) && !animation.isPlaying()) animation.play(time);
  const SceneAnimation* animation = selected();
  loopButton->setCheck(animation && looping.count(animation->animation.get()) != 0, FALSE);
  if (!animation) return 1;
  const double length = animation->duration();
  // The slider is left where the user put it, and the label is worked out from it.
  if (!animation->isPlaying()) {
    timeLabel->setText(FXStringFormat("%.2f s of %.2f s", length * slider->getValue() / SLIDER_STEPS, length));
    return 1;
  }
  const double at = animation->timeAt(time);
  // A zero duration would divide by zero. At 1.25 s of 2.50 s the slider goes to 500.
  if (!slider->grabbed() && length > 0) slider->setValue(static_cast<FXint>(at / length * SLIDER_STEPS), FALSE);
  timeLabel->setText(FXStringFormat("%.2f s of %.2f s", at, length));
  return 1;
}
