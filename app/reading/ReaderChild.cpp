#include "reading/ReaderChild.h"

#include "reading/BoundedNotifyHandler.h"
#include "reading/ExternalChildCarrier.h"
#include "reading/FileReadBuffer.h"
#include "reading/FirstUpdate.h"
#include "reading/FormatScan.h"
#include "reading/ImageBytes.h"
#include "reading/IsolatedReader.h"
#include "reading/MissingImageCarrier.h"
#include "reading/MissingImageStandIn.h"
#include "reading/NodeFieldCarrier.h"
#include "reading/ReaderWarnings.h"
#include "reading/SceneFileCheck.h"
#include "reading/SceneValidator.h"
#include "reading/UndrawnPrimitives.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ext/stdio_filebuf.h>
#include <fcntl.h>
#include <new>
#include <osgDB/FileNameUtils>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <ostream>
#include <sstream>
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
// it knows every kind of object that this process writes. What the format
// would drop of some drawables travels beside them.
void sendScene(osg::Node& node, const std::string& path) {
  ExternalChildCarrier::pack(node, path);
  NodeFieldCarrier::pack(node);
  MissingImageCarrier::pack(node);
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

// Everything the process does before it reads: where its output goes,
// its messages, and what happens when the memory runs out.
bool setUpReaderProcess() {
  takeStandardOutput();
  if (streamToWindow < 0) return false;
  osg::setNotifyHandler(new BoundedNotifyHandler(stderr));
  osgDB::Registry::instance()->setReadFileCallback(new MissingImageStandIn);
  std::set_new_handler(outOfMemory);
  return true;
}

// The library's binary format, read as its plug-in reads a file of it
// (the file's folder first among the places to look for what it names),
// through a buffer that answers the many position requests itself.
osg::ref_ptr<osg::Node> readNativeBinary(const std::string& path) {
  FileReadBuffer file(path);
  osgDB::ReaderWriter* native = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  if (!file.is_open() || !native) return osgDB::readNodeFile(path, osgDB::Registry::instance()->getOptions());
  const osgDB::Options* shared = osgDB::Registry::instance()->getOptions();
  osg::ref_ptr<osgDB::Options> options =
      shared ? static_cast<osgDB::Options*>(shared->clone(osg::CopyOp::SHALLOW_COPY)) : new osgDB::Options;
  options->getDatabasePathList().push_front(osgDB::getFilePath(path));
  options->setPluginStringData("fileType", "Binary");
  std::istream stream(&file);
  return native->readNode(stream, options.get()).getNode();
}

// Some of the files a scene names are looked for only on the library's
// search path, whatever folder the reader of the scene is told of: those
// of an archive's reader, which looks only inside it, and every text's
// font. They are beside the scene as the others are. The search path is
// this process's alone.
void searchBesideScene(const std::string& path) {
  osgDB::FilePathList& searched = osgDB::Registry::instance()->getDataFilePathList();
  searched.push_front(osgDB::getFilePath(osgDB::getRealPath(path)));
}

osg::ref_ptr<osg::Node> readSceneFile(const std::string& path) {
  searchBesideScene(path);
  if (osgDB::getLowerCaseFileExtension(path) == "osgb") return readNativeBinary(path);
  return osgDB::readNodeFile(path, osgDB::Registry::instance()->getOptions());
}

[[noreturn]] void readAndSend(const std::string& path) {
  const ReaderWarnings warnings;
  osg::ref_ptr<osg::Node> node = readSceneFile(path);
  if (!node.valid()) end(IsolatedReader::CHILD_REFUSED, noSceneReason(path.c_str()));
  // The check comes first: the update and the bound recurse through the
  // graph and read the vertices that the primitives name. The scene is
  // handed over as the file has it, not optimised: what the user sees,
  // edits and saves is their own graph.
  // Primitives that reach past their arrays are drawn around, not refused.
  std::vector<osg::Geometry*> drawnInPart;
  std::string fault = SceneValidator().check(*node, &drawnInPart);
  for (osg::Geometry* geometry : drawnInPart)
    UndrawnPrimitives::setAside(*geometry, SceneValidator::primitiveSetsPastArrays(*geometry));
  if (fault.empty()) fault = firstUpdateFault(*node);
  if (!fault.empty()) end(IsolatedReader::CHILD_REFUSED, fault);
  // The images alone may pass what the window takes in: said here, the
  // window never holds them. The window counts what comes all the same,
  // under whatever limit it sets.
  const unsigned long long mostOutput = IsolatedReader::Limits().outputBytes;
  if (imageBytesOf(*node) > mostOutput) end(IsolatedReader::CHILD_REFUSED, IsolatedReader::tooLarge(mostOutput));
  node->getBound();
  // What the editor did to the scene comes before what the library said.
  std::string warned;
  if (!drawnInPart.empty()) warned += UndrawnPrimitives::warning(drawnInPart.size()) + '\n';
  for (const std::string& line : warnings.lines()) warned += line + '\n';
  warned += '\0';
  writeAll(warned.data(), warned.size());
  sendScene(*node, path);
  _exit(IsolatedReader::CHILD_LOADED);
}

// What every reading needs: the native format's reader and writer, the
// classes it knows, and the older text format's own classes, which its
// reader loads the first time it reads; and the readers of the image
// formats that scenes' textures mostly come in.
void preloadCommonFormats() {
  osgDB::Registry* registry = osgDB::Registry::instance();
  registry->getReaderWriterForExtension("osgb");
  registry->getObjectWrapperManager()->findWrapper("osg::Node");
  std::istringstream emptyGroup("Group { }");
  if (osgDB::ReaderWriter* text = registry->getReaderWriterForExtension("osg")) text->readNode(emptyGroup);
  for (const char* image : {"rgb", "png", "jpeg", "bmp", "tga", "dds"}) registry->getReaderWriterForExtension(image);
}

std::string pathFromStandardInput() {
  std::string path;
  char chunk[4096];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, chunk, sizeof chunk);
    if (got > 0)
      path.append(chunk, static_cast<std::size_t>(got));
    else if (got == 0 || errno != EINTR)
      return path;
  }
}

int runReaderChild(const char* path) {
  if (!setUpReaderProcess()) return IsolatedReader::CHILD_REFUSED;
  readAndSend(path);
}

// Without a path the window went away, or no longer wants a reader.
int runSpareReader() {
  if (!setUpReaderProcess()) return IsolatedReader::CHILD_REFUSED;
  preloadCommonFormats();
  const std::string path = pathFromStandardInput();
  if (path.empty()) _exit(0);
  readAndSend(path);
}

}

void runIfReader(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], IsolatedReader::CHILD_OPTION) == 0) std::exit(runReaderChild(argv[2]));
  if (argc == 2 && std::strcmp(argv[1], IsolatedReader::SPARE_OPTION) == 0) std::exit(runSpareReader());
  if (argc == 2 && std::strcmp(argv[1], FormatScan::SCAN_OPTION) == 0) listReadableExtensions();
}
