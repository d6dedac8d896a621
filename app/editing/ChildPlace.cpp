/*
 * Records where a child sits in a group and inserts or removes a child by that record. A place is
 * a position and not a link to the child, so it holds only while the parent's children stand as
 * they did when it was taken.
 */
#include "editing/ChildPlace.h"

#include <osg/Switch>

ChildPlace placeOf(osg::Group* parent, const osg::Node* child) {
  const unsigned int index = parent->getChildIndex(child);
  const osg::Switch* switchNode = dynamic_cast<const osg::Switch*>(parent);
  const bool on = switchNode ? switchNode->getValue(index) : true;
  return ChildPlace{parent, index, on};
}

ChildPlace placeAt(osg::Group* parent, unsigned int index) {
  const osg::Switch* switchNode = dynamic_cast<const osg::Switch*>(parent);
  return ChildPlace{parent, index, switchNode ? switchNode->getValue(index) : true};
}

void insertAt(const ChildPlace& place, osg::Node* child) {
  osg::Switch* switchNode = dynamic_cast<osg::Switch*>(place.parent.get());
  // The plain insertChild would give the child the switch's default for new children instead of
  // the recorded value.
  if (switchNode)
    switchNode->insertChild(place.index, child, place.switchedOn);
  else
    place.parent->insertChild(place.index, child);
}

void removeFrom(const ChildPlace& place) {
  place.parent->removeChildren(place.index, 1);
}
