#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <osg/Material>
#include <osgDB/ReadFile>
#include <sstream>
#include <sys/resource.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileContents.h"
#include "FileSizeLimit.h"
#include "FileSystemUser.h"
#include "SampleScenes.h"
#include "document/SafeSceneWriter.h"

// Faults of one file, put in the way of this process's own writes and
// reservations (the writer's among them): a disk that is full for it, a
// reservation its file system cannot make, or a signal at its first write.
namespace fault {

std::string file;         // the absolute path of the file the faults are for, "" for none
off_t room = -1;          // the bytes the file may hold, -1 for no limit
int reserveError = 0;     // the error of every reservation for it, 0 for none
int signalAtWrite = 0;    // the signal the process gets at a write to it, 0 for none

bool isFor(int fd) {
  if (file.empty()) return false;
  char linked[PATH_MAX];
  const ssize_t length = readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), linked, sizeof linked);
  return length > 0 && file.compare(0, std::string::npos, linked, static_cast<size_t>(length)) == 0;
}

// Every fault off again, for the next test.
struct Cleared {
  ~Cleared() {
    file.clear();
    room = -1;
    reserveError = 0;
    signalAtWrite = 0;
  }
};

}

extern "C" ssize_t write(int fd, const void* data, size_t size) {
  if (fault::isFor(fd)) {
    if (fault::signalAtWrite) raise(fault::signalAtWrite);
    const off_t at = lseek(fd, 0, SEEK_CUR);
    if (fault::room >= 0 && at + static_cast<off_t>(size) > fault::room) {
      if (at >= fault::room) {
        errno = ENOSPC;
        return -1;
      }
      size = static_cast<size_t>(fault::room - at);
    }
  }
  return syscall(SYS_write, fd, data, size);
}

extern "C" int fallocate(int fd, int mode, off_t offset, off_t length) {
  if (fault::isFor(fd)) {
    if (fault::reserveError) {
      errno = fault::reserveError;
      return -1;
    }
    if (fault::room >= 0 && offset + length > fault::room) {
      errno = ENOSPC;
      return -1;
    }
  }
  return static_cast<int>(syscall(SYS_fallocate, fd, mode, offset, length));
}

namespace {

// The mask drops the file type and keeps the permission bits with set-id and sticky. A file that
// is missing gives 0.
mode_t permissions(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// A scene of a few hundred kilobytes in any format, with a name to find.
osg::ref_ptr<osg::Geode> bigScene(const std::string& name) {
  std::vector<osg::Vec3> vertices;
  // Three floats of four bytes for each of 30000 vertices make 360000 bytes before any encoding,
  // well past the 64 KiB that the failure tests allow.
  for (int i = 0; i < 30000; ++i) vertices.push_back(osg::Vec3(i * 0.25f, i * 0.5f, i * 0.125f));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName(name);
  geode->addDrawable(makeGeometry("big", vertices).get());
  return geode;
}

}

class SafeSceneWriterTest : public ::testing::Test {
protected:
  std::string directory;  // a fresh directory for the test's files
  std::string home;       // the home folder while the test runs, beside it
  std::string previousHome;

  void SetUp() override {
    char name[] = "/tmp/sge-writer-XXXXXX";
    ASSERT_TRUE(mkdtemp(name)) << strerror(errno);
    char resolved[PATH_MAX];
    ASSERT_TRUE(realpath(name, resolved));
    directory = resolved;
    char homeName[] = "/tmp/sge-writer-home-XXXXXX";
    ASSERT_TRUE(mkdtemp(homeName)) << strerror(errno);
    home = homeName;
    ASSERT_EQ(chmod(home.c_str(), 0777), 0);  // also for a test that writes as another user
    const char* previous = std::getenv("HOME");
    previousHome = previous ? previous : "";
    setenv("HOME", home.c_str(), 1);
  }
  void TearDown() override {
    setenv("HOME", previousHome.c_str(), 1);
    ASSERT_EQ(std::system(("rm -rf '" + directory + "' '" + home + "'").c_str()), 0);
  }

