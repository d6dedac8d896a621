// How long a user waits for a scene, the editor against the standard viewer,
// and what the editor costs while nothing moves. Needs an X display:
//   DISPLAY=:N build/bench/StartupBench [--runs N] [--editor PATH] [--answer] [scene ...]
// For each scene, runs of the standard viewer (until its first frame, with
// its peak memory then) and of the editor: until its title names the scene,
// until the first frame after that (ready: title, tree and the first frame
// with the scene), with its peak memory then; then the editor's processor
// time and frames over five seconds with nothing moving, and when the last
// frame before them came (settled: the whole scene, where the first frames
// drew only part of it). With --answer the
// editor is instead given Ctrl-O as soon as its title names the scene, and
// the time until its Open dialog shows is what it took to answer. Without
// scenes it uses the shared sample scenes, a generated scene of 100,000
// nodes, a generated scene of 16 levels that each hold the next twice
// (65,536 paths to one triangle) and an animated one.
//   build/bench/StartupBench --write-shared LEVELS PATH
//   build/bench/StartupBench --write-nodes OBJECTS PATH
// write the shared scene of that many levels, or the generated scene of
// that many objects, and end; they need no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <osg/AnimationPath>
#include <osg/Geode>
#include <osg/MatrixTransform>
#include <osg/ShapeDrawable>
#include <osgDB/WriteFile>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "GeneratedScenes.h"

// After the scene library's headers: the input extension's macros (CREATE
// among them) break them.
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

typedef std::chrono::steady_clock Clock;

double secondsSince(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double>(end - start).count();
}

Clock::time_point fromNanoseconds(long long ns) {
  return Clock::time_point(std::chrono::nanoseconds(ns));
}

// A program started with the swap recorder preloaded and HOME in a
// directory of its own.
class Program {
  pid_t pid = -1;
public:
  std::string record;
  Clock::time_point started;

  Program(const std::vector<std::string>& argv, const std::string& directory) {
    record = directory + "/swaps";
    std::remove(record.c_str());
    started = Clock::now();
    pid = fork();
    if (pid != 0) return;
    setenv("HOME", directory.c_str(), 1);
    setenv("SWAP_RECORD", record.c_str(), 1);
    setenv("LD_PRELOAD", SWAP_RECORDER, 1);
    freopen("/dev/null", "w", stdout);
    freopen("/dev/null", "w", stderr);
    std::vector<char*> raw;
    for (const std::string& a : argv) raw.push_back(const_cast<char*>(a.c_str()));
    raw.push_back(nullptr);
    execvp(raw[0], raw.data());
    _exit(127);
  }
  ~Program() {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }

  // First swap time and swap count, once there was a swap.
  bool swaps(Clock::time_point& first, long long& count) const {
    Clock::time_point last;
    return swaps(first, count, last);
  }

  bool swaps(Clock::time_point& first, long long& count, Clock::time_point& last) const {
    std::ifstream in(record);
    long long ns = 0, lastNs = 0;
    if (!(in >> ns >> count >> lastNs)) return false;
    first = fromNanoseconds(ns);
    last = fromNanoseconds(lastNs);
    return true;
  }

  // A field of the process's status in kilobytes ("VmHWM", "VmRSS"), or -1.
  long memoryKb(const std::string& field) const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
      if (line.compare(0, field.size() + 1, field + ":") == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
  }

  // Processor time used so far, in seconds.
  double cpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string field;
    std::string line;
    std::getline(in, line);
    const size_t afterName = line.rfind(')');
    std::vector<std::string> fields;
    size_t start = afterName + 2;
    while (start < line.size()) {
      const size_t end = line.find(' ', start);
      fields.push_back(line.substr(start, end - start));
      if (end == std::string::npos) break;
      start = end + 1;
    }
    // utime and stime are the 14th and 15th fields, counted from the pid.
    return (std::atof(fields[11].c_str()) + std::atof(fields[12].c_str())) / sysconf(_SC_CLK_TCK);
  }
};

