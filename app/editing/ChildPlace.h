#ifndef CHILDPLACE_H
#define CHILDPLACE_H

#include <osg/Group>

/// Where a child sits in a group: the group, its position among the
/// group's children and, below a switch, whether the switch has it on.
struct ChildPlace {
  osg::ref_ptr<osg::Group> parent;
  unsigned int             index;
  bool                     switchedOn;
};

/// The place of the first occurrence of child in parent, which is the one
/// that removing the child from parent takes.
ChildPlace placeOf(osg::Group* parent, const osg::Node* child);

/// The place of the child at index in parent, which a row of the scene tree
/// names when the child is in parent more than once.
ChildPlace placeAt(osg::Group* parent, unsigned int index);

/// Put child into its place: at the position, with the switch value.
void insertAt(const ChildPlace& place, osg::Node* child);

/// Take the child out of its place.
void removeFrom(const ChildPlace& place);

#endif
