#include "document/AsReadValues.h"
#include "document/ObjectProperty.h"

#include <algorithm>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/NodeVisitor>
#include <osg/PositionAttitudeTransform>
#include <osg/observer_ptr>
#include <osgAnimation/AnimationManagerBase>
#include <osgAnimation/Bone>
#include <osgAnimation/MorphGeometry>
#include <osgAnimation/RigGeometry>
#include <osgAnimation/StackedMatrixElement>
#include <osgAnimation/UpdateMatrixTransform>
#include <set>
#include <utility>

// Holds the remembered values of one object, and trades them with the
// object's own: the same trade puts them in and takes them out again. An
// object that is gone is left alone.
class AsReadValues::Entry {
public:
  virtual ~Entry() {}
  virtual void swap() = 0;
  // An edit gave the object values of its own: those are remembered now.
  virtual void takeEdit() = 0;
  // An edit wrote rows of the object's vertices: the rows are remembered.
  virtual void takeVertices(unsigned int firstRow, const std::vector<osg::Vec3>& rows) = 0;
  // An edit changed the primitive sets that the object draws.
  virtual void takePrimitiveSets() = 0;
  // Whether an edit of object changes what this entry holds.
  virtual bool isFor(const osg::Object& object) const = 0;
};

namespace {

// Rows past the array's end, or an array of other than 3D vertices, are
// left alone.
void writeRows(osg::Array* array, unsigned int firstRow, const std::vector<osg::Vec3>& rows) {
  osg::Vec3Array* vertices = dynamic_cast<osg::Vec3Array*>(array);
  if (!vertices || firstRow + rows.size() > vertices->size()) return;
  std::copy(rows.begin(), rows.end(), vertices->begin() + firstRow);
  vertices->dirty();
}

template <class T>
class EntryOf : public AsReadValues::Entry {
protected:
  osg::observer_ptr<T> held;  // looked at only: the scene and the history own it
public:
  explicit EntryOf(T& object) : held(&object) {}
  void swap() override {
    osg::ref_ptr<T> object;
    if (held.lock(object)) swapWith(*object);
  }
  void takeEdit() override {
    osg::ref_ptr<T> object;
    if (held.lock(object)) takeEditOf(*object);
  }
  void takeVertices(unsigned int firstRow, const std::vector<osg::Vec3>& rows) override {
    osg::ref_ptr<T> object;
    if (held.lock(object)) takeVerticesOf(*object, firstRow, rows);
  }
  void takePrimitiveSets() override {
    osg::ref_ptr<T> object;
    if (held.lock(object)) takePrimitiveSetsOf(*object);
  }
  bool isFor(const osg::Object& object) const override { return held.get() == &object; }
private:
  virtual void swapWith(T& object) = 0;
  virtual void takeEditOf(T&) {}
  virtual void takeVerticesOf(T&, unsigned int, const std::vector<osg::Vec3>&) {}
  virtual void takePrimitiveSetsOf(T&) {}
};

class MatrixEntry : public EntryOf<osg::MatrixTransform> {
  osg::Matrix matrix;
  osg::Matrix inSkeleton;  // a bone's matrix in its skeleton's space
public:
  explicit MatrixEntry(osg::MatrixTransform& transform) : EntryOf(transform), matrix(transform.getMatrix()) {
    if (const osgAnimation::Bone* bone = dynamic_cast<const osgAnimation::Bone*>(&transform))
      inSkeleton = bone->getMatrixInSkeletonSpace();
  }
  // A bone's matrix in skeleton space follows from the matrices; it stays as read.
  void takeEditOf(osg::MatrixTransform& transform) override { matrix = transform.getMatrix(); }
  void swapWith(osg::MatrixTransform& transform) override {
    const osg::Matrix live = transform.getMatrix();
    transform.setMatrix(matrix);
    matrix = live;
    if (osgAnimation::Bone* bone = dynamic_cast<osgAnimation::Bone*>(&transform)) {
      const osg::Matrix liveInSkeleton = bone->getMatrixInSkeletonSpace();
      bone->setMatrixInSkeletonSpace(inSkeleton);
      inSkeleton = liveInSkeleton;
    }
  }
};

class AttitudeEntry : public EntryOf<osg::PositionAttitudeTransform> {
  osg::Vec3d position, scale, pivot;
  osg::Quat attitude;
public:
  explicit AttitudeEntry(osg::PositionAttitudeTransform& transform)
      : EntryOf(transform), position(transform.getPosition()), scale(transform.getScale()),
        pivot(transform.getPivotPoint()), attitude(transform.getAttitude()) {}
  void takeEditOf(osg::PositionAttitudeTransform& transform) override {
    position = transform.getPosition();
    scale = transform.getScale();
    pivot = transform.getPivotPoint();
    attitude = transform.getAttitude();
  }
  void swapWith(osg::PositionAttitudeTransform& transform) override {
    const osg::Vec3d livePosition = transform.getPosition(), liveScale = transform.getScale(),
                     livePivot = transform.getPivotPoint();
    const osg::Quat liveAttitude = transform.getAttitude();
    transform.setPosition(position);
    transform.setScale(scale);
    transform.setPivotPoint(pivot);
    transform.setAttitude(attitude);
    position = livePosition;
    scale = liveScale;
    pivot = livePivot;
    attitude = liveAttitude;
  }
};

// What a skin's update puts into its rig geometry: the arrays it draws
// from, its primitives and how it is drawn.
//
// From its first update on, the rig draws its source geometry's primitive
// sets, and the skin makes its vertices from the source's at every update:
// the rig's edits are the source's. The rig as read holds copies of the
// source's sets, which a save keeps writing for the sets still drawn.
class RigEntry : public EntryOf<osgAnimation::RigGeometry> {
  osg::ref_ptr<osg::Array> vertices, normals, colors, secondaryColors, fogCoords;
  osg::Geometry::ArrayList texCoords, vertexAttribs;
  osg::Geometry::PrimitiveSetList primitives;
  const osg::Geometry::PrimitiveSetList ownAsRead, drawnAsRead;  // the rig's own sets and the drawn ones, as read
  osg::Object::DataVariance variance;
  bool displayList, bufferObjects;
public:
  explicit RigEntry(osgAnimation::RigGeometry& rig)
      : EntryOf(rig), vertices(rig.getVertexArray()), normals(rig.getNormalArray()), colors(rig.getColorArray()),
        secondaryColors(rig.getSecondaryColorArray()), fogCoords(rig.getFogCoordArray()),
        texCoords(rig.getTexCoordArrayList()), vertexAttribs(rig.getVertexAttribArrayList()),
        primitives(rig.getPrimitiveSetList()), ownAsRead(primitives), drawnAsRead(drawnSetsOf(rig)),
        variance(rig.getDataVariance()), displayList(rig.getUseDisplayList()),
        bufferObjects(rig.getUseVertexBufferObjects()) {}
  bool isFor(const osg::Object& object) const override {
    osg::ref_ptr<osgAnimation::RigGeometry> rig;
    return EntryOf::isFor(object) || (held.lock(rig) && rig->getSourceGeometry() == &object);
  }
  void takeVerticesOf(osgAnimation::RigGeometry& rig, unsigned int firstRow,
                      const std::vector<osg::Vec3>& rows) override {
    writeRows(vertices.get(), firstRow, rows);
    osg::Geometry* source = rig.getSourceGeometry();
    if (source && source->getVertexArray() != vertices.get()) writeRows(source->getVertexArray(), firstRow, rows);
  }
  void takePrimitiveSetsOf(osgAnimation::RigGeometry& rig) override {
    primitives = asReadCounterparts(drawnSetsOf(rig));
    osg::Geometry* source = rig.getSourceGeometry();
    if (!source) return;
    rig.setPrimitiveSetList(source->getPrimitiveSetList());
    rig.dirtyDisplayList();
    rig.dirtyBound();
  }
  void swapWith(osgAnimation::RigGeometry& rig) override {
    swapArray(vertices, rig.getVertexArray(), [&rig](osg::Array* array) { rig.setVertexArray(array); });
    swapArray(normals, rig.getNormalArray(), [&rig](osg::Array* array) { rig.setNormalArray(array); });
    swapArray(colors, rig.getColorArray(), [&rig](osg::Array* array) { rig.setColorArray(array); });
    swapArray(secondaryColors, rig.getSecondaryColorArray(),
              [&rig](osg::Array* array) { rig.setSecondaryColorArray(array); });
    swapArray(fogCoords, rig.getFogCoordArray(), [&rig](osg::Array* array) { rig.setFogCoordArray(array); });
    const osg::Geometry::ArrayList liveTexCoords = rig.getTexCoordArrayList();
    rig.setTexCoordArrayList(texCoords);
    texCoords = liveTexCoords;
    const osg::Geometry::ArrayList liveAttribs = rig.getVertexAttribArrayList();
    rig.setVertexAttribArrayList(vertexAttribs);
    vertexAttribs = liveAttribs;
    const osg::Geometry::PrimitiveSetList livePrimitives = rig.getPrimitiveSetList();
    rig.setPrimitiveSetList(primitives);
    primitives = livePrimitives;
    const osg::Object::DataVariance liveVariance = rig.getDataVariance();
    rig.setDataVariance(variance);
    variance = liveVariance;
    const bool liveDisplayList = rig.getUseDisplayList(), liveBufferObjects = rig.getUseVertexBufferObjects();
    rig.setUseDisplayList(displayList);
    rig.setUseVertexBufferObjects(bufferObjects);
    displayList = liveDisplayList;
    bufferObjects = liveBufferObjects;
  }
private:
  static const osg::Geometry::PrimitiveSetList& drawnSetsOf(osgAnimation::RigGeometry& rig) {
    const osg::Geometry* source = rig.getSourceGeometry();
    return source ? source->getPrimitiveSetList() : rig.getPrimitiveSetList();
  }
  // A set drawn as read stands for the rig's own copy of it; one that came
  // later stands for itself.
  osg::Geometry::PrimitiveSetList asReadCounterparts(const osg::Geometry::PrimitiveSetList& drawn) const {
    osg::Geometry::PrimitiveSetList counterparts;
    for (const osg::ref_ptr<osg::PrimitiveSet>& set : drawn) {
      const std::size_t index = std::find(drawnAsRead.begin(), drawnAsRead.end(), set) - drawnAsRead.begin();
      counterparts.push_back(index < ownAsRead.size() ? ownAsRead[index] : set);
    }
    return counterparts;
  }
  // An array's binding is the array's own: it travels with it.
  template <class Set>
  static void swapArray(osg::ref_ptr<osg::Array>& kept, osg::Array* live, Set set) {
    osg::ref_ptr<osg::Array> held = live;
    set(kept.get());
    kept = held;
  }
};

// What a morph plays: its vertices and normals, which it writes in place
// from sources that its first update makes, and its targets' weights.
class MorphEntry : public EntryOf<osgAnimation::MorphGeometry> {
  osg::ref_ptr<osg::Array> vertices, normals;
  osg::ref_ptr<osg::Vec3Array> vertexSource, normalSource;
  std::vector<float> weights;
  bool morphNormals;
  osg::Object::DataVariance variance;
public:
  explicit MorphEntry(osgAnimation::MorphGeometry& morph)
      : EntryOf(morph), vertexSource(morph.getVertexSource()), normalSource(morph.getNormalSource()),
        morphNormals(morph.getMorphNormals()), variance(morph.getDataVariance()) {
    if (morph.getVertexArray()) vertices = copyOf(*morph.getVertexArray());
    if (morph.getNormalArray()) normals = copyOf(*morph.getNormalArray());
    for (const osgAnimation::MorphGeometry::MorphTarget& target : morph.getMorphTargetList())
      weights.push_back(target.getWeight());
  }
  void swapWith(osgAnimation::MorphGeometry& morph) override {
    osg::ref_ptr<osg::Array> liveVertices = morph.getVertexArray(), liveNormals = morph.getNormalArray();
    if (vertices.valid()) morph.setVertexArray(vertices.get());
    if (normals.valid()) morph.setNormalArray(normals.get(), normals->getBinding());
    vertices = liveVertices;
    normals = liveNormals;
    osg::ref_ptr<osg::Vec3Array> liveVertexSource = morph.getVertexSource(), liveNormalSource = morph.getNormalSource();
    morph.setVertexSource(vertexSource.get());
    morph.setNormalSource(normalSource.get());
    vertexSource = liveVertexSource;
    normalSource = liveNormalSource;
    osgAnimation::MorphGeometry::MorphTargetList& targets = morph.getMorphTargetList();
    for (std::size_t i = 0; i < targets.size() && i < weights.size(); ++i) {
      const float live = targets[i].getWeight();
      targets[i].setWeight(weights[i]);
      weights[i] = live;
    }
    const bool liveMorphNormals = morph.getMorphNormals();
    morph.setMorphNormals(morphNormals);
    morphNormals = liveMorphNormals;
    const osg::Object::DataVariance liveVariance = morph.getDataVariance();
    morph.setDataVariance(variance);
    variance = liveVariance;
  }
  // Once the morph has played, it blends its vertices from its vertex
  // source: the edited rows are its base from then on.
  void takeVerticesOf(osgAnimation::MorphGeometry& morph, unsigned int firstRow,
                      const std::vector<osg::Vec3>& rows) override {
    writeRows(vertices.get(), firstRow, rows);
    writeRows(morph.getVertexSource(), firstRow, rows);
  }
private:
  static osg::ref_ptr<osg::Array> copyOf(const osg::Array& array) {
    return static_cast<osg::Array*>(array.clone(osg::CopyOp::DEEP_COPY_ALL));
  }
};

// The typed values of an object that playing an animation changes, read
// and written through the library's reflection: an animation's start and
// weight, a transform element's translation, rotation or scale.
class ReflectedEntry : public EntryOf<osg::Object> {
  std::vector<std::pair<ObjectProperty, PropertyValue>> values;
public:
  explicit ReflectedEntry(osg::Object& object) : EntryOf(object) {
    for (const ObjectProperty& property : listProperties(object))
      if (property.kind == PropertyKind::Numbers || property.kind == PropertyKind::Flag ||
          property.kind == PropertyKind::Choice)
        values.push_back(std::make_pair(property, readProperty(object, property)));
  }
  void swapWith(osg::Object& object) override {
    for (std::pair<ObjectProperty, PropertyValue>& value : values) {
      const PropertyValue live = readProperty(object, value.first);
      writeProperty(object, value.first, value.second);
      value.second = live;
    }
  }
};

class MatrixElementEntry : public EntryOf<osgAnimation::StackedMatrixElement> {
  osg::Matrix matrix;
public:
  explicit MatrixElementEntry(osgAnimation::StackedMatrixElement& element)
      : EntryOf(element), matrix(element.getMatrix()) {}
  void swapWith(osgAnimation::StackedMatrixElement& element) override {
    const osg::Matrix live = element.getMatrix();
    element.setMatrix(matrix);
    matrix = live;
  }
};

// What the animations among the node's update callbacks play: the
// managers' animations, which a play starts, and the transform elements
// that the channels drive.
void addPlayedEntries(osg::Node& node, std::vector<std::unique_ptr<AsReadValues::Entry>>& entries) {
  for (osg::Callback* callback = node.getUpdateCallback(); callback; callback = callback->getNestedCallback()) {
    if (osgAnimation::AnimationManagerBase* manager = dynamic_cast<osgAnimation::AnimationManagerBase*>(callback))
      for (const osg::ref_ptr<osgAnimation::Animation>& animation : manager->getAnimationList())
        entries.push_back(std::unique_ptr<AsReadValues::Entry>(new ReflectedEntry(*animation)));
    if (osgAnimation::UpdateMatrixTransform* update = dynamic_cast<osgAnimation::UpdateMatrixTransform*>(callback))
      for (const osg::ref_ptr<osgAnimation::StackedTransformElement>& element : update->getStackedTransforms()) {
        if (osgAnimation::StackedMatrixElement* matrix = dynamic_cast<osgAnimation::StackedMatrixElement*>(element.get()))
          entries.push_back(std::unique_ptr<AsReadValues::Entry>(new MatrixElementEntry(*matrix)));
        else if (element.valid())
          entries.push_back(std::unique_ptr<AsReadValues::Entry>(new ReflectedEntry(*element)));
      }
  }
}

std::unique_ptr<AsReadValues::Entry> entryFor(osg::Node& node) {
  const bool updated = node.getUpdateCallback() != NULL;
  if (osgAnimation::Bone* bone = dynamic_cast<osgAnimation::Bone*>(&node))
    return std::unique_ptr<AsReadValues::Entry>(new MatrixEntry(*bone));
  if (osgAnimation::RigGeometry* rig = dynamic_cast<osgAnimation::RigGeometry*>(&node))
    return std::unique_ptr<AsReadValues::Entry>(new RigEntry(*rig));
  if (osgAnimation::MorphGeometry* morph = dynamic_cast<osgAnimation::MorphGeometry*>(&node))
    return std::unique_ptr<AsReadValues::Entry>(new MorphEntry(*morph));
  if (!updated) return NULL;
  if (osg::MatrixTransform* transform = dynamic_cast<osg::MatrixTransform*>(&node))
    return std::unique_ptr<AsReadValues::Entry>(new MatrixEntry(*transform));
  if (osg::PositionAttitudeTransform* transform = dynamic_cast<osg::PositionAttitudeTransform*>(&node))
    return std::unique_ptr<AsReadValues::Entry>(new AttitudeEntry(*transform));
  return NULL;
}

// Every node and drawable once, however often the scene shares it.
class Rememberer : public osg::NodeVisitor {
  std::vector<std::unique_ptr<AsReadValues::Entry>>& entries;
  std::set<const osg::Node*> done;
public:
  explicit Rememberer(std::vector<std::unique_ptr<AsReadValues::Entry>>& entries)
      : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), entries(entries) {}
  void apply(osg::Node& node) override {
    if (!done.insert(&node).second) return;
    if (std::unique_ptr<AsReadValues::Entry> entry = entryFor(node)) entries.push_back(std::move(entry));
    addPlayedEntries(node, entries);
    traverse(node);
  }
};

}

