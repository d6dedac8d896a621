/*
 * Checks that saving a scene either puts the complete new file in place or leaves the old one as
 * it was, with errno telling why. The tests save into a fresh directory, then read the scene back
 * and compare the exact list of files, so a forgotten temporary file shows up. The middle ones
 * provoke failures and look at mode, owner and links. The last ones need root: they make a
 * directory refuse new files, which leads the writer to fill the existing file in place, and let
 * that copy run out of space.
 */
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <osg/Material>
#include <osgDB/ReadFile>
#include <sstream>
#include <sys/resource.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileContents.h"
#include "FileSizeLimit.h"
#include "FileSystemUser.h"
#include "SampleScenes.h"
#include "document/SafeSceneWriter.h"

namespace {

// Gives the names in sorted order, since readdir promises none, so the expected lists in the tests
// have to be alphabetical. A directory that cannot be opened reads as empty.
std::vector<std::string> entries(const std::string& directory) {
  std::vector<std::string> names;
  DIR* dir = opendir(directory.c_str());
  if (!dir) return names;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  return names;
}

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

  void SetUp() override {
    char name[] = "/tmp/sge-writer-XXXXXX";
    ASSERT_TRUE(mkdtemp(name)) << strerror(errno);
    directory = name;
  }
  void TearDown() override { ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0); }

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
    // The write happens as the other user and the checks below as root again.
    FileSystemUser nobody(FileSystemUser::NOBODY, FileSystemUser::NOBODY);
    written = SafeSceneWriter(path("shared.osg")).write(*bigScene("written by another"));
  }
  ASSERT_TRUE(written) << strerror(errno);
  // A new file renamed into place would belong to nobody, so owner 0 means the content went into
  // the existing file.
  EXPECT_EQ(ownerOf(path("shared.osg")), 0u);
  EXPECT_EQ(permissions(path("shared.osg")), 0666u);
  EXPECT_EQ(loadedName(path("shared.osg")), "written by another");
  EXPECT_EQ(entries(directory), std::vector<std::string>{"shared.osg"});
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

// A file system too small for the new content: the copy over the file
// breaks off, and the complete content stays in the temporary directory.
// The small file system is mounted in a mount namespace of a child process.
TEST_F(SafeSceneWriterTest, ACopyThatBreaksOffLeavesTheCompleteContentElsewhere) {
  ASSERT_EQ(mkdir(path("small").c_str(), 0755), 0);
  ASSERT_EQ(mkdir(path("temporary").c_str(), 0755), 0);
  const std::string target = path("small/scene.osg");
  // The child cannot report through the test's own assertions, since they would count in its
  // memory alone, so it sends its result as text through this pipe.
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(report[0]);
    // Stays as it is when a step of the preparation fails, which tells the parent to skip the
    // test.
    std::string result = "setup";
    // The order matters: first an own mount namespace, then every mount made private so that
    // nothing spreads back, and then the small file system. It goes away with the child, and the
    // system's own mounts stay untouched.
    if (unshare(CLONE_NEWNS) == 0 && mount(NULL, "/", NULL, MS_REC | MS_PRIVATE, NULL) == 0 &&
        mount("tmpfs", path("small").c_str(), "tmpfs", 0, "size=64k") == 0) {
      // Written after the mount, because the new file system hides whatever was in the directory
      // before.
      putFile(target, "the earlier file\n");
      if (refuseNewFiles(path("small"))) {
        setenv("TMPDIR", path("temporary").c_str(), 1);
        SafeSceneWriter writer(target);
        const bool written = writer.write(*bigScene("too big for the file system"));
        // The report is success, errno and path with blanks between, for example 0, then the
        // number of ENOSPC, then a path below temporary.
        result = std::to_string(written) + " " + std::to_string(errno) + " " + writer.completeCopy();
        std::system(("chattr -i '" + path("small") + "'").c_str());
      }
    }
    const ssize_t sent = ::write(report[1], result.data(), result.size());
    // _exit keeps the child out of TearDown, which would delete the directory the parent still
    // needs.
    _exit(sent == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  // The parent's own writing end has to be closed, or read would never see the end of the report
  // and the loop would not stop.
  close(report[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) result.append(buffer, got);
  close(report[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (result == "setup") GTEST_SKIP() << "no small file system with a locked directory to be had here";
  std::istringstream fields(result);
  int written = -1, error = 0;
  std::string copy;
  // Reading the path with >> works because neither the test's directory nor the folder in it has a
  // blank in its name.
  fields >> written >> error >> copy;
  EXPECT_EQ(written, 0);
  EXPECT_EQ(error, ENOSPC) << strerror(error);
  ASSERT_EQ(copy.substr(0, path("temporary/").size()), path("temporary/")) << result;
  // The temporary directory lies outside the small file system, so the parent can read the copy
  // although it never sees the child's mount.
  EXPECT_EQ(loadedName(copy), "too big for the file system");
  EXPECT_EQ(entries(path("temporary")).size(), 1u);
}
