/*
 * Checks FormatLoss, which tells what a scene would lose when saved in a given format. Scenes are
 * built here or read from the shared samples, then handed to FormatLoss::ofSaving with a target
 * name, and the described lines are compared with the expected ones. For the library's own formats
 * a real write and read-back, compared by FormatLoss::between, gives a second answer to hold the
 * first against. Tests that use shared samples check their built scenes first and skip only
 * afterwards, so a missing sample never hides a failure in those.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/ShapeDrawable>
#include <osgDB/FileNameUtils>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>
#include <osgParticle/ParticleSystem>
#include <unistd.h>

#include "FaultyReaders.h"
#include "SampleScenes.h"
#include "TextLines.h"
#include "document/FormatLoss.h"
#include "reading/UserFiles.h"

namespace {

// A group of a class that no file format of the library knows.
class Unwrapped : public osg::Group {
public:
  Unwrapped() {}
  Unwrapped(const Unwrapped& other, const osg::CopyOp& copy) : osg::Group(other, copy) {}
  // Gives the library name and class name that the loss reports as sgetest::Unwrapped. The macro's
  // cloneType and clone need the two constructors above.
  META_Node(sgetest, Unwrapped)
};

// A scene of the library's common kinds: a named transform over a box, a
// shape drawable, a material and a uniform.
osg::ref_ptr<osg::Group> makeCommonScene() {
  // The expected lines count what is added here: one matrix transform, one sphere, one material
  // and one uniform. Another of any of these changes texts such as "1 sphere (osg::Sphere) would
  // be lost".
  osg::ref_ptr<osg::Group> root = new osg::Group;
  root->setName("root");
  osg::ref_ptr<osg::MatrixTransform> moved = new osg::MatrixTransform(osg::Matrix::translate(1, 2, 3));
  moved->setName("moved");
  moved->addChild(makeBoxScene().get());
  root->addChild(moved.get());
  osg::ref_ptr<osg::Geode> shapes = new osg::Geode;
  shapes->addDrawable(new osg::ShapeDrawable(new osg::Sphere(osg::Vec3(), 2.0f)));
  shapes->getOrCreateStateSet()->setAttribute(new osg::Material);
  shapes->getOrCreateStateSet()->addUniform(new osg::Uniform("strength", 0.5f));
  root->addChild(shapes.get());
  return root;
}

// The plain kinds that every format with nodes keeps.
osg::ref_ptr<osg::Group> makePlainScene() {
  // Each call builds new objects, so a test can change one scene and compare it with another. The
  // geode must stay child 0, where the test of lost names looks for it.
  osg::ref_ptr<osg::Group> root = new osg::Group;
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(makeGeometry("", {osg::Vec3(0, 0, 0), osg::Vec3(1, 0, 0), osg::Vec3(0, 1, 0)}).get());
  root->addChild(geode.get());
  return root;
}

// Null both when the sample is missing and when it cannot be read, so callers test valid() before
// use.
osg::ref_ptr<osg::Node> readShared(const std::string& name) {
  const std::string path = sharedScene(name);
  return path.empty() ? osg::ref_ptr<osg::Node>() : osgDB::readRefNodeFile(path);
}

// A temporary folder that lives as long as the object. Its path ends in a slash, so a file name
// can be appended directly; it is empty if the folder could not be made.
class ScratchFolder {
public:
  std::string path;
  ScratchFolder() {
    char pattern[] = "/tmp/format-loss-test-XXXXXX";
    // mkdtemp writes the real name over the X's, which is why the pattern is a writable array and
    // is read only after the call.
    path = mkdtemp(pattern) ? std::string(pattern) + "/" : std::string();
  }
  ~ScratchFolder() {
    if (!path.empty()) UserFiles::removeTree(path);
  }
};

// What a real write and read-back in a format lose. The images the scene
// names are found where the shared scenes keep them.
FormatLoss roundTrip(const osg::Node& scene, const std::string& extension) {
  // Declared first so that the folder outlasts both the write and the read, and is removed on
  // every return.
  ScratchFolder folder;
  const std::string file = folder.path + "scene." + extension;
  EXPECT_TRUE(osgDB::writeNodeFile(scene, file));
  osg::ref_ptr<osgDB::Options> options = new osgDB::Options;
  const std::string shared = sharedScene("cow.osg");
  if (!shared.empty()) options->getDatabasePathList().push_back(osgDB::getFilePath(shared));
  osg::ref_ptr<osg::Node> back = osgDB::readRefNodeFile(file, options.get());
  EXPECT_TRUE(back.valid());
  // A failed read has already failed the test above; the empty loss only lets the caller go on to
  // its next case.
  return back.valid() ? FormatLoss::between(scene, *back) : FormatLoss();
}

// The formats that are really written and read back. The archive format osga is not among them, so
// the tests ask only the check about it.
const char* const NATIVE_EXTENSIONS[] = {"osg", "osgt", "osgb", "osgx"};

}

// The cheap check of the library's own formats must agree with what a real
// write and read-back of each keeps, or it would ask about nothing, or let
// something go without a word. Most scenes lose nothing; a particle
// system's render state is lost by the library's serializers.
TEST(FormatLoss, TheCheckOfTheLibrarysOwnFormatsAgreesWithARealWriteAndReadBack) {
  osg::ref_ptr<osg::Geode> particles = new osg::Geode;
  osg::ref_ptr<osgParticle::ParticleSystem> system = new osgParticle::ParticleSystem;
  system->getOrCreateStateSet()->setAttribute(new osg::Material);
  particles->addDrawable(system.get());
  struct Case {
    std::string name;
    osg::ref_ptr<osg::Node> scene;
    // The lines expected for osgt, osgb and osgx. The osg format is expected to lose nothing in
    // any scene where this is compared.
    std::vector<std::string> serializersLose;
  };
  std::vector<Case> cases = {{"common kinds", makeCommonScene(), {}},
                             {"particles", particles, {"1 material (osg::Material) would be lost"}}};
  for (const char* name : {"cow.osg", "glider.osg", "robot.osg", "spaceship.osgt"}) {
    osg::ref_ptr<osg::Node> scene = readShared(name);
    // A sample that is there joins with no losses expected; one that is not is left out.
    if (scene.valid()) cases.push_back(Case{name, scene, {}});
  }
  for (const Case& c : cases) {
    for (const char* extension : NATIVE_EXTENSIONS) {
      SCOPED_TRACE(c.name + " as ." + extension);
      // The folder is one the test never makes: the check needs the name for its extension, not a
      // place to write to.
      const std::vector<std::string> checked =
          FormatLoss::ofSaving(*c.scene, std::string("/nowhere/scene.") + extension).describe();
      EXPECT_EQ(checked, roundTrip(*c.scene, extension).describe());
      // For this sample only the agreement with the real read-back is required, not a fixed list
      // of lines.
      if (c.name != "spaceship.osgt") {
        // For the particles, "osg" expects an empty list and "osgt" the line about the one
        // material.
        EXPECT_EQ(checked, std::string(extension) == "osg" ? std::vector<std::string>() : c.serializersLose);
      }
    }
    EXPECT_TRUE(FormatLoss::ofSaving(*c.scene, "scene.osga").none());
  }
  if (sharedScene("cow.osg").empty()) GTEST_SKIP() << "the shared sample scenes are missing: only the built scenes were checked";
}

TEST(FormatLoss, AClassWithoutAWrapperIsLostInTheLibrarysOwnFormats) {
  osg::ref_ptr<osg::Group> scene = makePlainScene();
  osg::ref_ptr<Unwrapped> first = new Unwrapped;
  osg::ref_ptr<Unwrapped> second = new Unwrapped;
  first->addChild(second.get());
  scene->addChild(first.get());
  scene->addChild(second.get());  // shared: one object, counted once
  for (const char* extension : {"osg", "osga", "osgt", "osgb", "osgx"}) {
    SCOPED_TRACE(extension);
    const FormatLoss loss = FormatLoss::ofSaving(*scene, std::string("scene.") + extension);
    // Both objects are of one class, so they make one change with a count of 2, not two changes.
    ASSERT_EQ(loss.getChanges().size(), 1u) << joined(loss.describe());
    EXPECT_EQ(loss.describe(), std::vector<std::string>{"2 unwrappeds (sgetest::Unwrapped) would be lost"});
  }
  for (const char* extension : NATIVE_EXTENSIONS) {
    SCOPED_TRACE(std::string("written as ") + extension);
    // The real read-back may report further changes, so only the first is looked at, once the list
    // is known not to be empty.
    const std::vector<FormatLoss::Change> lost = roundTrip(*scene, extension).getChanges();
    ASSERT_FALSE(lost.empty());
    EXPECT_EQ(lost.front().className, "sgetest::Unwrapped");
  }
}

TEST(FormatLoss, OtherFormatsAreWrittenAndReadBackAndTheDifferenceNamed) {
  struct Case {
    std::string name;
    osg::ref_ptr<osg::Node> scene;
    std::string extension;
    std::vector<std::string> among;  // lines the description must hold
  };
  // A class replaced by another on reading "would become" it, and one with no replacement "would
  // be lost". In IVE the shape drawables return as plain geometry, while the sphere that shaped
  // one of them has no counterpart. In STL one of the four names survives, hence "3 of 4".
  std::vector<Case> cases = {
      {"shape drawable in IVE",
       makeCommonScene(),
       "ive",
       {"2 shape drawables (osg::ShapeDrawable) would become osg::Geometry", "1 sphere (osg::Sphere) would be lost"}},
      {"transform and names in STL",
       makeCommonScene(),
       "stl",
       {"1 matrix transform (osg::MatrixTransform) would be lost", "1 material (osg::Material) would be lost",
        "1 uniform (osg::Uniform) would be lost", "3 of 4 names would be lost"}},
      {"transform in OBJ", makeCommonScene(), "obj", {"1 matrix transform (osg::MatrixTransform) would be lost"}},
  };
  osg::ref_ptr<osg::Node> robot = readShared("robot.osg");
  if (robot.valid())
    cases.push_back({"skinned robot in IVE",
                     robot,
                     "ive",
                     {"16 bones (osgAnimation::Bone) would become osg::MatrixTransform",
                      "1 rig geometry (osgAnimation::RigGeometry) would become osg::Geometry",
                      "1 basic animation manager (osgAnimation::BasicAnimationManager) would be lost",
                      "16 update bones (osgAnimation::UpdateBone) would be lost"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FormatLoss loss = FormatLoss::ofSaving(*c.scene, "/nowhere/scene." + c.extension);
    // Checked on its own because a refused write reports no losses either, and would otherwise
    // show up only as missing lines.
    EXPECT_FALSE(loss.writerRefused());
    const std::vector<std::string> lines = loss.describe();
    // Only these lines must be present; their order and any further losses are left open.
    for (const std::string& line : c.among)
      EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line << " not in\n" << joined(lines);
  }
  if (!robot.valid()) GTEST_SKIP() << "the shared robot scene is missing: only the built scenes were checked";
}

TEST(FormatLoss, WhatAFormatKeepsWholeAsksNothingAndARefusalIsLeftToTheSave) {
  EXPECT_TRUE(FormatLoss::ofSaving(*makePlainScene(), "scene.ive").none());
  const FormatLoss unknown = FormatLoss::ofSaving(*makePlainScene(), "scene.xyz");
  // none() is true here although nothing can be written, so a caller must ask writerRefused() to
  // tell a refusal from a format that keeps everything.
  EXPECT_TRUE(unknown.none());
  EXPECT_TRUE(unknown.writerRefused());
  osg::ref_ptr<osg::Node> ship = readShared("spaceship.osgt");
  if (!ship.valid()) GTEST_SKIP() << "the shared spaceship scene is missing";
  // The same format took the plain scene above, so a refusal can depend on the scene and not only
  // on the extension.
  const FormatLoss refused = FormatLoss::ofSaving(*ship, "ship.ive");
  EXPECT_TRUE(refused.writerRefused());
  EXPECT_TRUE(refused.none());
}

// The read-back is a reader plug-in on a file it never saw: one that
// crashes or kills itself on it costs the check, which then says it could
// not read the file back, and never the process that holds the scene.
TEST(FormatLoss, AReaderThatDiesOnTheReadBackLeavesTheCheckToSaySo) {
  useFaultyReaders();
  for (const char* extension : {"crash", "killed"}) {
    SCOPED_TRACE(extension);
    const FormatLoss loss = FormatLoss::ofSaving(*makePlainScene(), std::string("/nowhere/scene.") + extension);
    // A third outcome, apart from "nothing lost" and "refused": the writer did its part but what
    // the file keeps is unknown, so none() must be false for the user to hear of it.
    EXPECT_FALSE(loss.none());
    EXPECT_FALSE(loss.writerRefused());
    EXPECT_EQ(loss.describe(), std::vector<std::string>{"the file could not be read back to see what it keeps"});
  }
}

TEST(FormatLoss, NamesLostAreCountedAgainstTheNamesHeld) {
  // Compares two scenes in memory, with no file between them. The group keeps its name and the
  // geode's is gone, so one of the two names held is lost.
  osg::ref_ptr<osg::Group> scene = makePlainScene();
  scene->setName("kept");
  scene->getChild(0)->setName("dropped");
  osg::ref_ptr<osg::Group> back = makePlainScene();
  back->setName("kept");
  const FormatLoss loss = FormatLoss::between(*scene, *back);
  EXPECT_EQ(loss.describe(), std::vector<std::string>{"1 of 2 names would be lost"});
}

// The namespace is dropped, the rest is split at capitals and lowered, and the last word takes the
// plural unless the count is 1. A run of capitals stays whole, so PagedLOD gives "paged LODs", and
// the D after a digit starts no new word in "texture2Ds". A y after a consonant becomes "ies" as
// in "geometries", but "arrays" keeps it; "boxes" and "switches" take "es".
TEST(FormatLoss, ClassNamesBecomeCountedWords) {
  const struct {
    long count;
    const char* className;
    const char* words;
  } cases[] = {
      {16, "osgAnimation::Bone", "16 bones"},
      {1, "osgAnimation::RigGeometry", "1 rig geometry"},
      {3, "osgAnimation::RigGeometry", "3 rig geometries"},
      {2, "osg::PagedLOD", "2 paged LODs"},
      {2, "osg::Box", "2 boxes"},
      {4, "osgParticle::ModularEmitter", "4 modular emitters"},
      {1, "osgAnimation::BasicAnimationManager", "1 basic animation manager"},
      {2, "osg::Switch", "2 switches"},
      {5, "osg::Texture2D", "5 texture2Ds"},
      {2, "osg::Array", "2 arrays"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatLoss::countedNoun(c.count, c.className), c.words) << c.className;
}
