#include "ReaderChild.h"

#include "BoundedNotifyHandler.h"
#include "IsolatedReader.h"
#include "ReaderWarnings.h"
#include "SceneValidator.h"

#include <cerrno>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <new>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgUtil/Optimizer>
#include <ostream>
#include <unistd.h>

namespace {

// The pipe to the window. The process's own standard output goes to its
// standard error instead, so that a plug-in that prints cannot spoil the scene.
int streamToWindow = -1;

const std::size_t PIPE_BUFFER_BYTES = 256 * 1024;

void writeAll(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = write(streamToWindow, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) _exit(IsolatedReader::CHILD_REFUSED);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// The libraries' destructors are not run: the window is waiting, and
// a plug-in that broke something must not get another chance to crash.
void end(IsolatedReader::ChildExit code, const std::string& text) {
  writeAll(text.data(), text.size());
  _exit(code);
}

void outOfMemory() {
  writeAll(IsolatedReader::OUT_OF_MEMORY, std::strlen(IsolatedReader::OUT_OF_MEMORY));
  _exit(IsolatedReader::CHILD_OUT_OF_MEMORY);
}

void takeStandardOutput() {
  streamToWindow = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

// Images go inside the stream: the window must not read files itself. The
// format's robust variant goes back to write the size of each object it
// has written, which a pipe cannot do; the window needs no such sizes, as
// it knows every kind of object that this process writes.
void sendScene(osg::Node& node) {
  osgDB::ReaderWriter* native = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  if (!native) end(IsolatedReader::CHILD_REFUSED, "The library cannot write its native format.");
  osg::ref_ptr<osgDB::Options> options = new osgDB::Options("WriteImageHint=IncludeData RobustBinaryFormat=false");
  __gnu_cxx::stdio_filebuf<char> pipe(streamToWindow, std::ios::out | std::ios::binary, PIPE_BUFFER_BYTES);
  std::ostream stream(&pipe);
  const osgDB::ReaderWriter::WriteResult written = native->writeNode(node, stream, options.get());
  stream.flush();
  if (!written.success() || !stream)
    end(IsolatedReader::CHILD_REFUSED, "The scene could not be handed over: " + written.message());
}

}

int runReaderChild(const char* path) {
  takeStandardOutput();
  if (streamToWindow < 0) return IsolatedReader::CHILD_REFUSED;
  osg::setNotifyHandler(new BoundedNotifyHandler(stderr));
  const ReaderWarnings warnings;
  std::set_new_handler(outOfMemory);
  osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(std::string(path), osgDB::Registry::instance()->getOptions());
  if (!node.valid()) end(IsolatedReader::CHILD_REFUSED, strerror(errno));
  // The check comes first: the optimiser and the bound recurse through
  // the graph and read the vertices that the primitives name.
  const std::string fault = SceneValidator().check(*node);
  if (!fault.empty()) end(IsolatedReader::CHILD_REFUSED, fault);
  osgUtil::Optimizer optimizer;
  optimizer.optimize(node.get());
  node->getBound();
  std::string warned;
  for (const std::string& line : warnings.lines()) warned += line + '\n';
  warned += '\0';
  writeAll(warned.data(), warned.size());
  sendScene(*node);
  _exit(IsolatedReader::CHILD_LOADED);
}
