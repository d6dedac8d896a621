/*
 * Fixes, character for character, the texts the editor shows about a document: window title, load
 * report, save errors and recovery messages, along with the name that Save As settles on. Each
 * function is called with plain values and its result compared, mostly from tables of cases, so no
 * window or scene is needed. A change of wording, spacing or line breaks has to be made here too.
 */
#include <cerrno>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "document/DocumentNames.h"

TEST(DocumentNames, TheTitleNamesTheFileItsDirectoryAndUnsavedChanges) {
  struct Case {
    const char* filename;
    bool modified;
    const char* title;
  };
  // Without a filename the title is the bare program name, even with changes. The directory
  // appears only if the name has one, "/" for a file in the root, and the star follows the
  // bracket.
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
    // Compares characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(windowTitle(c.filename, c.modified).text(), c.title);
  }
}

TEST(DocumentNames, SaveAsAddsThePatternsExtensionToANameWithoutOne) {
  struct Case {
    const char* chosen;
    const char* pattern;
    const char* saved;
  };
  // An extension already there wins over the pattern's, even a different one. A trailing dot, a
  // dot in a directory and the leading dot of a hidden name do not count as one, so "/d/scene."
  // becomes "/d/scene..osg".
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

TEST(DocumentNames, TheLoadReportGroupsThousandsAndSaysOneDecimalOfSeconds) {
  struct Case {
    long nodes;
    long vertices;
    double seconds;
    const char* message;
  };
  // Only a count of exactly 1 is singular. Seconds are rounded, not cut: 0.04 gives 0.0 and
  // 0.05001 gives 0.1. The largest vertex count needs a 64-bit long.
  const Case cases[] = {
      {1234, 56789, 0.4, "Loaded cow.osg: 1,234 nodes, 56,789 vertices in 0.4 s"},
      {1, 1, 0.04, "Loaded cow.osg: 1 node, 1 vertex in 0.0 s"},
      {0, 0, 0.05001, "Loaded cow.osg: 0 nodes, 0 vertices in 0.1 s"},
      {999, 1000, 12.345, "Loaded cow.osg: 999 nodes, 1,000 vertices in 12.3 s"},
      {100000, 123456789012, 61.0, "Loaded cow.osg: 100,000 nodes, 123,456,789,012 vertices in 61.0 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_STREQ(loadedMessage("cow.osg", c.nodes, c.vertices, c.seconds).text(), c.message);
  }
}

TEST(DocumentNames, AReportCarriesTheFirstReaderWarningAndHowManyMore) {
  struct Case {
    std::vector<std::string> warnings;
    const char* message;
  };
  // The number given leaves out the warning quoted: three warnings read as the first "and 2 more".
  // With no warnings the message passes through unchanged.
  const Case cases[] = {
      {{}, "Loaded a.osg"},
      {{"Could not find image file \"wood.png\""}, "Loaded a.osg (warning: Could not find image file \"wood.png\")"},
      {{"first", "second", "third"}, "Loaded a.osg (warning: first, and 2 more)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_STREQ(withWarnings("Loaded a.osg", c.warnings).text(), c.message);
  }
}

TEST(DocumentNames, TheSaveErrorNamesTheCompleteCopyOnlyWhenOneWasLeft) {
  // The last line is the system's own text for ENOSPC, so the comparison depends on the message
  // language. The two spaces before the first line break are part of the text.
  const std::string standard =
      "Could not save file [/d/cow.osg].  \nThe system reported the following error:\n\nNo space left on device\n";
  EXPECT_STREQ(saveErrorText("/d/cow.osg", ENOSPC, "").text(), standard.c_str());
  // A path as the third argument only appends a paragraph; all that the plain error says stays in
  // front of it.
  EXPECT_STREQ(saveErrorText("/d/cow.osg", ENOSPC, "/d/cow.new.osg").text(),
               (standard + "\nThe new content could not be written over the file; the complete scene was saved as "
                           "[/d/cow.new.osg].  \n")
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

// What the writer said comes once a message, without the library's closing
// line that names only the hidden file being written; a long list ends in
// a count.
TEST(DocumentNames, TheSaveErrorDetailsListWhatTheWriterSaidAndTheFormatsWritten) {
  const std::string emitter = "Unknown node in DataOutputStream::writeNode(..), className()=ModularEmitter";
  const std::string formats = "\nThe editor writes scenes as .osg, .osga, .osgt, .osgb, .osgx, .ive, .obj and .stl.  \n";
  std::vector<std::string> many;
  // Fourteen different messages, so dropping repeats removes none: twelve are listed and the other
  // two become "and 2 more".
  for (int i = 0; i < 14; ++i) many.push_back("message " + std::to_string(i));
  std::string manyListed = "\nThe writer reported:\n";
  for (int i = 0; i < 12; ++i) manyListed += "- message " + std::to_string(i) + "\n";
  manyListed += "- and 2 more\n";
  // The repeated emitter message is listed once. In the ENOTSUP case the only message is the
  // closing line left out, so the heading goes too and just the formats remain.
  const struct {
    int error;
    std::vector<std::string> said;
    std::string details;
  } cases[] = {
      {EIO, {}, ""},
      {EIO,
       {emitter, emitter, "Error writing file /d/.ship-saving-x1/ship.ive: file not handled"},
       "\nThe writer reported:\n- " + emitter + "\n"},
      {ENOTSUP, {"Error writing file /d/.w-saving-x1/weird.xyz: file not handled"}, formats},
      {EIO, many, manyListed},
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(saveFailureDetails(c.error, c.said).text()), c.details);
}
