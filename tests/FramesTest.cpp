#include <osg/FrameStamp>
#include <osg/Geode>
#include <osg/Group>
#include <osgGA/TrackballManipulator>
#include <osgParticle/ModularEmitter>
#include <osgViewer/View>

#include <chrono>
#include <functional>
#include <thread>

#include "ModalResponder.h"
#include "PanelsProbe.h"
#include "ParticleScene.h"
#include "SampleScenes.h"
#include "SharedLevels.h"
#include "ViewerWindowProbe.h"
#include "WidgetGestures.h"
#include "WindowFixture.h"
#include "document/DocumentNames.h"
#include "tarnix/DrawBudget.h"
#include "tree/SceneTree.h"

using namespace FX;

namespace {

// Makes every frame cost about the given time, as a heavy scene does on a
// slow machine.
class SlowDraw : public osg::Camera::DrawCallback {
  std::chrono::milliseconds cost;
public:
  explicit SlowDraw(int ms) : cost(ms) {}
  void operator()(osg::RenderInfo&) const override { std::this_thread::sleep_for(cost); }
};

// An update callback that changes nothing: the scene counts as animated.
class Animate : public osg::NodeCallback {
public:
  void operator()(osg::Node* node, osg::NodeVisitor* nv) override { traverse(node, nv); }
};

// Records the frame that was last rendered when a toolkit chore or
// timeout reached it.
class FrameRecorder : public FXObject {
  FXDECLARE(FrameRecorder)
  FrameRecorder() {}
public:
  enum { ID_CHORE = 1, ID_TIMEOUT };
  const osg::FrameStamp* stamp = nullptr;
  int choreFrame = -1;
  int timeoutFrame = -1;
  explicit FrameRecorder(const osg::FrameStamp* stamp) : stamp(stamp) {}
  long onChore(FXObject*, FXSelector, void*) {
    choreFrame = stamp->getFrameNumber();
    return 1;
  }
  long onTimeout(FXObject*, FXSelector, void*) {
    timeoutFrame = stamp->getFrameNumber();
    return 1;
  }
};

FXDEFMAP(FrameRecorder) FrameRecorderMap[] = {
  FXMAPFUNC(SEL_CHORE, FrameRecorder::ID_CHORE, FrameRecorder::onChore),
  FXMAPFUNC(SEL_TIMEOUT, FrameRecorder::ID_TIMEOUT, FrameRecorder::onTimeout),
};
FXIMPLEMENT(FrameRecorder, FXObject, FrameRecorderMap, ARRAYNUMBER(FrameRecorderMap))

// Counts the toolkit's GUI updates of the widget it is the target of.
class UpdateCounter : public FXObject {
  FXDECLARE(UpdateCounter)
public:
  int updates = 0;
  long onUpdate(FXObject*, FXSelector, void*) {
    ++updates;
    return 1;
  }
};

FXDEFMAP(UpdateCounter) UpdateCounterMap[] = {FXMAPFUNC(SEL_UPDATE, 0, UpdateCounter::onUpdate)};
FXIMPLEMENT(UpdateCounter, FXObject, UpdateCounterMap, ARRAYNUMBER(UpdateCounterMap))

osg::ref_ptr<osg::Geode> geodeOf(const std::string& name, const std::string& mesh) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName(name);
  geode->addDrawable(makeGeometry(mesh, {osg::Vec3(), osg::Vec3(1, 0, 0), osg::Vec3(0, 0, 1)}).get());
  return geode;
}

// a(b(geode(mesh)), c(other(otherMesh))).
osg::ref_ptr<osg::Group> smallScene() {
  osg::ref_ptr<osg::Group> a = new osg::Group;
  a->setName("a");
  osg::ref_ptr<osg::Group> b = new osg::Group;
  b->setName("b");
  b->addChild(geodeOf("geode", "mesh").get());
  osg::ref_ptr<osg::Group> c = new osg::Group;
  c->setName("c");
  c->addChild(geodeOf("other", "otherMesh").get());
  a->addChild(b.get());
  a->addChild(c.get());
  return a;
}

}

class Frames : public WindowFixture {
protected:
  FXFoldingItem* item(const char* name) {
    for (FXFoldingItem* i = window->getSceneTree()->getFirstItem(); i; i = i->getBelow())
      if (window->getSceneTree()->getItemText(i).before('\t') == name) return i;
    ADD_FAILURE() << "no item " << name;
    return nullptr;
  }

