/*
 * Runs RecoveryStore on a real directory with real processes. A copy is two files named after the
 * process that owns it, a .osgb scene and a .recovery text about it, and it counts as an orphan
 * once that process is gone. OtherEditor plays a second editor, whose copy becomes an orphan after
 * end(). The tests follow copies through saving, listing, reading, adoption, removal and setting
 * aside. Later ones write a copy in a child process, started with startSave and then followed with
 * saveEnded or stopped with cancelSave, and read copies whose scenes name files beside the
 * document.
 */
#include <algorithm>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <gtest/gtest.h>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/PagedLOD>
#include <osg/ProxyNode>
#include <osg/Texture2D>
#include <osgDB/WriteFile>
#include <osgText/Text>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FileContents.h"
#include "OtherEditor.h"
#include "SampleScenes.h"
#include "document/FontFileNames.h"
#include "document/RecoveryStore.h"

class RecoveryStoreTest : public ::testing::Test {
protected:
  std::string directory;  // the copies' directory, made by the store itself

  void SetUp() override {
    char name[] = "/tmp/sge-recovery-XXXXXX";
    ASSERT_TRUE(mkdtemp(name)) << strerror(errno);
    // Neither of the two levels below the temporary folder exists yet. Tests that need a document
    // put it beside "data", away from the copies.
    directory = std::string(name) + "/data/scene-graph-editor";
  }
  void TearDown() override {
    // For /tmp/sge-recovery-abc123/data/scene-graph-editor this leaves /tmp/sge-recovery-abc123,
    // so documents and images that a test put beside "data" are deleted too.
    const std::string top = directory.substr(0, directory.find("/data/"));
    ASSERT_EQ(std::system(("rm -rf '" + top + "'").c_str()), 0);
  }

  // A read that gave nothing turns into a text that no test uses as a scene name, so the
  // comparison fails with a clear message and no null pointer is followed.
  static std::string nameOf(const osg::ref_ptr<osg::Node>& node) {
    return node.valid() ? node->getName() : std::string("<nothing read>");
  }
};

TEST_F(RecoveryStoreTest, TheCopyOfAnEndedEditorIsAnOrphanThatReadsBack) {
  RecoveryStore own(directory);
  ASSERT_TRUE(own.save(*sceneNamed("mine"), "/d/mine.osg")) << strerror(errno);
  EXPECT_TRUE(own.hasCopy());
  EXPECT_TRUE(own.orphans().empty()) << "this editor's own copy is no orphan";

  // The text about a copy is made of lines, so a newline inside the document's name could be taken
  // for the end of its field. The name must come back exactly as it was given.
  const std::string odd = "/d/with\nnewline and blanks .osg";
  OtherEditor other(directory, "theirs", odd);
  EXPECT_TRUE(own.orphans().empty()) << "a running editor's copy is no orphan";
  other.end();
  const std::vector<RecoveryStore::Copy> orphans = own.orphans();
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_TRUE(orphans[0].readable);
  EXPECT_EQ(orphans[0].document, odd);
  EXPECT_EQ(nameOf(RecoveryStore::read(orphans[0])), "theirs");
  // orphans() leaves out this editor's own copy, so the Copy is put together by hand: its scene
  // file, no info file, no document and readable set to true.
  EXPECT_EQ(nameOf(RecoveryStore::read({own.ownScene(), "", "", true})), "mine");
}

TEST_F(RecoveryStoreTest, SavingAgainReplacesTheCopyAndDiscardLeavesNothing) {
  RecoveryStore own(directory);
  ASSERT_TRUE(own.save(*sceneNamed("first"), ""));
  const std::vector<std::string> files = entries(directory);
  ASSERT_TRUE(own.save(*sceneNamed("second"), ""));
  // Equal listings before and after show both that the files were replaced under their own names
  // and that no temporary file was left beside them.
  EXPECT_EQ(entries(directory), files);
  EXPECT_EQ(nameOf(RecoveryStore::read({own.ownScene(), "", "", true})), "second");
  own.discard();
  EXPECT_FALSE(own.hasCopy());
  EXPECT_TRUE(entries(directory).empty());
}

