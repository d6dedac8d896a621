#ifndef ANIMATIONDIALOG_H
#define ANIMATIONDIALOG_H

#include <fx.h>
#include <osg/Node>
#include <osg/observer_ptr>
#include <set>
#include <vector>

#include "views/SceneAnimations.h"

class SceneDocument;

namespace tarnix {
class FXOSGCompositeViewer;
}

/// View > Animation: the scene's animations, and Play, Stop, Loop and a
/// time slider for the one selected, in a dialog that stays open while the
/// views play. Playing is no edit: nothing goes into the history, and a
/// save writes the scene as read.
class AnimationDialog : public FX::FXDialogBox {
  FXDECLARE(AnimationDialog)
private:
  SceneDocument*                document;    // whose scene is played
  tarnix::FXOSGCompositeViewer* canvas;      // whose frames give the time
  FX::FXList*                   list;        // one row per animation
  FX::FXCheckButton*            loopButton;  // the selected animation starts again when it ends
  FX::FXSlider*                 slider;      // where the selected animation is, in thousandths of its duration
  FX::FXLabel*                  timeLabel;   // "1.25 s of 2.50 s"
  osg::observer_ptr<osg::Node>  listedRoot;  // the scene the list was made of
  std::vector<SceneAnimation>   animations;
  std::set<const void*>         looping;     // the animations that loop
protected:
  AnimationDialog();
private:
  AnimationDialog(const AnimationDialog&);
  AnimationDialog& operator=(const AnimationDialog&);
  void listAnimations();
  const SceneAnimation* selected() const;
  double now() const;
public:
  long onCmdPlay(FX::FXObject*, FX::FXSelector, void*);
  long onCmdStop(FX::FXObject*, FX::FXSelector, void*);
  long onCmdLoop(FX::FXObject*, FX::FXSelector, void*);
  long onUpdSelected(FX::FXObject*, FX::FXSelector, void*);
  long onCmdSlider(FX::FXObject*, FX::FXSelector, void*);
  long onCmdPause(FX::FXObject*, FX::FXSelector, void*);
  long onUpdPause(FX::FXObject*, FX::FXSelector, void*);
  long onTick(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_PLAY = FX::FXDialogBox::ID_LAST,
    ID_STOP,
    ID_LOOP,
    ID_SLIDER,
    ID_PAUSE,
    ID_TICK,
    ID_LAST
  };
public:
  /// How often the slider follows the animation, and a looping one starts again.
  static const FX::FXuint TICK_MS = 50;

  /// A dialog over owner for the animations of document's scene, timed by
  /// canvas's frames.
  AnimationDialog(FX::FXWindow* owner, SceneDocument* document, tarnix::FXOSGCompositeViewer* canvas);

  /// Show the dialog with the scene's animations as they are now.
  virtual void show(FX::FXuint placement);

  /// The animations listed.
  const std::vector<SceneAnimation>& getAnimations() const { return animations; }

  /// The list of animations.
  FX::FXList* getList() const { return list; }

  virtual ~AnimationDialog();
};

#endif
