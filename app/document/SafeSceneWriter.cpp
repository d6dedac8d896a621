#include "document/SafeSceneWriter.h"
#include "document/CompanionImages.h"
#include "document/SaveOptions.h"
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
#include <signal.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// An archive holds the scene as one native file under this name.
const char* const ARCHIVED_SCENE = "scene.osg";

// The hidden folders of this program's saves begin so, and go on with the
// id and start time of the process that writes in them. The name is short
// and fixed, so that any name the target may have fits in the folder.
const char* const SAVING_FOLDER = ".scene-graph-editor-saving-";

// The most symbolic links followed from the path to the file it names.
const int MAX_LINKS_FOLLOWED = 40;

// How many names the complete copy left after a failed save may try.
const int MAX_COPY_NAMES = 100;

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

// Makes sure that size bytes fit in the open file before any of its
// content is overwritten. The blocks are allocated without the file's size
// changing, so that a failure leaves the file as it was; where the file
// system cannot do that, the C library's own way is taken, and a failure
// gives the file its old size back.
bool reserveRoom(int fd, off_t size) {
  if (fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, size) == 0) return true;
  if (errno != EOPNOTSUPP) return false;
  struct stat before;
  if (fstat(fd, &before) != 0) return false;
  const int error = posix_fallocate(fd, 0, size);
  if (error == 0) return true;
  if (ftruncate(fd, before.st_size) != 0) return false;
  errno = error;
  return false;
}

// The whole content of one open file over another's, which is given up only
// once the room for the new content is sure; the content is on disk when
// this returns true.
bool writeOver(int from, int to) {
  struct stat source;
  return fstat(from, &source) == 0 && reserveRoom(to, source.st_size) && copyBytes(from, to) &&
         ftruncate(to, source.st_size) == 0 && fsync(to) == 0;
}

// A whole file's content over another file's, which is made if it is
// missing; the content is on disk when this returns true.
bool copyFile(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  const bool copied = out >= 0 && writeOver(in, out);
  const int error = errno;
  const bool outClosed = out < 0 || close(out) == 0;
  close(in);
  if (!copied) errno = error;
  return copied && outClosed;
}

// A new file of that name with the content of the open file, or false
// (and no such file) when it cannot be made whole.
bool copyToNewFile(int from, const std::string& to, mode_t mode) {
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) return false;
  const bool copied = fchmod(out, mode) == 0 && copyBytes(from, out) && fsync(out) == 0;
  if (close(out) == 0 && copied) return true;
  unlink(to.c_str());
  return false;
}

// The file a path names once every symbolic link on the way is followed; a
// link to a missing file names the file that it would name, so that a save
// through it makes that file. "" for a chain of links without end.
std::string linkedFile(const std::string& path) {
  std::string file = path;
  for (int followed = 0; followed <= MAX_LINKS_FOLLOWED; ++followed) {
    char resolved[PATH_MAX];
    if (realpath(file.c_str(), resolved)) return resolved;
    char linked[PATH_MAX];
    const ssize_t length = readlink(file.c_str(), linked, sizeof linked);
    if (length <= 0 || length == static_cast<ssize_t>(sizeof linked)) return file;
    const std::string next(linked, static_cast<std::string::size_type>(length));
    file = next[0] == '/' ? next : directoryOf(file) + next;
  }
  return std::string();
}

// The prefix of this process's saving folders: the program's mark, then the
// process's id and start time.
std::string ownSavingFolderPrefix() {
  const std::string pid = std::to_string(getpid());
  return SAVING_FOLDER + pid + "-" + UserFiles::processStart(pid) + "-";
}

// Whether the process that a saving folder's name names is gone: its id is
// free, or now names a process that started at another time. A folder
// whose name says no process is not this program's.
bool ownerIsGone(const std::string& folderName) {
  const std::string owner = folderName.substr(std::string(SAVING_FOLDER).size());
  const std::string::size_type pidEnd = owner.find('-');
  if (pidEnd == 0 || pidEnd > 9 || owner.find_first_not_of("0123456789") != pidEnd) return false;
  const std::string::size_type startEnd = owner.find('-', pidEnd + 1);
  if (startEnd == std::string::npos) return false;
  const std::string pid = owner.substr(0, pidEnd);
  const std::string started = owner.substr(pidEnd + 1, startEnd - pidEnd - 1);
  if (kill(static_cast<pid_t>(std::stol(pid)), 0) != 0 && errno == ESRCH) return true;
  const std::string running = UserFiles::processStart(pid);
  return !running.empty() && !started.empty() && running != started;
}

