#ifndef TESTS_READERCHECKS_H
#define TESTS_READERCHECKS_H

#include <cerrno>
#include <osg/Node>
#include <osgDB/Registry>
#include <sstream>
#include <string>
#include <sys/wait.h>

/// The scene as text in the native format, images inside: two scenes that
/// give the same text have the same names, structure, vertices and pixels.
inline std::string sceneAsText(osg::Node& node) {
  osgDB::ReaderWriter* writer = osgDB::Registry::instance()->getReaderWriterForExtension("osgt");
  std::ostringstream text;
  if (writer) writer->writeNode(node, text, new osgDB::Options("WriteImageHint=IncludeData"));
  return text.str();
}

/// Whether the process has a child that has not been reaped, or is running.
inline bool anyChildLeft() {
  return !(waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD);
}

#endif
