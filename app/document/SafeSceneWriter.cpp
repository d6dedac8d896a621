#include "document/SafeSceneWriter.h"
#include "reading/UserFiles.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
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

// The directory part of a path, with its slash; "" for a bare name.
std::string directoryOf(const std::string& path) {
  const std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string temporaryDirectory() {
  const char* tmpdir = std::getenv("TMPDIR");
  return std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/";
}

// Every byte from one file (read from its start) to the other.
bool copyBytes(int from, int to) {
  if (lseek(from, 0, SEEK_SET) != 0) return false;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = read(from, buffer, sizeof buffer);
    if (got == 0) return true;
    if (got < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put < 0) return false;
      done += put;
    }
  }
}

// The names in a folder, without "." and "..".
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  DIR* dir = opendir(folder.c_str());
  if (!dir) return names;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  return names;
}

bool syncFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

// A whole file's content over another file's, which is made if it is
// missing; the content is on disk when this returns true.
bool copyFile(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  const bool copied = out >= 0 && copyBytes(in, out) && fsync(out) == 0;
  const int error = errno;
  const bool outClosed = out < 0 || close(out) == 0;
  close(in);
  if (!copied) errno = error;
  return copied && outClosed;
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
SafeSceneWriter::SafeSceneWriter(const std::string& path) : target(path), partialFd(-1), besideTarget(true) {
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved)) target = resolved;
}

SafeSceneWriter::~SafeSceneWriter() {
  discardPartial();
}

bool SafeSceneWriter::write(const osg::Node& node) {
  leftCopy.clear();
  if (!mayWriteTarget() || !createPartial()) return false;
  const bool written = encode(node) && commit();
  discardPartial();
  return written;
}

bool SafeSceneWriter::targetExists() const {
  struct stat status;
  return stat(target.c_str(), &status) == 0;
}

// A file the user may not write is not theirs to replace, whatever its
// directory allows; the check is the one an in-place write would meet.
bool SafeSceneWriter::mayWriteTarget() const {
  return !targetExists() || faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) == 0;
}

// The new file is made beside the target, so that the final rename stays
// within one file system. A directory that refuses new files still lets
// an existing file be written in place: the new content then goes to the
// temporary directory first.
bool SafeSceneWriter::createPartial() {
  const std::string directory = directoryOf(target);
  if (target.size() == directory.size()) {
    errno = ENOENT;
    return false;
  }
  besideTarget = true;
  if (createPartialIn(directory)) return true;
  if ((errno != EACCES && errno != EPERM) || !targetExists()) return false;
  besideTarget = false;
  return createPartialIn(temporaryDirectory());
}

// The new file has the target's name in a hidden folder of its own, so
// that the writer plug-in chosen for it is the target's and the files it
// writes beside it are named after the target.
bool SafeSceneWriter::createPartialIn(const std::string& directory) {
  const std::string name = target.substr(directoryOf(target).size());
  const std::string pattern = directory + "." + osgDB::getNameLessExtension(name) + "-saving-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) return false;
  folder = std::string(buffer.data()) + "/";
  partial = folder + name;
  partialFd = open(partial.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (partialFd >= 0) return true;
  ErrnoKeeper keepError;
  rmdir(folder.c_str());
  folder.clear();
  partial.clear();
  return false;
}

// What the writer made beside the scene, by name.
std::vector<std::string> SafeSceneWriter::companions() const {
  const std::string scene = partial.substr(folder.size());
  std::vector<std::string> names = namesIn(folder);
  names.erase(std::remove(names.begin(), names.end(), scene), names.end());
  return names;
}

bool SafeSceneWriter::syncCompanions() const {
  for (const std::string& name : companions())
    if (!syncFile(folder + name)) return false;
  return true;
}

bool SafeSceneWriter::moveCompanions() const {
  const std::string directory = directoryOf(target);
  for (const std::string& name : companions())
    if (rename((folder + name).c_str(), (directory + name).c_str()) != 0) return false;
  return true;
}

// A directory that refuses new files still lets companions that are
// already there be written in place; a missing one cannot be made there,
// and the save fails before the target is touched.
bool SafeSceneWriter::copyCompanions() const {
  const std::string directory = directoryOf(target);
  for (const std::string& name : companions())
    if (!copyFile(folder + name, directory + name)) return false;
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

// Makes sure the complete files are on disk, puts the companions in their
// places, then the scene in the target's place: by a rename when it can
// stand there as the target did, else by a copy over the target. A reader
// of the target thus never finds it naming a companion not yet there.
bool SafeSceneWriter::commit() {
  if (fsync(partialFd) != 0 || !syncCompanions()) return false;
  const bool renameTarget = besideTarget && canTakeTargetsPlace();
  if (!(besideTarget ? moveCompanions() : copyCompanions())) return false;
  if (!renameTarget) return copyOverTarget();
  const int fd = partialFd;
  partialFd = -1;
  if (close(fd) != 0 || rename(partial.c_str(), target.c_str()) != 0) return false;
  partial.clear();
  return true;
}

// The new file gets the target's owner and permission bits (or a new
// file's mode); an owner this process may not give rules out the rename.
bool SafeSceneWriter::canTakeTargetsPlace() {
  struct stat previous;
  if (stat(target.c_str(), &previous) != 0) return fchmod(partialFd, newFileMode()) == 0;
  struct stat made;
  if (fstat(partialFd, &made) != 0) return false;
  if ((made.st_uid != previous.st_uid || made.st_gid != previous.st_gid) &&
      fchown(partialFd, previous.st_uid, previous.st_gid) != 0)
    return false;
  return fchmod(partialFd, previous.st_mode & 07777) == 0;
}

// The target keeps its inode, owner and mode. A copy that breaks off
// leaves the target incomplete, so the complete new file is then kept.
bool SafeSceneWriter::copyOverTarget() {
  const int out = open(target.c_str(), O_WRONLY | O_TRUNC);
  if (out < 0) return false;
  const bool copied = copyBytes(partialFd, out) && fsync(out) == 0;
  const int copyError = errno;
  const bool closed = close(out) == 0;
  if (copied && closed) return true;
  if (!copied) errno = copyError;
  ErrnoKeeper keepError;
  close(partialFd);
  partialFd = -1;
  leftCopy = partial;
  partial.clear();
  folder.clear();
  return false;
}

void SafeSceneWriter::discardPartial() {
  ErrnoKeeper keepError;
  if (partialFd >= 0) close(partialFd);
  partialFd = -1;
  if (!folder.empty()) UserFiles::removeTree(folder);
  folder.clear();
  partial.clear();
}
