#ifndef IMAGEBYTES_H
#define IMAGEBYTES_H

namespace osg {
class Node;
}

/// The bytes of the images that the textures of a scene hold, each image
/// counted once however many textures and paths share it, its mipmaps
/// included: what handing the scene over costs at least, before any of it
/// is written.
unsigned long long imageBytesOf(osg::Node& scene);

#endif