  std::string path(const std::string& name) const { return directory + "/" + name; }

  // Reads the file as a scene and not as bytes, so a file cut short does not pass for a written
  // one.
  static std::string loadedName(const std::string& file) {
    osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(file);
    return node.valid() ? node->getName() : std::string("<nothing read>");
  }
};

TEST_F(SafeSceneWriterTest, WritesEveryOfferedFormatSoThatItReadsBack) {
  for (const char* name : {"scene.osg", "scene.osga", "scene.osgb", "scene.osgt"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(SafeSceneWriter(path(name)).write(*makeBoxScene()));
    EXPECT_EQ(loadedName(path(name)), "box");
  }
  // The exact list also shows that no temporary file or folder stayed behind.
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"scene.osg", "scene.osga", "scene.osgb", "scene.osgt"}));
}

// Without options the file is the one the library writes by itself, byte
// for byte; options reach the writer of the format.
TEST_F(SafeSceneWriterTest, TheWritersOptionsReachItAndNoneWriteWhatTheLibraryWrites) {
  osg::ref_ptr<osg::Geode> scene = makeBoxScene();
  for (const char* name : {"plain.osgb", "plain.osgt", "plain.ive"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(osgDB::writeNodeFile(*scene, path(std::string("library-") + name)));
    ASSERT_TRUE(SafeSceneWriter(path(name)).write(*scene, ""));
    EXPECT_EQ(contents(path(name)), contents(path(std::string("library-") + name)));
  }
  const struct {
    const char* name;
    const char* options;
  } compressed[] = {{"zlib.osgb", "Compressor=zlib"}, {"zlib.ive", "compressed"}};
  for (const auto& c : compressed) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(SafeSceneWriter(path(c.name)).write(*scene, c.options));
    const std::string plain = contents(path(std::string("plain") + (c.name + 4)));
    EXPECT_NE(contents(path(c.name)), plain);
    EXPECT_LT(contents(path(c.name)).size(), plain.size());
    EXPECT_EQ(loadedName(path(c.name)), "box");
  }
}

// The longest names a directory takes: the hidden folder of the save must
// not be what makes a legal name too long.
TEST_F(SafeSceneWriterTest, NamesUpToTheLongestLegalOneAreSaved) {
  for (size_t length : std::vector<size_t>{246, 250, NAME_MAX}) {
    SCOPED_TRACE(length);
    const std::string name = std::string(length - 4, 'n') + ".osg";
    ASSERT_TRUE(SafeSceneWriter(path(name)).write(*makeBoxScene())) << strerror(errno);
    EXPECT_EQ(loadedName(path(name)), "box");
    EXPECT_EQ(unlink(path(name).c_str()), 0);
  }
  EXPECT_EQ(entries(directory), std::vector<std::string>{});
}

// The OBJ writer names its material library after the file it writes.
TEST_F(SafeSceneWriterTest, FilesTheWriterMakesBesideTheSceneAreNamedAfterTheTarget) {
  osg::ref_ptr<osg::Geode> scene = makeBoxScene();
  osg::ref_ptr<osg::Material> red = new osg::Material;
  red->setDiffuse(osg::Material::FRONT_AND_BACK, osg::Vec4(1, 0, 0, 1));
  scene->getOrCreateStateSet()->setAttribute(red.get());
  // An older library is in the way, so the test also shows that files beside the scene are
  // replaced and not just created.
  putFile(path("cow5.mtl"), "an earlier material library\n");
  ASSERT_TRUE(SafeSceneWriter(path("cow5.obj")).write(*scene)) << strerror(errno);
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"cow5.mtl", "cow5.obj"}));
  EXPECT_NE(contents(path("cow5.obj")).find("\nmtllib cow5.mtl\n"), std::string::npos) << contents(path("cow5.obj"));
  EXPECT_NE(contents(path("cow5.mtl")).find("Kd 1 0 0"), std::string::npos) << contents(path("cow5.mtl"));
}

