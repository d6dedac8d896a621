/*
 * Starts the editor binary as a child process and drives it from outside, with xdotool, signals
 * and X queries, while the test watches its windows, exit code and stderr. Code that needs text
 * back from a tool goes through commandOutput; xdotool and input throw the output away. A test
 * typically constructs the process, takes the id from waitForWindow, passes it to windowRect and
 * ends with waitExit. The pid and exitStatus are shared by the members: once waitExit has reaped
 * the child, neither signal nor the destructor touches that pid again.
 */
#include "EditorProcess.h"
#include "TestApp.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <memory>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

EditorProcess::EditorProcess(const std::vector<std::string>& args, const std::string& home)
    : pid(-1), exitStatus(-1) {
  // Named after the test process, before the fork, so parent and child agree on the path and test
  // processes sharing a home keep separate files.
  errorFile = home + "/editor-stderr-" + std::to_string(getpid()) + ".txt";
  std::vector<std::string> argv{editorPath()};
  argv.insert(argv.end(), args.begin(), args.end());
  pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    // In a sanitizer build the editor's own objects are checked for leaks
    // in-process by the other tests; at the exit of the real binary the
    // unloaded OpenGL and X libraries leave reports nobody can act on.
    const char* asan = getenv("ASAN_OPTIONS");
    setenv("ASAN_OPTIONS", (std::string(asan ? asan : "") + ":detect_leaks=0").c_str(), 1);
    const int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (err >= 0) dup2(err, 2);
    // execv wants a writable array of pointers ended by a null. The pointers lead into argv, which
    // must not change after this.
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(&a[0]);
    raw.push_back(nullptr);
    execv(raw[0], raw.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output inherited
    // from the test; 127 is also the shell's code for a command it cannot find.
    _exit(127);
  }
}

EditorProcess::~EditorProcess() {
  // A zero timeout still polls once, so a child that has already ended is reaped here. Otherwise
  // it is killed, and the blocking waitpid leaves no zombie behind.
  if (waitExit(0) == -1 && pid > 0) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
}

std::string EditorProcess::waitForWindow(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  const std::string search = "xdotool search --onlyvisible --pid " + std::to_string(pid) + " --name '^Scene Graph Editor' 2>/dev/null";
  while (std::chrono::steady_clock::now() < deadline) {
    std::string id = commandOutput(search);
    // xdotool prints one id per line; only the first is used.
    if (!id.empty()) return id.substr(0, id.find('\n'));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return "";
}

EditorProcess::Rect EditorProcess::windowRect(const std::string& windowId) {
  std::istringstream shell(commandOutput("xdotool getwindowgeometry --shell " + windowId));
  Rect rect;
  std::string line;
  while (std::getline(shell, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    // For "WIDTH=800", eq is 5 and atoi starts at the "8". Keys not listed below are ignored, and
    // a side that is not reported stays 0.
    const int value = std::atoi(line.c_str() + eq + 1);
    if (key == "X") rect.x = value;
    else if (key == "Y") rect.y = value;
    else if (key == "WIDTH") rect.width = value;
    else if (key == "HEIGHT") rect.height = value;
  }
  return rect;
}

int EditorProcess::waitExit(int timeoutMs) {
  // A known exit status is returned at once, because a child can be reaped only once.
  if (exitStatus != -1 || pid <= 0) return exitStatus;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  do {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // A death by signal maps to 128 plus its number, as in a shell: SIGKILL (9) gives 137.
      exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exitStatus;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  } while (std::chrono::steady_clock::now() < deadline);
  return -1;
}

void EditorProcess::signal(int number) {
  // After reaping, the system may give the pid to another process, so no signal is sent then.
  if (exitStatus == -1 && pid > 0) kill(pid, number);
}

std::string EditorProcess::errorOutput() const {
  std::ifstream in(errorFile);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int xdotool(const std::string& args) {
  return std::system(("xdotool " + args + " >/dev/null 2>&1").c_str());
}

int input(const std::string& args) {
  return std::system(("timeout 10 xdotool " + args + " >/dev/null 2>&1").c_str());
}

void movePointer(int x, int y) {
  const std::string at = commandOutput("xdotool getmouselocation --shell 2>/dev/null");
  // The newline is part of the match so that X=5 does not match X=50.
  if (at.find("X=" + std::to_string(x) + "\n") != std::string::npos &&
      at.find("Y=" + std::to_string(y) + "\n") != std::string::npos)
    return;
  xdotool("mousemove --sync " + std::to_string(x) + " " + std::to_string(y));
}

std::string commandOutput(const std::string& command) {
  // The deleter runs pclose on return, which also waits for the command to end.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  if (!pipe) return output;
  char buffer[4096];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) output.append(buffer, n);
  return output;
}

EditorProcess::Rect colourBox(const Image& image, Image::Pixel colour, const EditorProcess::Rect& region) {
  return colourBox(image, [&](const Image::Pixel& pixel) { return pixel == colour; }, region);
}

EditorProcess::Rect colourBox(const Image& image, const std::function<bool(const Image::Pixel&)>& isColour,
                              const EditorProcess::Rect& region) {
  // Start values lie beyond the opposite edges, so the first match sets all four. right stays -1
  // when nothing matches.
  int left = region.x + region.width, top = region.y + region.height, right = -1, bottom = -1;
  for (int y = region.y; y < region.y + region.height && y < image.height; ++y)
    for (int x = region.x; x < region.x + region.width && x < image.width; ++x) {
      if (!isColour(image.at(x, y))) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  EditorProcess::Rect box;
  if (right < 0) return box;
  box.x = left;
  box.y = top;
  // Both edges are inclusive: matches at x 3 to 7 give a width of 5.
  box.width = right - left + 1;
  box.height = bottom - top + 1;
  return box;
}

CursorLook pointerCursor() {
  CursorLook shape;
  Display* display = XOpenDisplay(NULL);
  if (!display) return shape;
  int eventBase = 0, errorBase = 0;
  if (XFixesQueryExtension(display, &eventBase, &errorBase)) {
    if (XFixesCursorImage* image = XFixesGetCursorImage(display)) {
      shape = CursorLook{image->width, image->height, image->xhot, image->yhot};
      // The image comes in memory allocated by Xlib, so it is freed once its numbers are copied.
      XFree(image);
    }
  }
  XCloseDisplay(display);
  return shape;
}

std::string editorPath() {
  return SGE_EDITOR_PATH;
}