// The name of the complete copy kept beside a target that could not be
// replaced: the target's stem, ".new" and a number after the first, then
// its extension, the stem cut (between characters) to keep the name legal.
std::string keptCopyName(const std::string& name, int number) {
  const std::string extension = osgDB::getFileExtensionIncludingDot(name);
  std::string stem = name.substr(0, name.size() - extension.size());
  const std::string mark = number == 1 ? ".new" : ".new-" + std::to_string(number);
  const std::string::size_type added = mark.size() + extension.size();
  const std::string::size_type room = added < NAME_MAX ? NAME_MAX - added : 0;
  if (stem.size() > room) {
    std::string::size_type cut = room;
    while (cut > 0 && (static_cast<unsigned char>(stem[cut]) & 0xC0) == 0x80) --cut;
    stem.erase(cut);
  }
  return stem + mark + extension;
}

// Keeps errno across clean-up calls that may change it.
class ErrnoKeeper {
  int saved;
public:
  ErrnoKeeper() : saved(errno) {}
  ~ErrnoKeeper() { errno = saved; }
};

}

namespace {

// The writer only names the images that the save writes beside the file.
const char* const IMAGES_REFERENCED = "WriteImageHint=UseExternal";

// Whether the words ask for the images beside the file; they then have
// the writer reference them instead.
bool takeImagesBeside(std::string& words) {
  std::istringstream stream(words);
  std::string word, others;
  bool beside = false;
  while (stream >> word) {
    if (word == SaveOptions::IMAGES_BESIDE) {
      beside = true;
      word = IMAGES_REFERENCED;
    }
    others += (others.empty() ? "" : " ") + word;
  }
  if (beside) words = others;
  return beside;
}

// Without words of its own, the writer gets what every write of the
// library gets: the same file as ever.
osg::ref_ptr<osgDB::Options> withOptions(const std::string& words) {
  osgDB::Options* shared = osgDB::Registry::instance()->getOptions();
  if (words.empty()) return shared;
  osg::ref_ptr<osgDB::Options> options = shared ? shared->cloneOptions() : new osgDB::Options;
  const std::string before = options->getOptionString();
  options->setOptionString(before.empty() ? words : before + " " + words);
  return options;
}

}

// A target that is a symbolic link stays one: the file it names is the one
// replaced (or made, when it is missing), and the new file is made beside
// that file.
SafeSceneWriter::SafeSceneWriter(const std::string& path)
    : target(linkedFile(path)), partialFd(-1), besideTarget(true), endlessLinks(!path.empty() && target.empty()) {}

SafeSceneWriter::~SafeSceneWriter() {
  discardPartial();
}

bool SafeSceneWriter::write(const osg::Node& node, const std::string& options) {
  leftCopy.clear();
  if (endlessLinks) {
    errno = ELOOP;
    return false;
  }
  if (!mayWriteTarget() || !createPartial()) return false;
  std::string words = options;
  const bool written = takeImagesBeside(words) ? writeWithImagesBeside(node, words) : encode(node, words) && commit();
  discardPartial();
  return written;
}

// The images are named by their companions only while the scene is
// written: the scene's objects are changed for that while and given back
// their names before this returns. The companions are in their places
// before the scene names them there; a scene that could not be written
// takes them back with it, unless a complete copy of it was kept, which
// names them.
bool SafeSceneWriter::writeWithImagesBeside(const osg::Node& node, const std::string& words) {
  CompanionImages images(const_cast<osg::Node&>(node), directoryOf(target), namesFolder,
                         directoryOf(target) + ownSavingFolderPrefix() + "XXXXXX");
  if (!images.prepare()) return false;
  bool encoded = false;
  {
    const CompanionImages::Named named(images);
    encoded = encode(node, words);
  }
  if (!encoded || !images.place()) return false;
  if (commit()) return true;
  if (leftCopy.empty()) images.withdraw();
  return false;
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
  removeAbandonedFolders(directory);
  besideTarget = true;
  if (createPartialIn(directory)) return true;
  const int refused = errno;
  if ((refused != EACCES && refused != EPERM) || !targetExists()) {
    errno = refused;
    return false;
  }
  besideTarget = false;
  removeAbandonedFolders(temporaryDirectory());
  return createPartialIn(temporaryDirectory());
}

