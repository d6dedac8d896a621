/*
 * Checks how CommandLine sorts arguments into an action, a scene path, thumbnail details, options
 * for the toolkit and an exit code. Each table row is parsed by parse(), which supplies the
 * program name, and the resulting object is then questioned. The tests cover normal runs, help and
 * version, mistakes, thumbnails and finally the fixed usage and version texts.
 */
#include <gtest/gtest.h>

#include "window/CommandLine.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The array has no closing null pointer as main's argv has, so the parser must go by the count. It
// also ends with this call, so the returned object must not keep a pointer to it; the literals it
// points to live on.
CommandLine parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "scene-graph-editor");
  return CommandLine(static_cast<int>(arguments.size()), arguments.data());
}

std::string spaced(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
  return text;
}

}

// An option that takes a value takes the next argument whatever it looks like, hence "-display
// -weird". After "--" everything counts as a path, even "--help", and a lone "-" is a path too.
// Further paths are dropped.
TEST(CommandLine, RunsWithTheFirstPathAndHandsTheToolkitOnlyItsOwnOptions) {
  struct Case {
    std::vector<const char*> arguments;
    const char* scene;
    const char* toolkit;
  };
  const Case cases[] = {
      {{}, "", "scene-graph-editor"},
      {{"cow.osg"}, "cow.osg", "scene-graph-editor"},
      {{"cow.osg", "glider.osg"}, "cow.osg", "scene-graph-editor"},
      {{"-display", ":3", "cow.osg"}, "cow.osg", "scene-graph-editor -display :3"},
      {{"cow.osg", "-sync", "-maxcolors", "8"}, "cow.osg", "scene-graph-editor -sync -maxcolors 8"},
      {{"-im", "none", "-is", "root", "-noshm", "-shm", "-tracelevel", "0"}, "",
       "scene-graph-editor -im none -is root -noshm -shm -tracelevel 0"},
      {{"--", "-scene.osg"}, "-scene.osg", "scene-graph-editor"},
      {{"--", "-display", ":3"}, "-display", "scene-graph-editor"},
      {{"--", "--help"}, "--help", "scene-graph-editor"},
      {{"-"}, "-", "scene-graph-editor"},
      {{"-display", "-weird"}, "", "scene-graph-editor -display -weird"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.arguments);
    SCOPED_TRACE(spaced(line.toolkitArguments()) + " / " + c.scene);
    EXPECT_EQ(line.action(), CommandLine::RUN);
    EXPECT_EQ(line.scenePath(), c.scene);
    EXPECT_EQ(spaced(line.toolkitArguments()), c.toolkit);
    EXPECT_EQ(line.exitCode(), 0);
  }
}

