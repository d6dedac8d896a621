#ifndef CHILDSLOT_H
#define CHILDSLOT_H

#include <osg/Group>
#include <osg/LOD>
#include <osg/PagedLOD>
#include <osg/ref_ptr>
#include <string>

namespace osg {
class Sequence;
}

/// What a parent keeps for one of its children beside the child itself: a
/// switch's on/off value, a LOD's range, a paged LOD's file name and paging
/// figures, a proxy's file name, a sequence's frame time. The library puts
/// none of them into place when a child is inserted, and a child taken out
/// takes its values with it; the slot carries them into the next place, so
/// that they travel with the child through every edit and its undo. A value
/// the slot does not hold (the child is new, or comes from a parent of
/// another kind) is the new parent's own for a child added to it.
class ChildSlot {
public:
  /// A file name with the pager's request for it, as a proxy keeps them.
  typedef std::pair<std::string, osg::ref_ptr<osg::Referenced> > ProxyFile;

  /// The slot of a child new to its parent: it holds no value.
  ChildSlot();

  /// The values that parent keeps for its child at index.
  static ChildSlot of(const osg::Group& parent, unsigned int index);

  /// Insert child into parent at index, with the slot's values.
  void insert(osg::Group& parent, unsigned int index, osg::Node* child) const;

  /// The slot for a group put into the child's place around it: the same
  /// values but no file to load there, since no file holds the group.
  ChildSlot withoutFile() const;

private:
  void insertIntoSequence(osg::Sequence& sequence, unsigned int index, osg::Node* child) const;

  bool                              holdsSwitchValue;   // the child came from a switch
  bool                              switchedOn;         // whether that switch had it on
  bool                              holdsRange;         // it came from a LOD with a range for it
  osg::LOD::MinMaxPair              range;              // that range
  bool                              holdsPagedData;     // it came from a paged LOD
  osg::PagedLOD::PerRangeData       pagedData;          // the file name and paging figures there
  bool                              holdsProxyFile;     // it came from a proxy node
  ProxyFile                         proxyFile;          // the file it stands for there
  bool                              holdsFrameTime;     // it came from a sequence
  double                            frameTime;          // how long the sequence showed it
};

#endif
