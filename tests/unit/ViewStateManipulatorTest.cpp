/*
 * Checks that a ViewStateManipulator reads its look from a state set when it is built, and that
 * later switches reach the camera's state. The first test prepares a bare state set per case and
 * only reads the result. The second attaches the manipulator to a camera, switches each look both
 * ways and then inspects the camera itself, so a manipulator that only remembered its own flags
 * would fail.
 */
#include <gtest/gtest.h>
#include <osg/PolygonMode>
#include <osg/StateSet>

#include "views/ViewStateManipulator.h"

namespace {

typedef ViewStateManipulator::Look Look;

struct StateCase {
  const char* name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  void (*prepare)(osg::StateSet&);
  osg::PolygonMode::Mode polygons;
  bool lighting, textures, culling;
};

}

// Before any event: what the camera's state says, with lighting and
// textures on where the camera leaves them to the scene.
TEST(ViewStateManipulator, KnowsTheLookOfTheCameraStateFromTheStart) {
  // Lighting and textures count as on unless the state turns them off, but culling counts as off
  // until the state turns it on. An added OVERRIDE bit does not change the answer.
  const StateCase cases[] = {
    {"nothing set", [](osg::StateSet&) {}, osg::PolygonMode::FILL, true, true, false},
    {"lighting off", [](osg::StateSet& s) { s.setMode(GL_LIGHTING, osg::StateAttribute::OFF); },
     osg::PolygonMode::FILL, false, true, false},
    {"lighting on, overriding",
     [](osg::StateSet& s) { s.setMode(GL_LIGHTING, osg::StateAttribute::ON | osg::StateAttribute::OVERRIDE); },
     osg::PolygonMode::FILL, true, true, false},
    {"textures off", [](osg::StateSet& s) { s.setTextureMode(0, GL_TEXTURE_2D, osg::StateAttribute::OFF); },
     osg::PolygonMode::FILL, true, false, false},
    {"culling on", [](osg::StateSet& s) { s.setMode(GL_CULL_FACE, osg::StateAttribute::ON); }, osg::PolygonMode::FILL,
     true, true, true},
    {"lines",
     [](osg::StateSet& s) {
       s.setAttribute(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::LINE));
     },
     osg::PolygonMode::LINE, true, true, false},
    {"points",
     [](osg::StateSet& s) {
       s.setAttribute(new osg::PolygonMode(osg::PolygonMode::FRONT_AND_BACK, osg::PolygonMode::POINT));
     },
     osg::PolygonMode::POINT, true, true, false},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(c.name);
    osg::ref_ptr<osg::StateSet> state = new osg::StateSet;
    c.prepare(*state);
    // The state must be prepared before this line, since the look is expected to be right without
    // any further call.
    osg::ref_ptr<ViewStateManipulator> look = new ViewStateManipulator(state.get());
    EXPECT_EQ(look->getPolygonMode(), c.polygons);
    EXPECT_EQ(look->isOn(ViewStateManipulator::LIGHTING), c.lighting);
    EXPECT_EQ(look->isOn(ViewStateManipulator::TEXTURES), c.textures);
    EXPECT_EQ(look->isOn(ViewStateManipulator::BACKFACE_CULLING), c.culling);
  }
}

// Each look goes off and on again from its first state, and the camera's
// state (which the library replaces by a copy at each change) follows.
TEST(ViewStateManipulator, SwitchesEachLookOnTheCameraState) {
  osg::ref_ptr<osg::Camera> camera = new osg::Camera;
  osg::ref_ptr<ViewStateManipulator> look = new ViewStateManipulator(camera->getOrCreateStateSet());
  for (Look l : {ViewStateManipulator::LIGHTING, ViewStateManipulator::TEXTURES, ViewStateManipulator::BACKFACE_CULLING}) {
    SCOPED_TRACE(l);
    // The starting value is read and not assumed, because the looks differ: culling starts off
    // where lighting and textures start on.
    const bool first = look->isOn(l);
    look->setOn(l, !first);
    EXPECT_EQ(look->isOn(l), !first);
    look->setOn(l, first);
    EXPECT_EQ(look->isOn(l), first);
  }
  look->setOn(ViewStateManipulator::LIGHTING, false);
  // The state set is fetched from the camera again, since a pointer kept from before the switches
  // would show a replaced copy. Masking with ON leaves other bits, such as OVERRIDE, out of the
  // check.
  EXPECT_FALSE(camera->getStateSet()->getMode(GL_LIGHTING) & osg::StateAttribute::ON);
  look->setPolygonMode(osg::PolygonMode::LINE);
  const osg::PolygonMode* mode =
      dynamic_cast<const osg::PolygonMode*>(camera->getStateSet()->getAttribute(osg::StateAttribute::POLYGONMODE));
  // The cast gives null when the camera has no polygon mode, so the test must stop here before
  // using it.
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->getMode(osg::PolygonMode::FRONT_AND_BACK), osg::PolygonMode::LINE);
}
