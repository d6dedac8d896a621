#include "SafeSceneWriter.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <osgDB/Archive>
#include <osgDB/FileNameUtils>
#include <osgDB/Registry>
#include <osgDB/WriteFile>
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

// The errors of a write that did not reach the disk.
bool isFailedWrite(int error) {
  return error == EFBIG || error == ENOSPC || error == EDQUOT || error == EIO;
}

// Keeps errno across clean-up calls that may change it.
class ErrnoKeeper {
  int saved;
public:
  ErrnoKeeper() : saved(errno) {}
  ~ErrnoKeeper() { errno = saved; }
};

}

// A target that is a symbolic link stays one: the file it names is the one
// replaced, and the new file is made beside that file.
SafeSceneWriter::SafeSceneWriter(const std::string& path) : target(path), partialFd(-1) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved)) target = resolved;
}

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

// Some writers report success after a write that ran out of room (the
// native text format and archives among them); the failed write still
// shows in errno, so it is looked at as well as the writer's own result.
bool SafeSceneWriter::encode(const osg::Node& node) {
  osgDB::ReaderWriter* writer =
      osgDB::Registry::instance()->getReaderWriterForExtension(osgDB::getLowerCaseFileExtension(target));
  if (!writer) {
    errno = ENOTSUP;
    return false;
  }
  errno = 0;
  const bool reported = (writer->supportedFeatures() & osgDB::ReaderWriter::FEATURE_WRITE_NODE)
                            ? osgDB::writeNodeFile(node, partial)
                            : encodeAsArchive(node);
  const int error = errno;
  if (reported && !isFailedWrite(error)) return true;
  errno = error != 0 ? error : EIO;
  return false;
}

// Archive plug-ins write no node files of their own: the scene goes into a
// new archive as its one native file.
bool SafeSceneWriter::encodeAsArchive(const osg::Node& node) {
  osg::ref_ptr<osgDB::Archive> archive = osgDB::openArchive(partial, osgDB::ReaderWriter::WRITE);
  if (!archive.valid()) {
    errno = ENOTSUP;
    return false;
  }
  const bool written = archive->writeNode(node, ARCHIVED_SCENE).success();
  archive->close();
  return written;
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
  return true;
}

void SafeSceneWriter::discardPartial() {
  ErrnoKeeper keepError;
  if (partialFd >= 0) close(partialFd);
  partialFd = -1;
  if (!partial.empty()) unlink(partial.c_str());
  partial.clear();
}