// Only folders of this program's mark are looked at, and of those only
// the ones whose process is gone are removed: another editor may be
// saving in the same directory.
void SafeSceneWriter::removeAbandonedFolders(const std::string& directory) {
  ErrnoKeeper keepError;
  const std::string prefix = SAVING_FOLDER;
  for (const std::string& name : namesIn(directory.empty() ? "." : directory)) {
    if (name.compare(0, prefix.size(), prefix) != 0 || !ownerIsGone(name)) continue;
    struct stat status;
    if (lstat((directory + name).c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid())
      UserFiles::removeTree(directory + name);
  }
}

void SafeSceneWriter::removeAbandonedFoldersBeside(const std::vector<std::string>& files) {
  std::vector<std::string> directories(1, temporaryDirectory());
  for (const std::string& file : files) directories.push_back(directoryOf(file));
  std::sort(directories.begin(), directories.end());
  directories.erase(std::unique(directories.begin(), directories.end()), directories.end());
  for (const std::string& directory : directories) removeAbandonedFolders(directory);
}

// The new file has the target's name in a hidden folder of its own, so
// that the writer plug-in chosen for it is the target's and the files it
// writes beside it are named after the target. The folder's name says
// whose it is, so that one left by a save that was killed can be removed.
bool SafeSceneWriter::createPartialIn(const std::string& directory) {
  const std::string name = target.substr(directoryOf(target).size());
  const std::string pattern = directory + ownSavingFolderPrefix() + "XXXXXX";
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
bool SafeSceneWriter::encode(const osg::Node& node, const std::string& options) {
  osgDB::ReaderWriter* writer =
      osgDB::Registry::instance()->getReaderWriterForExtension(osgDB::getLowerCaseFileExtension(target));
  if (!writer) {
    errno = ENOTSUP;
    return false;
  }
  errno = 0;
  const osg::ref_ptr<osgDB::Options> writing = withOptions(options);
  const bool reported = (writer->supportedFeatures() & osgDB::ReaderWriter::FEATURE_WRITE_NODE)
                            ? osgDB::writeNodeFile(node, partial, writing.get())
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
  if (!besideTarget || !canTakeTargetsPlace()) return copyOverTarget();
  if (!moveCompanions()) return false;
  const int fd = partialFd;
  partialFd = -1;
  if (close(fd) != 0 || rename(partial.c_str(), target.c_str()) != 0) return false;
  partial.clear();
  return true;
}

// The new file gets the target's owner and permission bits (or a new
// file's mode); an owner this process may not give rules out the rename,
// and so does a target of several names, each of which is to show the
// new content.
bool SafeSceneWriter::canTakeTargetsPlace() {
  struct stat previous;
  if (stat(target.c_str(), &previous) != 0) return fchmod(partialFd, newFileMode()) == 0;
  if (previous.st_nlink > 1) return false;
  struct stat made;
  if (fstat(partialFd, &made) != 0) return false;
  if ((made.st_uid != previous.st_uid || made.st_gid != previous.st_gid) &&
      fchown(partialFd, previous.st_uid, previous.st_gid) != 0)
    return false;
  return fchmod(partialFd, previous.st_mode & 07777) == 0;
}

// The target keeps its inode, owner, mode and other names. Its content is
// given up only once the room for the new content is sure, and the
// companions are copied only then: on a full disk the target stays as it
// was. Whenever the new content does not reach the target whole, the
// complete copy is kept where the user finds it.
bool SafeSceneWriter::copyOverTarget() {
  const int out = open(target.c_str(), O_WRONLY | O_CLOEXEC);
  if (out < 0) return false;
  struct stat made;
  const bool copied = fstat(partialFd, &made) == 0 && reserveRoom(out, made.st_size) && copyCompanions() &&
                      writeOver(partialFd, out);
  const int copyError = errno;
  const bool closed = close(out) == 0;
  if (copied && closed) return true;
  if (!copied) errno = copyError;
  keepCompleteCopy();
  return false;
}

// Beside the target under a name of its own, else in the home folder, else
// in the temporary directory (which a restart may empty), else where it was
// written.
void SafeSceneWriter::keepCompleteCopy() {
  ErrnoKeeper keepError;
  struct stat previous;
  const mode_t mode = stat(target.c_str(), &previous) == 0 ? (previous.st_mode & 0777) : newFileMode();
  const char* home = std::getenv("HOME");
  std::vector<std::string> directories(1, directoryOf(target));
  if (home && *home == '/') directories.push_back(std::string(home) + "/");
  directories.push_back(temporaryDirectory());
  for (const std::string& directory : directories)
    if (!(leftCopy = keptCopyIn(directory, mode)).empty()) return;
  close(partialFd);
  partialFd = -1;
  leftCopy = partial;
  partial.clear();
  folder.clear();
}

// A name that no file has yet in the directory, with the complete new
// content: a second name of the new file where the file system allows it,
// else a copy; "" when none can be made.
std::string SafeSceneWriter::keptCopyIn(const std::string& directory, mode_t mode) {
  if (fchmod(partialFd, mode) != 0) return std::string();
  const std::string name = target.substr(directoryOf(target).size());
  for (int number = 1; number <= MAX_COPY_NAMES; ++number) {
    const std::string kept = directory + keptCopyName(name, number);
    if (link(partial.c_str(), kept.c_str()) == 0) return kept;
    if (errno == EEXIST) continue;
    if (errno != EXDEV && errno != EPERM) return std::string();
    if (copyToNewFile(partialFd, kept, mode)) return kept;
    if (errno != EEXIST) return std::string();
  }
  return std::string();
}

void SafeSceneWriter::discardPartial() {
  ErrnoKeeper keepError;
  if (partialFd >= 0) close(partialFd);
  partialFd = -1;
  if (!folder.empty()) UserFiles::removeTree(folder);
  folder.clear();
  partial.clear();
}