  void select(FXFoldingItem* i) {
    window->handle(window->getSceneTree(), FXSEL(SEL_SELECTED, ViewerWindow::ID_SCENE_TREE), i);
  }

  // Run the event loop until the canvas wants no more frames and has none
  // scheduled: from then on, any frame has a new cause.
  void settle() {
    ASSERT_TRUE(runUntil([this] {
      return !canvas()->needsFrame() &&
             !testApp()->hasTimeout(canvas(), tarnix::FXOSGCompositeViewer::ID_FRAME);
    })) << "awaited the canvas to stop asking for frames";
  }

  // Whether the canvas renders at least count frames within the bound,
  // without anybody asking.
  bool keepsRendering(unsigned int count) {
    const unsigned int start = frameNumber();
    return runUntil([&] { return frameNumber() >= start + count; }, 10000);
  }

  void makeFramesSlow(int ms) { canvas()->getView(0)->getCamera()->setFinalDrawCallback(new SlowDraw(ms)); }

  void animate() {
    canvas()->getView(0)->getCamera()->setUpdateCallback(new Animate);
    canvas()->requestFrame();
  }
};

TEST_F(Frames, NothingChangingRendersNothingAndSchedulesNothing) {
  window->getDocument()->newScene(makeBoxScene().get());
  ASSERT_NO_FATAL_FAILURE(settle());
  const unsigned int settled = frameNumber();
  // Nothing announces the absence of frames: watch for a while.
  runFor(1000);
  EXPECT_EQ(frameNumber(), settled);
  EXPECT_FALSE(testApp()->hasTimeout(canvas(), tarnix::FXOSGCompositeViewer::ID_FRAME));
}

TEST_F(Frames, EachChangeToTheSceneOrAViewRendersAFrame) {
  const std::string path = writeScene(*smallScene(), testHome(), "frames.osg");
  ASSERT_TRUE(window->loadScene(path.c_str()));
  const FXint cx = canvas()->getWidth() / 2, cy = canvas()->getHeight() / 2;
  struct Case {
    const char* change;
    std::function<void()> make;
  } cases[] = {
    {"a vertex edit",
     [&] {
       select(item("mesh"));
       FXTable* table = PanelsProbe::vertexTable(window);
       table->setItemText(0, 0, "0.5");
       FXTableRange cell = FXTableRange();
       PanelsProbe::panels(window)->handle(table, FXSEL(SEL_REPLACED, PropertyPanels::ID_VERTEX_TABLE), &cell);
     }},
    {"a reparent",
     [&] {
       select(item("b"));
       ViewerWindowProbe::reparentSelection(window, item("c"));
     }},
    {"a background colour",
     [&] {
       ModalResponder responder([](FXTopWindow* dialog) {
         static_cast<FXColorDialog*>(dialog)->setRGBA(FXRGB(255, 0, 0));
         dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
       });
       window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_BACKGROUND_COLOR), NULL);
       EXPECT_EQ(responder.answered(), 1u);
     }},
    {"a resize", [&] { window->resize(window->getWidth() + 40, window->getHeight() + 20); }},
    {"a camera reset", [&] { window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_RESET_CAMERAS), NULL); }},
    {"a new view", [&] { window->createView("second", false, 0, 0, 0.5, 0.5); }},
    {"a removed view", [&] { window->removeView(1); }},
    // Last: released while moving, the trackball is thrown and keeps rendering.
    {"a left drag",
     [&] {
       mouse(SEL_LEFTBUTTONPRESS, cx, cy);
       mouse(SEL_MOTION, cx + 30, cy);
       mouse(SEL_LEFTBUTTONRELEASE, cx + 30, cy);
     }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    // The background colour command colours the view under the pointer.
    mouse(SEL_MOTION, cx, cy);
    ASSERT_NO_FATAL_FAILURE(settle());
    const unsigned int before = frameNumber();
    c.make();
    EXPECT_TRUE(runUntil([&] { return frameNumber() > before; })) << "awaited a frame after " << c.change;
  }
}

