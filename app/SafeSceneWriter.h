#ifndef SAFESCENEWRITER_H
#define SAFESCENEWRITER_H

#include <string>

namespace osg {
class Node;
}

/// Writes a scene file so that a failed write never costs the previous file.
///
/// The scene goes to a new file beside the target, with the same extension
/// so that the same writer plug-in serves it, and replaces the target by a
/// rename only once every byte is on disk; the new file keeps the previous
/// file's permission bits. On failure the partial file is removed, the
/// target is left as it was and errno describes what went wrong.
class SafeSceneWriter {
  std::string target;      // the file to replace or create
  std::string partial;     // the new file beside it while it is written
  int partialFd;           // the new file, open until it is complete
public:
  explicit SafeSceneWriter(const std::string& path);
  ~SafeSceneWriter();

  /// Write node to the target; false (with errno set) leaves the target untouched.
  bool write(const osg::Node& node);
private:
  SafeSceneWriter(const SafeSceneWriter&);
  SafeSceneWriter& operator=(const SafeSceneWriter&);

  bool createPartial();
  bool encode(const osg::Node& node);
  bool encodeAsArchive(const osg::Node& node);
  bool commit();
  void discardPartial();
};

#endif
