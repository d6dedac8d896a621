#include "reading/UndrawnPrimitives.h"

#include <osg/NodeVisitor>
#include <unordered_set>

namespace {

// Unlikely to be any user object's own name.
const char* const UNDRAWN_STAND_IN_NAME = "scene-graph-editor:undrawn-primitives";
// Marks, in the stand-in's list, the place of a set that is drawn.
const char* const DRAWN_PLACE_NAME = "scene-graph-editor:drawn";

osg::Geometry* standInOf(const osg::Geometry& geometry) {
  const osg::UserDataContainer* container = geometry.getUserDataContainer();
  if (!container) return NULL;
  const unsigned int at = container->getUserObjectIndex(UNDRAWN_STAND_IN_NAME);
  if (at >= container->getNumUserObjects()) return NULL;
  return dynamic_cast<osg::Geometry*>(const_cast<osg::Object*>(container->getUserObject(at)));
}

bool isDrawnPlace(const osg::PrimitiveSet& entry) {
  return entry.getName() == DRAWN_PLACE_NAME;
}

bool holdsOnlyTheStandIn(const osg::UserDataContainer& container, const osg::Object& standIn) {
  return container.getNumUserObjects() == 1 && container.getUserObject(0) == &standIn && !container.getUserData() &&
         container.getDescriptions().empty() && container.getName().empty();
}

// The stand-in's list with each marked place filled, in order, by the sets
// drawn now; a drawn set that has no place left (there were none) follows.
osg::Geometry::PrimitiveSetList asRead(const osg::Geometry& standIn, const osg::Geometry::PrimitiveSetList& drawn) {
  osg::Geometry::PrimitiveSetList merged;
  std::size_t next = 0;
  for (const osg::ref_ptr<osg::PrimitiveSet>& entry : standIn.getPrimitiveSetList()) {
    if (!isDrawnPlace(*entry))
      merged.push_back(entry);
    else if (next < drawn.size())
      merged.push_back(drawn[next++]);
  }
  merged.insert(merged.end(), drawn.begin() + static_cast<std::ptrdiff_t>(next), drawn.end());
  return merged;
}

// Every geometry with a stand-in, each once, however often the scene
// shares it or the subtree it is in.
class StandInFinder : public osg::NodeVisitor {
  std::unordered_set<const osg::Node*> shared;
public:
  std::vector<osg::Geometry*> found;
  StandInFinder() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::Node& node) override {
    if (node.getNumParents() > 1 && !shared.insert(&node).second) return;
    if (osg::Geometry* geometry = node.asGeometry())
      if (standInOf(*geometry)) found.push_back(geometry);
    traverse(node);
  }
};

}

void UndrawnPrimitives::setAside(osg::Geometry& geometry, const std::vector<unsigned int>& places) {
  if (places.empty()) return;
  osg::ref_ptr<osg::Geometry> standIn = new osg::Geometry;
  standIn->setName(UNDRAWN_STAND_IN_NAME);
  osg::Geometry::PrimitiveSetList drawn;
  std::size_t next = 0;
  const osg::Geometry::PrimitiveSetList& read = geometry.getPrimitiveSetList();
  for (unsigned int i = 0; i < read.size(); ++i) {
    if (next < places.size() && places[next] == i) {
      standIn->addPrimitiveSet(read[i].get());
      ++next;
      continue;
    }
    osg::ref_ptr<osg::DrawArrays> place = new osg::DrawArrays(read[i]->getMode());
    place->setName(DRAWN_PLACE_NAME);
    standIn->addPrimitiveSet(place.get());
    drawn.push_back(read[i]);
  }
  geometry.setPrimitiveSetList(drawn);
  geometry.getOrCreateUserDataContainer()->addUserObject(standIn.get());
}

osg::Object* UndrawnPrimitives::keeperOf(const osg::Geometry& geometry) {
  return standInOf(geometry);
}

// A container that held only the stand-in goes with it, so that the
// geometry is written as if it had never kept any.
void UndrawnPrimitives::keepAside(osg::Geometry& geometry, osg::Object* keeper) {
  if (osg::Geometry* held = standInOf(geometry)) {
    osg::UserDataContainer* container = geometry.getUserDataContainer();
    if (holdsOnlyTheStandIn(*container, *held))
      geometry.setUserDataContainer(NULL);
    else
      container->removeUserObject(container->getUserObjectIndex(held));
  }
  if (keeper) geometry.getOrCreateUserDataContainer()->addUserObject(keeper);
}

std::string UndrawnPrimitives::warning(std::size_t geometries) {
  if (geometries == 1)
    return "1 geometry is drawn without the primitives that reach past its arrays; a save keeps them.";
  return std::to_string(geometries) +
         " geometries are drawn without the primitives that reach past their arrays; a save keeps them.";
}

std::vector<const osg::PrimitiveSet*> UndrawnPrimitives::keptAside(const osg::Geometry& geometry) {
  std::vector<const osg::PrimitiveSet*> aside;
  if (const osg::Geometry* standIn = standInOf(geometry))
    for (const osg::ref_ptr<osg::PrimitiveSet>& entry : standIn->getPrimitiveSetList())
      if (!isDrawnPlace(*entry)) aside.push_back(entry.get());
  return aside;
}

// All are found before any is changed: geometries that share a container
// (a copy made without a deep copy of its user data) share the stand-in.
UndrawnPrimitives::Restored::Restored(osg::Node& scene) {
  StandInFinder finder;
  scene.accept(finder);
  for (osg::Geometry* geometry : finder.found) {
    Held entry;
    entry.geometry = geometry;
    entry.drawn = geometry->getPrimitiveSetList();
    entry.standIn = standInOf(*geometry);
    held.push_back(entry);
  }
  for (Held& entry : held) {
    entry.geometry->setPrimitiveSetList(asRead(static_cast<osg::Geometry&>(*entry.standIn), entry.drawn));
    osg::UserDataContainer* container = entry.geometry->getUserDataContainer();
    if (holdsOnlyTheStandIn(*container, *entry.standIn)) {
      entry.container = container;
      entry.geometry->setUserDataContainer(NULL);
    } else {
      container->removeUserObject(container->getUserObjectIndex(entry.standIn.get()));
    }
  }
}

UndrawnPrimitives::Restored::~Restored() {
  for (Held& entry : held) {
    entry.geometry->setPrimitiveSetList(entry.drawn);
    if (entry.container.valid())
      entry.geometry->setUserDataContainer(entry.container.get());
    else if (entry.geometry->getUserDataContainer()->getUserObjectIndex(entry.standIn.get()) >=
             entry.geometry->getUserDataContainer()->getNumUserObjects())
      entry.geometry->getUserDataContainer()->addUserObject(entry.standIn.get());
  }
}
