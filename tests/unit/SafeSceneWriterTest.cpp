#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <gtest/gtest.h>
#include <osgDB/ReadFile>
#include <sstream>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FileContents.h"
#include "SafeSceneWriter.h"
#include "FileSizeLimit.h"
#include "SampleScenes.h"

namespace {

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

mode_t permissions(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

// A scene of a few hundred kilobytes in any format, with a name to find.
osg::ref_ptr<osg::Geode> bigScene(const std::string& name) {
  std::vector<osg::Vec3> vertices;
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
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"scene.osg", "scene.osga", "scene.osgb", "scene.osgt"}));
}

TEST_F(SafeSceneWriterTest, ANewFileGetsTheModeOfTheFileMask) {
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
    errno = 0;
    bool written;
    {
      std::unique_ptr<FileSizeLimit> limit(c.sizeLimit ? new FileSizeLimit(c.sizeLimit) : nullptr);
      written = SafeSceneWriter(c.target).write(*bigScene("big scene"));
    }
    const int error = errno;
    EXPECT_FALSE(written);
    EXPECT_EQ(error, c.error) << strerror(error);
    if (c.target.find("missing-directory") == std::string::npos) {
      EXPECT_TRUE(contents(c.target) == previous) << "the previous file now has " << contents(c.target).size() << " bytes";
    }
  }
  EXPECT_EQ(entries(directory), (std::vector<std::string>{"limited.osg", "limited.osga", "limited.osgb",
                                                          "scene.unknownformat"}));
}

TEST_F(SafeSceneWriterTest, ASymbolicLinkStaysALinkAndItsFileIsReplaced) {
  ASSERT_EQ(mkdir(path("real").c_str(), 0755), 0);
  ASSERT_TRUE(SafeSceneWriter(path("real/scene.osg")).write(*makeBoxScene()));
  ASSERT_EQ(symlink("real/scene.osg", path("link.osg").c_str()), 0);
  osg::ref_ptr<osg::Geode> replacement = makeBoxScene();
  replacement->setName("through the link");
  ASSERT_TRUE(SafeSceneWriter(path("link.osg")).write(*replacement));
  struct stat link;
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
  ASSERT_EQ(chdir(directory.c_str()), 0);
  const bool written = SafeSceneWriter("bare.osg").write(*makeBoxScene());
  ASSERT_EQ(chdir(previous), 0);
  EXPECT_TRUE(written);
  EXPECT_EQ(entries(directory), std::vector<std::string>{"bare.osg"});
}
