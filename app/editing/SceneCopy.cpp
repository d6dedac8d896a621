/*
 * Copies a scene subgraph so that objects shared inside it stay shared inside the copy.
 * independentCopy starts at the top node; cloning that node sends its parts back through the same
 * operators, which ask once before they copy. The map of finished copies is the only state, and it
 * lives for one call.
 */
#include "editing/SceneCopy.h"

#include <map>
#include <osg/Array>
#include <osg/CopyOp>
#include <osg/Drawable>
#include <osg/PrimitiveSet>
#include <osg/Shape>
#include <osg/StateSet>
#include <osg/Uniform>

namespace {

// The library's deep copy copies an object once for every path that
// reaches it; this one remembers what it copied. The operators are const
// in the library's interface, so the memory is mutable.
class SharingCopy : public osg::CopyOp {
  mutable std::map<const osg::Referenced*, osg::ref_ptr<osg::Referenced> > copies;

  // Returns the remembered copy, or runs copy and remembers its result. A node with two parents is
  // copied on the first path and found in the map on the second. What the flags leave shared, such
  // as a texture, is remembered as itself.
  template <class T, class Copy>
  T* once(const T* original, Copy copy) const {
    if (!original) return NULL;
    std::map<const osg::Referenced*, osg::ref_ptr<osg::Referenced> >::const_iterator found = copies.find(original);
    if (found != copies.end()) return dynamic_cast<T*>(found->second.get());
    T* made = copy();
    copies[original] = made;
    return made;
  }
public:
  // Everything but textures and images.
  SharingCopy()
      : osg::CopyOp(DEEP_COPY_NODES | DEEP_COPY_DRAWABLES | DEEP_COPY_STATESETS | DEEP_COPY_STATEATTRIBUTES |
                    DEEP_COPY_ARRAYS | DEEP_COPY_PRIMITIVES | DEEP_COPY_SHAPES | DEEP_COPY_UNIFORMS |
                    DEEP_COPY_USERDATA) {}

  osg::Node* operator()(const osg::Node* node) const override {
    // The qualified call runs the library's own version; a virtual call would come back here
    // without end.
    return once(node, [&] { return osg::CopyOp::operator()(node); });
  }
  osg::Drawable* operator()(const osg::Drawable* drawable) const override {
    return once(drawable, [&] { return osg::CopyOp::operator()(drawable); });
  }
  osg::StateSet* operator()(const osg::StateSet* stateSet) const override {
    return once(stateSet, [&] { return osg::CopyOp::operator()(stateSet); });
  }
  osg::StateAttribute* operator()(const osg::StateAttribute* attribute) const override {
    return once(attribute, [&] { return osg::CopyOp::operator()(attribute); });
  }
  osg::Array* operator()(const osg::Array* array) const override {
    return once(array, [&] { return osg::CopyOp::operator()(array); });
  }
  osg::PrimitiveSet* operator()(const osg::PrimitiveSet* primitives) const override {
    return once(primitives, [&] { return osg::CopyOp::operator()(primitives); });
  }
  osg::Shape* operator()(const osg::Shape* shape) const override {
    return once(shape, [&] { return osg::CopyOp::operator()(shape); });
  }
  osg::Uniform* operator()(const osg::Uniform* uniform) const override {
    return once(uniform, [&] { return osg::CopyOp::operator()(uniform); });
  }
};

}

osg::ref_ptr<osg::Node> independentCopy(const osg::Node& node) {
  const SharingCopy copy;
  // The returned ref_ptr takes its reference before the map is destroyed and drops its own.
  return copy(&node);
}
