#ifndef CHILDPLACE_H
#define CHILDPLACE_H

#include <osg/Group>

#include "document/ChildSlot.h"

/// Where a child sits in a group: the group, its position among the
/// group's children and what the group keeps for it there (a switch value,
/// a LOD's range, a file name).
struct ChildPlace {
  osg::ref_ptr<osg::Group> parent;
  unsigned int             index;
  ChildSlot                slot;
};

/// The place of the first occurrence of child in parent, which is the one
/// that removing the child from parent takes.
ChildPlace placeOf(osg::Group* parent, const osg::Node* child);

/// The place of the child at index in parent, which a row of the scene tree
/// names when the child is in parent more than once.
ChildPlace placeAt(osg::Group* parent, unsigned int index);

/// Put child into its place: at the position, with the slot's values.
void insertAt(const ChildPlace& place, osg::Node* child);

/// Take the child out of its place; the parent forgets its values for it.
void removeFrom(const ChildPlace& place);

#endif