// Process ids come round again: a copy whose id now belongs to another
// process (started at another time) is an orphan all the same.
TEST_F(RecoveryStoreTest, ACopyWhoseProcessIdWasReusedIsAnOrphan) {
  OtherEditor other(directory, "before the id came round", "");
  other.end();
  RecoveryStore own(directory);
  std::vector<RecoveryStore::Copy> orphans = own.orphans();
  ASSERT_EQ(orphans.size(), 1u);
  // The same copy, as if the parent process had written it long ago.
  const std::string parent = std::to_string(getppid());
  const std::string info = contents(orphans[0].info);
  // Keeps the info from its size line on; only the process and started lines before it are
  // replaced.
  const std::string rest = info.substr(info.find("\nsize "));
  // The parent process is alive, so by its id alone this copy would pass for a running editor's.
  // The start time 1 does not fit the parent, and that is what must give the copy away.
  putFile(directory + "/" + parent + ".recovery", "process " + parent + "\nstarted 1" + rest);
  ASSERT_EQ(rename(orphans[0].scene.c_str(), (directory + "/" + parent + ".osgb").c_str()), 0);
  // The info under the old id has to go as well: an info file whose scene is missing is still
  // listed, and there would be two orphans.
  ASSERT_EQ(unlink(orphans[0].info.c_str()), 0);
  orphans = own.orphans();
  ASSERT_EQ(orphans.size(), 1u);
  EXPECT_TRUE(orphans[0].readable);
  EXPECT_EQ(orphans[0].scene, directory + "/" + parent + ".osgb");
}

TEST_F(RecoveryStoreTest, AnAdoptedOrphanBecomesThisEditorsCopy) {
  OtherEditor other(directory, "restored", "/d/doc.osg");
  other.end();
  RecoveryStore own(directory);
  const std::vector<RecoveryStore::Copy> orphans = own.orphans();
  ASSERT_EQ(orphans.size(), 1u);
  ASSERT_TRUE(own.adopt(orphans[0]));
  EXPECT_TRUE(own.orphans().empty());
  EXPECT_TRUE(own.hasCopy());
  EXPECT_EQ(nameOf(RecoveryStore::read({own.ownScene(), "", "", true})), "restored");
  // The info now carries this process's id, and it must still name the document; without that line
  // a later recovery could not tell which document the copy belongs to.
  EXPECT_NE(contents(directory + "/" + std::to_string(getpid()) + ".recovery").find("document /d/doc.osg\n"),
            std::string::npos);
}

TEST_F(RecoveryStoreTest, RemovingAnOrphanLeavesTheOthersCopies) {
  OtherEditor ended(directory, "discarded", "");
  ended.end();
  // Not ended before the check, so the list below must contain only the first editor's copy.
  OtherEditor running(directory, "still edited", "");
  RecoveryStore own(directory);
  ASSERT_TRUE(own.save(*sceneNamed("mine"), ""));
  const std::vector<RecoveryStore::Copy> orphans = own.orphans();
  ASSERT_EQ(orphans.size(), 1u);
  RecoveryStore::remove(orphans[0]);
  // Two copies of two files each remain, a scene and its info, and both files of the removed
  // orphan are gone.
  EXPECT_EQ(entries(directory).size(), 4u) << "the running editor's copy and this one's stay";
  EXPECT_TRUE(own.hasCopy());
}

