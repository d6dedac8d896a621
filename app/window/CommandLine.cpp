/*
 * Turns the program's arguments into one request, with the scene, picture and size that go with
 * it. The constructor reads everything at once, from left to right; a mistake is not thrown or
 * printed but kept as a REJECT request with a message in problem. Options meant for FOX are
 * collected on the way, and toolkitArguments() hands them on as an argument list of their own.
 */
#include "window/CommandLine.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef SGE_VERSION
#error "SGE_VERSION names the project's version"
#endif

namespace {

const char* const PROGRAM_NAME = "scene-graph-editor";

// The options that FXApp::init recognises and removes, and whether each
// takes the next argument as its value.
struct ToolkitOption {
  const char* name;
  bool takesValue;
};
// A wrong takesValue shifts the reading: were -display marked false, the ":0" after it would be
// taken for the scene.
const ToolkitOption TOOLKIT_OPTIONS[] = {
    {"-display", true}, {"-tracelevel", true}, {"-maxcolors", true}, {"-im", true},
    {"-is", true},      {"-sync", false},      {"-noshm", false},    {"-shm", false},
};

// A lone "-" and an empty argument are no options, so read() treats them as paths.
bool looksLikeOption(const char* argument) {
  return argument[0] == '-' && argument[1] != '\0';
}

}

// An empty command line stays at RUN with no scene. PROGRAM_NAME stands in when argc is 0 and
// there is no argv[0] to use.
CommandLine::CommandLine(int argc, const char* const argv[])
    : request(RUN), program(argc > 0 ? argv[0] : PROGRAM_NAME), pictureSize(0) {
  read(argc, argv);
}

// Help and the version win over everything after them, the first mistake
// over everything after it: the user learns about one thing at a time.
void CommandLine::read(int argc, const char* const argv[]) {
  // Set by the first "--"; from then on even "--help" or another "--" is a path.
  bool pathsOnly = false;
  for (int index = 1; index < argc; ++index) {
    const char* argument = argv[index];
    if (pathsOnly || !looksLikeOption(argument)) {
      // The first path becomes the scene and later ones are passed over: "a.osg b.osg" opens
      // a.osg.
      if (scene.empty()) scene = argument;
    } else if (std::strcmp(argument, "--") == 0) {
      pathsOnly = true;
    } else if (std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0) {
      request = SHOW_HELP;
      return;
    } else if (std::strcmp(argument, "--version") == 0) {
      request = SHOW_VERSION;
      return;
    } else if (std::strcmp(argument, "--thumbnail") == 0) {
      // Ends the reading whatever the outcome, since the option accounts for all the arguments
      // that are left.
      takeThumbnail(index, argc, argv);
      return;
    } else if (!takeToolkitOption(index, argc, argv)) {
      return;
    }
  }
}

// Takes the toolkit option at argv[index] (and its value); false when the
// argument is no toolkit option or lacks its value, which rejects the line.
bool CommandLine::takeToolkitOption(int& index, int argc, const char* const argv[]) {
  for (const ToolkitOption& option : TOOLKIT_OPTIONS) {
    if (std::strcmp(argv[index], option.name) != 0) continue;
    toolkitOptions.push_back(option.name);
    if (!option.takesValue) return true;
    if (index + 1 >= argc) {
      reject(std::string("option '") + option.name + "' needs a value");
      return false;
    }
    // Moving index on, which is the caller's loop counter, keeps the value from being read as an
    // argument again. The value is taken whatever it looks like, so "-display --help" asks for no
    // help.
    toolkitOptions.push_back(argv[++index]);
    return true;
  }
  reject(std::string("unknown option '") + argv[index] + "'");
  return false;
}

// A file manager's thumbnailer runs the program with exactly these three
// arguments; anything after them is a mistake rather than a scene to open.
void CommandLine::takeThumbnail(int index, int argc, const char* const argv[]) {
  // The count includes the option itself: with --thumbnail at index 1, argc must be 5. A scene
  // named earlier is refused as well, but toolkit options may come before.
  if (!scene.empty() || argc - index != 4) {
    reject("'--thumbnail' takes exactly a scene, a picture and a size");
    return;
  }
  char* end = NULL;
  // strtoul sets errno on overflow but does not clear it on success, so an old value would look
  // like a failure.
  errno = 0;
  const char* size = argv[index + 3];
  const unsigned long pixels = std::strtoul(size, &end, 10);
  // strtoul skips leading blanks and accepts a sign, turning "-5" into a huge number, hence the
  // test for a leading digit, which also refuses an empty text. The test of end refuses "128px".
  // The range is checked before the number is narrowed to unsigned int.
  if (size[0] < '0' || size[0] > '9' || *end != '\0' || errno != 0 || pixels == 0 || pixels > MAX_THUMBNAIL_SIZE) {
    reject(std::string("the thumbnail size '") + size + "' is no number of pixels from 1 to " +
           std::to_string(MAX_THUMBNAIL_SIZE));
    return;
  }
  request = MAKE_THUMBNAIL;
  scene = argv[index + 1];
  picture = argv[index + 2];
  pictureSize = static_cast<unsigned int>(pixels);
}

// Callers stop reading after this, so the first message stands, such as "scene-graph-editor:
// unknown option '-x' (see 'scene-graph-editor --help')".
void CommandLine::reject(const std::string& message) {
  request = REJECT;
  problem = std::string(PROGRAM_NAME) + ": " + message + " (see '" + PROGRAM_NAME + " --help')";
}

// The program comes first, as in argv, then the options and their values in the order given. The
// scene is left out.
std::vector<std::string> CommandLine::toolkitArguments() const {
  std::vector<std::string> arguments(1, program);
  arguments.insert(arguments.end(), toolkitOptions.begin(), toolkitOptions.end());
  return arguments;
}

// Written by hand: a change to read() or TOOLKIT_OPTIONS needs the same change here.
std::string CommandLine::usage() {
  return std::string("Usage: ") + PROGRAM_NAME +
         " [OPTION]... [--] [SCENE]\n"
         "View and edit the 3D scene graph in SCENE, a file in any format that the\n"
         "installed OpenSceneGraph plug-ins read (.osg, .osgt, .osgb, .ive, .obj, ...).\n"
         "\n"
         "Options:\n"
         "  -h, --help          print this help and exit\n"
         "      --version       print the name and version and exit\n"
         "      --thumbnail SCENE PICTURE SIZE\n"
         "                      draw SCENE into the PNG file PICTURE, SIZE pixels on its\n"
         "                      longer side, without a display, and exit\n"
         "      --              take what follows as the scene, even when it starts with '-'\n"
         "\n"
         "Options of the FOX toolkit:\n"
         "  -display DISPLAY    the X display to show the window on\n"
         "  -sync               talk to the X server synchronously\n"
         "  -noshm, -shm        do not use, or use, shared-memory images\n"
         "  -maxcolors N        use at most N colours on colour-mapped displays\n"
         "  -im METHOD          the X input method\n"
         "  -is STYLE           the X input style\n"
         "  -tracelevel N       the toolkit's trace level (debug builds)\n";
}

// Ends with a newline, ready to print; versionNumber() gives the bare number.
std::string CommandLine::version() {
  return std::string(PROGRAM_NAME) + " " + SGE_VERSION + "\n";
}

const char* CommandLine::programName() {
  return PROGRAM_NAME;
}

const char* CommandLine::versionNumber() {
  return SGE_VERSION;
}
