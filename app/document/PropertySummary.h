#ifndef PROPERTYSUMMARY_H
#define PROPERTYSUMMARY_H

#include <string>

namespace osg {
class Object;
}

/// What a property that the library's typed calls cannot read holds, in a
/// few words read through the class's own interface: how many children,
/// drawables, primitive sets or values a list has ("3 children"), a
/// material's colour, a bound; "" when there is no summary for the
/// property that owner declares under that name.
std::string summaryOf(const osg::Object& object, const std::string& owner, const std::string& name);

/// A count with its noun: "no children", "1 child", "3 children".
std::string countOf(size_t count, const std::string& singular, const std::string& plural);

#endif
