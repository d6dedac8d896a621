#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <string>
#include <vector>

/// What the editor's command line asks for, decided before the toolkit sees
/// it, so that help, the version and a mistyped option need no display.
///
/// The arguments are the toolkit's own options (passed on to FXApp::init),
/// the editor's options, and at most one scene path that is loaded; later
/// paths are ignored. After "--" every argument is a path, also one that
/// starts with "-".
class CommandLine {
public:
  enum Action {
    RUN,            // start the editor
    SHOW_HELP,      // print the usage text, exit 0
    SHOW_VERSION,   // print the name and version, exit 0
    MAKE_THUMBNAIL, // draw a scene into a picture for a file manager, without a display
    REJECT          // print the error, exit 2
  };
private:
  Action request;                          // what the arguments ask for
  std::string program;                     // argv[0], for the toolkit
  std::vector<std::string> toolkitOptions; // the toolkit's options with their values, in order
  std::string scene;                       // the scene to load, "" for none
  std::string problem;                     // the one-line error of REJECT
  std::string picture;                     // where MAKE_THUMBNAIL writes its picture
  unsigned int pictureSize;                // the picture's longer side in pixels, for MAKE_THUMBNAIL
public:
  /// The largest picture --thumbnail draws: file managers ask for 1024
  /// pixels at most, and a size far beyond would only cost memory.
  static const unsigned int MAX_THUMBNAIL_SIZE = 4096;

  /// Read argc arguments of argv (argv[0] is the program).
  CommandLine(int argc, const char* const argv[]);

  Action action() const { return request; }

  /// The scene path given, or "" when none was; for MAKE_THUMBNAIL the
  /// scene to draw.
  const std::string& scenePath() const { return scene; }

  /// Where MAKE_THUMBNAIL writes its PNG picture.
  const std::string& thumbnailPath() const { return picture; }

  /// The longer side of MAKE_THUMBNAIL's picture, in pixels.
  unsigned int thumbnailSize() const { return pictureSize; }

  /// The program name and the toolkit's options, the arguments FXApp::init takes.
  std::vector<std::string> toolkitArguments() const;

  /// The one-line error of a rejected command line, without a newline.
  const std::string& error() const { return problem; }

  /// The exit code of an action that ends the program before it starts.
  int exitCode() const { return request == REJECT ? 2 : 0; }

  /// The text --help prints.
  static std::string usage();

  /// The text --version prints: the program's name and version.
  static std::string version();

  /// The program's name, as it is installed and as its windows' X class
  /// names it.
  static const char* programName();

  /// The program's version, "1.2.3".
  static const char* versionNumber();
private:
  void read(int argc, const char* const argv[]);
  bool takeToolkitOption(int& index, int argc, const char* const argv[]);
  void takeThumbnail(int index, int argc, const char* const argv[]);
  void reject(const std::string& message);
};

#endif
