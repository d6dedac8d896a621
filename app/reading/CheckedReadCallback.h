#ifndef CHECKEDREADCALLBACK_H
#define CHECKEDREADCALLBACK_H

#include <osgDB/Callbacks>

/// Checks what the window's own process reads, as the reader process
/// checks a scene file: the views' pager loads the files that PagedLODs
/// name as the camera comes near, on its own thread, and what it loads is
/// drawn at once. A scene that would crash the traversals is refused; a
/// geometry whose primitives reach past its arrays is drawn without them.
class CheckedReadCallback : public osgDB::ReadFileCallback {
public:
  virtual osgDB::ReaderWriter::ReadResult readNode(const std::string& file, const osgDB::Options* options);

  /// Check every node file read through the library from now on.
  static void install();
protected:
  virtual ~CheckedReadCallback() {}
};

#endif