// Arguments are judged from left to right and the first decisive one settles the action: "-h
// --bogus" shows help, "--bogus --help" is rejected with code 2. "-help" is not taken for "-h".
TEST(CommandLine, HelpAndVersionWinOverWhatFollowsButNotOverAnEarlierMistake) {
  struct Case {
    std::vector<const char*> arguments;
    CommandLine::Action action;
    int exitCode;
  };
  const Case cases[] = {
      {{"--help"}, CommandLine::SHOW_HELP, 0},
      {{"-h"}, CommandLine::SHOW_HELP, 0},
      {{"cow.osg", "-h", "--bogus"}, CommandLine::SHOW_HELP, 0},
      {{"--version"}, CommandLine::SHOW_VERSION, 0},
      {{"-display", ":0", "--version", "-h"}, CommandLine::SHOW_VERSION, 0},
      {{"--bogus", "--help"}, CommandLine::REJECT, 2},
      {{"-help"}, CommandLine::REJECT, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    const CommandLine line = parse(c.arguments);
    EXPECT_EQ(line.action(), c.action);
    EXPECT_EQ(line.exitCode(), c.exitCode);
  }
}

TEST(CommandLine, AMistakeIsOneLineNamingTheArgument) {
  struct Case {
    std::vector<const char*> arguments;
    const char* named;
  };
  // "--thumbnail" needs exactly three arguments after it and no scene before it. The sizes try
  // both sides of 1 to 4096, a sign, trailing letters and a number too large for any integer type.
  // Some expected texts are only the start of the message, as the test searches for them inside
  // it.
  const Case cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"cow.osg", "-x"}, "unknown option '-x'"},
      {{"-displayy", ":0"}, "unknown option '-displayy'"},
      {{"-display"}, "option '-display' needs a value"},
      {{"cow.osg", "-maxcolors"}, "option '-maxcolors' needs a value"},
      {{"--thumbnail", "cow.osg", "cow.png"}, "'--thumbnail' takes exactly a scene, a picture and a size"},
      {{"--thumbnail", "cow.osg", "cow.png", "128", "more"}, "'--thumbnail' takes exactly"},
      {{"cow.osg", "--thumbnail", "cow.osg", "cow.png", "128"}, "'--thumbnail' takes exactly"},
      {{"--thumbnail", "cow.osg", "cow.png", "0"}, "the thumbnail size '0' is no number of pixels from 1 to 4096"},
      {{"--thumbnail", "cow.osg", "cow.png", "4097"}, "the thumbnail size '4097'"},
      {{"--thumbnail", "cow.osg", "cow.png", "-5"}, "the thumbnail size '-5'"},
      {{"--thumbnail", "cow.osg", "cow.png", "12px"}, "the thumbnail size '12px'"},
      {{"--thumbnail", "cow.osg", "cow.png", "99999999999999999999999"}, "the thumbnail size '9999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.named);
    const CommandLine line = parse(c.arguments);
    ASSERT_EQ(line.action(), CommandLine::REJECT);
    EXPECT_NE(line.error().find(c.named), std::string::npos) << line.error();
    EXPECT_EQ(line.error().find('\n'), std::string::npos);
    // Searching backwards from position 0 can only match at the very start, so this checks the
    // prefix.
    EXPECT_EQ(line.error().rfind("scene-graph-editor: ", 0), 0u);
  }
}

// A file manager's thumbnailer passes exactly a scene, a picture and a size,
// whatever the names look like.
TEST(CommandLine, AThumbnailTakesTheSceneThePictureAndTheSize) {
  struct Case {
    std::vector<const char*> arguments;
    const char* scene;
    const char* picture;
    unsigned int size;
  };
  // The three arguments are taken as they stand, so names beginning with "-" are no options here.
  // The sizes 1 and 4096 are the limits and both are accepted, and toolkit options may come first.
  const Case cases[] = {
      {{"--thumbnail", "cow.osg", "/tmp/thumb.png", "128"}, "cow.osg", "/tmp/thumb.png", 128},
      {{"--thumbnail", "-odd.osg", "-odd", "4096"}, "-odd.osg", "-odd", 4096},
      {{"-display", ":3", "--thumbnail", "a b.osgt", "out", "1"}, "a b.osgt", "out", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    const CommandLine line = parse(c.arguments);
    ASSERT_EQ(line.action(), CommandLine::MAKE_THUMBNAIL) << line.error();
    EXPECT_EQ(line.scenePath(), c.scene);
    EXPECT_EQ(line.thumbnailPath(), c.picture);
    EXPECT_EQ(line.thumbnailSize(), c.size);
  }
}

TEST(CommandLine, UsageNamesTheSceneTheEditorsAndTheToolkitsOptions) {
  const std::string usage = CommandLine::usage();
  // The comma and the two blanks pin the entries for "-h" and "--" themselves; without them
  // "--help" would satisfy both searches.
  for (const char* word : {"SCENE", "--help", "-h,", "--version", "--thumbnail", "--  ", "-display"}) {
    SCOPED_TRACE(word);
    EXPECT_NE(usage.find(word), std::string::npos);
  }
  // "scene-graph-editor MAJOR.MINOR.PATCH" and a line break, nothing more.
  const std::string version = CommandLine::version();
  unsigned major = 0, minor = 0, patch = 0;
  int consumed = 0;
  // %n stores how many characters were read and is not counted in the result, hence 3. It is
  // reached only if all before it matched; otherwise consumed stays 0 and the size check fails
  // too.
  EXPECT_EQ(std::sscanf(version.c_str(), "scene-graph-editor %u.%u.%u\n%n", &major, &minor, &patch, &consumed), 3)
      << version;
  EXPECT_EQ(static_cast<size_t>(consumed), version.size()) << version;
  // Needed apart, because a line break in a sscanf format also matches no white space at all.
  EXPECT_EQ(version.back(), '\n');
}
