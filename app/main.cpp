#include "CommandLine.h"
#include "ViewerWindow.h"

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

}

// Without a display the toolkit's init reports it on stderr and exits with 1.
int main(int argc, char* argv[]) {
  const CommandLine commandLine(argc, argv);
  if (commandLine.action() != CommandLine::RUN) return answerWithoutWindow(commandLine);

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
    app.create();
    window.show(FX::PLACEMENT_SCREEN);
    window.createView("Main", false, 0.0, 0.0, 1.0, 1.0);
    if (!commandLine.scenePath().empty()) window.loadScene(commandLine.scenePath().c_str());
    code = app.run();
  }
  return code;
}
