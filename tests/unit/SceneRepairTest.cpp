/*
 * Builds small scenes with a known fault, or a healthy look-alike, and runs the check, the fixes
 * and the geometry tools on them. A scene goes from its builder through open() into a new
 * document; found() checks the document's current root, and fixAll() turns the problems into one
 * command through SceneEdits. Results are compared as the text that saved() writes, so undo and
 * redo are held to the whole file and not to single fields. The tools go through the same path of
 * edit, save, undo and redo.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <osg/Geode>
#include <osg/AnimationPath>
#include <osg/LightSource>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/Switch>
#include <osg/Texture2D>
#include <osgAnimation/Bone>
#include <osgAnimation/Skeleton>
#include <osgDB/WriteFile>
#include <osgUtil/Optimizer>
#include <stdlib.h>
#include <sys/stat.h>

#include "FileContents.h"
#include "SampleScenes.h"
#include "document/EditCommand.h"
#include "document/SceneDocument.h"
#include "editing/GeometryContentsCommand.h"
#include "editing/GeometryTools.h"
#include "editing/OptimizeCommand.h"
#include "editing/SceneEdits.h"
#include "problems/ProblemFix.h"
#include "problems/SceneCheck.h"
#include "reading/MissingImageStandIn.h"
#include "reading/UndrawnPrimitives.h"
#include "statistics/SceneStatistics.h"

namespace {

// A square in the plane the views look at first, as the scenes of the
// cases draw it: lit, without normals unless given some.
osg::ref_ptr<osg::Geometry> square(const std::string& name) {
  // Six corners make two triangles in the plane y = 0: corners 0 to 2 and 3 to 5, with 3 and 4
  // repeating 0 and 2. The cases below change corners by these indices. There is one normal per
  // corner, so a case that wants a square without normals takes the array away.
  osg::ref_ptr<osg::Geometry> geometry =
      makeGeometry(name, {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 0}, {1, 0, 1}, {0, 0, 1}});
  osg::ref_ptr<osg::Vec3Array> normals = new osg::Vec3Array(6);
  std::fill(normals->begin(), normals->end(), osg::Vec3(0, -1, 0));
  geometry->setNormalArray(normals.get(), osg::Array::BIND_PER_VERTEX);
  return geometry;
}

// The count has to match the vertices the colours are bound to, six for a square; fewer would be a
// short array and so a problem of its own.
osg::ref_ptr<osg::Vec4Array> reds(unsigned int count) {
  osg::ref_ptr<osg::Vec4Array> colours = new osg::Vec4Array(count);
  std::fill(colours->begin(), colours->end(), osg::Vec4(1, 0, 0, 1));
  return colours;
}

// Two calls with one name give two image objects that claim the same file, which is what the case
// of the image loaded twice needs.
osg::ref_ptr<osg::Image> pixelsNamed(const std::string& file) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->allocateImage(2, 2, 1, GL_RGB, GL_UNSIGNED_BYTE);
  std::fill(image->data(), image->data() + image->getTotalSizeInBytes(), 0x80);
  image->setFileName(file);
  return image;
}

osg::ref_ptr<osg::Group> holding(osg::Node* child, const std::string& name = "scene") {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->setName(name);
  group->addChild(child);
  return group;
}

// Takes a plain pointer, so the caller's reference must last through the call. In
// inGeode(square("square").get()) the temporary lives to the end of the full expression, and by
// then the geode holds a reference of its own.
osg::ref_ptr<osg::Group> inGeode(osg::Geometry* geometry) {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->setName("geode");
  geode->addDrawable(geometry);
  return holding(geode.get());
}

// A new state set with a new material on each call: two results are equal in content but are not
// the same object.
osg::ref_ptr<osg::StateSet> blended() {
  osg::ref_ptr<osg::StateSet> stateSet = new osg::StateSet;
  stateSet->setMode(GL_BLEND, osg::StateAttribute::ON);
  stateSet->setAttributeAndModes(new osg::Material);
  return stateSet;
}

// Keeps the order and the repeats, so a comparison with an expected list also fails on a problem
// reported twice.
std::vector<Problem::Kind> kindsOf(const std::vector<Problem>& problems) {
  std::vector<Problem::Kind> kinds;
  for (const Problem& problem : problems) kinds.push_back(problem.kind);
  return kinds;
}

// A document without an application, in a folder of its own, whose saves
// are what the cases compare.
class SavedDocument : public ::testing::Test {
protected:
  std::string folder;
  std::unique_ptr<SceneDocument> document;

  void SetUp() override {
    // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array and not
    // a pointer to a literal.
    char pattern[] = "/tmp/scene-check-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    // Set before open() makes a document, so that whatever finds the user's data folder through
    // this variable lands in the folder of the case.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
  }

  void TearDown() override {
    // The document goes first, while the folder it was opened in still exists.
    document.reset();
    ASSERT_EQ(std::system(("rm -rf '" + folder + "'").c_str()), 0);
  }

  // Makes a new document each time, so that a case which loops over scenes does not carry the
  // history of one into the next.
  void open(osg::Node* scene) {
    document.reset(new SceneDocument(NULL));
    document->newScene(scene, (folder + "/scene.osgt").c_str());
  }

  // The path is the same for every save, so the file's name cannot be what makes two texts differ.
  // A failed save is reported with EXPECT, since ASSERT cannot be used in a function that returns
  // a value.
  std::string saved() {
    std::string completeCopy;
    const std::string path = folder + "/saved.osgt";
    EXPECT_TRUE(document->save(path.c_str(), completeCopy));
    return contents(path);
  }

  // Checks the root anew on each call, so the answer follows edits, undo and redo.
  std::vector<Problem> found() const { return SceneCheck::of(document->getRoot()); }

  std::vector<Problem> foundOfKind(Problem::Kind kind) const {
    std::vector<Problem> ofKind;
    for (const Problem& problem : found())
      if (problem.kind == kind) ofKind.push_back(problem);
    return ofKind;
  }

  // The fix of every problem of the kind, taken as one step; false when
  // there was none.
  bool fixAll(Problem::Kind kind) {
    // The problems are gathered before the edit begins, so the check never runs over a
    // half-changed scene. With an empty list no step is taken and the result is false, which the
    // second fix of a case relies on.
    const std::vector<Problem> problems = foundOfKind(kind);
    return SceneEdits(*document).take([&](SceneWriter& writer) { return fixOf(writer, problems); });
  }
};

// The scene is a function and not a node because the fixes change what they are given: each test
// builds its own copy. An empty list of kinds means that the check must stay silent.
struct Case {
  const char*                               name;
  std::function<osg::ref_ptr<osg::Node>()> scene;
  std::vector<Problem::Kind>                 kinds;   // what the check finds, in the scene's order
};

// The scenes without a problem sit beside the faulty ones they resemble, and differ from them in
// the one setting that makes the fault harmless.
const Case CASES[] = {
    {"a healthy lit square", [] { return osg::ref_ptr<osg::Node>(inGeode(square("square").get())); }, {}},
    {"a lit square without normals",
     [] {
       // Nothing here sets GL_LIGHTING, yet the problem is expected: lighting counts as on unless
       // a state set turns it off.
       osg::ref_ptr<osg::Geometry> geometry = square("square");
       geometry->setNormalArray(NULL);
       return osg::ref_ptr<osg::Node>(inGeode(geometry.get()));
     },
     {Problem::UNLIT_NORMALS}},
    {"a square without normals under lighting turned off",
     [] {
       osg::ref_ptr<osg::Geometry> geometry = square("square");
       geometry->setNormalArray(NULL);
       osg::ref_ptr<osg::Group> scene = inGeode(geometry.get());
       // Set on the top group, two levels above the geometry, so the check has to inherit modes on
       // its way down.
       scene->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF);
       return osg::ref_ptr<osg::Node>(scene);
     },
     {}},
    {"a square without normals that turns lighting on below an override that turns it off",
     [] {
       osg::ref_ptr<osg::Geometry> geometry = square("square");
       geometry->setNormalArray(NULL);
       geometry->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::ON);
       osg::ref_ptr<osg::Group> scene = inGeode(geometry.get());
       // OVERRIDE on a parent beats a child's own value unless that value is PROTECTED. The ON of
       // the geometry therefore loses and the square is drawn unlit; a check that took the nearest
       // value would report missing normals.
       scene->getOrCreateStateSet()->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
       return osg::ref_ptr<osg::Node>(scene);
     },
     {}},
    {"primitive sets past the vertices, set aside by the reader",
     [] {
       osg::ref_ptr<osg::Geometry> geometry = square("square");
       // Starts at vertex 3 and takes 9, so it asks for vertices 3 to 11 where the square has 0 to
       // 5. It is the second set, hence index 1 in the call below; the first set stays drawn.
       geometry->addPrimitiveSet(new osg::DrawArrays(GL_TRIANGLES, 3, 9));
       UndrawnPrimitives::setAside(*geometry, {1});
       return osg::ref_ptr<osg::Node>(inGeode(geometry.get()));
     },
     {Problem::UNDRAWN_PRIMITIVES}},
    {"normals fewer than the vertices they are bound to",
     [] {
       osg::ref_ptr<osg::Geometry> geometry = square("square");
       // Shrinks the array in place and leaves the binding per vertex: 4 normals for 6 vertices.
       static_cast<osg::Vec3Array*>(geometry->getNormalArray())->resize(4);
       return osg::ref_ptr<osg::Node>(inGeode(geometry.get()));
     },
     {Problem::SHORT_ARRAY}},
    {"a vertex that is not a number",
     [] {
       osg::ref_ptr<osg::Geometry> geometry = square("square");
       (*static_cast<osg::Vec3Array*>(geometry->getVertexArray()))[2].y() = std::nanf("");
       return osg::ref_ptr<osg::Node>(inGeode(geometry.get()));
     },
     {Problem::NOT_A_NUMBER}},
    {"a transform with an infinite value",
     [] {
       osg::Matrixd matrix;
       // Row 3 of an osg matrix holds the translation, so this is an infinite move along x.
       // Infinity is reported under the same kind as a NaN.
       matrix(3, 0) = std::numeric_limits<double>::infinity();
       osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(matrix);
       transform->addChild(inGeode(square("square").get()).get());
       return osg::ref_ptr<osg::Node>(holding(transform.get()));
     },
     {Problem::NOT_A_NUMBER}},
    {"a transform that scales by zero",
     [] {
       // A zero along y leaves a matrix without an inverse. The square lies in the plane y = 0, so
       // the fault would not show in the shape it draws.
       osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(osg::Matrixd::scale(1, 0, 1));
       transform->addChild(inGeode(square("square").get()).get());
       return osg::ref_ptr<osg::Node>(holding(transform.get()));
     },
     {Problem::ZERO_SCALE}},
    {"vertex colours under a material that follows them",
     [] {
       osg::ref_ptr<osg::Geometry> geometry = square("square");
       geometry->setColorArray(reds(6).get(), osg::Array::BIND_PER_VERTEX);
       osg::ref_ptr<osg::Material> material = new osg::Material;
       // In this mode the vertex colours take the place of the material's ambient and diffuse
       // colours, so those two have no effect where a geometry has colours.
       material->setColorMode(osg::Material::AMBIENT_AND_DIFFUSE);
       osg::ref_ptr<osg::Group> scene = inGeode(geometry.get());
       scene->getOrCreateStateSet()->setAttributeAndModes(material.get());
       return osg::ref_ptr<osg::Node>(scene);
     },
     {Problem::HIDDEN_MATERIAL_COLOR}},
    {"vertex colours under a material of its own colours",
     [] {
       osg::ref_ptr<osg::Geometry> geometry = square("square");
       geometry->setColorArray(reds(6).get(), osg::Array::BIND_PER_VERTEX);
       osg::ref_ptr<osg::Material> material = new osg::Material;
       // With the colour mode off the material's own colours are the ones used, so the same red
       // vertices hide nothing.
       material->setColorMode(osg::Material::OFF);
       osg::ref_ptr<osg::Group> scene = inGeode(geometry.get());
       scene->getOrCreateStateSet()->setAttributeAndModes(material.get());
       return osg::ref_ptr<osg::Node>(scene);
     },
     {}},
    {"a geometry without primitive sets",
     [] {
       osg::ref_ptr<osg::Geometry> geometry = square("square");
       // Removes one set from index 0, the only one the square has; the vertices and normals stay.
       geometry->removePrimitiveSet(0, 1);
       return osg::ref_ptr<osg::Node>(inGeode(geometry.get()));
     },
     {Problem::NO_PRIMITIVES}},
    {"an empty group, off in a switch and in another group too",
     [] {
       osg::ref_ptr<osg::Group> empty = new osg::Group;
       empty->setName("empty");
       osg::ref_ptr<osg::Switch> switchNode = new osg::Switch;
       switchNode->addChild(inGeode(square("square").get()).get(), true);
       // The group has two parents but is expected once in the list. A switch keeps an on or off
       // value beside each child, so undo has to bring back the false here as well as the child,
       // or the save would differ from the first one.
       switchNode->addChild(empty.get(), false);
       osg::ref_ptr<osg::Group> scene = holding(switchNode.get());
       scene->addChild(empty.get());
       return osg::ref_ptr<osg::Node>(scene);
     },
     {Problem::EMPTY_GROUP}},
    {"a light source, a bone and an animated transform, all without children",
     [] {
       osg::ref_ptr<osg::Group> scene = inGeode(square("square").get());
       // These nodes have no children and still do something: a light shines, a bone can move
       // vertices by its matrix, and a callback drives the transform. None of them may be reported
       // as an empty group.
       scene->addChild(new osg::LightSource);
       osg::ref_ptr<osgAnimation::Skeleton> skeleton = new osgAnimation::Skeleton;
       skeleton->addChild(new osgAnimation::Bone("leaf"));
       scene->addChild(skeleton.get());
       osg::ref_ptr<osg::MatrixTransform> turning = new osg::MatrixTransform;
       turning->setUpdateCallback(new osg::AnimationPathCallback(new osg::AnimationPath));
       scene->addChild(turning.get());
       return osg::ref_ptr<osg::Node>(scene);
     },
     {}},
    {"two equal state sets, and one shared with a third geode",
     [] {
       osg::ref_ptr<osg::Group> scene = new osg::Group;
       osg::ref_ptr<osg::StateSet> shared = blended();
       for (int i = 0; i < 3; ++i) {
         osg::ref_ptr<osg::Geode> geode = new osg::Geode;
         geode->setName("geode " + std::to_string(i));
         geode->addDrawable(square("square " + std::to_string(i)).get());
         // Geodes 0 and 2 hold the same object and geode 1 an equal one. That is one problem, not
         // two: sharing with a third geode adds nothing to the list.
         geode->setStateSet(i == 1 ? blended().get() : shared.get());
         scene->addChild(geode.get());
       }
       return osg::ref_ptr<osg::Node>(scene);
     },
     {Problem::UNSHARED_STATE}},
    {"a square with a triangle whose corners are one point",
     [] {
       // Corners 4 and 5 move onto corner 3 at the origin, so the second triangle shrinks to a
       // point while the first keeps its area.
       osg::ref_ptr<osg::Geometry> geometry = square("square");
       (*static_cast<osg::Vec3Array*>(geometry->getVertexArray()))[4] = osg::Vec3(0, 0, 0);
       (*static_cast<osg::Vec3Array*>(geometry->getVertexArray()))[5] = osg::Vec3(0, 0, 0);
       return osg::ref_ptr<osg::Node>(inGeode(geometry.get()));
     },
     {Problem::DEGENERATE_TRIANGLES}},
    {"a lit square scaled, under GL_NORMALIZE turned off",
     [] {
       osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(osg::Matrixd::scale(3, 3, 3));
       transform->addChild(inGeode(square("square").get()).get());
       // A second square below the same transform, while the list still holds the kind once: the
       // problem is not repeated for each geometry that is scaled.
       transform->addChild(inGeode(square("another").get()).get());
       osg::ref_ptr<osg::Group> scene = holding(transform.get());
       // Normals go through the inverse transpose of the matrix, so a scale of 3 leaves them at a
       // third of their length. With GL_NORMALIZE off nothing restores it and the lighting comes
       // out wrong.
       scene->getOrCreateStateSet()->setMode(GL_NORMALIZE, osg::StateAttribute::OFF);
       return osg::ref_ptr<osg::Node>(scene);
     },
     {Problem::UNNORMALIZED_SCALE}},
    {"a lit square scaled, as the views normalize its normals",
     [] {
       osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(osg::Matrixd::scale(3, 3, 3));
       transform->addChild(inGeode(square("square").get()).get());
       return osg::ref_ptr<osg::Node>(holding(transform.get()));
     },
     {}},
    {"a bone without a skeleton, and one inside a skeleton",
     [] {
       osg::ref_ptr<osgAnimation::Skeleton> skeleton = new osgAnimation::Skeleton;
       osg::ref_ptr<osgAnimation::Bone> inside = new osgAnimation::Bone("inside");
       inside->addChild(inGeode(square("square").get()).get());
       skeleton->addChild(inside.get());
       // This bone has a child, as the one inside has, so what sets the two apart is the skeleton
       // above.
       osg::ref_ptr<osgAnimation::Bone> outside = new osgAnimation::Bone("outside");
       outside->addChild(inGeode(square("another").get()).get());
       osg::ref_ptr<osg::Group> scene = holding(skeleton.get());
       scene->addChild(outside.get());
       return osg::ref_ptr<osg::Node>(scene);
     },
     {Problem::BONE_OUTSIDE_SKELETON}},
    {"a square a thousand times larger than three others",
     [] {
       osg::ref_ptr<osg::Group> scene = new osg::Group;
       for (int i = 0; i < 3; ++i) scene->addChild(inGeode(square("square " + std::to_string(i)).get()).get());
       // Three squares of side 1 give the usual size to compare with. Moving corner 2 alone
       // stretches the first triangle to 1000 and keeps it from being degenerate, which would add
       // a second kind.
       osg::ref_ptr<osg::Geometry> huge = square("huge");
       (*static_cast<osg::Vec3Array*>(huge->getVertexArray()))[2] = osg::Vec3(1000, 0, 1000);
       scene->addChild(inGeode(huge.get()).get());
       return osg::ref_ptr<osg::Node>(scene);
     },
     {Problem::FAR_LARGER}},
    {"one image file held by two images, and one image shared",
     [] {
       osg::ref_ptr<osg::Group> scene = new osg::Group;
       osg::ref_ptr<osg::Texture2D> shared = new osg::Texture2D(pixelsNamed("brick.png").get());
       const osg::ref_ptr<osg::Texture2D> textures[] = {shared, shared,
                                                        new osg::Texture2D(pixelsNamed("brick.png").get())};
       // The first two children use one texture, so without a mode of their own their state sets
       // would be equal and UNSHARED_STATE would join the list.
       const GLenum ownModes[] = {GL_BLEND, GL_CULL_FACE, GL_FOG};  // state sets that differ but for the texture
       for (int i = 0; i < 3; ++i) {
         osg::ref_ptr<osg::Group> child = inGeode(square("square " + std::to_string(i)).get());
         child->getOrCreateStateSet()->setTextureAttributeAndModes(0, textures[i].get());
         child->getOrCreateStateSet()->setMode(ownModes[i], osg::StateAttribute::ON);
         scene->addChild(child.get());
       }
       return osg::ref_ptr<osg::Node>(scene);
     },
     {Problem::IMAGE_LOADED_TWICE}},
    {"a texture whose image was not found",
     [] {
       // Keep this entry last: the case of the found image takes it by its position at the end of
       // the array.
       osg::ref_ptr<osg::Group> scene = inGeode(square("square").get());
       scene->getOrCreateStateSet()->setTextureAttributeAndModes(
           0, new osg::Texture2D(MissingImageStandIn::make("maps/brick.png").get()));
       return osg::ref_ptr<osg::Node>(scene);
     },
     {Problem::MISSING_IMAGE}},
};

}

// Each scene holds one kind of problem or none: the check finds exactly
// what it holds and nothing else.
TEST_F(SavedDocument, FindsWhatEachSceneHoldsAndNothingElse) {
  // The lists are compared whole, so an extra kind, a repeat or another order fails as much as a
  // missing one.
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.name);
    open(c.scene().get());
    EXPECT_EQ(kindsOf(found()), c.kinds);
  }
}

// A fix is one step: the check no longer finds the problem, the save
// changes, undo gives back the save as it was and redo the mended one.
TEST_F(SavedDocument, EachFixMendsItsProblemInOneStepThatUndoTakesBack) {
  for (const Case& c : CASES) {
    // Takes the scenes with exactly one problem whose kind has a named fix. A missing image is
    // left out because its fix needs an image file to put in place; it has a case of its own
    // below.
    if (c.kinds.size() != 1 || !Problem::fixName(c.kinds.front()) || c.kinds.front() == Problem::MISSING_IMAGE)
      continue;
    SCOPED_TRACE(c.name);
    open(c.scene().get());
    const std::string before = saved();
    ASSERT_TRUE(fixAll(c.kinds.front()));
    // The whole list must be empty, not just this kind, so a fix that trades one problem for
    // another fails.
    EXPECT_TRUE(found().empty());
    EXPECT_TRUE(document->isModified());
    const std::string mended = saved();
    EXPECT_NE(mended, before);
    document->getHistory().undo();
    EXPECT_EQ(saved(), before);
    // The check has to find the problem again after undo: the scene itself went back, and not only
    // the text it saves.
    EXPECT_EQ(kindsOf(found()), c.kinds);
    document->getHistory().redo();
    EXPECT_EQ(saved(), mended);
    EXPECT_FALSE(fixAll(c.kinds.front())) << "a second fix changes nothing";
  }
}

// The found file is named from the scene's folder, as the scene names its
// files, and the texture draws its pixels.
TEST_F(SavedDocument, AFoundImageIsNamedFromTheScenesFolderAndUndoMissesItAgain) {
  ASSERT_EQ(mkdir((folder + "/found").c_str(), 0700), 0);
  // The pixels are not filled in, since what is checked is the name of the file and that it can be
  // read.
  osg::ref_ptr<osg::Image> pixels = new osg::Image;
  pixels->allocateImage(2, 2, 1, GL_RGB, GL_UNSIGNED_BYTE);
  ASSERT_TRUE(osgDB::writeImageFile(*pixels, folder + "/found/brick.png"));
  // The last entry of CASES, the texture with the missing image.
  open(CASES[sizeof(CASES) / sizeof(CASES[0]) - 1].scene().get());
  const std::string before = saved();
  const std::vector<Problem> missing = foundOfKind(Problem::MISSING_IMAGE);
  ASSERT_EQ(missing.size(), 1u);

  // A file that is not there gives an empty pointer and no image.
  EXPECT_FALSE(readFoundImage(folder + "/found/nothing.png", document->getNamesFolder()).valid());
  osg::ref_ptr<osg::Image> image = readFoundImage(folder + "/found/brick.png", document->getNamesFolder());
  ASSERT_TRUE(image.valid());
  EXPECT_EQ(image->getFileName(), "found/brick.png");
  // The folder sub/deeper is never created: the relative name is worked out from the paths alone,
  // two steps up and then down into found.
  EXPECT_EQ(readFoundImage(folder + "/found/brick.png", folder + "/sub/deeper")->getFileName(),
            "../../found/brick.png");
  SceneEdits(*document).take([&](SceneWriter& writer) { return imageFix(writer, missing.front(), image.get()); });
  EXPECT_TRUE(found().empty());
  // The saved scene is text, so the name can be searched for in it directly.
  EXPECT_NE(saved().find("found/brick.png"), std::string::npos);
  document->getHistory().undo();
  EXPECT_EQ(saved(), before);
}

// A slice does a bounded part of a large scene; slice by slice the check
// finds what it finds at once.
TEST_F(SavedDocument, ASlicedCheckFindsWhatAWholeOneFinds) {
  osg::ref_ptr<osg::Group> scene = new osg::Group;
  // Odd numbers add an empty group and even ones a healthy square, so 2500 of the 5000 children
  // are problems. The temporary from inGeode lives until addChild has taken its reference.
  for (int i = 0; i < 5000; ++i) scene->addChild(i % 2 ? new osg::Group : inGeode(square("square").get()).get());
  SceneCheck check(scene.get());
  // Even without any time to spend, a step must return, and return unfinished.
  EXPECT_FALSE(check.step(std::chrono::nanoseconds(0)));
  EXPECT_FALSE(check.isFinished());
  // Counts the steps that did not finish, beginning with the one above. More than one therefore
  // means that at least one slice of 500 microseconds was too short for what was left, which is
  // why the scene is this large.
  int slices = 1;
  while (!check.step(std::chrono::microseconds(500))) ++slices;
  EXPECT_GT(slices, 1);
  EXPECT_EQ(check.getProblems().size(), 2500u);
  // Also compares the order, so cutting the work into slices must not rearrange the list.
  EXPECT_EQ(kindsOf(check.getProblems()), kindsOf(SceneCheck::of(scene.get())));
}

namespace {

// A ball of many triangles, drawn as an array of their corners, each
// corner repeated for every triangle it is in.
osg::ref_ptr<osg::Geometry> ball(const std::string& name, int rings) {
  // Ring 0 is one pole and ring number rings the other. Step number rings comes round to step 0,
  // but the sine of a rounded full turn is not exactly zero, so corners along that seam can differ
  // in their last digits.
  const auto at = [rings](int ring, int step) {
    const float polar = float(M_PI) * ring / rings, around = 2 * float(M_PI) * step / rings;
    return osg::Vec3(std::sin(polar) * std::cos(around), std::sin(polar) * std::sin(around), std::cos(polar));
  };
  std::vector<osg::Vec3> corners;
  for (int ring = 0; ring < rings; ++ring)
    for (int step = 0; step < rings; ++step) {
      // A cell between two rings and two steps becomes the triangles a b c and a c d. With 16
      // rings that is 16 * 16 * 2 = 512 triangles and 1536 corners. At ring 0, a and d are both
      // the pole, so a c d has no area there.
      const osg::Vec3 a = at(ring, step), b = at(ring + 1, step), c = at(ring + 1, step + 1), d = at(ring, step + 1);
      for (const osg::Vec3& corner : {a, b, c, a, c, d}) corners.push_back(corner);
    }
  return makeGeometry(name, corners);
}

}

// Each tool is one step of what the save writes: undo gives back the save
// to the byte, redo the tool's result; a tool that would change nothing
// makes no step.
TEST_F(SavedDocument, EachToolIsOneStepThatUndoTakesBack) {
  // make returns NULL when the tool has nothing to change; changed is a word that must occur in
  // the text SceneStatistics::change gives for the step.
  struct Tool {
    const char*                                            name;
    std::function<EditCommand*(SceneWriter&, osg::Node&)> make;
    const char*                                            changed;  // a figure the tool changes
  };
  const Tool tools[] = {
      {"simplify",
       [](SceneWriter& writer, osg::Node& scene) -> EditCommand* {
         return GeometryContentsCommand::make(&writer, "Simplify", geometriesBelow(scene),
                                              [](const osg::Geometry& g) { return simplifiedCopy(g, 0.3); });
       },
       "triangles"},
      {"index meshes",
       [](SceneWriter& writer, osg::Node& scene) -> EditCommand* {
         return GeometryContentsCommand::make(&writer, "Index Meshes", geometriesBelow(scene), indexedCopy);
       },
       "vertices"},
      {"optimize",
       [](SceneWriter& writer, osg::Node& scene) -> EditCommand* {
         // Aimed at the two plain groups above the ball, so it is the number of objects that drops
         // and not the triangles.
         return OptimizeCommand::make(&writer, &scene, osgUtil::Optimizer::REMOVE_REDUNDANT_NODES);
       },
       "objects"},
  };
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.name);
    // The ball sits below two groups without names that group nothing more.
    osg::ref_ptr<osg::Group> outer = new osg::Group, inner = new osg::Group;
    // Built anew for each tool, as the tool before has changed its scene.
    osg::ref_ptr<osg::Geode> geode = new osg::Geode;
    geode->addDrawable(ball("ball", 16).get());
    inner->addChild(geode.get());
    outer->addChild(inner.get());
    open(holding(outer.get()).get());
    const std::string before = saved();
    // Taken before the edit, since the tools work on the document's own scene and the old figures
    // cannot be had afterwards.
    const SceneStatistics figuresBefore = SceneStatistics::of(*document->getRoot());
    // The assignment inside the lambda hands the command on and keeps its address here. Afterwards
    // it is compared with NULL and not followed.
    EditCommand* edit = NULL;
    SceneEdits(*document).take(
        [&](SceneWriter& writer) { return edit = tool.make(writer, *document->getRoot()); });
    ASSERT_NE(edit, nullptr);
    const std::string after = saved();
    EXPECT_NE(after, before);
    const std::string change = SceneStatistics::change(figuresBefore, SceneStatistics::of(*document->getRoot()));
    EXPECT_NE(change.find(tool.changed), std::string::npos) << change;
    document->getHistory().undo();
    EXPECT_EQ(saved(), before);
    // Redo must give the tool's result to the byte as well, including any order in which it wrote
    // its arrays.
    document->getHistory().redo();
    EXPECT_EQ(saved(), after);
  }
}

// The library's tools would read past an array shorter than the vertices
// it is bound to: such a geometry is left alone.
TEST_F(SavedDocument, AToolLeavesAGeometryWithShortArraysAlone) {
  osg::ref_ptr<osg::Geometry> geometry = ball("ball", 16);
  // Three texture coordinates for the 1536 vertices of the ball, bound one to each vertex.
  geometry->setTexCoordArray(0, new osg::Vec2Array(3), osg::Array::BIND_PER_VERTEX);
  open(inGeode(geometry.get()).get());
  // One list serves both tools: the first is expected to make no step, so the pointers still name
  // the document's geometries for the second.
  const std::vector<osg::Geometry*> geometries = geometriesBelow(*document->getRoot());
  EditCommand* simplified = NULL;
  EditCommand* indexed = NULL;
  // make finds no geometry it may change and returns NULL, and take is given that NULL as the sign
  // that there is no step.
  SceneEdits(*document).take([&](SceneWriter& writer) {
    return simplified = GeometryContentsCommand::make(&writer, "Simplify", geometries, [](const osg::Geometry& g) {
      return simplifiedCopy(g, 0.3);
    });
  });
  SceneEdits(*document).take([&](SceneWriter& writer) {
    return indexed = GeometryContentsCommand::make(&writer, "Index Meshes", geometries, indexedCopy);
  });
  EXPECT_EQ(simplified, nullptr);
  EXPECT_EQ(indexed, nullptr);
}
