/*
 * Walks a scene graph once and tallies its objects by class, by owner and, when asked, by name.
 * The entry point builds an empty census and sends a visitor through the scene; the visitor passes
 * each node, shape, callback, state attribute and uniform through one set of seen pointers before
 * the census adds it. Callbacks whose class a freshly made node of the same class already carries
 * are skipped.
 */
#include "document/SceneCensus.h"

#include <osg/Drawable>
#include <osg/NodeVisitor>
#include <osg/StateSet>
#include <set>
#include <unordered_set>

namespace {

typedef std::set<std::string> ClassNames;

void addCallbackClasses(const osg::Callback* callback, ClassNames& classes) {
  for (; callback; callback = callback->getNestedCallback()) classes.insert(SceneCensus::classOf(*callback));
}

// The callbacks that a node of the class has from its making (a rig
// geometry's update, for instance): a reader makes them again, whether the
// file holds them or not.
const ClassNames& ownCallbacksOf(const osg::Node& node) {
  // Kept between calls, so a class is instantiated for comparison only at its first lookup.
  // References into a std::map survive later insertions, so callers may hold the result.
  static std::map<std::string, ClassNames> known;
  const std::string className = SceneCensus::classOf(node);
  std::map<std::string, ClassNames>::iterator found = known.find(className);
  if (found != known.end()) return found->second;
  ClassNames& classes = known[className];
  osg::ref_ptr<osg::Object> made = node.cloneType();
  if (const osg::Node* fresh = dynamic_cast<const osg::Node*>(made.get())) {
    addCallbackClasses(fresh->getUpdateCallback(), classes);
    addCallbackClasses(fresh->getEventCallback(), classes);
    addCallbackClasses(fresh->getCullCallback(), classes);
  }
  return classes;
}

class CensusVisitor : public osg::NodeVisitor {
  SceneCensus& census;
  bool withNames;
  std::unordered_set<const osg::Object*> counted;
public:
  // Traversing all children takes in those that a switch has turned off.
  CensusVisitor(SceneCensus& census, bool withNames)
      : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), census(census), withNames(withNames) {}

  // A shared node is counted, and looked into, once.
  virtual void apply(osg::Node& node) {
    if (!count(&node)) return;
    // A node with none of these skips the class lookup and the making of a fresh node.
    if (node.getUpdateCallback() || node.getEventCallback() || node.getCullCallback() || node.getStateSet()) {
      const std::string owner = SceneCensus::classOf(node);
      const ClassNames& own = ownCallbacksOf(node);
      countCallbacks(node.getUpdateCallback(), own, owner);
      countCallbacks(node.getEventCallback(), own, owner);
      countCallbacks(node.getCullCallback(), own, owner);
      countState(node.getStateSet(), owner);
    }
    traverse(node);
  }

  virtual void apply(osg::Drawable& drawable) {
    // The shape is passed without an owner, so it enters the class totals but not the parts by
    // owner.
    if (drawable.getShape()) count(drawable.getShape());
    apply(static_cast<osg::Node&>(drawable));
  }
private:
  bool count(const osg::Object* object, const std::string& owner = std::string()) {
    // The first owner reached gets the object: a material shared by a Geode and a Group adds 1 to
    // its class, and 1 under whichever is visited first.
    if (!counted.insert(object).second) return false;
    census.add(*object, withNames, owner);
    return true;
  }

  void countCallbacks(const osg::Callback* callback, const ClassNames& own, const std::string& owner) {
    // The match is by class, not by object, and each link of the nested chain is tested
    // separately.
    for (; callback; callback = callback->getNestedCallback())
      if (!own.count(SceneCensus::classOf(*callback))) count(callback, owner);
  }

  void countState(const osg::StateSet* state, const std::string& owner) {
    if (!state) return;
    for (const auto& entry : state->getAttributeList()) count(entry.second.first.get(), owner);
    for (const osg::StateSet::AttributeList& unit : state->getTextureAttributeList())
      for (const auto& entry : unit) count(entry.second.first.get(), owner);
    for (const auto& entry : state->getUniformList()) count(entry.second.first.get(), owner);
  }
};

}

SceneCensus SceneCensus::of(const osg::Node& scene, bool withNames) {
  SceneCensus census;
  CensusVisitor visitor(census, withNames);
  // accept() is not const, but the visitor only reads the scene.
  const_cast<osg::Node&>(scene).accept(visitor);
  return census;
}

std::string SceneCensus::classOf(const osg::Object& object) {
  return std::string(object.libraryName()) + "::" + object.className();
}

void SceneCensus::add(const osg::Object& object, bool withName, const std::string& owner) {
  const std::string className = classOf(object);
  ++classes[className];
  if (!owner.empty()) ++parts[owner][className];
  // Two nodes both named "Wheel" give named 2 and names["Wheel"] 2.
  if (!withName || object.getName().empty()) return;
  ++named;
  ++names[object.getName()];
}
