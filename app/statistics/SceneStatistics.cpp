/*
 * Counts the nodes, drawables, primitives, state sets and textures under a node in one pass over a
 * parents-first list. The number of paths reaching a node is handed down to its children, so each
 * object is tallied once, with its path count already final. State sets and textures become rows
 * only after the pass, when every node using them has added its paths. Two results can then be
 * compared as text, or one searched by row name.
 */
#include "statistics/SceneStatistics.h"
#include "tree/SceneLabels.h"

#include <cctype>
#include <limits>
#include <map>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/Texture>
#include <osgUtil/Statistics>
#include <set>
#include <unordered_map>

namespace {

typedef unsigned long long Count;

// Counts of paths beyond what the type holds stay at its largest value.
Count sum(Count a, Count b) {
  // Testing against the room left beside b comes before the addition, because an unsigned sum
  // would wrap round silently.
  return a > std::numeric_limits<Count>::max() - b ? std::numeric_limits<Count>::max() : a + b;
}

Count product(Count a, Count b) {
  // A zero a must be ruled out before it divides the limit.
  if (a != 0 && b > std::numeric_limits<Count>::max() / a) return std::numeric_limits<Count>::max();
  return a * b;
}

// The nodes below top, each once, parents before their children.
std::vector<osg::Node*> parentsFirst(osg::Node& top) {
  struct Visit {
    osg::Node*   node;
    unsigned int next;  // the child to go into next
  };
  std::vector<osg::Node*> finished;
  std::set<const osg::Node*> seen;
  // An explicit stack keeps a very deep scene from exhausting the call stack.
  std::vector<Visit> stack(1, Visit{&top, 0});
  seen.insert(&top);
  while (!stack.empty()) {
    // This reference may dangle once a child is pushed below, so the loop starts over without
    // touching it again.
    Visit& visit = stack.back();
    osg::Group* group = visit.node->asGroup();
    if (group && visit.next < group->getNumChildren()) {
      osg::Node* child = group->getChild(visit.next++);
      // A child shared by several parents is entered only the first time, which also ends the walk
      // if the nodes form a cycle.
      if (child && seen.insert(child).second) stack.push_back(Visit{child, 0});
      continue;
    }
    finished.push_back(visit.node);
    stack.pop_back();
  }
  // A node finishes after everything below it, so reversing puts it first. If top holds A and B,
  // and both hold C, the finishing order C, A, B, top becomes top, B, A, C.
  return std::vector<osg::Node*>(finished.rbegin(), finished.rend());
}

struct Primitives {
  Count vertices = 0, triangles = 0, quads = 0, polygons = 0, lines = 0, points = 0;
};

Primitives primitivesOf(osg::Drawable& drawable) {
  osgUtil::Statistics statistics;
  statistics.setType(osgUtil::Statistics::STAT_PRIMS);
  drawable.accept(statistics);
  Primitives counted;
  counted.vertices = statistics._vertexCount;
  for (const std::pair<const GLenum, unsigned int>& entry : statistics.getPrimitiveCountMap()) {
    // Strips and fans are added to the kind of primitive they are made of; a mode not listed here
    // adds to none of the kinds.
    switch (entry.first) {
      case GL_TRIANGLES:
      case GL_TRIANGLE_STRIP:
      case GL_TRIANGLE_FAN:
        counted.triangles += entry.second;
        break;
      case GL_QUADS:
      case GL_QUAD_STRIP:
        counted.quads += entry.second;
        break;
      case GL_POLYGON:
        counted.polygons += entry.second;
        break;
      case GL_LINES:
      case GL_LINE_STRIP:
      case GL_LINE_LOOP:
        counted.lines += entry.second;
        break;
      case GL_POINTS:
        counted.points += entry.second;
        break;
      default:
        break;
    }
  }
  return counted;
}

struct Tally {
  std::map<std::string, SceneStatistics::Row> classes;
  SceneStatistics::Row vertices{"Vertices", 0, 0}, triangles{"Triangles", 0, 0}, quads{"Quads", 0, 0},
      polygons{"Polygons", 0, 0}, lines{"Lines", 0, 0}, points{"Points", 0, 0}, stateSets{"State sets", 0, 0},
      textures{"Textures", 0, 0};
  // Keyed by address, so a state set or texture shared by several nodes gathers the paths of all
  // of them in one entry.
  std::map<const osg::StateSet*, Count> stateSetPaths;
  std::map<const osg::Texture*, Count> texturePaths;
  std::set<const osg::Image*> images;
  Count textureBytes = 0;

  // A drawable with 100 triangles reached along 3 paths adds 100 to unique and 300 to instanced.
  static void add(SceneStatistics::Row& row, Count unique, Count paths) {
    row.unique = sum(row.unique, unique);
    row.instanced = sum(row.instanced, product(unique, paths));
  }