TEST_F(Frames, AThrownTrackballKeepsRenderingUntilAClickStopsIt) {
  window->getDocument()->newScene(makeBoxScene().get());
  ASSERT_NO_FATAL_FAILURE(settle());
  const FXint x = canvas()->getWidth() / 2, y = canvas()->getHeight() / 2;
  // The trackball is thrown when the pointer still moves at the release:
  // each motion is handled by a frame of its own.
  mouse(SEL_LEFTBUTTONPRESS, x, y);
  for (int step = 1; step <= 5; ++step) {
    mouse(SEL_MOTION, x + 10 * step, y);
    canvas()->renderFrame();
  }
  mouse(SEL_LEFTBUTTONRELEASE, x + 50, y);
  EXPECT_TRUE(keepsRendering(20)) << "awaited the thrown trackball's frames";

  mouse(SEL_LEFTBUTTONPRESS, x, y);
  mouse(SEL_LEFTBUTTONRELEASE, x, y);
  EXPECT_NO_FATAL_FAILURE(settle());
}

// The toolkit brings every widget up to date after each timeout that is
// handled, a walk of the whole window that cost more than a small scene's
// frame. Frames that only move the picture leave the widgets alone; a frame
// that hands input to the views, whose handlers change what the menus
// show, is followed by an update. The event loop is run here without the
// harness's own timeouts, which would each bring an update too.
TEST_F(Frames, OnlyFramesThatTakeInputBringTheWidgetsUpToDate) {
  UpdateCounter counter;
  FXLabel* probe = new FXLabel(window, "", NULL, 0);
  probe->setTarget(&counter);
  probe->create();
  window->getDocument()->newScene(makeBoxScene().get());
  animate();
  ASSERT_TRUE(keepsRendering(5));
  auto runFrames = [&](unsigned int count) {
    const unsigned int until = frameNumber() + count;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (frameNumber() < until && std::chrono::steady_clock::now() < deadline) testApp()->runOneEvent(true);
    return frameNumber() >= until;
  };
  ASSERT_TRUE(runFrames(3));

  counter.updates = 0;
  ASSERT_TRUE(runFrames(30)) << "awaited the frames of the animated scene";
  EXPECT_LT(counter.updates, 10) << "GUI updates over 30 frames that only animated";

  counter.updates = 0;
  mouse(SEL_MOTION, canvas()->getWidth() / 2, canvas()->getHeight() / 2);
  ASSERT_TRUE(runFrames(3));
  EXPECT_GT(counter.updates, 0) << "no GUI update after a frame that handed the views input";
  probe->setTarget(NULL);
  delete probe;
}

TEST_F(Frames, AnAnimatedSceneKeepsRendering) {
  osg::ref_ptr<osg::Geode> box = makeBoxScene();
  box->setUpdateCallback(new Animate);
  window->getDocument()->newScene(box.get());
  EXPECT_TRUE(keepsRendering(20)) << "awaited the frames of a scene with an update callback";

  osg::ref_ptr<osg::Group> parent = new osg::Group;
  parent->addChild(makeBoxScene().get());
  parent->getChild(0)->setUpdateCallback(new Animate);
  window->getDocument()->newScene(parent.get());
  EXPECT_TRUE(keepsRendering(20)) << "awaited the frames of a scene animated below its root";
}

// Emitters and updaters work while the scene is culled, where the library's
// own test for a frame does not look.
TEST_F(Frames, AParticleEffectRendersUntilItsLastParticleHasDied) {
  ParticleScene effect = makeParticleScene();
  effect.emitter->setEndless(false);
  effect.emitter->setLifeTime(2.0);
  window->getDocument()->newScene(effect.root.get());
  EXPECT_TRUE(keepsRendering(10)) << "awaited the frames of a particle effect";
  EXPECT_GT(effect.system->numParticles(), 0) << "the frames emitted no particle";

  ASSERT_NO_FATAL_FAILURE(settle());
  EXPECT_FALSE(effect.emitter->isAlive());
  EXPECT_TRUE(effect.system->areAllParticlesDead());
}

// A system that freezes while no view draws it needs no frames then; one
// that does not goes on changing out of sight, and its emitters would
// make up for lost frames in one burst.
TEST_F(Frames, AParticleEffectOutOfSightRendersOnlyWhileItChangesThere) {
  for (bool freezes : {true, false}) {
    SCOPED_TRACE(freezes ? "freezes when culled" : "goes on when culled");
    ParticleScene effect = makeParticleScene();
    effect.system->setFreezeOnCull(freezes);
    window->getDocument()->newScene(effect.root.get());
    ASSERT_TRUE(keepsRendering(5)) << "awaited the frames of a particle effect";

    effect.drawn->setNodeMask(0);
    if (!freezes) {
      EXPECT_TRUE(keepsRendering(20)) << "awaited the frames of the effect out of sight";
      continue;
    }
    ASSERT_NO_FATAL_FAILURE(settle());
    effect.drawn->setNodeMask(~0u);
    canvas()->requestFrame();
    EXPECT_TRUE(keepsRendering(10)) << "awaited the frames of the effect back in sight";
  }
}

