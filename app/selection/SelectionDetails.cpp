/*
 * Builds one line of text from the path's names and the counts that contentsOf gathers by the
 * object's kind. An object of no listed kind yields no counts, and the line then ends after the
 * names.
 */
#include "selection/SelectionDetails.h"

#include <osg/Geode>
#include <osg/Geometry>

namespace {

// Only 1 takes the singular: 0 gives "0 children", 1 gives "1 child".
std::string count(unsigned int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

unsigned int primitivesOf(const osg::Geometry& geometry) {
  unsigned int total = 0;
  for (unsigned int i = 0; i < geometry.getNumPrimitiveSets(); ++i) total += geometry.getPrimitiveSet(i)->getNumPrimitives();
  return total;
}

std::vector<std::string> contentsOf(const osg::Object& object) {
  std::vector<std::string> contents;
  const osg::Node* node = dynamic_cast<const osg::Node*>(&object);
  if (!node) return contents;
  // Tested before the group, since a geode can also be a group and would then be reported by
  // children.
  if (const osg::Geode* geode = node->asGeode()) {
    contents.push_back(count(geode->getNumDrawables(), "drawable", "drawables"));
  } else if (const osg::Group* group = node->asGroup()) {
    contents.push_back(count(group->getNumChildren(), "child", "children"));
  } else if (const osg::Geometry* geometry = node->asGeometry()) {
    const osg::Array* vertices = geometry->getVertexArray();
    // A geometry without a vertex array counts as 0 vertices.
    contents.push_back(count(vertices ? vertices->getNumElements() : 0, "vertex", "vertices"));
    contents.push_back(count(primitivesOf(*geometry), "primitive", "primitives"));
  }
  return contents;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  // The separator goes before each part but the first, so one part stands alone and no parts give
  // an empty text.
  for (size_t i = 0; i < parts.size(); ++i) text += (i ? separator : "") + parts[i];
  return text;
}

}

std::string selectionDetails(const std::vector<std::string>& pathNames, const osg::Object& object) {
  const std::vector<std::string> contents = contentsOf(object);
  std::string text = joined(pathNames, " / ");
  // Names "root" and "box" with 8 vertices and 12 primitives give "root / box  (8 vertices, 12
  // primitives)".
  if (!contents.empty()) text += "  (" + joined(contents, ", ") + ")";
  return text;
}