TEST_F(SafeSceneWriterTest, ANewFileGetsTheModeOfTheFileMask) {
  // A new file starts from 0666, and without the bits of 027 that leaves 0640. The old mask is put
  // back before the assertion, because a failed assertion leaves the test at once and later tests
  // would inherit the mask.
  const mode_t mask = umask(027);
  const bool written = SafeSceneWriter(path("new.osg")).write(*makeBoxScene());
  umask(mask);
  ASSERT_TRUE(written);
  EXPECT_EQ(permissions(path("new.osg")), 0640u);
}

TEST_F(SafeSceneWriterTest, ReplacingKeepsThePermissionBitsAndLeavesNoOtherFile) {
  for (const char* name : {"kept.osg", "kept.osga"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(SafeSceneWriter(path(name)).write(*makeBoxScene()));
    // 0604 is a mode that the usual masks do not produce, so finding it again means it was taken
    // over from the replaced file.
    ASSERT_EQ(chmod(path(name).c_str(), 0604), 0);
    osg::ref_ptr<osg::Geode> replacement = makeBoxScene();
    replacement->setName("replacement");
    ASSERT_TRUE(SafeSceneWriter(path(name)).write(*replacement));
    EXPECT_EQ(permissions(path(name)), 0604u);
    EXPECT_EQ(loadedName(path(name)), "replacement");
  }
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"kept.osg", "kept.osga"}));
}

TEST_F(SafeSceneWriterTest, AFailedWriteLeavesThePreviousFileAndNoPartialFile) {
  const std::string previous = "the user's previous file\n";
  struct Case {
    std::string target;
    int error;
    rlim_t sizeLimit;  // 0: none
  };
  // Three ways to fail: there is no directory to write in, no writer knows the format, or the file
  // outgrows the size limit. Each has its own errno, which the caller can show to the user.
  const std::vector<Case> cases = {
      {path("missing-directory/scene.osg"), ENOENT, 0},
      {path("scene.unknownformat"), ENOTSUP, 0},
      {path("limited.osg"), EFBIG, 64 * 1024},
      {path("limited.osga"), EFBIG, 64 * 1024},
      {path("limited.osgb"), EFBIG, 64 * 1024},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    putFile(c.target, previous);
    // Cleared so that a value left by an earlier call cannot pass for the writer's own.
    errno = 0;
    bool written;
    {
      // The limit holds for this block alone, so preparing the next case and reading the file back
      // run without it. errno is read after the block, so the limit's destructor has to leave it
      // as the writer set it.
      std::unique_ptr<FileSizeLimit> limit(c.sizeLimit ? new FileSizeLimit(c.sizeLimit) : nullptr);
      written = SafeSceneWriter(c.target).write(*bigScene("big scene"));
    }
    const int error = errno;
    EXPECT_FALSE(written);
    EXPECT_EQ(error, c.error) << strerror(error);
    // Without the directory there was no place for a previous file, so there is nothing to
    // compare.
    if (c.target.find("missing-directory") == std::string::npos) {
      EXPECT_TRUE(contents(c.target) == previous) << "the previous file now has " << contents(c.target).size() << " bytes";
    }
  }
  // The missing directory is not in the list: the writer must not create it on the way to failing.
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"limited.osg", "limited.osga", "limited.osgb",
                                                          "scene.unknownformat"}));
}

