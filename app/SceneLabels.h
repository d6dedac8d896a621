#ifndef SCENELABELS_H
#define SCENELABELS_H

#include <string>
#include <typeinfo>

namespace osg {
class Object;
}

/// Fully qualified name of a run-time type, "osg::Group" or "osgText::Text".
std::string qualifiedTypeName(const std::type_info& type);

/// Qualified class name of the object's dynamic type.
std::string qualifiedTypeName(const osg::Object& object);

/// Name of an OpenGL primitive mode, "TRIANGLES", or "UNKNOWN".
const char* primitiveModeName(unsigned int mode);

/// The object's name, or "<anonymous>" when it has none.
std::string displayName(const osg::Object& object);

#endif
