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

/// The type column of a row: the qualified class name and, for a node
/// that loads children from other files (a ProxyNode, a PagedLOD), those
/// files' names: "osg::PagedLOD (tile.osg, tile_1.osg)".
std::string rowTypeText(const osg::Object& object);

/// Name of an OpenGL primitive mode, "TRIANGLES", or "UNKNOWN".
const char* primitiveModeName(unsigned int mode);

/// The longest name shown whole. Longer names are shown cut: the toolkit
/// cannot paint texts of hundreds of thousands of characters, and a text
/// wider than the window system's 16-bit coordinates shows nothing at all.
const std::string::size_type LONGEST_SHOWN_NAME = 2000;

/// Whether a name is too long to be shown whole.
bool isCutWhenShown(const std::string& name);

/// What stands for the name of an object that has none.
const char* const ANONYMOUS_LABEL = "<anonymous>";

/// The object's name, or "<anonymous>" when it has none; a name too long to
/// be shown whole is cut at a character boundary and ends in "...".
std::string displayName(const osg::Object& object);

#endif
