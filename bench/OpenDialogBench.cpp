// How long the first Ctrl-O of a session takes to show the Open dialog, in
// the real editor. Needs an X display:
//   xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" build/bench/OpenDialogBench [--editor PATH] [scene]
// Each run starts the editor with the scene (the cow sample without an
// argument), waits until its title names the scene, waits a while longer as
// a user would, presses Ctrl-O through the X server and times until the
// dialog's window is viewable; then Escape, and the same again for the
// second dialog, which waits for nothing the first may wait for: it shows
// what the machine's load alone costs. Then the editor is killed.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

typedef std::chrono::steady_clock Clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The editor with HOME in a directory of its own, killed at the end.
class Editor {
  pid_t pid = -1;
public:
  Editor(const std::string& program, const std::string& scene, const std::string& home) {
    pid = fork();
    if (pid != 0) return;
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execl(program.c_str(), program.c_str(), scene.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ~Editor() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
};

// Windows come and go while they are looked at: a request about one that
// has gone fails, and the next look sees it gone.
int ignoreXError(Display*, XErrorEvent*) {
  return 0;
}

bool waitFor(const std::function<bool()>& condition, double seconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

// A viewable top-level window whose name starts with the text, or None.
Window viewableWindowNamed(Display* display, const std::string& prefix) {
  Window root = DefaultRootWindow(display), parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return None;
  Window found = None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    char* name = nullptr;
    if (!XFetchName(display, children[i], &name) || !name) continue;
    XWindowAttributes attributes;
    if (std::string(name).compare(0, prefix.size(), prefix) == 0 && XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable)
      found = children[i];
    XFree(name);
  }
  if (children) XFree(children);
  return found;
}

void press(Display* display, Window window, KeySym modifier, KeySym symbol) {
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  const KeyCode held = modifier ? XKeysymToKeycode(display, modifier) : 0, key = XKeysymToKeycode(display, symbol);
  if (held) XTestFakeKeyEvent(display, held, True, 0);
  XTestFakeKeyEvent(display, key, True, 0);
  XTestFakeKeyEvent(display, key, False, 0);
  if (held) XTestFakeKeyEvent(display, held, False, 0);
  XFlush(display);
}

// Milliseconds from Ctrl-O to the Open dialog, which Escape then closes;
// -1 when it did not come.
double openDialog(Display* display, Window main) {
  const Clock::time_point pressed = Clock::now();
  press(display, main, XK_Control_L, XK_o);
  Window dialog = None;
  if (!waitFor([&] { return (dialog = viewableWindowNamed(display, "Load Scene Data")) != None; }, 30)) return -1;
  const double ms = millisecondsSince(pressed);
  press(display, dialog, 0, XK_Escape);
  if (!waitFor([&] { return viewableWindowNamed(display, "Load Scene Data") == None; }, 30)) return -1;
  return ms;
}

std::string baseName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

struct Opens {
  double first = -1;
  double second = -1;
};

// The first and second Open dialogs of an editor, the first asked for
// `wait` seconds after the title named the scene.
Opens opens(Display* display, const std::string& program, const std::string& scene, const std::string& home,
            double wait) {
  Opens ms;
  Editor editor(program, scene, home);
  Window main = None;
  const std::string title = "Scene Graph Editor - [" + baseName(scene);
  if (!waitFor([&] { return (main = viewableWindowNamed(display, title)) != None; }, 120)) return ms;
  std::this_thread::sleep_for(std::chrono::milliseconds(static_cast<int>(wait * 1000)));
  ms.first = openDialog(display, main);
  if (ms.first >= 0) ms.second = openDialog(display, main);
  return ms;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

const int RUNS = 5;

}

int main(int argc, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "OpenDialogBench needs an X display\n");
    return 1;
  }
  XSetErrorHandler(ignoreXError);
  std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string program = SCENE_GRAPH_EDITOR;
  if (arguments.size() >= 2 && arguments[0] == "--editor") {
    program = arguments[1];
    arguments.erase(arguments.begin(), arguments.begin() + 2);
  }
  const std::string scene = arguments.empty() ? std::string(SHARED_SCENES) + "/cow.osg" : arguments[0];
  char homeTemplate[] = "/tmp/sge-open-bench-XXXXXX";
  const std::string home = mkdtemp(homeTemplate);
  std::printf("first Ctrl-O until the Open dialog is viewable, %s, %d runs each\n", baseName(scene).c_str(), RUNS);
  std::fflush(stdout);  // before the editors are forked
  int missed = 0;
  for (double wait : {0.0, 0.5, 2.0}) {
    std::vector<double> first, second;
    for (int i = 0; i < RUNS; ++i) {
      const Opens ms = opens(display, program, scene, home, wait);
      first.push_back(ms.first);
      second.push_back(ms.second);
      missed += (ms.first < 0) + (ms.second < 0);
    }
    std::printf("  pressed %.1f s after the title named the scene: first median %7.1f ms, worst %7.1f ms | "
                "second median %7.1f ms, worst %7.1f ms\n",
                wait, median(first), *std::max_element(first.begin(), first.end()), median(second),
                *std::max_element(second.begin(), second.end()));
    std::fflush(stdout);
  }
  XCloseDisplay(display);
  // A window that did not come counts as -1 ms above, so the figures lie.
  if (missed)
    std::fprintf(stderr, "OpenDialogBench: %s: %d of %d Open dialogs (or the editor's window) did not come\n",
                 baseName(scene).c_str(), missed, 2 * 3 * RUNS);
  return std::system(("rm -rf '" + home + "'").c_str()) == 0 && !missed ? 0 : 1;
}
