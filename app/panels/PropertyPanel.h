#ifndef PROPERTYPANEL_H
#define PROPERTYPANEL_H

namespace osg {
class Object;
}

/// The property panels, by their index in the property switcher.
enum PropertyPanel { NODE_PANEL = 0, SWITCH_PANEL = 1, TRANSFORM_PANEL = 2, GEOMETRY_PANEL = 3, MATRIX_PANEL = 4 };

/// The panel that shows an object: only an object of exactly one of the
/// four edited classes gets that class's panel; its subclasses, like every
/// other object, get the node panel.
PropertyPanel propertyPanelFor(const osg::Object& object);

#endif