TEST_F(SafeSceneWriterTest, ASymbolicLinkStaysALinkAndItsFileIsReplaced) {
  ASSERT_EQ(mkdir(path("real").c_str(), 0755), 0);
  ASSERT_TRUE(SafeSceneWriter(path("real/scene.osg")).write(*makeBoxScene()));
  // A relative target is resolved from the directory of the link, not from the working directory,
  // so the writer has to find real/scene.osg below the test's directory.
  ASSERT_EQ(symlink("real/scene.osg", path("link.osg").c_str()), 0);
  osg::ref_ptr<osg::Geode> replacement = makeBoxScene();
  replacement->setName("through the link");
  ASSERT_TRUE(SafeSceneWriter(path("link.osg")).write(*replacement));
  struct stat link;
  // lstat describes the link itself, where stat would follow it and report the file.
  ASSERT_EQ(lstat(path("link.osg").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  EXPECT_EQ(loadedName(path("real/scene.osg")), "through the link");
  EXPECT_EQ(entries(path("real")), std::vector<std::string>{"scene.osg"});
}

TEST_F(SafeSceneWriterTest, AnEmptyPathIsNoFile) {
  errno = 0;
  EXPECT_FALSE(SafeSceneWriter("").write(*makeBoxScene()));
  EXPECT_EQ(errno, ENOENT);
}

TEST_F(SafeSceneWriterTest, ABareNameIsWrittenInTheWorkingDirectory) {
  char previous[4096];
  ASSERT_TRUE(getcwd(previous, sizeof previous));
  // A bare name has no directory part to put a temporary file in, so the writer has to take the
  // working directory. It is changed back before the result is checked, since it belongs to the
  // whole process and the directory is about to be removed.
  ASSERT_EQ(chdir(directory.c_str()), 0);
  const bool written = SafeSceneWriter("bare.osg").write(*makeBoxScene());
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_TRUE(written);
  EXPECT_EQ(entries(directory), std::vector<std::string>{"bare.osg"});
}

namespace {

// A file that cannot be examined gives the highest user id, which no file here belongs to, so it
// never passes for root's 0.
uid_t ownerOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_uid : static_cast<uid_t>(-1);
}

// The inode tells the two ways of saving apart: a rename puts another inode under the name, while
// writing in place keeps it.
ino_t inodeOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// Whether the directory now refuses new files through its immutable
// attribute (root on a file system that has the attribute).
bool refuseNewFiles(const std::string& directory) {
  // Root is not held back by permission bits, so taking away write permission would not do. The
  // command fails where the attribute is not supported, and the caller then skips its test.
  return std::system(("chattr +i '" + directory + "' 2>/dev/null").c_str()) == 0;
}

// Has to run before TearDown, because nothing can be deleted from an immutable directory.
void allowNewFiles(const std::string& directory) {
  EXPECT_EQ(std::system(("chattr -i '" + directory + "' 2>/dev/null").c_str()), 0);
}

}

// An in-place write would be refused for such a file, so the rename that
// would replace it (and give it a new owner) is refused too.
TEST_F(SafeSceneWriterTest, AFileTheUserMayNotWriteIsRefusedBeforeAnythingIsWritten) {
  if (geteuid() != 0) GTEST_SKIP() << "meeting files as another user takes root";
  ASSERT_EQ(chmod(directory.c_str(), 0777), 0);  // anyone may add files beside it
  const std::string previous = "the owner's file\n";
  struct Case {
    std::string name;
    uid_t owner;
    mode_t mode;
  };
  // The first file is the user's own but read-only, the others are root's and just readable for
  // the rest. The directory would allow a rename in all three cases, so the refusal has to come
  // from the mode of the file.
  const std::vector<Case> cases = {
      {"own-read-only.osg", FileSystemUser::NOBODY, 0444},
      {"someone-elses.osg", 0, 0644},
      {"someone-elses.osga", 0, 0644},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    putFile(path(c.name), previous);
    ASSERT_EQ(chown(path(c.name).c_str(), c.owner, c.owner), 0);
    ASSERT_EQ(chmod(path(c.name).c_str(), c.mode), 0);
    const std::vector<std::string> before = entries(directory);
    bool written;
    int error;
    {
      FileSystemUser nobody(FileSystemUser::NOBODY, FileSystemUser::NOBODY);
      written = SafeSceneWriter(path(c.name)).write(*bigScene("replacement"));
      // Taken inside the block, before the return to root can change errno.
      error = errno;
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, EACCES) << strerror(error);
    EXPECT_TRUE(contents(path(c.name)) == previous);
    EXPECT_EQ(ownerOf(path(c.name)), c.owner);
    EXPECT_EQ(entries(directory), before);
  }
}

TEST_F(SafeSceneWriterTest, AFileOfAnotherOwnerThatTheUserMayWriteKeepsItsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "meeting files as another user takes root";
  ASSERT_EQ(chmod(directory.c_str(), 0777), 0);
  putFile(path("shared.osg"), "a file everyone may write\n");
  ASSERT_EQ(chmod(path("shared.osg").c_str(), 0666), 0);
  bool written;
  {
    FileSystemUser nobody(FileSystemUser::NOBODY, FileSystemUser::NOBODY);
    written = SafeSceneWriter(path("shared.osg")).write(*bigScene("written by another"));
  }
  ASSERT_TRUE(written) << strerror(errno);
  EXPECT_EQ(ownerOf(path("shared.osg")), 0u);
  EXPECT_EQ(permissions(path("shared.osg")), 0666u);
  EXPECT_EQ(loadedName(path("shared.osg")), "written by another");
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"shared.osg"}));
}

