#ifndef TESTS_MARKERDRAWABLE_H
#define TESTS_MARKERDRAWABLE_H

#include <osg/Drawable>

// A drawable that is not a geometry, as a text or a particle system is.
class MarkerDrawable : public osg::Drawable {
public:
  MarkerDrawable() {}
  MarkerDrawable(const MarkerDrawable& other, const osg::CopyOp& copyop) : osg::Drawable(other, copyop) {}
  META_Object(test, MarkerDrawable)
};

#endif
