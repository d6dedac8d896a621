#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <osg/Group>
#include <osg/Image>
#include <osg/NodeVisitor>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osg/Texture2D>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <sys/stat.h>
#include <unistd.h>

#include "FileContents.h"
#include "FileSizeLimit.h"
#include "FileSystemUser.h"
#include "document/SafeSceneWriter.h"
#include "reading/ReaderWarnings.h"

namespace beside {

const char* const IMAGES_BESIDE = "WriteImageHint=WriteOut";

// A small picture whose every byte is the shade, so that a texture read
// back tells which picture it is.
osg::ref_ptr<osg::Image> picture(unsigned char shade) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(4, 4, 1, GL_RGB, GL_UNSIGNED_BYTE);
  std::memset(image->data(), shade, image->getTotalSizeInBytes());
  return image;
}

// Every image of the scene's textures, in the order the scene holds them.
class TextureImages : public osg::NodeVisitor {
public:
  std::vector<osg::ref_ptr<osg::Image>> images;
  TextureImages() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void apply(osg::Node& node) override {
    if (osg::StateSet* state = node.getStateSet())
      if (osg::Texture* texture = dynamic_cast<osg::Texture*>(state->getTextureAttribute(0, osg::StateAttribute::TEXTURE)))
        images.push_back(texture->getImage(0));
    traverse(node);
  }
};

std::vector<osg::ref_ptr<osg::Image>> imagesOf(osg::Node& scene) {
  TextureImages found;
  scene.accept(found);
  return found.images;
}

// The files below a folder, by their paths from it, sorted; folders are
// listed as "name/" too, and hidden ones with what they hold.
std::vector<std::string> filesBelow(const std::string& folder, const std::string& prefix = std::string()) {
  std::vector<std::string> files;
  for (const std::string& name : entries(folder + "/" + prefix)) {
    struct stat status;
    const std::string relative = prefix + name;
    if (lstat((folder + "/" + relative).c_str(), &status) != 0) continue;
    if (!S_ISDIR(status.st_mode)) {
      files.push_back(relative);
      continue;
    }
    files.push_back(relative + "/");
    for (const std::string& below : filesBelow(folder, relative + "/")) files.push_back(below);
  }
  return files;
}

mode_t modeOf(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? (status.st_mode & 07777) : 0;
}

ino_t inodeAt(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_ino : 0;
}

// The first byte of a picture read from the file, -1 when none is read.
int shadeOf(const osg::Image* image) {
  return image && image->data() && image->getTotalSizeInBytes() > 0 ? image->data()[0] : -1;
}

// While it lives, the process works in the folder.
class WorkingFolder {
  std::string previous;
public:
  explicit WorkingFolder(const std::string& folder) {
    char name[PATH_MAX];
    if (getcwd(name, sizeof name)) previous = name;
    if (chdir(folder.c_str()) != 0) ADD_FAILURE() << "cannot work in " << folder;
  }
  ~WorkingFolder() {
    if (!previous.empty() && chdir(previous.c_str()) != 0) ADD_FAILURE() << "cannot go back to " << previous;
  }
  WorkingFolder(const WorkingFolder&) = delete;
  WorkingFolder& operator=(const WorkingFolder&) = delete;
};

}

using namespace beside;

class ImagesBesideScene : public ::testing::Test {
protected:
  std::string root;       // a fresh folder: source/ holds the user's textures, out/ is saved into
  osgDB::FilePathList searchPath;