// A damaged copy is never read in part and never deleted: it is renamed
// so that it is not offered again, and stays for whoever wants to look.
TEST_F(RecoveryStoreTest, ACopyThatCannotBeReadIsSetAside) {
  struct Case {
    std::string what;
    // Receives the orphan as listed and damages its files on disk; the Copy itself does not
    // change.
    std::function<void(const RecoveryStore::Copy&)> damage;
  };
  const std::vector<Case> cases = {
      {"truncated scene", [](const RecoveryStore::Copy& c) { putFile(c.scene, contents(c.scene).substr(0, 40)); }},
      {"garbage scene", [](const RecoveryStore::Copy& c) { putFile(c.scene, std::string(4000, 'x')); }},
      {"scene gone", [](const RecoveryStore::Copy& c) { unlink(c.scene.c_str()); }},
      {"text without fields", [](const RecoveryStore::Copy& c) { putFile(c.info, "hello\n"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All rounds share one directory. Each makes its own orphan, and the end of the loop empties
    // the directory again.
    OtherEditor other(directory, "damaged", "/d/doc.osg");
    other.end();
    RecoveryStore own(directory);
    std::vector<RecoveryStore::Copy> orphans = own.orphans();
    ASSERT_EQ(orphans.size(), 1u);
    c.damage(orphans[0]);
    // Listed anew because the first list was made before the damage. The copy must still be
    // listed, so that it can be set aside and is not passed over in silence.
    orphans = own.orphans();
    ASSERT_EQ(orphans.size(), 1u);
    // Damage may show in the listing, as readable being false, or only when the scene is read, and
    // either is enough. The order matters: read is not tried on a copy already marked unreadable.
    EXPECT_FALSE(orphans[0].readable && RecoveryStore::read(orphans[0]).valid());
    const std::string keptAs = RecoveryStore::setAside(orphans[0]);
    EXPECT_TRUE(own.orphans().empty());
    const std::vector<std::string> left = entries(directory);
    // With the scene gone only the info is there to be renamed; in the other cases both files are.
    EXPECT_EQ(left.size(), c.what == "scene gone" ? 1u : 2u);
    for (const std::string& name : left) EXPECT_NE(name.find(".unreadable-"), std::string::npos) << name;
    if (c.what != "scene gone") {
      EXPECT_EQ(access(keptAs.c_str(), F_OK), 0) << keptAs;
    }
    // The star stands outside the quotes so that the shell expands it. Without this the next round
    // would count the files set aside in this one.
    ASSERT_EQ(std::system(("rm -f '" + directory + "'/*").c_str()), 0);
  }
}

TEST_F(RecoveryStoreTest, TheDirectoryFollowsTheDataHomeOrHome) {
  const char* data = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the text that getenv returned.
  const std::string keptData = data ? data : "";
  setenv("XDG_DATA_HOME", "/x/data", 1);
  EXPECT_EQ(RecoveryStore::defaultDirectory(), "/x/data/scene-graph-editor");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(RecoveryStore::defaultDirectory(), std::string(std::getenv("HOME")) + "/.local/share/scene-graph-editor");
  // A relative path is treated as if the variable were not set, and the directory again comes from
  // HOME.
  setenv("XDG_DATA_HOME", "relative/is/ignored", 1);
  EXPECT_EQ(RecoveryStore::defaultDirectory(), std::string(std::getenv("HOME")) + "/.local/share/scene-graph-editor");
  // The pointer serves here only to tell whether the variable was set at all; the text to restore
  // comes from the copy. A variable that was not set must be removed and not left empty.
  data ? setenv("XDG_DATA_HOME", keptData.c_str(), 1) : unsetenv("XDG_DATA_HOME");
}

// The copy is written by a child process while the editor goes on: it is
// the scene as it was when the child was made, and it is the editor's
// copy, not an orphan of the ended child.
TEST_F(RecoveryStoreTest, ACopyWrittenInTheBackgroundIsTheSceneAsItWasAndBelongsToTheEditor) {
  RecoveryStore own(directory);
  osg::ref_ptr<osg::Group> scene = sceneNamed("when the copy began");
  const pid_t child = own.startSave(*scene, "/d/doc.osg");
  ASSERT_GT(child, 0) << strerror(errno);
  // The child has its own image of the memory from the moment it was made, so this name must not
  // reach the file.
  scene->setName("changed meanwhile");
  bool written = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // saveEnded returns at once while the child is still at work, so the test asks every 10 ms. The
  // deadline of 30 seconds makes a child that hangs fail the test and not block it.
  while (!RecoveryStore::saveEnded(child, written) && std::chrono::steady_clock::now() < deadline)
    usleep(10000);
  ASSERT_TRUE(written);
  EXPECT_TRUE(own.hasCopy());
  EXPECT_TRUE(own.orphans().empty());
  EXPECT_EQ(nameOf(RecoveryStore::read({own.ownScene(), "", "", true})), "when the copy began");
}

TEST_F(RecoveryStoreTest, ACancelledBackgroundCopyLeavesNothing) {
  RecoveryStore own(directory);
  ASSERT_TRUE(own.save(*sceneNamed("earlier copy"), ""));
  own.discard();
  osg::ref_ptr<osg::Group> big = sceneNamed("big");
  // Makes the copy large, so that the child is likely to be still at work when it is cancelled.
  for (int i = 0; i < 2000; ++i) big->addChild(makeBoxScene().get());
  const pid_t child = own.startSave(*big, "");
  ASSERT_GT(child, 0) << strerror(errno);
  own.cancelSave(child);
  // The cancel may come just after the child has finished its files. discard takes away a complete
  // copy, so the directory must be empty in either case.
  own.discard();
  EXPECT_TRUE(entries(directory).empty());
  // Starts as true so that the last check proves saveEnded to have set it to false.
  bool written = true;
  EXPECT_TRUE(RecoveryStore::saveEnded(child, written));  // reaped: no such child any more
  EXPECT_FALSE(written);
}

// A copy killed half-way leaves the scene writer's partial folder, with the
// scene begun in it: cancelling takes the folder and what it holds. The
// copy is cancelled once its folder is there, while the scene is written.
TEST_F(RecoveryStoreTest, ACancelledCopyTakesItsHalfWrittenFolderWithIt) {
  RecoveryStore own(directory);
  osg::ref_ptr<osg::Geometry> heavy = new osg::Geometry;
  // Four million vertices of 12 bytes each are about 48 MB, enough for the writing to be caught
  // under way.
  heavy->setVertexArray(new osg::Vec3Array(4000000));
  osg::ref_ptr<osg::Geode> scene = new osg::Geode;
  scene->addDrawable(heavy.get());
  const pid_t child = own.startSave(*scene, "");
  ASSERT_GT(child, 0) << strerror(errno);
  // Recognises the folder by its name, which begins with a dot and contains "-saving-".
  const auto partialFolderIsThere = [&] {
    for (const std::string& name : entries(directory))
      if (name.compare(0, 1, ".") == 0 && name.find("-saving-") != std::string::npos) return true;
    return false;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Looks again without sleeping, since the folder exists only while the scene is being written.
  // Asking saveEnded on every turn stops the test as soon as the child ends too early, and not
  // after the full 30 seconds.
  while (!partialFolderIsThere() && std::chrono::steady_clock::now() < deadline) {
    bool written = false;
    ASSERT_FALSE(RecoveryStore::saveEnded(child, written)) << "the copy ended before it could be cancelled";
  }
  ASSERT_TRUE(partialFolderIsThere());
  // No discard follows here, unlike in the test before: cancelSave alone has to clear the
  // directory.
  own.cancelSave(child);
  EXPECT_TRUE(entries(directory).empty());
}

// The copy of a scene whose texture images are one found beside the
// document and one missing reads back with both: the one beside the
// document found there, the missing one by its name.
TEST_F(RecoveryStoreTest, ACopyReadsBackTheDocumentsImagesByTheirNames) {
  const std::string top = directory.substr(0, directory.find("/data/"));
  osg::ref_ptr<osg::Image> pixels = new osg::Image;
  pixels->allocateImage(2, 2, 1, GL_RGB, GL_UNSIGNED_BYTE);
  // allocateImage does not fill the memory it reserves, so the pixels are given a definite value
  // before they are written.
  std::fill(pixels->data(), pixels->data() + pixels->getTotalSizeInBytes(), 90);
  ASSERT_TRUE(osgDB::writeImageFile(*pixels, top + "/beside.png"));
  osg::ref_ptr<osg::Image> beside = new osg::Image;
  beside->setFileName("beside.png");
  // With this hint the writer stores the image's name and not its pixels. The image has none here
  // anyway, so whatever is found on reading back must come from beside.png.
  beside->setWriteHint(osg::Image::EXTERNAL_FILE);
  osg::ref_ptr<osg::Image> gone = new osg::Image;
  gone->setFileName("Images/gone.png");
  gone->setWriteHint(osg::Image::EXTERNAL_FILE);
  osg::ref_ptr<osg::Node> scene = sceneNamed("textured");
  scene->getOrCreateStateSet()->setTextureAttribute(0, new osg::Texture2D(beside.get()));
  scene->getOrCreateStateSet()->setTextureAttribute(1, new osg::Texture2D(gone.get()));
  RecoveryStore own(directory);
  ASSERT_TRUE(own.save(*scene, top + "/doc.osg"));
  // The document's path is what leads to the image: the copy lies in its own directory, where
  // there is no beside.png.
  osg::ref_ptr<osg::Node> back = RecoveryStore::read({own.ownScene(), "", top + "/doc.osg", true});
  ASSERT_TRUE(back.valid() && back->getStateSet());
  const osg::Texture* found = dynamic_cast<const osg::Texture*>(back->getStateSet()->getTextureAttribute(0, osg::StateAttribute::TEXTURE));
  const osg::Texture* missing = dynamic_cast<const osg::Texture*>(back->getStateSet()->getTextureAttribute(1, osg::StateAttribute::TEXTURE));
  ASSERT_TRUE(found && found->getImage(0) && missing && missing->getImage(0));
  EXPECT_EQ(found->getImage(0)->s(), 2);
  // A missing image stays in the scene as an image with a name and no pixels, so the texture does
  // not lose its reference.
  EXPECT_EQ(missing->getImage(0)->getFileName(), "Images/gone.png");
  EXPECT_EQ(missing->getImage(0)->data(), nullptr);
}

// A copy is kept elsewhere than its document, but the files that its
// scene names are the document's neighbours: they are looked for there,
// and nothing of the copy's own folder stays in the scene.
TEST_F(RecoveryStoreTest, TheFilesACopyNamesAreLookedForBesideItsDocument) {
  const std::string documentFolder = directory.substr(0, directory.find("/data/")) + "/documents";
  ASSERT_EQ(mkdir(documentFolder.c_str(), 0700), 0);
  osg::ref_ptr<osg::Node> neighbour = sceneNamed("neighbour");
  ASSERT_FALSE(writeScene(*neighbour, documentFolder, "neighbour.osg").empty());
  osg::ref_ptr<osg::Group> top = new osg::Group;
  osg::ref_ptr<osg::ProxyNode> proxy = new osg::ProxyNode;
  proxy->setFileName(0, "neighbour.osg");
  top->addChild(proxy.get());
  osg::ref_ptr<osg::PagedLOD> paged = new osg::PagedLOD;
  // Names a file that does not exist and has no child loaded for it, so only the name and the path
  // can be checked after reading.
  paged->setFileName(0, "far.osg");
  paged->setRange(0, 0, 10);
  top->addChild(paged.get());
  RecoveryStore own(directory);
  ASSERT_TRUE(own.save(*top, documentFolder + "/scene.osg")) << strerror(errno);

  osg::ref_ptr<osg::Node> back = RecoveryStore::read({own.ownScene(), "", documentFolder + "/scene.osg", true});
  ASSERT_TRUE(back.valid() && back->asGroup() && back->asGroup()->getNumChildren() == 2);
  const osg::ProxyNode* proxyBack = dynamic_cast<const osg::ProxyNode*>(back->asGroup()->getChild(0));
  const osg::PagedLOD* pagedBack = dynamic_cast<const osg::PagedLOD*>(back->asGroup()->getChild(1));
  ASSERT_TRUE(proxyBack && pagedBack);
  // The proxy was saved without children, so this one can only have been loaded from neighbour.osg
  // in the document's folder.
  ASSERT_EQ(proxyBack->getNumChildren(), 1u);
  EXPECT_EQ(proxyBack->getChild(0)->getName(), "neighbour");
  EXPECT_EQ(proxyBack->getDatabasePath(), "");
  // The database path is put before a paged file's name when the pager loads it, which happens
  // long after the copy was read. A folder left here would send those later loads to the wrong
  // place.
  EXPECT_EQ(pagedBack->getDatabasePath(), "") << "the pager would look in the copy's folder";
}

// A text's font beside the document is found from the copy, which names
// it as the document does, and keeps that name.
TEST_F(RecoveryStoreTest, ACopyFindsATextsFontBesideItsDocument) {
  const std::string fontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";
  if (access(fontFile.c_str(), R_OK) != 0) GTEST_SKIP() << "no font to test with";
  const std::string documentFolder = directory.substr(0, directory.find("/data/")) + "/documents";
  ASSERT_EQ(mkdir(documentFolder.c_str(), 0700), 0);
  ASSERT_EQ(std::system(("cp '" + fontFile + "' '" + documentFolder + "/myfont.ttf'").c_str()), 0);
  osg::ref_ptr<osgText::Text> text = new osgText::Text;
  text->setFont(osgText::readRefFontFile(documentFolder + "/myfont.ttf"));
  ASSERT_NE(text->getFont(), nullptr);
  // The font was loaded by its full path; this gives it the short name that a document beside it
  // would use.
  FontFileNames::rename(*text->getFont(), "myfont.ttf");
  osg::ref_ptr<osg::Geode> scene = new osg::Geode;
  scene->addDrawable(text.get());
  RecoveryStore own(directory);
  {
    // The names are in force while this object lives, so the save must stay inside the block.
    const FontFileNames::Written asTheDocumentNamesIt(*scene);
    ASSERT_TRUE(own.save(*scene, documentFolder + "/scene.osg")) << strerror(errno);
  }
  // The copy must hold the short name only, with no trace of the document's folder.
  ASSERT_EQ(contents(own.ownScene()).find(documentFolder), std::string::npos);

  osg::ref_ptr<osg::Node> back = RecoveryStore::read({own.ownScene(), "", documentFolder + "/scene.osg", true});
  osg::Geode* geode = back.valid() ? back->asGeode() : nullptr;
  ASSERT_TRUE(geode && geode->getNumDrawables() == 1);
  const osgText::TextBase* textBack = dynamic_cast<const osgText::TextBase*>(geode->getDrawable(0));
  ASSERT_TRUE(textBack && textBack->getFont());
  // A font has two names here: the file it was loaded from, with its full path, and the name a
  // document writes for it. Reading the copy must find the first without losing the second.
  EXPECT_EQ(textBack->getFont()->getFileName(), documentFolder + "/myfont.ttf");
  EXPECT_EQ(FontFileNames::of(*textBack->getFont()), "myfont.ttf");
}
