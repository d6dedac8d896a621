#ifndef SCENECOPY_H
#define SCENECOPY_H

#include <osg/Node>
#include <osg/ref_ptr>

/// A copy of a node or drawable that shares nothing that an edit changes
/// with the original: the nodes below it, their drawables, vertex data,
/// primitive sets and states are copied. Textures and their images stay
/// shared, as they are large and no edit changes them. An object that is
/// reached twice inside the original is copied once and reached twice
/// inside the copy, so that the copy saves like the original.
osg::ref_ptr<osg::Node> independentCopy(const osg::Node& node);

#endif
