#include "SafeSceneWriter.h"

#include <cerrno>
#include <cstdlib>
#include <osgDB/Archive>
#include <osgDB/FileNameUtils>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// An archive holds the scene as one native file under this name.
const char* const ARCHIVED_SCENE = "scene.osg";

// The mode a newly created file gets from the process's file mask.
mode_t newFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Keeps errno across clean-up calls that may change it.
class ErrnoKeeper {
  int saved;
public:
  ErrnoKeeper() : saved(errno) {}
  ~ErrnoKeeper() { errno = saved; }
};

}

SafeSceneWriter::SafeSceneWriter(const std::string& target) : target(target), partialFd(-1) {}

SafeSceneWriter::~SafeSceneWriter() {
  discardPartial();
}

bool SafeSceneWriter::write(const osg::Node& node) {
  if (!createPartial()) return false;
  if (encode(node) && commit()) return true;
  discardPartial();
  return false;
}

// The new file is made beside the target, so that the final rename stays
// within one file system, and ends in the target's extension, so that the
// writer plug-in chosen for it is the target's.
bool SafeSceneWriter::createPartial() {
  const std::string::size_type slash = target.rfind('/');
  const std::string directory = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  if (name.empty()) {
    errno = ENOENT;
    return false;
  }
  const std::string extension = osgDB::getFileExtensionIncludingDot(name);
  const std::string pattern = directory + "." + osgDB::getNameLessExtension(name) + "-saving-XXXXXX" + extension;
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  partialFd = mkstemps(buffer.data(), static_cast<int>(extension.size()));
  if (partialFd < 0) return false;
  partial = buffer.data();
  return true;
}

bool SafeSceneWriter::encode(const osg::Node& node) {
  osgDB::ReaderWriter* writer =
      osgDB::Registry::instance()->getReaderWriterForExtension(osgDB::getLowerCaseFileExtension(target));
  if (!writer) {
    errno = ENOTSUP;
    return false;
  }
  bool streamed = false;
  if (encodeThroughStream(*writer, node, streamed)) return true;
  return !streamed && encodeAsArchive(node);
}

// Plug-ins that write to a stream are given one in memory: they do not all
// notice a failed write to a file, and the bytes are then written here with
// every failure seen.
bool SafeSceneWriter::encodeThroughStream(const osgDB::ReaderWriter& writer, const osg::Node& node, bool& streamed) {
  std::ostringstream bytes;
  const osgDB::ReaderWriter::WriteResult result = writer.writeNode(node, bytes, osgDB::Registry::instance()->getOptions());
  streamed = result.status() != osgDB::ReaderWriter::WriteResult::NOT_IMPLEMENTED &&
             result.status() != osgDB::ReaderWriter::WriteResult::FILE_NOT_HANDLED;
  if (result.success()) return writeBytes(bytes.str());
  if (streamed) errno = EIO;
  return false;
}

// Archives need a file of their own. Their writer does not report a write
// that ran out of room either, so the archive counts as written only when
// its scene reads back.
bool SafeSceneWriter::encodeAsArchive(const osg::Node& node) {
  osg::ref_ptr<osgDB::Archive> archive = osgDB::openArchive(partial, osgDB::ReaderWriter::WRITE);
  if (!archive.valid()) {
    errno = ENOTSUP;
    return false;
  }
  errno = 0;
  const bool written = archive->writeNode(node, ARCHIVED_SCENE).success();
  archive->close();
  const int writeError = errno;
  osg::ref_ptr<osgDB::Options> uncached = new osgDB::Options;
  uncached->setObjectCacheHint(osgDB::Options::CACHE_NONE);
  if (written && osgDB::readNodeFile(partial, uncached.get())) return true;
  errno = writeError != 0 ? writeError : EIO;
  return false;
}

bool SafeSceneWriter::writeBytes(const std::string& bytes) {
  const char* next = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = ::write(partialFd, next, left);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    next += written;
    left -= static_cast<size_t>(written);
  }
  return true;
}

// Gives the complete file the target's permission bits (or a new file's),
// makes sure it is on disk, then puts it in the target's place.
bool SafeSceneWriter::commit() {
  struct stat previous;
  const mode_t mode = stat(target.c_str(), &previous) == 0 ? (previous.st_mode & 07777) : newFileMode();
  if (fchmod(partialFd, mode) != 0 || fsync(partialFd) != 0) return false;
  const int fd = partialFd;
  partialFd = -1;
  if (close(fd) != 0 || rename(partial.c_str(), target.c_str()) != 0) return false;
  partial.clear();
  // A cached archive of the replaced file would go on serving its old content.
  osgDB::Registry::instance()->removeFromArchiveCache(target);
  return true;
}

void SafeSceneWriter::discardPartial() {
  ErrnoKeeper keepError;
  if (partialFd >= 0) close(partialFd);
  partialFd = -1;
  if (!partial.empty()) unlink(partial.c_str());
  partial.clear();
}
