/*
 * Checks the lists of formats behind the open and save dialogs, and then the formats themselves.
 * The first tests feed fixed lists to the filter and the pattern builder, so their results do not
 * depend on the machine. The later ones ask the library's registry, and so need its plugins
 * installed. The last test writes a small scene in each writable format and reads it back twice,
 * in this process and by way of osgconv.
 */
#include <gtest/gtest.h>

#include "SampleScenes.h"
#include "document/SafeSceneWriter.h"
#include "document/SceneFormats.h"
#include "document/SceneSize.h"
#include "reading/ReadableFormats.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <osg/PositionAttitudeTransform>
#include <osgDB/ReadFile>
#include <unistd.h>

namespace {

bool contains(const std::vector<std::string>& list, const std::string& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// A transform over a geode with a geometry of two triangles.
osg::ref_ptr<osg::Node> smallScene() {
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  // Six separate points, so the scene holds six vertices, the number the round trip below counts
  // on.
  geode->addDrawable(
      makeGeometry("triangles", {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}}).get());
  osg::ref_ptr<osg::PositionAttitudeTransform> transform = new osg::PositionAttitudeTransform;
  transform->setName("placed");
  transform->addChild(geode.get());
  return transform;
}

}

TEST(SceneFormats, SceneExtensionsLeaveOutTheCatchAllAndThePseudoLoaders) {
  // The input has osg before 3ds and the result has them sorted. The pseudo loaders spell that
  // word with a small and a capital letter, and all of them must go.
  const ReadableFormats::Descriptions readable = {
      {"*", "Passes all read files to other plugins to handle actual model loading."},
      {"osg", "OpenSceneGraph Ascii file format"},
      {"rot", "Rotation pseudo loader"},
      {"scale", "Scale Pseudo loader"},
      {"curl", "Pseudo file extension, used to select curl plugin."},
      {"3ds", "3D Studio model format"},
  };
  EXPECT_EQ(ReadableFormats::sceneExtensions(readable), (std::vector<std::string>{"3ds", "osg"}));
}

// The dialog starts with the first pattern: all scene files, when the
// readable formats are known.
TEST(SceneFormats, TheOpenDialogStartsWithAllSceneFilesAndKeepsItsOwnPatterns) {
  // With no readable formats known there is no pattern for all scene files, and the OSG pattern
  // comes first.
  EXPECT_EQ(SceneFormats::openPatternList({}), "OSG Files (*.osg|*.osga)\nAll Files (*)");
  EXPECT_EQ(SceneFormats::openPatternList({"3ds", "obj", "osg"}),
            "All Scene Files (*.3ds|*.obj|*.osg)\nOSG Files (*.osg|*.osga)\nAll Files (*)");
}

TEST(SceneFormats, TheRegistryNamesWhatTheInstalledPluginsRead) {
  const std::vector<std::string> readable = ReadableFormats::queryReadableExtensions();
  for (const char* extension : {"osg", "osgt", "osgb", "ive", "obj", "stl", "3ds", "flt"}) {
    SCOPED_TRACE(extension);
    EXPECT_TRUE(contains(readable, extension));
  }
  EXPECT_FALSE(contains(readable, "*"));
  EXPECT_FALSE(contains(readable, "rot"));
  EXPECT_TRUE(std::is_sorted(readable.begin(), readable.end()));
}

TEST(SceneFormats, SaveAsOffersTheLibrarysWritableFormatsOsgFirst) {
  const std::vector<std::string> writable = SceneFormats::writableExtensions();
  for (const char* extension : {".osgt", ".osgb", ".osgx", ".ive", ".obj", ".stl"}) {
    SCOPED_TRACE(extension);
    EXPECT_TRUE(contains(writable, extension));
  }
  const FX::FXString patterns = SceneFormats::savePatternList();
  EXPECT_EQ(patterns.section('\n', 0), "OSG File (*.osg)");
  EXPECT_EQ(patterns.section('\n', 1), "OSG Archive File (*.osga)");
  // Pattern i belongs to extension i, so both lists must keep the same order. For i = 0, "OSG File
  // (*.osg)" is cut after "(" and before ")" to "*.osg", which must equal "*" plus ".osg".
  for (size_t i = 0; i < writable.size(); ++i) {
    SCOPED_TRACE(writable[i]);
    const FX::FXString entry = patterns.section('\n', static_cast<FX::FXint>(i));
    EXPECT_EQ(entry.after('(').before(')'), FX::FXString(("*" + writable[i]).c_str()));
  }
}

// Every format the dialog offers must come back from the file as a scene
// with the same geometry: through the library, and through its converter,
// which loads it in a process of its own.
TEST(SceneFormats, EachSaveFormatIsWrittenAndReadBackByTheLibraryAndTheConverter) {
  char name[] = "/tmp/sge-formats-XXXXXX";
  ASSERT_TRUE(mkdtemp(name)) << strerror(errno);
  const std::string directory = name;
  osg::ref_ptr<osg::Node> scene = smallScene();
  for (const std::string& extension : SceneFormats::writableExtensions()) {
    SCOPED_TRACE(extension);
    const std::string file = directory + "/scene" + extension;
    ASSERT_TRUE(SafeSceneWriter(file).write(*scene)) << strerror(errno);

    osg::ref_ptr<osg::Node> back = osgDB::readNodeFile(file);
    ASSERT_TRUE(back.valid());
    // At least six, not exactly six: a format may store more vertices than it was given, but must
    // not lose any.
    EXPECT_GE(SceneSize::of(*back).vertices, 6);

    // The source extension stays in the name, as in converted.obj.osgt, so each format has an
    // output of its own and a file left from an earlier round cannot pass for this one's.
    const std::string converted = directory + "/converted" + extension + ".osgt";
    const std::string command = "osgconv '" + file + "' '" + converted + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    // An exit status of 0 does not prove that geometry was written, so the converter's output is
    // loaded and counted too.
    osg::ref_ptr<osg::Node> convertedBack = osgDB::readNodeFile(converted);
    ASSERT_TRUE(convertedBack.valid()) << command;
    EXPECT_GE(SceneSize::of(*convertedBack).vertices, 6);
  }
  EXPECT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0);
}
