#include "editing/SmoothNormals.h"

#include <osgUtil/SmoothingVisitor>

// The visitor works on a copy that shares the geometry's arrays, so that
// the geometry itself changes only when an edit gives it the normals.
osg::ref_ptr<osg::Array> smoothNormalsOf(const osg::Geometry& geometry) {
  osg::ref_ptr<osg::Geometry> copy = new osg::Geometry(geometry, osg::CopyOp::SHALLOW_COPY);
  copy->setNormalArray(NULL);
  osgUtil::SmoothingVisitor::smooth(*copy);
  osg::Array* normals = copy->getNormalArray();
  if (!normals || normals->getNumElements() == 0) return NULL;
  return normals;
}