// Its figures change with every frame; hidden, it costs no frame.
TEST_F(Frames, TheStatisticsOverlayKeepsRenderingOnlyWhileShown) {
  window->getDocument()->newScene(makeBoxScene().get());
  ASSERT_NO_FATAL_FAILURE(settle());
  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_STATISTICS), NULL);
  EXPECT_TRUE(keepsRendering(20)) << "awaited the frames of the shown statistics";

  window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_STATISTICS), NULL);
  EXPECT_NO_FATAL_FAILURE(settle());
}

// However long a frame takes, what the toolkit has to do between two frames
// gets done before the frame after next.
TEST_F(Frames, SlowFramesLeaveTheEventLoopItsTurn) {
  const std::string path = writeScene(*smallScene(), testHome(), "slow.osg");
  makeFramesSlow(50);
  animate();
  ASSERT_TRUE(keepsRendering(2));

  FrameRecorder recorder(canvas()->getFrameStamp());
  const int posted = frameNumber();
  testApp()->addChore(&recorder, FrameRecorder::ID_CHORE);
  testApp()->addTimeout(&recorder, FrameRecorder::ID_TIMEOUT, 0);
  ASSERT_TRUE(runUntil([&] { return recorder.choreFrame >= 0 && recorder.timeoutFrame >= 0; }, 10000))
      << "awaited the chore and the timeout";
  EXPECT_LE(recorder.choreFrame, posted + 1);
  EXPECT_LE(recorder.timeoutFrame, posted + 1);

  // The title follows a load through the toolkit's GUI updates, which run
  // only when the event loop is idle.
  ASSERT_TRUE(window->loadScene(path.c_str()));
  const unsigned int loaded = frameNumber();
  ASSERT_TRUE(runUntil([&] { return window->getTitle().find("slow.osg") >= 0; }, 10000))
      << "awaited the title to name the scene";
  EXPECT_LE(frameNumber(), loaded + 2);

  // A click on a tree row fills the geometry panel while frames go on.
  ASSERT_TRUE(clickTreeRow(window->getSceneTree(), item("mesh")));
  EXPECT_EQ(PanelsProbe::vertexTable(window)->getNumRows(), 3);
  EXPECT_EQ(PanelsProbe::propertySwitcher(window)->getCurrent(), 3);
  EXPECT_TRUE(keepsRendering(2));
  testApp()->removeChore(&recorder, FrameRecorder::ID_CHORE);
  testApp()->removeTimeout(&recorder, FrameRecorder::ID_TIMEOUT);
}

// A file that holds one triangle a million times over would cost minutes
// to draw whole here: the canvas draws as much of it as a frame affords,
// and the status bar says so.
TEST_F(Frames, ASceneTooCostlyToDrawWholeIsDrawnInPartAndSaysSo) {
  FXLabel* note = nullptr;
  for (FXWindow* child = ViewerWindowProbe::statusBar(window)->getFirst(); child; child = child->getNext())
    if (child->isMemberOf(FXMETACLASS(FXLabel))) note = static_cast<FXLabel*>(child);
  ASSERT_NE(note, nullptr) << "the status bar has no label for the note";
  window->getDocument()->newScene(makeSharedLevels(20).get());
  ASSERT_TRUE(runUntil("the status bar to say the scene is drawn in part", [&] { return note->shown(); }, 60000));
  ASSERT_NO_FATAL_FAILURE(settle());
  const tarnix::DrawBudget* budget = canvas()->getDrawBudget();
  EXPECT_TRUE(budget->wasCut());
  EXPECT_LT(budget->getLastDrawn(), 1u << 20);
  EXPECT_EQ(note->getText(), partialDrawingMessage(budget->getLastDrawn()));

  // A scene that draws whole in a frame takes the note away.
  window->getDocument()->newScene(makeBoxScene().get());
  ASSERT_TRUE(runUntil("the note to go", [&] { return !note->shown(); }, 60000));
  EXPECT_FALSE(budget->wasCut());
}
