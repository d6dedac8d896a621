/*
 * Picks a panel by comparing the object's dynamic type for equality, which osg::Object being
 * polymorphic makes possible; a dynamic_cast would let subclasses through as well.
 */
#include "panels/PropertyPanel.h"

#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>
#include <typeinfo>

PropertyPanel propertyPanelFor(const osg::Object& object) {
  const std::type_info& type = typeid(object);
  if (type == typeid(osg::Switch)) return SWITCH_PANEL;
  if (type == typeid(osg::PositionAttitudeTransform)) return TRANSFORM_PANEL;
  if (type == typeid(osg::Geometry)) return GEOMETRY_PANEL;
  if (type == typeid(osg::MatrixTransform)) return MATRIX_PANEL;
  return NODE_PANEL;
}
