#include "document/ChildSlot.h"

#include <osg/ProxyNode>
#include <osg/Sequence>
#include <osg/Switch>
#include <vector>

namespace {

// Puts a slot's value into a parent's list of per-child values at the
// child's index. A slot without a value gets the filler, except where the
// list ends before the index: the parent keeps no values for the children
// there. Whether the list changed.
template <class Value>
bool insertValue(std::vector<Value>& list, unsigned int index, bool held, const Value& value, const Value& filler) {
  if (!held && index > list.size()) return false;
  if (list.size() < index) list.resize(index, filler);
  list.insert(list.begin() + index, held ? value : filler);
  return true;
}

// The library gives a child added to a LOD an empty range at the end of
// the last one.
osg::LOD::MinMaxPair rangeFiller(const osg::LOD::RangeList& ranges) {
  const float end = ranges.empty() ? 0.0f : ranges.back().second;
  return osg::LOD::MinMaxPair(end, end);
}

void insertRange(osg::LOD& lod, unsigned int index, bool held, const osg::LOD::MinMaxPair& range) {
  osg::LOD::RangeList ranges = lod.getRangeList();
  if (insertValue(ranges, index, held, range, rangeFiller(ranges))) lod.setRangeList(ranges);
}

osg::PagedLOD::PerRangeData pagedDataOf(const osg::PagedLOD& lod, unsigned int index) {
  osg::PagedLOD::PerRangeData data;
  data._filename = lod.getFileName(index);
  data._priorityOffset = lod.getPriorityOffset(index);
  data._priorityScale = lod.getPriorityScale(index);
  data._minExpiryTime = lod.getMinimumExpiryTime(index);
  data._minExpiryFrames = lod.getMinimumExpiryFrames(index);
  data._timeStamp = lod.getTimeStamp(index);
  data._frameNumber = lod.getFrameNumber(index);
  data._databaseRequest = lod.getDatabaseRequest(index);
  return data;
}

// The paged LOD offers no list to set, only values by index that extend it.
void writePagedData(osg::PagedLOD& lod, unsigned int index, const osg::PagedLOD::PerRangeData& data) {
  lod.setFileName(index, data._filename);
  lod.setPriorityOffset(index, data._priorityOffset);
  lod.setPriorityScale(index, data._priorityScale);
  lod.setMinimumExpiryTime(index, data._minExpiryTime);
  lod.setMinimumExpiryFrames(index, data._minExpiryFrames);
  lod.setTimeStamp(index, data._timeStamp);
  lod.setFrameNumber(index, data._frameNumber);
  lod.getDatabaseRequest(index) = data._databaseRequest;
}

void insertPagedData(osg::PagedLOD& lod, unsigned int index, bool held, const osg::PagedLOD::PerRangeData& value) {
  std::vector<osg::PagedLOD::PerRangeData> list;
  for (unsigned int i = 0; i < lod.getNumFileNames(); ++i) list.push_back(pagedDataOf(lod, i));
  insertValue(list, index, held, value, osg::PagedLOD::PerRangeData());
  for (unsigned int i = index; i < list.size(); ++i) writePagedData(lod, i, list[i]);
}

void insertProxyFile(osg::ProxyNode& proxy, unsigned int index, bool held, const ChildSlot::ProxyFile& value) {
  std::vector<ChildSlot::ProxyFile> list;
  for (unsigned int i = 0; i < proxy.getNumFileNames(); ++i)
    list.push_back(ChildSlot::ProxyFile(proxy.getFileName(i), proxy.getDatabaseRequest(i)));
  insertValue(list, index, held, value, ChildSlot::ProxyFile());
  for (unsigned int i = index; i < list.size(); ++i) {
    proxy.setFileName(i, list[i].first);
    proxy.getDatabaseRequest(i) = list[i].second;
  }
}

}

// A sequence inserts a frame time only for a child it adds at the end of
// its times; the list is set whole after the child is in.
void ChildSlot::insertIntoSequence(osg::Sequence& sequence, unsigned int index, osg::Node* child) const {
  std::vector<double> times = sequence.getTimeList();
  const bool changed = insertValue(times, index, holdsFrameTime, frameTime, sequence.getDefaultTime());
  sequence.insertChild(index, child, holdsFrameTime ? frameTime : sequence.getDefaultTime());
  if (changed) sequence.setTimeList(times);
}

ChildSlot::ChildSlot()
    : holdsSwitchValue(false), switchedOn(false), holdsRange(false), holdsPagedData(false), holdsProxyFile(false),
      holdsFrameTime(false), frameTime(0) {}

ChildSlot ChildSlot::of(const osg::Group& parent, unsigned int index) {
  ChildSlot slot;
  if (const osg::Switch* switchNode = dynamic_cast<const osg::Switch*>(&parent)) {
    slot.holdsSwitchValue = index < switchNode->getValueList().size();
    slot.switchedOn = switchNode->getValue(index);
  }
  if (const osg::LOD* lod = dynamic_cast<const osg::LOD*>(&parent)) {
    slot.holdsRange = index < lod->getNumRanges();
    if (slot.holdsRange) slot.range = lod->getRangeList()[index];
  }
  if (const osg::PagedLOD* paged = dynamic_cast<const osg::PagedLOD*>(&parent)) {
    slot.holdsPagedData = index < paged->getNumFileNames();
    if (slot.holdsPagedData) slot.pagedData = pagedDataOf(*paged, index);
  }
  if (const osg::ProxyNode* proxy = dynamic_cast<const osg::ProxyNode*>(&parent)) {
    slot.holdsProxyFile = index < proxy->getNumFileNames();
    if (slot.holdsProxyFile) slot.proxyFile = ProxyFile(proxy->getFileName(index), proxy->getDatabaseRequest(index));
  }
  if (const osg::Sequence* sequence = dynamic_cast<const osg::Sequence*>(&parent)) {
    slot.holdsFrameTime = index < sequence->getNumFrames();
    if (slot.holdsFrameTime) slot.frameTime = sequence->getTime(index);
  }
  return slot;
}

// The library's insertion of a child into a LOD or a proxy leaves their
// lists as they were.
void ChildSlot::insert(osg::Group& parent, unsigned int index, osg::Node* child) const {
  if (osg::Switch* switchNode = dynamic_cast<osg::Switch*>(&parent)) {
    switchNode->insertChild(index, child, holdsSwitchValue ? switchedOn : switchNode->getNewChildDefaultValue());
    return;
  }
  if (osg::Sequence* sequence = dynamic_cast<osg::Sequence*>(&parent)) {
    insertIntoSequence(*sequence, index, child);
    return;
  }
  if (osg::LOD* lod = dynamic_cast<osg::LOD*>(&parent)) insertRange(*lod, index, holdsRange, range);
  if (osg::PagedLOD* paged = dynamic_cast<osg::PagedLOD*>(&parent)) insertPagedData(*paged, index, holdsPagedData, pagedData);
  if (osg::ProxyNode* proxy = dynamic_cast<osg::ProxyNode*>(&parent)) insertProxyFile(*proxy, index, holdsProxyFile, proxyFile);
  parent.insertChild(index, child);
}

ChildSlot ChildSlot::withoutFile() const {
  ChildSlot slot(*this);
  slot.pagedData._filename.clear();
  slot.pagedData._databaseRequest = NULL;
  slot.proxyFile = ProxyFile();
  return slot;
}
