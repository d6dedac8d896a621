#include <gtest/gtest.h>

#include "DocumentNames.h"

TEST(DocumentNames, TheTitleNamesTheFileItsDirectoryAndUnsavedChanges) {
  struct Case {
    const char* filename;
    bool modified;
    const char* title;
  };
  const Case cases[] = {
      {"", false, "Scene Graph Editor"},
      {"", true, "Scene Graph Editor"},
      {"/data/models/cow.osg", false, "Scene Graph Editor - [cow.osg - /data/models]"},
      {"/data/models/cow.osg", true, "Scene Graph Editor - [cow.osg - /data/models]*"},
      {"cow.osg", false, "Scene Graph Editor - [cow.osg]"},
      {"cow.osg", true, "Scene Graph Editor - [cow.osg]*"},
      {"/cow.osg", false, "Scene Graph Editor - [cow.osg - /]"},
      {"models/cow.osg", false, "Scene Graph Editor - [cow.osg - models]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.filename) + (c.modified ? " modified" : ""));
    EXPECT_STREQ(windowTitle(c.filename, c.modified).text(), c.title);
  }
}

TEST(DocumentNames, SaveAsAddsThePatternsExtensionToANameWithoutOne) {
  struct Case {
    const char* chosen;
    const char* pattern;
    const char* saved;
  };
  const Case cases[] = {
      {"/d/scene", "*.osg", "/d/scene.osg"},
      {"/d/scene", "*.osga", "/d/scene.osga"},
      {"/d/scene.osgb", "*.osg", "/d/scene.osgb"},
      {"/d/scene.osg", "*.osga", "/d/scene.osg"},
      {"/d/scene.", "*.osg", "/d/scene..osg"},
      {"/d.dir/scene", "*.osga", "/d.dir/scene.osga"},
      {"/d/.hidden", "*.osg", "/d/.hidden.osg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.chosen) + " with " + c.pattern);
    EXPECT_STREQ(saveAsFileName(c.chosen, c.pattern).text(), c.saved);
  }
}