bool waitFor(const std::function<bool()>& condition, double seconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

// The top-level window whose name starts with the text, or None.
Window windowNamed(Display* display, const std::string& prefix) {
  Window root = DefaultRootWindow(display), parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return None;
  Window found = None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      if (std::string(name).compare(0, prefix.size(), prefix) == 0) found = children[i];
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

// A window may go between the listing of the windows and the look at its
// name; that is no reason to end.
int ignoreErrors(Display*, XErrorEvent*) {
  return 0;
}

// Ctrl-O as the keyboard gives it, to the window with the focus.
void pressControlO(Display* display, Window window) {
  XSetInputFocus(display, window, RevertToParent, CurrentTime);
  const KeyCode control = XKeysymToKeycode(display, XK_Control_L), o = XKeysymToKeycode(display, XK_o);
  XTestFakeKeyEvent(display, control, True, 0);
  XTestFakeKeyEvent(display, o, True, 0);
  XTestFakeKeyEvent(display, o, False, 0);
  XTestFakeKeyEvent(display, control, False, 0);
  XFlush(display);
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

std::string baseName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

int runs = 3;
double patience = 120;

double megabytes(long kb) {
  return kb / 1024.0;
}

struct ViewerRun {
  double firstFrame = -1;
  double peakMb = -1;   // at the first frame, or when patience ran out
};

ViewerRun viewerRun(const std::string& scene, const std::string& directory) {
  ViewerRun run;
  Program viewer({"osgviewer", "--window", "0", "0", "850", "600", scene}, directory);
  Clock::time_point first;
  long long count = 0;
  const bool drawn = waitFor([&] { return viewer.swaps(first, count); }, patience);
  run.peakMb = megabytes(viewer.memoryKb("VmHWM"));
  if (drawn) run.firstFrame = secondsSince(viewer.started, first);
  return run;
}

struct EditorRun {
  double firstFrame = -1;
  double title = -1;
  double ready = -1;       // the first frame after the title named the scene
  double peakMb = -1;      // when ready, or when patience ran out
  double answer = -1;      // from the title to the Open dialog, with --answer
  double idleCpu = -1;     // share of a core over the quiet seconds
  long long idleFrames = -1;
  double settled = -1;     // the last frame before the quiet seconds
};

std::string editorPath = SCENE_GRAPH_EDITOR;
bool measureAnswer = false;

EditorRun editorRun(Display* display, const std::string& scene, const std::string& directory, bool quiet) {
  EditorRun run;
  Program editor({editorPath, scene}, directory);
  const std::string title = "Scene Graph Editor - [" + baseName(scene);
  Window window = None;
  if (!waitFor([&] { return (window = windowNamed(display, title)) != None; }, patience)) return run;
  const Clock::time_point titled = Clock::now();
  run.title = secondsSince(editor.started, titled);
  if (measureAnswer) {
    pressControlO(display, window);
    if (waitFor([&] { return windowNamed(display, "Load Scene Data") != None; }, patience))
      run.answer = secondsSince(titled, Clock::now());
    run.peakMb = megabytes(editor.memoryKb("VmHWM"));
    return run;
  }
  Clock::time_point first, last;
  long long before = 0;
  const bool ready = waitFor([&] { return editor.swaps(first, before, last) && last >= titled; }, patience);
  run.peakMb = megabytes(editor.memoryKb("VmHWM"));
  if (!ready) return run;
  run.firstFrame = secondsSince(editor.started, first);
  run.ready = secondsSince(editor.started, last);
  if (!quiet) return run;
  // Let the start settle, then watch five seconds in which nothing moves.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  editor.swaps(first, before, last);
  run.settled = secondsSince(editor.started, last);
  const double cpuBefore = editor.cpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(5));
  long long after = 0;
  editor.swaps(first, after);
  run.idleCpu = (editor.cpuSeconds() - cpuBefore) / 5;
  run.idleFrames = after - before;
  return run;
}

void printAll(const char* what, const std::vector<double>& values) {
  std::printf("    %-22s", what);
  for (double value : values) std::printf(" %8.3f", value);
  std::printf("\n");
}

// Runs of the viewer and the editor alternate, so that a load on the
// machine that comes and goes falls on both.
void measure(Display* display, const std::string& scene, const std::string& directory) {
  std::vector<double> viewer, viewerMb, title, ready, editorMb, answer;
  EditorRun quiet;
  for (int i = 0; i < runs; ++i) {
    if (!measureAnswer) {
      const ViewerRun reference = viewerRun(scene, directory);
      viewer.push_back(reference.firstFrame);
      viewerMb.push_back(reference.peakMb);
    }
    const bool last = i == runs - 1 && !measureAnswer;
    const EditorRun run = editorRun(display, scene, directory, last);
    title.push_back(run.title);
    ready.push_back(run.ready);
    editorMb.push_back(run.peakMb);
    answer.push_back(run.answer);
    if (last) quiet = run;
  }
  if (measureAnswer) {
    std::printf("%-28s  editor title %6.3f s, Ctrl-O answered %6.3f s after it, peak %7.1f MB (medians of %d)\n",
                baseName(scene).c_str(), median(title), median(answer), median(editorMb), runs);
    printAll("title (s):", title);
    printAll("answer (s):", answer);
    printAll("editor peak (MB):", editorMb);
    std::fflush(stdout);
    return;
  }
  const double reference = median(viewer), referenceMb = median(viewerMb);
  std::printf("%-28s  viewer first frame %6.3f s, peak %7.1f MB | editor title %6.3f s, ready %6.3f s (%.2fx), "
              "peak %7.1f MB (%.2fx) | settled %6.3f s | quiet 5 s: %5.1f %% of a core, %lld frames (medians of %d)\n",
              baseName(scene).c_str(), reference, referenceMb, median(title), median(ready), median(ready) / reference,
              median(editorMb), median(editorMb) / referenceMb, quiet.settled, quiet.idleCpu * 100, quiet.idleFrames, runs);
  printAll("viewer frame (s):", viewer);
  printAll("editor ready (s):", ready);
  printAll("viewer peak (MB):", viewerMb);
  printAll("editor peak (MB):", editorMb);
  std::fflush(stdout);
}

// A box that turns for ever along an animation path.
osg::ref_ptr<osg::Node> makeTurningBox() {
  osg::ref_ptr<osg::AnimationPath> path = new osg::AnimationPath;
  path->setLoopMode(osg::AnimationPath::LOOP);
  for (int i = 0; i <= 4; ++i)
    path->insert(i, osg::AnimationPath::ControlPoint(osg::Vec3(), osg::Quat(i * osg::PI_2, osg::Z_AXIS)));
  osg::ref_ptr<osg::MatrixTransform> turning = new osg::MatrixTransform;
  turning->setUpdateCallback(new osg::AnimationPathCallback(path.get()));
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(new osg::ShapeDrawable(new osg::Box(osg::Vec3(), 1)));
  turning->addChild(geode.get());
  return turning;
}

}

int main(int argc, char** argv) {
  std::vector<std::string> scenes(argv + 1, argv + argc);
  if (scenes.size() == 3 && scenes[0] == "--write-shared")
    return osgDB::writeNodeFile(*makeSharedLevels(std::atoi(scenes[1].c_str())), scenes[2]) ? 0 : 1;
  if (scenes.size() == 3 && scenes[0] == "--write-nodes")
    return osgDB::writeNodeFile(*makeScene(std::atoi(scenes[1].c_str())), scenes[2]) ? 0 : 1;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "StartupBench needs an X display\n");
    return 1;
  }
  XSetErrorHandler(ignoreErrors);
  char directoryTemplate[] = "/tmp/sge-startup-bench-XXXXXX";
  const std::string directory = mkdtemp(directoryTemplate);
  for (bool option = true; option && !scenes.empty();) {
    if (scenes.size() >= 2 && scenes[0] == "--editor") {
      editorPath = scenes[1];
      scenes.erase(scenes.begin(), scenes.begin() + 2);
    } else if (scenes.size() >= 2 && scenes[0] == "--runs") {
      runs = std::max(1, std::atoi(scenes[1].c_str()));
      scenes.erase(scenes.begin(), scenes.begin() + 2);
    } else if (scenes[0] == "--answer") {
      measureAnswer = true;
      scenes.erase(scenes.begin());
    } else {
      option = false;
    }
  }
  if (scenes.empty()) {
    for (const char* name : {"cow.osg", "glider.osg"}) {
      const std::string path = std::string(SHARED_SCENES) + "/" + name;
      if (access(path.c_str(), R_OK) == 0) scenes.push_back(path);
    }
    const std::string generated = directory + "/nodes-100000.osgt";
    if (osgDB::writeNodeFile(*makeScene(100000), generated)) scenes.push_back(generated);
    const std::string shared = directory + "/shared-16.osgt";
    if (osgDB::writeNodeFile(*makeSharedLevels(16), shared)) scenes.push_back(shared);
    const std::string animated = directory + "/turning-box.osgt";
    if (osgDB::writeNodeFile(*makeTurningBox(), animated)) scenes.push_back(animated);
  }
  for (const std::string& scene : scenes) measure(display, scene, directory);
  XCloseDisplay(display);
  std::system(("rm -rf '" + directory + "'").c_str());
  return 0;
}