  void SetUp() override {
    char name[] = "/tmp/sge-beside-XXXXXX";
    ASSERT_TRUE(mkdtemp(name)) << strerror(errno);
    char resolved[PATH_MAX];
    ASSERT_TRUE(realpath(name, resolved));
    root = resolved;
    ASSERT_EQ(chmod(root.c_str(), 0755), 0);  // also for a test that writes as another user
    ASSERT_EQ(mkdir(path("source").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(path("out").c_str(), 0777), 0);
    ASSERT_EQ(mkdir(path("work").c_str(), 0777), 0);
    searchPath = osgDB::getDataFilePathList();
  }
  void TearDown() override {
    osgDB::setDataFilePathList(searchPath);
    ASSERT_EQ(std::system(("chmod -R u+w '" + root + "' && rm -rf '" + root + "'").c_str()), 0);
  }

  std::string path(const std::string& name) const { return root + "/" + name; }

  // A picture file of the user's, as its plug-in writes it.
  void putPicture(const std::string& name, unsigned char shade) {
    const std::string file = path(name);
    ASSERT_TRUE(osgDB::makeDirectoryForFile(file)) << file;
    ASSERT_TRUE(osgDB::writeImageFile(*picture(shade), file)) << file;
  }

  // A group whose children each hold a texture of one image.
  static osg::ref_ptr<osg::Group> sceneOf(const std::vector<osg::ref_ptr<osg::Image>>& images) {
    osg::ref_ptr<osg::Group> scene = new osg::Group;
    scene->setName("textured");
    for (const osg::ref_ptr<osg::Image>& image : images) {
      osg::ref_ptr<osg::Group> child = new osg::Group;
      child->getOrCreateStateSet()->setTextureAttributeAndModes(0, new osg::Texture2D(image.get()));
      scene->addChild(child.get());
    }
    return scene;
  }
};

// The images a scene names, each as the case makes it, and the files that
// the save leaves in the folder saved into.
TEST_F(ImagesBesideScene, EveryImageIsWrittenBesideTheSceneUnderANameThatReplacesNoFileOfTheUsers) {
  struct Image {
    std::string file;     // its name as the scene gives it; "ROOT" stands for the test's folder
    std::string object;   // the image object's name
    int shade;            // its pixels
  };
  struct Case {
    const char* what;
    std::map<std::string, int> pictures;          // the user's picture files before, with their shades
    std::map<std::string, std::string> others;    // the user's other files before, with their bytes
    std::vector<std::string> folders;             // the user's folders before
    bool onSearchPath;                            // the source folder is on the library's search path
    std::string savedAs;                          // the scene file, below ROOT
    std::vector<Image> images;
    std::vector<std::string> companions;          // the name the saved scene gives each image
    std::map<std::string, std::string> copies;    // new files below the save folder: the file each copies, "" for pixels
    std::string namesFrom = "";                   // the folder the names were given from, below ROOT; "" for the save folder
    std::map<std::string, std::string> links = {};  // the user's symbolic links before, with where they lead ("ROOT/...")
  };
  const Case cases[] = {
      {"a relative name below the folder, its file found on the search path",
       {{"source/textures/wood.png", 10}}, {}, {}, true, "out/scene.osgt",
       {{"textures/wood.png", "", 10}}, {"textures/wood.png"}, {{"textures/wood.png", "source/textures/wood.png"}}},
      {"a relative name given from the scene's own folder, saved into another",
       {{"source/textures/wood.png", 15}}, {}, {}, false, "out/scene.osgt",
       {{"../source/textures/wood.png", "", 15}}, {"textures/wood.png"},
       {{"textures/wood.png", "source/textures/wood.png"}}, "source"},
      {"a relative name of pixels only",
       {}, {}, {}, false, "out/scene.osgt",
       {{"maps/./stone.png", "", 20}}, {"maps/stone.png"}, {{"maps/stone.png", ""}}},
      {"an absolute name",
       {{"source/wood.png", 30}}, {}, {}, false, "out/scene.osgt",
       {{"ROOT/source/wood.png", "", 30}}, {"wood.png"}, {{"wood.png", "source/wood.png"}}},
      {"a name that leads out of the folder",
       {{"source/wood.png", 40}}, {}, {}, false, "out/scene.osgt",
       {{"../source/wood.png", "", 40}}, {"wood.png"}, {{"wood.png", "source/wood.png"}}},
      {"a name given from the scene's own folder that leads out of it",
       {{"elsewhere/wood.png", 45}}, {}, {}, false, "out/scene.osgt",
       {{"../elsewhere/wood.png", "", 45}}, {"wood.png"}, {{"wood.png", "elsewhere/wood.png"}}, "source"},
      {"a file of the same bytes is already there",
       {{"source/wood.png", 50}, {"out/wood.png", 50}}, {}, {}, false, "out/scene.osgt",
       {{"ROOT/source/wood.png", "", 50}}, {"wood.png"}, {}},
      {"another file of the name is already there",
       {{"source/wood.png", 60}, {"out/wood.png", 61}}, {}, {}, false, "out/scene.osgt",
       {{"ROOT/source/wood.png", "", 60}}, {"wood-1.png"}, {{"wood-1.png", "source/wood.png"}}},
      {"a file that is no picture has the name",
       {{"source/wood.png", 65}}, {{"out/wood.png", "the user's notes"}}, {}, false, "out/scene.osgt",
       {{"ROOT/source/wood.png", "", 65}}, {"wood-1.png"}, {{"wood-1.png", "source/wood.png"}}},
      {"a folder has the name",
       {{"source/wood.png", 70}}, {}, {"out/wood.png"}, false, "out/scene.osgt",
       {{"ROOT/source/wood.png", "", 70}}, {"wood-1.png"}, {{"wood-1.png", "source/wood.png"}}},
      {"images of no file",
       {}, {}, {}, false, "out/scene.osgt",
       {{"", "Bark of/the tree", 80}, {"", "", 81}, {"", "", 82}},
       {"Bark_of_the_tree.png", "image-1.png", "image-2.png"},
       {{"Bark_of_the_tree.png", ""}, {"image-1.png", ""}, {"image-2.png", ""}}},
      {"two images of one name and other pixels",
       {}, {}, {}, false, "out/scene.osgt",
       {{"stone.png", "", 90}, {"stone.png", "", 91}, {"stone.png", "", 90}},
       {"stone.png", "stone-1.png", "stone.png"}, {{"stone.png", ""}, {"stone-1.png", ""}}},
      {"the save folder is the source folder",
       {{"source/wood.png", 100}, {"source/textures/stone.png", 101}}, {}, {}, false, "source/scene.osgt",
       {{"wood.png", "", 100}, {"textures/stone.png", "", 101}}, {"wood.png", "textures/stone.png"}, {}},
      {"a name with Windows separators that leads out of the folder",
       {}, {}, {}, false, "out/scene.osgt",
       {{"..\\x.png", "", 105}, {"maps\\stone.png", "", 106}}, {"x.png", "maps/stone.png"},
       {{"x.png", ""}, {"maps/stone.png", ""}}},
      {"a file where a folder of the name must be",
       {}, {{"out/maps", "the user's notes"}}, {}, false, "out/scene.osgt",
       {{"maps/stone.png", "", 110}}, {"stone.png"}, {{"stone.png", ""}}},
      {"a link to a folder outside where a folder of the name must be",
       {{"source/tex/wood.png", 115}}, {}, {"elsewhere"}, true, "out/scene.osgt",
       {{"tex/wood.png", "", 115}}, {"wood.png"}, {{"wood.png", "source/tex/wood.png"}}, "",
       {{"out/tex", "ROOT/elsewhere"}}},
      {"a link that leads nowhere has the name",
       {{"source/wood.png", 120}}, {}, {}, false, "out/scene.osgt",
       {{"ROOT/source/wood.png", "", 120}}, {"wood-1.png"}, {{"wood-1.png", "source/wood.png"}}, "",
       {{"out/wood.png", "ROOT/nowhere"}}},
      {"pixels only, under a name of a format that is only read",
       {}, {}, {}, false, "out/scene.osgt",
       {{"t.gif", "", 125}}, {"t.png"}, {{"t.png", ""}}},
      {"pixels only, under a name of a format that is only read, its PNG name taken",
       {}, {{"out/t.png", "the user's notes"}}, {}, false, "out/scene.osgt",
       {{"t.gif", "", 130}}, {"t-1.png"}, {{"t-1.png", ""}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::system(("rm -rf '" + path("source") + "'/* '" + path("out") + "'/* '" + path("elsewhere") + "'").c_str()), 0);
    for (const auto& picture : c.pictures) putPicture(picture.first, static_cast<unsigned char>(picture.second));
    for (const auto& other : c.others) putFile(path(other.first), other.second);
    for (const std::string& folder : c.folders) ASSERT_EQ(mkdir(path(folder).c_str(), 0755), 0);
    for (const auto& link : c.links)
      ASSERT_EQ(symlink((root + link.second.substr(4)).c_str(), path(link.first).c_str()), 0) << link.first;
    const std::string saveFolder = c.savedAs.substr(0, c.savedAs.find('/'));
    const std::vector<std::string> before = filesBelow(path(saveFolder));
    std::map<std::string, std::string> bytesBefore;
    std::map<std::string, ino_t> inodesBefore;
    const std::vector<std::string> everywhereBefore = filesBelow(root);
    for (const std::string& file : everywhereBefore) {
      bytesBefore[file] = contents(path(file));
      inodesBefore[file] = inodeAt(path(file));
    }

    std::vector<osg::ref_ptr<osg::Image>> images;
    std::vector<std::string> names;
    for (const Image& image : c.images) {
      images.push_back(picture(static_cast<unsigned char>(image.shade)));
      std::string name = image.file;
      if (name.compare(0, 4, "ROOT") == 0) name = root + name.substr(4);
      images.back()->setFileName(name);
      images.back()->setName(image.object);
      names.push_back(name);
    }
    if (c.onSearchPath) osgDB::getDataFilePathList().push_back(path("source"));
    const osg::ref_ptr<osg::Group> scene = sceneOf(images);
    // Nothing goes to the working folder, where the library itself would
    // write the images it writes out.
    const WorkingFolder working(path("work"));
    SafeSceneWriter writer(path(c.savedAs));
    if (!c.namesFrom.empty()) writer.keepImagePathsFrom(path(c.namesFrom));
    ASSERT_TRUE(writer.write(*scene, IMAGES_BESIDE)) << strerror(errno);
    osgDB::setDataFilePathList(searchPath);
    EXPECT_EQ(filesBelow(path("work")), std::vector<std::string>{});

    for (size_t k = 0; k < images.size(); ++k) EXPECT_EQ(images[k]->getFileName(), names[k]) << "the scene keeps its names";

    std::vector<std::string> expected = before;
    expected.push_back(c.savedAs.substr(saveFolder.size() + 1));
    for (const auto& copy : c.copies) {
      expected.push_back(copy.first);
      for (std::string::size_type slash = copy.first.find('/'); slash != std::string::npos;
           slash = copy.first.find('/', slash + 1))
        expected.push_back(copy.first.substr(0, slash + 1));
    }
    std::sort(expected.begin(), expected.end());
    expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
    EXPECT_EQ(filesBelow(path(saveFolder)), expected);
    std::vector<std::string> outside, outsideBefore;
    for (const std::string& file : filesBelow(root))
      if (file.compare(0, saveFolder.size() + 1, saveFolder + "/") != 0) outside.push_back(file);
    for (const std::string& file : everywhereBefore)
      if (file.compare(0, saveFolder.size() + 1, saveFolder + "/") != 0) outsideBefore.push_back(file);
    EXPECT_EQ(outside, outsideBefore) << "nothing is written outside the save folder";
    for (const auto& file : bytesBefore) {
      EXPECT_TRUE(contents(path(file.first)) == file.second) << file.first << " changed";
      EXPECT_EQ(inodeAt(path(file.first)), inodesBefore[file.first]) << file.first << " was replaced";
    }
    for (const auto& copy : c.copies) {
      const std::string companion = path(saveFolder + "/" + copy.first);
      if (!copy.second.empty()) {
        EXPECT_TRUE(contents(companion) == bytesBefore[copy.second]) << copy.first;
      }
      EXPECT_EQ(modeOf(companion), modeOf(path(c.savedAs))) << copy.first;
    }

    // Read back, without the search path, the scene finds each picture beside itself.
    osg::ref_ptr<osg::Node> readBack = osgDB::readNodeFile(path(c.savedAs));
    ASSERT_TRUE(readBack.valid());
    const std::vector<osg::ref_ptr<osg::Image>> found = imagesOf(*readBack);
    ASSERT_EQ(found.size(), c.images.size());
    for (size_t k = 0; k < found.size(); ++k) {
      SCOPED_TRACE(c.companions[k]);
      ASSERT_TRUE(found[k].valid());
      EXPECT_EQ(shadeOf(found[k].get()), c.images[k].shade);
      EXPECT_EQ(osgDB::getSimpleFileName(found[k]->getFileName()), osgDB::getSimpleFileName(c.companions[k]));
    }
    EXPECT_NE(withoutIdentities(path(c.savedAs)).find("\"" + c.companions.front() + "\""), std::string::npos)
        << "the scene names its first image relative to itself";
  }
}

// Each of the library's own formats names the pictures, which its reader
// finds; without the word, nothing is written beside the scene.
TEST_F(ImagesBesideScene, EachNativeFormatNamesThePicturesWrittenBesideIt) {
  putPicture("source/wood.png", 10);
  osg::ref_ptr<osg::Image> read = picture(10), made = picture(20);
  read->setFileName(path("source/wood.png"));
  const osg::ref_ptr<osg::Group> scene = sceneOf({read, made});
  for (const char* extension : {"osgt", "osgx", "osgb", "osg"}) {
    SCOPED_TRACE(extension);
    ASSERT_EQ(std::system(("rm -rf '" + path("out") + "'/*").c_str()), 0);
    const std::string plain = path(std::string("out/plain.") + extension);
    ASSERT_TRUE(SafeSceneWriter(plain).write(*scene)) << strerror(errno);
    EXPECT_EQ(filesBelow(path("out")), std::vector<std::string>{osgDB::getSimpleFileName(plain)});

    const std::string saved = path(std::string("out/scene.") + extension);
    ASSERT_TRUE(SafeSceneWriter(saved).write(*scene, IMAGES_BESIDE)) << strerror(errno);
    EXPECT_EQ(filesBelow(path("out")),
              (std::vector<std::string>{"image-1.png", osgDB::getSimpleFileName(plain),
                                        osgDB::getSimpleFileName(saved), "wood.png"}));
    osg::ref_ptr<osg::Node> readBack = osgDB::readNodeFile(saved);
    ASSERT_TRUE(readBack.valid());
    const std::vector<osg::ref_ptr<osg::Image>> found = imagesOf(*readBack);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(shadeOf(found[0].get()), 10);
    EXPECT_EQ(shadeOf(found[1].get()), 20);
  }
}

// A child that a proxy or a paged node loaded from its own file is saved
// as that file's name: its images stay with that file, and only the
// children of no file have theirs written beside the scene.
TEST_F(ImagesBesideScene, ImagesOfChildrenLoadedFromTheirOwnFilesAreNotWritten) {
  osg::ref_ptr<osg::Image> loadedByProxy = picture(10), loadedByPages = picture(20), inline_ = picture(30);
  loadedByProxy->setFileName("wood.png");
  loadedByPages->setFileName("stone.png");
  inline_->setFileName("near.png");
  osg::ref_ptr<osg::ProxyNode> proxy = new osg::ProxyNode;
  proxy->addChild(sceneOf({loadedByProxy}).get(), "sub/part.osgt");
  osg::ref_ptr<osg::PagedLOD> paged = new osg::PagedLOD;
  paged->addChild(sceneOf({inline_}).get(), 0.0f, 10.0f);
  paged->addChild(sceneOf({loadedByPages}).get(), 10.0f, 100.0f, "sub/far.osgt");
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  scene->addChild(proxy.get());
  scene->addChild(paged.get());

  ASSERT_TRUE(SafeSceneWriter(path("out/copy.osgt")).write(*scene, IMAGES_BESIDE)) << strerror(errno);
  EXPECT_EQ(filesBelow(path("out")), (std::vector<std::string>{"copy.osgt", "near.png"}));
  EXPECT_NE(withoutIdentities(path("out/copy.osgt")).find("\"near.png\""), std::string::npos);
}

// A companion that cannot be written fails the save with the system's
// reason, told with the file's name; the scene file stays as it was and
// nothing of the save is left in the folder.
TEST_F(ImagesBesideScene, ACompanionThatCannotBeWrittenFailsTheSaveAndLeavesNothing) {
  struct Case {
    const char* what;
    bool lockedOut;         // out/ refuses new files (the scene file there may still be written)
    bool lockedMaps;        // out/maps/ refuses new files
    long sizeLimit;         // the most bytes a file may have, 0 for no limit
    int error;
    std::string named;      // the companion the message names
  };
  const Case cases[] = {
      {"the save folder refuses new files", true, false, 0, EACCES, "first.png"},
      {"a folder that refuses new files, after a companion was put beside the scene", false, true, 0, EACCES,
       "maps/stone.png"},
      {"a companion larger than a file may be", false, false, 60, EFBIG, "first.png"},
  };
  putPicture("source/wood.png", 10);
  // Where a save into a folder that refuses new files writes the scene first.
  const std::string temporary = path("temporary");
  ASSERT_EQ(mkdir(temporary.c_str(), 0777), 0);
  ASSERT_EQ(chmod(temporary.c_str(), 0777), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(std::system(("chmod -R u+w '" + path("out") + "' && rm -rf '" + path("out") + "'/*").c_str()), 0);
    ASSERT_EQ(mkdir(path("out/maps").c_str(), 0755), 0);
    const std::string target = path("out/scene.osgt");
    putFile(target, "the earlier scene\n");
    ASSERT_EQ(chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(chmod(path("out").c_str(), c.lockedOut ? 0555 : 0777), 0);
    if (c.lockedMaps) {
      ASSERT_EQ(chmod(path("out/maps").c_str(), 0555), 0);
    }
    const std::vector<std::string> before = filesBelow(path("out"));

    osg::ref_ptr<osg::Image> read = picture(10), first = picture(20), second = picture(30);
    read->setFileName(path("source/wood.png"));
    first->setFileName("first.png");
    second->setFileName("maps/stone.png");
    const osg::ref_ptr<osg::Group> scene = sceneOf({first, read, second});
    bool written;
    int error;
    std::vector<std::string> said;
    {
      // Root meets the locked folder as another user, whom its mode refuses.
      std::unique_ptr<FileSystemUser> other((c.lockedOut || c.lockedMaps) && geteuid() == 0
                                                ? new FileSystemUser(FileSystemUser::NOBODY, FileSystemUser::NOBODY)
                                                : nullptr);
      std::unique_ptr<FileSizeLimit> limit(c.sizeLimit ? new FileSizeLimit(static_cast<rlim_t>(c.sizeLimit)) : nullptr);
      ReaderWarnings warnings;
      setenv("TMPDIR", temporary.c_str(), 1);
      written = SafeSceneWriter(target).write(*scene, IMAGES_BESIDE);
      unsetenv("TMPDIR");
      error = errno;
      said = warnings.lines();
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(error, c.error) << strerror(error);
    EXPECT_EQ(contents(target), "the earlier scene\n");
    EXPECT_EQ(filesBelow(path("out")), before);
    EXPECT_EQ(entries(temporary), std::vector<std::string>{});
    ASSERT_FALSE(said.empty());
    EXPECT_NE(said.back().find(path("out/" + c.named)), std::string::npos) << said.back();
    EXPECT_EQ(first->getFileName(), "first.png");
    EXPECT_EQ(read->getFileName(), path("source/wood.png"));
  }
}
