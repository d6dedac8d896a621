#ifndef EXTERNALCHILDCARRIER_H
#define EXTERNALCHILDCARRIER_H

#include <string>

namespace osg {
class Node;
}

/// Carries across the library's native format the children that a reader
/// loaded from other files. The format writes a ProxyNode's file names but
/// not the children loaded from them, and its reader loads those files
/// again, from wherever the window happens to run; the window must not read
/// files itself. On the way the file names travel in a stand-in among the
/// node's user objects, so that the children go as children, and are put
/// back on arrival.
///
/// The readers also give each ProxyNode and PagedLOD the folder of the
/// file they read as its own database path, which a save would write into
/// the file as an absolute folder that no longer fits once the file moves;
/// the carrier drops that path where it is the file's folder, and the
/// window looks up the file names from the document's folder instead.
class ExternalChildCarrier {
public:
  /// Before writing: the stand-ins, and no database path that is the
  /// folder of the file read from path.
  static void pack(osg::Node& scene, const std::string& path);

  /// After reading the file at path in this process: no database path
  /// that is its folder.
  static void dropReadersFolder(osg::Node& scene, const std::string& path);

  /// After reading: the file names back from the stand-ins, which go.
  static void unpack(osg::Node& scene);
};

#endif
