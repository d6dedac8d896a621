#ifndef GLNAMES_H
#define GLNAMES_H

#include <string>

/// An OpenGL mode or enumerant as the 3D library's own file formats write
/// it: "GL_LIGHTING", "GL_TEXTURE_2D", "GL_RGBA", "SRC_ALPHA", "BACK",
/// "CLAMP_TO_EDGE", "LINEAR_MIPMAP_LINEAR"; a value they do not name is
/// written in hexadecimal, "0x809D".
std::string glName(unsigned int value);

#endif
