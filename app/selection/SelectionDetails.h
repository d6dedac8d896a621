#ifndef SELECTIONDETAILS_H
#define SELECTIONDETAILS_H

#include <string>
#include <vector>

namespace osg {
class Object;
}

/// The status line's account of a selected object: the names on its path
/// from the scene's top node, joined by " / ", then in parentheses what it
/// holds as far as that applies: a group's children, a geode's drawables,
/// a geometry's vertices and primitives.
std::string selectionDetails(const std::vector<std::string>& pathNames, const osg::Object& object);

#endif
