/*
 * Asks propertyPanelFor about objects of library classes and of subclasses made here, and compares
 * the panel it chooses. Whatever has no panel of its own, even a primitive set, which is no node,
 * falls back to NODE_PANEL.
 */
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>

#include "SampleScenes.h"
#include "panels/PropertyPanel.h"

namespace panelscene {
// These add nothing to their bases, so only the type itself can make the result differ; a check by
// dynamic_cast would take each for its base class.
class Toggle : public osg::Switch {};
class Mover : public osg::PositionAttitudeTransform {};
class Mesh : public osg::Geometry {};
}

// Only the exact edited classes get their panels: a subclass may hold state
// that the panel's edits would not keep consistent.
TEST(PropertyPanel, OnlyExactlyTheEditedClassesGetTheirPanel) {
  // Made ahead of the table because two rows use it: once as itself and once for its first
  // primitive set.
  osg::ref_ptr<osg::Geometry> geometry = makeGeometry("g", {osg::Vec3(), osg::Vec3(1, 0, 0), osg::Vec3(0, 1, 0)});
  const struct Case {
    const char* what;
    osg::ref_ptr<osg::Object> object;
    PropertyPanel panel;
  } cases[] = {
      {"switch", new osg::Switch, SWITCH_PANEL},
      {"switch subclass", new panelscene::Toggle, NODE_PANEL},
      {"transform", new osg::PositionAttitudeTransform, TRANSFORM_PANEL},
      {"transform subclass", new panelscene::Mover, NODE_PANEL},
      {"matrix transform", new osg::MatrixTransform, MATRIX_PANEL},
      {"geometry", geometry, GEOMETRY_PANEL},
      {"geometry subclass", new panelscene::Mesh, NODE_PANEL},
      {"group", new osg::Group, NODE_PANEL},
      {"geode", new osg::Geode, NODE_PANEL},
      {"primitive set", geometry->getPrimitiveSet(0), NODE_PANEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(propertyPanelFor(*c.object), c.panel);
  }
}
