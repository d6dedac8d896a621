#include "document/CompanionImages.h"
#include "document/ReferenceRemapper.h"
#include "reading/UserFiles.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <osg/Drawable>
#include <osg/Image>
#include <osg/NodeVisitor>
#include <osg/Notify>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osg/Texture>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/Registry>
#include <osgDB/WriteFile>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An image of no file is written in a format that every build of the
// library writes and reads without loss.
const char* const UNNAMED_IMAGE_EXTENSION = "png";

// How many numbered names a companion tries before the save gives up.
const int MAX_COMPANION_NAMES = 1000;

// The errors of a write that did not reach the disk.
bool isFailedImageWrite(int error) {
  return error == EFBIG || error == ENOSPC || error == EDQUOT || error == EIO;
}

bool isAbsoluteName(const std::string& name) {
  return !name.empty() && (name[0] == '/' || name.find("://") != std::string::npos);
}

// The parts of a relative name without "." and empty parts; nothing when a
// part leads up out of the folder. A backslash separates parts too: names
// made on Windows carry them, and one must not hide a ".." part.
std::vector<std::string> partsBelowFolder(const std::string& name) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (start <= name.size()) {
    std::string::size_type slash = name.find_first_of("/\\", start);
    if (slash == std::string::npos) slash = name.size();
    const std::string part = name.substr(start, slash - start);
    if (part == "..") return std::vector<std::string>();
    if (!part.empty() && part != ".") parts.push_back(part);
    start = slash + 1;
  }
  return parts;
}

std::string joinedParts(const std::vector<std::string>& parts) {
  std::string name;
  for (const std::string& part : parts) name += (name.empty() ? "" : "/") + part;
  return name;
}

