#ifndef DRAWNPRIMITIVESETS_H
#define DRAWNPRIMITIVESETS_H

namespace osg {
class Geometry;
}

/// The geometry whose primitive sets the given one draws for good. A rig
/// geometry drops its own at its first update and takes those of its
/// source geometry; rows bound to the dropped ones would point at freed
/// objects. Any other geometry draws its own.
osg::Geometry* drawnPrimitiveSetsOwner(osg::Geometry* geometry);

#endif