AsReadValues::AsReadValues() {}

AsReadValues::~AsReadValues() {}

void AsReadValues::clear() {
  entries.clear();
}

void AsReadValues::remember(osg::Node& scene) {
  Rememberer rememberer(entries);
  scene.accept(rememberer);
}

void AsReadValues::edited(osg::Transform& transform) {
  const auto found = std::find_if(entries.begin(), entries.end(), [&transform](const std::unique_ptr<Entry>& entry) {
    return entry->isFor(transform);
  });
  if (found != entries.end()) (*found)->takeEdit();
}

// Rig geometries may share one source geometry: each of them takes the edit.
void AsReadValues::editedVertices(osg::Geometry& geometry, unsigned int firstRow, const std::vector<osg::Vec3>& rows) {
  for (const std::unique_ptr<Entry>& entry : entries)
    if (entry->isFor(geometry)) entry->takeVertices(firstRow, rows);
}

void AsReadValues::editedPrimitiveSets(osg::Geometry& geometry) {
  for (const std::unique_ptr<Entry>& entry : entries)
    if (entry->isFor(geometry)) entry->takePrimitiveSets();
}

void AsReadValues::swapAll() {
  for (const std::unique_ptr<Entry>& entry : entries) entry->swap();
}

AsReadValues::Shown::Shown(AsReadValues& values) : values(values) {
  values.swapAll();
}

AsReadValues::Shown::~Shown() {
  values.swapAll();
}
