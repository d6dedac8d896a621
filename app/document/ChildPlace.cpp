/*
 * Pairs a child's index with its slot; take the place before removal, while the parent still holds
 * the values.
 */
#include "document/ChildPlace.h"

ChildPlace placeOf(osg::Group* parent, const osg::Node* child) {
  return placeAt(parent, parent->getChildIndex(child));
}

ChildPlace placeAt(osg::Group* parent, unsigned int index) {
  return ChildPlace{parent, index, ChildSlot::of(*parent, index)};
}

void insertAt(const ChildPlace& place, osg::Node* child) {
  place.slot.insert(*place.parent, place.index, child);
}

// Removes by index, so another occurrence of the child stays.
void removeFrom(const ChildPlace& place) {
  place.parent->removeChildren(place.index, 1);
}