// The directory refuses new files, so the complete content is written in
// the temporary directory and copied into the file itself.
TEST_F(SafeSceneWriterTest, AWritableFileInADirectoryThatRefusesNewFilesIsWrittenInPlace) {
  ASSERT_EQ(mkdir(path("locked").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(path("temporary").c_str(), 0755), 0);
  const std::string target = path("locked/scene.osg");
  // Has to exist before the directory is locked. Afterwards its content can still be changed, but
  // no name can be added or removed beside it.
  putFile(target, "the earlier file\n");
  const ino_t inode = inodeOf(target);
  if (!refuseNewFiles(path("locked"))) GTEST_SKIP() << "no way to make a directory refuse new files here";
  const char* previousTmpdir = std::getenv("TMPDIR");
  const std::string keptTmpdir = previousTmpdir ? previousTmpdir : "";
  // Points the writer at a directory the test can look into, so that leftovers there can be
  // counted at the end.
  setenv("TMPDIR", path("temporary").c_str(), 1);
  SafeSceneWriter writer(target);
  const bool written = writer.write(*bigScene("written in place"));
  // Saved at once, because setenv and the chattr command below may overwrite errno.
  const int error = errno;
  previousTmpdir ? setenv("TMPDIR", keptTmpdir.c_str(), 1) : unsetenv("TMPDIR");
  // Unlocked before the first assertion. If that one failed with the lock still on, TearDown could
  // not remove the directory.
  allowNewFiles(path("locked"));
  ASSERT_TRUE(written) << strerror(error);
  EXPECT_EQ(loadedName(target), "written in place");
  EXPECT_EQ(inodeOf(target), inode);
  // The copy over the file succeeded, so there is no complete copy left for the user to be told
  // about.
  EXPECT_EQ(writer.completeCopy(), "");
  EXPECT_EQ(entries(path("locked")), std::vector<std::string>{"scene.osg"});
  EXPECT_TRUE(entries(path("temporary")).empty());
}

// A file system too small for the new content, in a directory that refuses
// new files: the file keeps its content, and the complete new content goes
// to the home folder. The small file system is mounted in a mount namespace
// of a child process.
TEST_F(SafeSceneWriterTest, AFileSystemTooSmallForTheNewContentKeepsTheFile) {
  ASSERT_EQ(mkdir(path("small").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(path("temporary").c_str(), 0755), 0);
  const std::string target = path("small/scene.osg");
  const std::string earlier = "the earlier file\n";
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    std::string result = "setup";
    if (unshare(CLONE_NEWNS) == 0 && mount(NULL, "/", NULL, MS_REC | MS_PRIVATE, NULL) == 0 &&
        mount("tmpfs", path("small").c_str(), "tmpfs", 0, "size=64k") == 0) {
      putFile(target, earlier);
      if (refuseNewFiles(path("small"))) {
        setenv("TMPDIR", path("temporary").c_str(), 1);
        SafeSceneWriter writer(target);
        const bool written = writer.write(*bigScene("too big for the file system"));
        result = std::to_string(written) + " " + std::to_string(errno) + " " +
                 std::to_string(contents(target) == earlier) + " " + writer.completeCopy();
        std::system(("chattr -i '" + path("small") + "'").c_str());
      }
    }
    const ssize_t sent = ::write(report[1], result.data(), result.size());
    _exit(sent == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  close(report[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) result.append(buffer, got);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (result == "setup") GTEST_SKIP() << "no small file system with a locked directory to be had here";
  std::istringstream fields(result);
  int written = -1, error = 0, kept = 0;
  std::string copy;
  fields >> written >> error >> kept >> copy;
  EXPECT_EQ(written, 0);
  EXPECT_EQ(error, ENOSPC) << strerror(error);
  EXPECT_EQ(kept, 1) << "the earlier file was cut";
  EXPECT_EQ(copy, home + "/scene.new.osg");
  EXPECT_EQ(loadedName(copy), "too big for the file system");
  EXPECT_TRUE(entries(path("temporary")).empty());
}

namespace {

struct stat statusOf(const std::string& path) {
  struct stat status;
  if (lstat(path.c_str(), &status) != 0) memset(&status, 0, sizeof status);
  return status;
}

// The hidden folders that saves leave in a directory.
std::vector<std::string> hiddenFolders(const std::string& directory) {
  std::vector<std::string> names;
  for (const std::string& name : entries(directory))
    if (name[0] == '.' && S_ISDIR(statusOf(directory + "/" + name).st_mode)) names.push_back(name);
  return names;
}

}

// A disk that cannot take the new content, where the new file cannot be
// renamed over the old one: the old file keeps its content (and every name
// it has), and the complete new content is kept where the user sees it.
TEST_F(SafeSceneWriterTest, AFullDiskLeavesTheFileAsItWasAndKeepsTheCompleteCopyInSight) {
  const std::string longStem(NAME_MAX - 4, 'n');
  struct Case {
    std::string target;
    std::string secondName;  // another hard link of the target, or ""
    bool lockedDirectory;    // the target's directory refuses new files
    std::string copy;        // where the complete copy is to be found
  };
  const std::vector<Case> cases = {
      {path("linked.osg"), path("second.osg"), false, path("linked.new.osg")},
      {path(longStem + ".osg"), path("second-long.osg"), false,
       path(longStem.substr(0, NAME_MAX - 8) + ".new.osg")},
      {path("locked/scene.osg"), "", true, home + "/scene.new.osg"},
  };
  ASSERT_EQ(mkdir(path("locked").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(path("temporary").c_str(), 0755), 0);
  ASSERT_EQ(chmod(path("temporary").c_str(), 0777), 0);
  ASSERT_EQ(chmod(directory.c_str(), 0755), 0);
  const std::string earlier = "the earlier file, which still loads\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.substr(directory.size()));
    putFile(c.target, earlier);
    ASSERT_EQ(chmod(c.target.c_str(), 0666), 0);
    if (!c.secondName.empty()) {
      ASSERT_EQ(link(c.target.c_str(), c.secondName.c_str()), 0);
    }
    if (c.lockedDirectory) {
      ASSERT_EQ(chmod(path("locked").c_str(), 0555), 0);
    }
    const ino_t inode = inodeOf(c.target);
    bool written;
    int error;
    std::string copy;
    {
      // Root meets the locked directory as another user, whom its mode refuses.
      std::unique_ptr<FileSystemUser> other(c.lockedDirectory && geteuid() == 0
                                                ? new FileSystemUser(FileSystemUser::NOBODY, FileSystemUser::NOBODY)
                                                : nullptr);
      fault::Cleared cleared;
      fault::file = c.target;
      fault::room = static_cast<off_t>(earlier.size());
      setenv("TMPDIR", path("temporary").c_str(), 1);
      SafeSceneWriter writer(c.target);
      written = writer.write(*bigScene("the new content"));
      error = errno;
      copy = writer.completeCopy();
      unsetenv("TMPDIR");
    }
    ASSERT_EQ(chmod(path("locked").c_str(), 0755), 0);
    EXPECT_FALSE(written);
    EXPECT_EQ(error, ENOSPC) << strerror(error);
    EXPECT_TRUE(contents(c.target) == earlier) << "the file now has " << contents(c.target).size() << " bytes";
    EXPECT_EQ(inodeOf(c.target), inode);
    if (!c.secondName.empty()) {
      EXPECT_EQ(inodeOf(c.secondName), inode);
    }
    EXPECT_EQ(copy, c.copy);
    EXPECT_EQ(loadedName(copy), "the new content");
    EXPECT_EQ(permissions(copy), 0666u);
    EXPECT_EQ(hiddenFolders(directory), std::vector<std::string>{});
    EXPECT_EQ(hiddenFolders(path("locked")), std::vector<std::string>{});
    EXPECT_EQ(entries(path("temporary")), std::vector<std::string>{});
  }
}

// A file system that cannot reserve room without changing the file's size
// (as some network file systems) still has the room made sure before the
// file is written over.
TEST_F(SafeSceneWriterTest, AFileOfSeveralNamesIsWrittenOverWhereTheRoomCanOnlyBeReservedTheLibrarysWay) {
  putFile(path("one.osg"), "the earlier file\n");
  ASSERT_EQ(link(path("one.osg").c_str(), path("two.osg").c_str()), 0);
  bool written;
  {
    fault::Cleared cleared;
    fault::file = path("one.osg");
    fault::reserveError = EOPNOTSUPP;
    written = SafeSceneWriter(path("two.osg")).write(*bigScene("reserved"));
  }
  ASSERT_TRUE(written) << strerror(errno);
  EXPECT_EQ(loadedName(path("one.osg")), "reserved");
  EXPECT_EQ(inodeOf(path("one.osg")), inodeOf(path("two.osg")));
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"one.osg", "two.osg"}));
}

// As a text editor saves: the links stay as they were, and the file they
// name (made, where it is missing) gets the new content.
TEST_F(SafeSceneWriterTest, ASaveThroughALinkWritesTheFileItNames) {
  ASSERT_EQ(mkdir(path("real").c_str(), 0755), 0);
  putFile(path("real/hard.osg"), "the earlier file\n");
  ASSERT_EQ(link(path("real/hard.osg").c_str(), path("hard-too.osg").c_str()), 0);
  ASSERT_EQ(symlink("real/missing.osg", path("dangling.osg").c_str()), 0);
  ASSERT_EQ(symlink(path("real/absolute.osg").c_str(), path("absolute.osg").c_str()), 0);
  ASSERT_EQ(symlink("chain-2.osg", path("chain-1.osg").c_str()), 0);
  ASSERT_EQ(symlink("real/end.osg", path("chain-2.osg").c_str()), 0);
  struct Case {
    const char* saved;  // the name the save was given
    const char* file;   // the file that is to hold the new content
  };
  const std::vector<Case> cases = {
      {"dangling.osg", "real/missing.osg"},
      {"absolute.osg", "real/absolute.osg"},
      {"chain-1.osg", "real/end.osg"},
      {"hard-too.osg", "real/hard.osg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    const struct stat before = statusOf(path(c.saved));
    ASSERT_TRUE(SafeSceneWriter(path(c.saved)).write(*bigScene(c.saved))) << strerror(errno);
    const struct stat after = statusOf(path(c.saved));
    EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(loadedName(path(c.file)), c.saved);
  }
  EXPECT_EQ(statusOf(path("real/hard.osg")).st_nlink, 2u);
  EXPECT_EQ(entries(path("real")),
            (std::vector<std::string>{"absolute.osg", "end.osg", "hard.osg", "missing.osg"}));
  EXPECT_EQ(hiddenFolders(directory), std::vector<std::string>{});
}

TEST_F(SafeSceneWriterTest, ALinkThatNamesItselfIsRefusedAndStaysALink) {
  ASSERT_EQ(symlink("loop-2.osg", path("loop-1.osg").c_str()), 0);
  ASSERT_EQ(symlink("loop-1.osg", path("loop-2.osg").c_str()), 0);
  errno = 0;
  EXPECT_FALSE(SafeSceneWriter(path("loop-1.osg")).write(*makeBoxScene()));
  EXPECT_EQ(errno, ELOOP) << strerror(errno);
  EXPECT_TRUE(S_ISLNK(statusOf(path("loop-1.osg")).st_mode));
  EXPECT_TRUE(S_ISLNK(statusOf(path("loop-2.osg")).st_mode));
}

// The reason is that of the step that failed, the making of a file there.
TEST_F(SafeSceneWriterTest, ANewFileInADirectoryThatRefusesNewFilesFailsForThatReason) {
  ASSERT_EQ(chmod(directory.c_str(), 0755), 0);
  ASSERT_EQ(mkdir(path("read-only").c_str(), 0555), 0);
  bool written;
  int error;
  {
    // Root meets the directory as another user, whom its mode refuses.
    std::unique_ptr<FileSystemUser> other(geteuid() == 0 ? new FileSystemUser(FileSystemUser::NOBODY,
                                                                              FileSystemUser::NOBODY)
                                                         : nullptr);
    written = SafeSceneWriter(path("read-only/new.osg")).write(*makeBoxScene());
    error = errno;
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(error, EACCES) << strerror(error);
  EXPECT_EQ(entries(path("read-only")), std::vector<std::string>{});
}

namespace {

// A process that saves to the file and meets the signal at its first write
// to it, while the save's hidden folder holds the complete new content.
pid_t saveMetBySignal(const std::string& file, int signal) {
  const pid_t child = fork();
  if (child != 0) return child;
  fault::file = file;
  fault::signalAtWrite = signal;
  SafeSceneWriter(file).write(*bigScene("interrupted"));
  _exit(0);
}

}

// Saves killed while they wrote over a file of two names (the one time the
// writer writes into the target itself) leave their folders behind; the
// next save into the directory, or the start of the editor, removes those
// whose process is gone, and no folder of a live save or of another program.
TEST_F(SafeSceneWriterTest, FoldersOfKilledSavesAreRemovedAndNoOthers) {
  putFile(path("killed.osg"), "the earlier file\n");
  ASSERT_EQ(link(path("killed.osg").c_str(), path("killed-too.osg").c_str()), 0);
  const pid_t killed = saveMetBySignal(path("killed.osg"), SIGKILL);
  ASSERT_GT(killed, 0);
  int status = 0;
  ASSERT_EQ(waitpid(killed, &status, 0), killed);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::vector<std::string> killedFolders = hiddenFolders(directory);
  ASSERT_EQ(killedFolders.size(), 1u);

  // The next save into the directory: one that stays in the middle.
  const pid_t stopped = saveMetBySignal(path("killed.osg"), SIGSTOP);
  ASSERT_GT(stopped, 0);
  ASSERT_EQ(waitpid(stopped, &status, WUNTRACED), stopped);
  ASSERT_TRUE(WIFSTOPPED(status));
  const std::vector<std::string> liveFolders = hiddenFolders(directory);
  ASSERT_EQ(liveFolders.size(), 1u);
  EXPECT_NE(liveFolders[0], killedFolders[0]);

  const std::vector<std::string> others = {".killed-saving-Ab12Cd", ".scene-graph-editor-saving-x1-2-Ab12Cd"};
  for (const std::string& other : others) ASSERT_EQ(mkdir(path(other).c_str(), 0700), 0);
  ASSERT_TRUE(SafeSceneWriter(path("next.osg")).write(*makeBoxScene()));
  std::vector<std::string> expected = {others[0], others[1], liveFolders[0]};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(hiddenFolders(directory), expected);

  kill(stopped, SIGKILL);
  ASSERT_EQ(waitpid(stopped, &status, 0), stopped);
  SafeSceneWriter::removeAbandonedFoldersBeside(std::vector<std::string>{path("next.osg")});
  EXPECT_EQ(hiddenFolders(directory), others);
  EXPECT_EQ(contents(path("killed.osg")), "the earlier file\n");
}
