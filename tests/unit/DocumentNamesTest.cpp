#include <cerrno>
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

TEST(DocumentNames, TheLoadReportCountsObjectsAndSeconds) {
  struct Case {
    int objects;
    double seconds;
    const char* message;
  };
  const Case cases[] = {
      {1, 0.004, "Loaded cow.osg: 1 object in 0.00 s"},
      {0, 0.5, "Loaded cow.osg: 0 objects in 0.50 s"},
      {104312, 12.345, "Loaded cow.osg: 104312 objects in 12.35 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_STREQ(loadedMessage("cow.osg", c.objects, c.seconds).text(), c.message);
  }
}

TEST(DocumentNames, TheSaveErrorNamesTheCompleteCopyOnlyWhenOneWasLeft) {
  const std::string standard =
      "Could not save file [/d/cow.osg].  \nThe system reported the following error:\n\nNo space left on device\n";
  EXPECT_STREQ(saveErrorText("/d/cow.osg", ENOSPC, "").text(), standard.c_str());
  EXPECT_STREQ(saveErrorText("/d/cow.osg", ENOSPC, "/tmp/.cow-saving-a1b2c3.osg").text(),
               (standard + "\nThe file could not be replaced in full; the complete scene was left in "
                           "[/tmp/.cow-saving-a1b2c3.osg].  \n")
                   .c_str());
}

TEST(DocumentNames, TheRecoveryTextsNameTheDocumentOrSayThereWasNone) {
  EXPECT_STREQ(recoveryQuestion("/d/cow.osg").text(),
               "The editor ended without saving the changes to [/d/cow.osg].  \nRestore the unsaved changes?  ");
  EXPECT_STREQ(recoveryQuestion("").text(),
               "The editor ended without saving the changes to a scene without a file.  \n"
               "Restore the unsaved changes?  ");
  EXPECT_STREQ(recoveredText("").text(), "Restored the unsaved changes to a scene without a file.");
}