  void addState(const osg::StateSet& stateSet, Count paths) {
    // A first lookup starts at zero. A state set on two nodes reached along 1 and 3 paths ends at
    // 4.
    stateSetPaths[&stateSet] = sum(stateSetPaths[&stateSet], paths);
    for (unsigned int unit = 0; unit < stateSet.getNumTextureAttributeLists(); ++unit) {
      const osg::StateAttribute* attribute = stateSet.getTextureAttribute(unit, osg::StateAttribute::TEXTURE);
      const osg::Texture* texture = attribute ? attribute->asTexture() : NULL;
      if (!texture) continue;
      texturePaths[texture] = sum(texturePaths[texture], paths);
      for (unsigned int i = 0; i < texture->getNumImages(); ++i)
        if (texture->getImage(i) && images.insert(texture->getImage(i)).second)
          textureBytes += texture->getImage(i)->getTotalSizeInBytesIncludingMipmaps();
    }
  }

  void addNode(osg::Node& node, Count paths) {
    const std::string type = qualifiedTypeName(node);
    // The insertion leaves an existing row alone and returns it, so nodes of one class share a
    // row.
    SceneStatistics::Row& row = classes.insert(std::make_pair(type, SceneStatistics::Row{type, 0, 0})).first->second;
    add(row, 1, paths);
    if (node.getStateSet()) addState(*node.getStateSet(), paths);
    if (osg::Drawable* drawable = node.asDrawable()) {
      const Primitives counted = primitivesOf(*drawable);
      add(vertices, counted.vertices, paths);
      add(triangles, counted.triangles, paths);
      add(quads, counted.quads, paths);
      add(polygons, counted.polygons, paths);
      add(lines, counted.lines, paths);
      add(points, counted.points, paths);
    }
  }

  template <class T>
  static void countPaths(SceneStatistics::Row& row, const std::map<const T*, Count>& paths) {
    // Each map entry is one distinct object, hence 1 unique, with the paths gathered over all its
    // users.
    for (const std::pair<const T* const, Count>& entry : paths) add(row, 1, entry.second);
  }
};

}

SceneStatistics SceneStatistics::of(osg::Node& top) {
  Tally tally;
  std::unordered_map<const osg::Node*, Count> paths;
  paths[&top] = 1;
  for (osg::Node* node : parentsFirst(top)) {
    // Every parent in the list has already added its share, so this count is final.
    const Count reaching = paths[node];
    tally.addNode(*node, reaching);
    // Adding once per child slot makes a child held twice count twice: with top at 1 path, a child
    // in two of its slots gets 2, and so does that child's own single child.
    if (osg::Group* group = node->asGroup())
      for (unsigned int i = 0; i < group->getNumChildren(); ++i)
        if (group->getChild(i)) paths[group->getChild(i)] = sum(paths[group->getChild(i)], reaching);
  }
  Tally::countPaths(tally.stateSets, tally.stateSetPaths);
  Tally::countPaths(tally.textures, tally.texturePaths);
  SceneStatistics statistics;
  for (const std::pair<const std::string, Row>& entry : tally.classes) statistics.classes.push_back(entry.second);
  // The order is the same for every result, and change relies on it to pair figures by position.
  statistics.figures = {tally.vertices, tally.triangles, tally.quads,     tally.polygons,
                        tally.lines,    tally.points,    tally.stateSets, tally.textures};
  statistics.textureBytes = tally.textureBytes;
  return statistics;
}

const SceneStatistics::Row* SceneStatistics::find(const std::string& what) const {
  // Classes are searched before figures. The pointer leads into this object's own rows and is good
  // only while they stay unchanged.
  for (const Row& row : classes)
    if (row.what == what) return &row;
  for (const Row& row : figures)
    if (row.what == what) return &row;
  return NULL;
}

unsigned long long SceneStatistics::objects() const {
  unsigned long long count = 0;
  for (const Row& row : classes) count += row.unique;
  return count;
}

std::string SceneStatistics::change(const SceneStatistics& before, const SceneStatistics& after) {
  std::string text;
  // Only the unique counts are passed in, so an edit that alters nothing but the number of paths
  // is not reported.
  const auto add = [&text](const std::string& what, unsigned long long from, unsigned long long to) {
    if (from == to) return;
    text += (text.empty() ? "" : ", ") + what + " " + std::to_string(from) + " -> " + std::to_string(to);
  };
  add("objects", before.objects(), after.objects());
  for (std::size_t i = 0; i < before.figures.size() && i < after.figures.size(); ++i) {
    std::string what = before.figures[i].what;
    // The names start with a capital for the rows but stand mid-sentence here. The cast keeps the
    // argument within the range tolower accepts.
    what[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(what[0])));
    add(what, before.figures[i].unique, after.figures[i].unique);
  }
  return text.empty() ? "no figure changed" : text;
}