// An object's name as a file name of the folder: no separators, no
// characters that a shell or another system would stumble over, no
// leading dot that would hide it.
std::string fileNameOfObject(const std::string& objectName) {
  std::string name;
  for (const char c : objectName)
    name += (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.') ? c : '_';
  const std::string::size_type first = name.find_first_not_of("._");
  return first == std::string::npos ? std::string() : name.substr(first);
}

bool writesImages(const std::string& extension) {
  osgDB::ReaderWriter* writer = extension.empty() ? NULL : osgDB::Registry::instance()->getReaderWriterForExtension(extension);
  return writer && (writer->supportedFeatures() & osgDB::ReaderWriter::FEATURE_WRITE_IMAGE);
}

// The name of the numbered'th other companion: "wood-1.png" for "wood.png".
std::string numberedName(const std::string& name, int numbered) {
  if (numbered == 0) return name;
  const std::string::size_type slash = name.rfind('/');
  const std::string::size_type dot = name.rfind('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1);
  const std::string::size_type stemEnd = hasExtension ? dot : name.size();
  return name.substr(0, stemEnd) + "-" + std::to_string(numbered) + name.substr(stemEnd);
}

bool isRegularFile(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool sameFile(const std::string& one, const std::string& other) {
  struct stat a, b;
  return stat(one.c_str(), &a) == 0 && stat(other.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool sameBytes(const std::string& one, const std::string& other) {
  FILE* a = std::fopen(one.c_str(), "rb");
  FILE* b = a ? std::fopen(other.c_str(), "rb") : NULL;
  bool same = a && b;
  char bufferA[64 * 1024], bufferB[64 * 1024];
  while (same) {
    const size_t gotA = std::fread(bufferA, 1, sizeof bufferA, a);
    const size_t gotB = std::fread(bufferB, 1, sizeof bufferB, b);
    same = gotA == gotB && std::memcmp(bufferA, bufferB, gotA) == 0 && !std::ferror(a) && !std::ferror(b);
    if (gotA == 0) break;
  }
  if (b) std::fclose(b);
  if (a) std::fclose(a);
  return same;
}

// A new file with every byte of another, on disk when this returns true.
bool copyToNew(const std::string& from, const std::string& to) {
  const int in = open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  bool copied = out >= 0;
  char buffer[64 * 1024];
  while (copied) {
    const ssize_t got = read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      copied = got == 0;
      break;
    }
    for (ssize_t done = 0; copied && done < got;) {
      const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      copied = put > 0;
      done += put;
    }
  }
  copied = copied && fsync(out) == 0;
  const int error = errno;
  if (out >= 0 && close(out) != 0) copied = false;
  close(in);
  if (!copied) errno = error;
  return copied;
}

bool syncedFile(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool synced = fsync(fd) == 0;
  return close(fd) == 0 && synced;
}

// A rename that never replaces what is at the new name; where the file
// system cannot promise that, a second name and the first one's removal.
bool renameWithoutReplacing(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (link(from.c_str(), to.c_str()) != 0) return false;
  if (unlink(from.c_str()) == 0) return true;
  const int error = errno;
  unlink(to.c_str());
  errno = error;
  return false;
}

// What stands at a folder of a companion's path.
enum FolderStanding { FOLDER, NO_FOLDER, NOT_A_FOLDER, UNKNOWN };

// A link is never followed, not even to a folder: it could lead out of
// the save folder.
FolderStanding folderAt(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? NO_FOLDER : UNKNOWN;
  return S_ISDIR(status.st_mode) ? FOLDER : NOT_A_FOLDER;
}

// Finds the images of the scene's textures, once each however often the
// scene shares them, in the order the scene holds them.
class ImageFinder : public osg::NodeVisitor {
public:
  std::vector<osg::Image*> images;

  ImageFinder() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

  void apply(osg::Node& node) override {
    visitState(node.getStateSet());
    traverse(node);
  }
  void apply(osg::Drawable& drawable) override { visitState(drawable.getStateSet()); }
  void apply(osg::ProxyNode& proxy) override { visitOwnChildren(proxy, proxy); }
  void apply(osg::PagedLOD& paged) override { visitOwnChildren(paged, paged); }

private:
  std::set<const osg::Referenced*> done;

  bool once(const osg::Referenced& object) { return done.insert(&object).second; }

  // A child that stands for a file is written as that file's name, not
  // with the scene: its images are not the saved scene's.
  template <class Loader>
  void visitOwnChildren(osg::Group& group, const Loader& loader) {
    visitState(group.getStateSet());
    for (unsigned int i = 0; i < group.getNumChildren(); ++i)
      if (i >= loader.getNumFileNames() || loader.getFileName(i).empty()) group.getChild(i)->accept(*this);
  }

  void visitState(osg::StateSet* state) {
    if (!state || !once(*state)) return;
    for (unsigned int unit = 0; unit < state->getNumTextureAttributeLists(); ++unit)
      if (osg::Texture* texture =
              dynamic_cast<osg::Texture*>(state->getTextureAttribute(unit, osg::StateAttribute::TEXTURE)))
        visitTexture(*texture);
  }

  void visitTexture(osg::Texture& texture) {
    if (!once(texture)) return;
    for (unsigned int i = 0; i < texture.getNumImages(); ++i)
      if (osg::Image* image = texture.getImage(i))
        if (once(*image)) images.push_back(image);
  }
};

// The name a companion has before a free one is looked for. A relative
// name is taken as it was given, from the folder of the scene's names.
std::string wantedName(const osg::Image& image, const std::string& directory, const std::string& namesFolder,
                       int& unnamed) {
  const std::string& file = image.getFileName();
  if (file.empty()) {
    std::string name = fileNameOfObject(image.getName());
    if (name.empty()) name = "image-" + std::to_string(++unnamed);
    return writesImages(osgDB::getLowerCaseFileExtension(name)) ? name : name + "." + UNNAMED_IMAGE_EXTENSION;
  }
  if (isAbsoluteName(file)) return osgDB::getSimpleFileName(file);
  const std::string given = namesFolder.empty() ? file : ReferenceRemapper::remapped(file, directory, namesFolder);
  const std::vector<std::string> parts = partsBelowFolder(given);
  return parts.empty() ? osgDB::getSimpleFileName(file) : joinedParts(parts);
}

// A folder as the file system names it, without links and its slash; the
// name as given when it does not exist.
std::string resolvedFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  return realpath(folder.c_str(), resolved) ? std::string(resolved) : folder;
}

// The file the image was read from, "" when there is none to read. A
// relative name leads from the saved file's folder, as the library's
// readers look for it, else along the library's search path.
std::string sourceOf(const osg::Image& image, const std::string& directory) {
  const std::string& file = image.getFileName();
  if (file.empty() || file.find("://") != std::string::npos) return std::string();
  if (file[0] == '/') return isRegularFile(file) ? file : std::string();
  if (isRegularFile(directory + file)) return directory + file;
  const std::string found = osgDB::findFileInPath(file, osgDB::getDataFilePathList());
  return !found.empty() && isRegularFile(found) ? found : std::string();
}

// Keeps errno across clean-up calls that may change it.
class KeptErrno {
  int saved;
public:
  KeptErrno() : saved(errno) {}
  ~KeptErrno() { errno = saved; }
};

}

CompanionImages::CompanionImages(osg::Node& scene, const std::string& directory, const std::string& namesFolder,
                                 const std::string& stagingPattern)
    : directory(directory), stagingPattern(stagingPattern), staged(0) {
  ImageFinder finder;
  scene.accept(finder);
  const std::string from = resolvedFolder(directory);
  const std::string given = namesFolder.empty() ? std::string() : resolvedFolder(namesFolder);
  int unnamed = 0;
  for (osg::Image* image : finder.images)
    companions.push_back(
        Companion{image, image->getFileName(), wantedName(*image, from, given == from ? std::string() : given, unnamed),
                  std::string()});
}

CompanionImages::~CompanionImages() {
  KeptErrno keepError;
  if (!staging.empty()) UserFiles::removeTree(staging);
}

bool CompanionImages::prepare() {
  for (Companion& companion : companions)
    if (!settle(companion)) return false;
  return true;
}

// The content is the image's own file, else its pixels encoded in the
// format of the companion's name.
bool CompanionImages::settle(Companion& companion) {
  std::string content = sourceOf(*companion.image, directory);
  const bool encoded = content.empty();
  if (encoded) {
    if (!companion.image->data()) return true;
    if (!writesImages(osgDB::getLowerCaseFileExtension(companion.wanted)))
      companion.wanted = osgDB::getNameLessExtension(companion.wanted) + "." + UNNAMED_IMAGE_EXTENSION;
    if (!encode(*companion.image, osgDB::getFileExtension(companion.wanted), content))
      return failed(companion.wanted);
  }
  for (int numbered = 0; numbered <= MAX_COMPANION_NAMES; ++numbered) {
    const std::string name = numberedName(companion.wanted, numbered);
    const Standing found = standing(name, content);
    if (found == ASTRAY) {
      companion.wanted = osgDB::getSimpleFileName(companion.wanted);
      numbered = -1;
      continue;
    }
    if (found == OTHER) continue;
    if (found == BLOCKED) return failed(name);
    if (found == FREE) {
      const std::string file = encoded ? content : stagedFile(osgDB::getFileExtensionIncludingDot(name));
      if (file.empty() || (!encoded && !copyToNew(content, file))) return failed(name);
      placements.push_back(Placement{file, name, false});
    }
    companion.name = name;
    return true;
  }
  errno = EEXIST;
  return failed(companion.wanted);
}

// What stands at a companion's name: the same content (the image's own
// file, or the same bytes), other content (any other file, a link even
// when it leads nowhere, a folder, a companion of this save with other
// bytes), nothing, something other than a folder where a folder of its
// path must be (a link among them), or what cannot be looked at.
CompanionImages::Standing CompanionImages::standing(const std::string& name, const std::string& content) const {
  for (const Placement& placement : placements)
    if (placement.name == name) return sameBytes(placement.staged, content) ? SAME : OTHER;
  for (std::string::size_type slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
    const FolderStanding folder = folderAt(directory + name.substr(0, slash));
    if (folder == NO_FOLDER) return FREE;
    if (folder == NOT_A_FOLDER) return ASTRAY;
    if (folder == UNKNOWN) return BLOCKED;
  }
  const std::string path = directory + name;
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) return errno == ENOENT ? FREE : BLOCKED;
  if (!S_ISREG(status.st_mode)) return OTHER;
  return sameFile(path, content) || sameBytes(path, content) ? SAME : OTHER;
}

// A new name in the staging folder, which is made at the first.
std::string CompanionImages::stagedFile(const std::string& extension) {
  if (staging.empty()) {
    std::vector<char> buffer(stagingPattern.begin(), stagingPattern.end());
    buffer.push_back('\0');
    if (!mkdtemp(buffer.data())) return std::string();
    staging = std::string(buffer.data()) + "/";
  }
  return staging + std::to_string(++staged) + extension;
}

// The writer plug-ins report no reason of the system, and some report
// success after a write that ran out of room: the failed write still
// shows in errno. A writer that is missing or refuses the image says so
// through the notify handler.
bool CompanionImages::encode(const osg::Image& image, const std::string& extension, std::string& content) {
  content = stagedFile("." + extension);
  if (content.empty()) return false;
  errno = 0;
  const bool reported = osgDB::writeImageFile(image, content);
  if (reported && !isFailedImageWrite(errno) && isRegularFile(content) && syncedFile(content)) return true;
  if (errno == 0) errno = writesImages(osgDB::getLowerCaseFileExtension(content)) ? EIO : ENOTSUP;
  return false;
}

bool CompanionImages::place() {
  for (const Placement& placement : placements)
    if (!syncedFile(placement.staged)) return failed(placement.name);
  for (Placement& placement : placements) {
    if (!makeFoldersFor(placement.name) || !renameWithoutReplacing(placement.staged, directory + placement.name)) {
      failed(placement.name);
      withdraw();
      return false;
    }
    placement.placed = true;
  }
  return true;
}

// Each folder of the companion's path that is missing is made, and noted
// to be removed with it.
bool CompanionImages::makeFoldersFor(const std::string& name) {
  for (std::string::size_type slash = name.find('/'); slash != std::string::npos; slash = name.find('/', slash + 1)) {
    const std::string folder = directory + name.substr(0, slash);
    if (mkdir(folder.c_str(), 0777) == 0) {
      madeFolders.push_back(folder);
      continue;
    }
    if (errno != EEXIST) return false;
    if (folderAt(folder) != FOLDER) {
      errno = ENOTDIR;
      return false;
    }
  }
  return true;
}

void CompanionImages::withdraw() {
  const KeptErrno keepError;
  for (Placement& placement : placements)
    if (placement.placed) unlink((directory + placement.name).c_str());
  for (Placement& placement : placements) placement.placed = false;
  for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder) rmdir(folder->c_str());
  madeFolders.clear();
}

bool CompanionImages::failed(const std::string& name) {
  const KeptErrno keepError;
  OSG_WARN << "Could not write the image " << directory << name << " beside the scene: " << std::strerror(errno)
           << std::endl;
  return false;
}

CompanionImages::Named::Named(CompanionImages& images) : images(images) {
  for (const Companion& companion : images.companions)
    if (!companion.name.empty()) companion.image->setFileName(companion.name);
}

CompanionImages::Named::~Named() {
  for (const Companion& companion : images.companions) companion.image->setFileName(companion.before);
}
