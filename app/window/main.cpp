#include "reading/BoundedNotifyHandler.h"
#include "reading/CheckedReadCallback.h"
#include "reading/FormatScan.h"
#include "reading/ReaderChild.h"
#include "reading/SpareReader.h"
#include "thumbnail/SceneThumbnail.h"
#include "window/CommandLine.h"
#include "window/ViewerWindow.h"

#include <cstdio>
#include <iostream>
#include <vector>

namespace {

// Help, the version and a rejected line are answered before any window.
int answerWithoutWindow(const CommandLine& commandLine) {
  switch (commandLine.action()) {
    case CommandLine::SHOW_HELP: std::cout << CommandLine::usage(); break;
    case CommandLine::SHOW_VERSION: std::cout << CommandLine::version(); break;
    default: std::cerr << commandLine.error() << '\n'; break;
  }
  return commandLine.exitCode();
}

// A scene named on the command line that does not load is reported as Open
// reports it, for a user who started the editor from a desktop entry, and
// first on stderr, for one who started it from a terminal or a script.
void loadFromCommandLine(ViewerWindow& window, const std::string& path) {
  const FX::FXString& error = window.getDocument()->getLoadError();
  if (window.loadScene(path.c_str()) || error.empty()) return;
  std::fprintf(stderr, "scene-graph-editor: %s: %s\n", path.c_str(), error.text());
  window.showLoadError(path.c_str());
}

}

// Without a display the toolkit's init reports it on stderr and exits with 1.
int main(int argc, char* argv[]) {
  // The window reads scene files through a copy of this program, which
  // needs no display and no toolkit.
  runIfReader(argc, argv);
  const CommandLine commandLine(argc, argv);
  if (commandLine.action() == CommandLine::MAKE_THUMBNAIL) {
    osg::setNotifyHandler(new BoundedNotifyHandler(stderr));
    return SceneThumbnail::make(commandLine.scenePath(), commandLine.thumbnailPath(), commandLine.thumbnailSize());
  }
  if (commandLine.action() != CommandLine::RUN) return answerWithoutWindow(commandLine);
  osg::setNotifyHandler(new BoundedNotifyHandler(stderr));
  CheckedReadCallback::install();
  // The Open dialog's formats are found while the window comes up.
  FormatScan::ofThisProgram().start();
  // The scene named on the command line, if any, is read while the window
  // comes up; the window's document takes the reader over.
  SpareReader reader;
  reader.prepareFor(commandLine.scenePath());

  // The toolkit sees only its own options: a scene path after "--" that
  // looks like one of them stays the editor's.
  std::vector<std::string> toolkitArguments = commandLine.toolkitArguments();
  std::vector<char*> toolkitArgv;
  for (std::string& argument : toolkitArguments) toolkitArgv.push_back(&argument[0]);
  toolkitArgv.push_back(NULL);
  int toolkitArgc = static_cast<int>(toolkitArguments.size());

  FX::FXApp app("Halvorne", "Halvorne");
  app.init(toolkitArgc, toolkitArgv.data());
  int code = 0;
  {
    ViewerWindow window(&app);
    window.getDocument()->getSpareReader().adopt(reader);
    app.create();
    window.show(FX::PLACEMENT_SCREEN);
    window.createView("Main", false, 0.0, 0.0, 1.0, 1.0);
    if (!window.offerRecovery() && !commandLine.scenePath().empty()) loadFromCommandLine(window, commandLine.scenePath());
    code = app.run();
  }
  return code;
}
