// How long a user waits for a scene, the editor against the standard viewer,
// and what the editor costs while nothing moves. Needs an X display:
//   DISPLAY=:N build/bench/StartupBench [--runs N] [--patience S] [--editor PATH] [--answer | --turn S] [scene ...]
// For each scene, runs of the editor: until its title names the scene,
// until the first frame after that which draws the whole scene (ready:
// title, tree and the whole scene; the editor's draw budget may draw a big
// scene in part first, as its status bar says, and a frame's wholeness is
// what the editor's canvas tells the preloaded frame recorder), with its
// peak memory then; and of the standard viewer at the size and place of
// the editor's canvas in that run (until its first frame, which draws the
// whole scene, with its peak memory then); and the library's own read of
// the file in this process, its plug-ins loaded, which the editor's ready
// and the viewer's first frame are given against (ready minus the read).
// Then the editor's processor time and frames over five seconds with
// nothing moving, and when the last frame before them came (settled). A window, frame or whole frame that
// does not come within --patience seconds (120 unless said) is a failure:
// it is said on stderr and the program ends with 1. With --answer the
// editor is instead given Ctrl-O as soon as its title names the scene, and
// the time until its Open dialog shows is what it took to answer. With
// --turn, once ready, the left button drags across the canvas and lets go
// while moving, which throws the camera, and the processor time a frame
// (all threads) and the frames a second are taken over S seconds of the
// turn; the standard viewer's likewise, drawing on one thread, as the
// editor does, and no more frames a second than the editor drew in the run
// before. Pin both to the same cores with taskset. Without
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
#include <osgDB/ReadFile>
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
#include "SharedLevels.h"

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

bool waitFor(const std::function<bool()>& condition, double seconds) {
  const Clock::time_point deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  while (!condition()) {
    if (Clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

// A program started with the swap recorder preloaded and HOME in a
// directory of its own.
class Program {
  pid_t pid = -1;
public:
  std::string record;
  Clock::time_point started;

  Program(const std::vector<std::string>& argv, const std::string& directory,
          const std::vector<std::pair<std::string, std::string>>& environment = {}) {
    record = directory + "/swaps";
    std::remove(record.c_str());
    std::remove((record + ".frames").c_str());
    started = Clock::now();
    pid = fork();
    if (pid != 0) return;
    setenv("HOME", directory.c_str(), 1);
    setenv("SWAP_RECORD", record.c_str(), 1);
    setenv("LD_PRELOAD", SWAP_RECORDER, 1);
    for (const auto& variable : environment) setenv(variable.first.c_str(), variable.second.c_str(), 1);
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
    Window drawable;
    return swaps(first, count, last, drawable);
  }

  bool swaps(Clock::time_point& first, long long& count, Clock::time_point& last, Window& drawable) const {
    std::ifstream in(record);
    long long ns = 0, lastNs = 0;
    if (!(in >> ns >> count >> lastNs >> drawable)) return false;
    first = fromNanoseconds(ns);
    last = fromNanoseconds(lastNs);
    return true;
  }

  // The swaps so far, read again while the recorder rewrites its file.
  long long swapCount() const {
    Clock::time_point first;
    long long count = 0;
    waitFor([&] { return swaps(first, count); }, 1);
    return count;
  }

  // The swap time of the first frame from the given time on that drew the
  // whole scene, as the editor's canvas told the recorder; false while there
  // is none. Counts the frames from then on that drew only part before it.
  bool firstWholeFrame(Clock::time_point from, Clock::time_point& whole, int& partFrames) const {
    std::ifstream in(record + ".frames");
    long long ns = 0;
    int drewWhole = 0;
    partFrames = 0;
    while (in >> ns >> drewWhole) {
      if (fromNanoseconds(ns) < from) continue;
      if (drewWhole) {
        whole = fromNanoseconds(ns);
        return true;
      }
      ++partFrames;
    }
    return false;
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
    double user = 0, system = 0;
    cpuSeconds(user, system);
    return user + system;
  }

  // The same in user and in system time (the kernel's part), all threads.
  void cpuSeconds(double& user, double& system) const {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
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
    if (fields.size() < 13) return;
    user = std::atof(fields[11].c_str()) / sysconf(_SC_CLK_TCK);
    system = std::atof(fields[12].c_str()) / sysconf(_SC_CLK_TCK);
  }
};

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
int failures = 0;

void fail(const std::string& scene, const std::string& what) {
  std::fprintf(stderr, "StartupBench: %s: %s\n", baseName(scene).c_str(), what.c_str());
  ++failures;
}

std::string withinPatience() {
  return "within " + std::to_string(static_cast<int>(patience)) + " s";
}

// Frames of a budget that grows follow one another at once, and none takes
// much more than a second.
const std::chrono::seconds PART_SETTLED(3);

double megabytes(long kb) {
  return kb / 1024.0;
}

// Where a window is on the screen, and its size.
struct Rectangle {
  int x = 0, y = 0;
  unsigned int width = 0, height = 0;
};

bool screenRectangle(Display* display, Window window, Rectangle& rectangle) {
  Window root, child;
  int x = 0, y = 0;
  unsigned int border = 0, depth = 0;
  if (!XGetGeometry(display, window, &root, &x, &y, &rectangle.width, &rectangle.height, &border, &depth)) return false;
  return XTranslateCoordinates(display, window, root, 0, 0, &rectangle.x, &rectangle.y, &child);
}

// What the frames cost while the camera turns by itself: the left button
// dragged across the middle of the canvas and let go while it moves throws
// the trackball, in either program alike, and it goes on turning the view
// at its own pace without more input. Processor time of all threads.
struct TurnCost {
  double framesPerSecond = -1;
  double msPerFrame = -1;
  double systemShare = -1;  // of that time, in the kernel
};

int turnSeconds = 5;

void throwTrackball(Display* display, const Rectangle& canvas) {
  const int x = canvas.x + static_cast<int>(canvas.width / 2), y = canvas.y + static_cast<int>(canvas.height / 2);
  XTestFakeMotionEvent(display, -1, x, y, 0);
  XTestFakeButtonEvent(display, 1, True, 0);
  XFlush(display);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  for (int step = 1; step <= 5; ++step) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    XTestFakeMotionEvent(display, -1, x + 6 * step, y + 2 * step, 0);
    XFlush(display);
  }
  XTestFakeButtonEvent(display, 1, False, 0);
  XFlush(display);
}

// The turn is measured after a second in which it gets going.
TurnCost turnCost(Display* display, const Program& program, const Rectangle& canvas, const std::string& scene,
                  const std::string& who) {
  TurnCost cost;
  throwTrackball(display, canvas);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  double userBefore = 0, systemBefore = 0, userAfter = 0, systemAfter = 0;
  const long long before = program.swapCount();
  program.cpuSeconds(userBefore, systemBefore);
  const Clock::time_point start = Clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(turnSeconds));
  const long long after = program.swapCount();
  program.cpuSeconds(userAfter, systemAfter);
  const double seconds = secondsSince(start, Clock::now());
  const long long frames = after - before;
  // A scene that costs the draw budget's second a frame still draws a few.
  if (frames < 3) {
    fail(scene, "the camera of " + who + " did not turn: " + std::to_string(frames) + " frames in " +
                    std::to_string(turnSeconds) + " s");
    return cost;
  }
  const double processor = (userAfter - userBefore) + (systemAfter - systemBefore);
  cost.framesPerSecond = frames / seconds;
  cost.msPerFrame = processor * 1000 / frames;
  cost.systemShare = processor > 0 ? (systemAfter - systemBefore) / processor : 0;
  return cost;
}

struct ViewerRun {
  double firstFrame = -1;
  double peakMb = -1;   // at the first frame, or when patience ran out
  TurnCost turn;
};

bool measureTurning = false;

// The standard viewer's window where the editor's canvas was, so that both
// draw as many pixels. To turn, it draws on the one thread as the editor
// does, and no more frames a second than the editor drew.
ViewerRun viewerRun(Display* display, const std::string& scene, const std::string& directory, const Rectangle& canvas,
                    double editorFramesPerSecond) {
  ViewerRun run;
  std::vector<std::pair<std::string, std::string>> environment;
  if (measureTurning) environment.push_back({"OSG_THREADING", "SingleThreaded"});
  if (measureTurning && editorFramesPerSecond > 0)
    environment.push_back({"OSG_RUN_MAX_FRAME_RATE", std::to_string(editorFramesPerSecond)});
  Program viewer({"osgviewer", "--window", std::to_string(canvas.x), std::to_string(canvas.y),
                  std::to_string(canvas.width), std::to_string(canvas.height), scene},
                 directory, environment);
  Clock::time_point first, last;
  long long count = 0;
  Window drawable = None;
  const bool framed = waitFor([&] { return viewer.swaps(first, count, last, drawable); }, patience);
  run.peakMb = megabytes(viewer.memoryKb("VmHWM"));
  if (!framed) {
    fail(scene, "the standard viewer drew no frame " + withinPatience());
    return run;
  }
  Rectangle drawn;
  if (screenRectangle(display, drawable, drawn) && (drawn.width != canvas.width || drawn.height != canvas.height)) {
    fail(scene, "the standard viewer drew " + std::to_string(drawn.width) + "x" + std::to_string(drawn.height) +
                    " pixels, not the canvas's " + std::to_string(canvas.width) + "x" + std::to_string(canvas.height));
    return run;
  }
  run.firstFrame = secondsSince(viewer.started, first);
  if (measureTurning) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run.turn = turnCost(display, viewer, drawn, scene, "the standard viewer");
  }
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
  int partFrames = 0;      // frames after the title that drew only part of the scene before ready
  double partOnly = -1;    // the last frame, when every frame drew only part of the scene
  Rectangle canvas;        // where the canvas was when ready
  TurnCost turn;           // with --turn
};

std::string editorPath = SCENE_GRAPH_EDITOR;
bool measureAnswer = false;

EditorRun editorRun(Display* display, const std::string& scene, const std::string& directory, bool quiet) {
  EditorRun run;
  Program editor({editorPath, scene}, directory);
  const std::string title = "Scene Graph Editor - [" + baseName(scene);
  Window window = None;
  if (!waitFor([&] { return (window = windowNamed(display, title)) != None; }, patience)) {
    fail(scene, "no editor window titled \"" + title + "...\" " + withinPatience());
    return run;
  }
  const Clock::time_point titled = Clock::now();
  run.title = secondsSince(editor.started, titled);
  if (measureAnswer) {
    pressControlO(display, window);
    if (waitFor([&] { return windowNamed(display, "Load Scene Data") != None; }, patience))
      run.answer = secondsSince(titled, Clock::now());
    else
      fail(scene, "Ctrl-O showed no Open dialog " + withinPatience());
    run.peakMb = megabytes(editor.memoryKb("VmHWM"));
    return run;
  }
  Clock::time_point first, last, whole;
  long long before = 0;
  bool drewWhole = false;
  // The editor keeps drawing only part of a scene whose frames cost too
  // much to grow its budget: it is done when no frame follows a cut one.
  const bool settled = waitFor(
      [&] {
        drewWhole = editor.firstWholeFrame(titled, whole, run.partFrames);
        return drewWhole || (run.partFrames > 0 && editor.swaps(first, before, last) && last >= titled &&
                             Clock::now() - last > PART_SETTLED);
      },
      patience);
  run.peakMb = megabytes(editor.memoryKb("VmHWM"));
  Window canvas = None;
  if (!editor.swaps(first, before, last, canvas)) {
    fail(scene, "the editor drew no frame " + withinPatience());
    return run;
  }
  if (!settled) {
    fail(scene, last < titled ? "the editor drew no frame after its title named the scene " + withinPatience()
                              : "no frame of the editor drew the whole scene " + withinPatience() + " (" +
                                    std::to_string(run.partFrames) + " frames drew part of it)");
    return run;
  }
  if (!screenRectangle(display, canvas, run.canvas)) {
    fail(scene, "the editor's canvas went before its size was read");
    return run;
  }
  run.firstFrame = secondsSince(editor.started, first);
  if (drewWhole)
    run.ready = secondsSince(editor.started, whole);
  else
    run.partOnly = secondsSince(editor.started, last);
  if (measureTurning) {
    std::this_thread::sleep_for(std::chrono::seconds(1));
    run.turn = turnCost(display, editor, run.canvas, scene, "the editor");
    return run;
  }
  if (!quiet) return run;
  // Let the start settle, then watch five seconds in which nothing moves.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  // An animated scene goes on drawing, and the recorder rewrites its file
  // at every frame: a read that finds it empty is tried again.
  waitFor([&] { return editor.swaps(first, before, last); }, 1);
  run.settled = secondsSince(editor.started, last);
  const double cpuBefore = editor.cpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(5));
  const long long after = editor.swapCount();
  run.idleCpu = (editor.cpuSeconds() - cpuBefore) / 5;
  run.idleFrames = after - before;
  return run;
}

void printAll(const char* what, const std::vector<double>& values) {
  std::printf("    %-22s", what);
  for (double value : values) std::printf(" %8.3f", value);
  std::printf("\n");
}

void keepIfMeasured(std::vector<double>& values, double value) {
  if (value >= 0) values.push_back(value);
}

// The library's read of the file alone, as the editor's reader and the
// viewer read it, with the plug-ins that it needs loaded by a read before.
double libraryRead(const std::string& scene) {
  const Clock::time_point start = Clock::now();
  const osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(scene);
  const double took = secondsSince(start, Clock::now());
  return node.valid() ? took : -1;
}

// Runs of the editor and the viewer alternate, so that a load on the
// machine that comes and goes falls on both; each viewer run takes the
// canvas of the editor run before it. Failed runs leave the medians.
void measure(Display* display, const std::string& scene, const std::string& directory) {
  std::vector<double> viewer, viewerMb, title, ready, editorMb, answer, read;
  if (!measureAnswer && !measureTurning) libraryRead(scene);
  EditorRun quiet;
  Rectangle canvas;
  int partFrames = 0;
  std::vector<double> partOnly;
  std::vector<double> editorTurn, editorRate, editorKernel, viewerTurn, viewerRate, viewerKernel, turnRatio;
  for (int i = 0; i < runs; ++i) {
    const bool last = i == runs - 1 && !measureAnswer && !measureTurning;
    const EditorRun run = editorRun(display, scene, directory, last);
    keepIfMeasured(title, run.title);
    keepIfMeasured(ready, run.ready);
    keepIfMeasured(editorMb, run.peakMb);
    keepIfMeasured(answer, run.answer);
    if (last) quiet = run;
    keepIfMeasured(partOnly, run.partOnly);
    if (run.ready >= 0 || run.partOnly >= 0) {
      canvas = run.canvas;
      partFrames = std::max(partFrames, run.partFrames);
    }
    if (!measureAnswer && canvas.width > 0) {
      const ViewerRun reference = viewerRun(display, scene, directory, canvas, run.turn.framesPerSecond);
      keepIfMeasured(viewer, reference.firstFrame);
      keepIfMeasured(viewerMb, reference.peakMb);
      if (!measureTurning) keepIfMeasured(read, libraryRead(scene));
      if (run.turn.msPerFrame >= 0 && reference.turn.msPerFrame > 0) {
        editorTurn.push_back(run.turn.msPerFrame);
        editorRate.push_back(run.turn.framesPerSecond);
        editorKernel.push_back(run.turn.systemShare * 100);
        viewerTurn.push_back(reference.turn.msPerFrame);
        viewerRate.push_back(reference.turn.framesPerSecond);
        viewerKernel.push_back(reference.turn.systemShare * 100);
        turnRatio.push_back(run.turn.msPerFrame / reference.turn.msPerFrame);
      }
    }
  }
  if (measureTurning) {
    std::printf("%-28s  turning: editor %6.2f ms of processor a frame at %5.1f frames/s (%4.1f %% in the kernel) | "
                "viewer %6.2f ms at %5.1f frames/s (%4.1f %%) | %.2fx (medians of %zu pairs) | peak at ready "
                "%7.1f MB against %7.1f MB (%.2fx)\n",
                baseName(scene).c_str(), median(editorTurn), median(editorRate), median(editorKernel),
                median(viewerTurn), median(viewerRate), median(viewerKernel), median(turnRatio), turnRatio.size(),
                median(editorMb), median(viewerMb), median(editorMb) / median(viewerMb));
    printAll("editor ms a frame:", editorTurn);
    printAll("viewer ms a frame:", viewerTurn);
    printAll("ratio:", turnRatio);
    printAll("editor frames/s:", editorRate);
    printAll("viewer frames/s:", viewerRate);
    std::fflush(stdout);
    return;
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
  char readyText[48] = "never whole";
  if (!ready.empty()) std::snprintf(readyText, sizeof readyText, "%6.3f s (%.2fx)", median(ready), median(ready) / reference);
  std::printf("%-28s  viewer first frame %6.3f s, peak %7.1f MB | editor title %6.3f s, ready %s, "
              "peak %7.1f MB (%.2fx) | settled %6.3f s | quiet 5 s: %5.1f %% of a core, %lld frames (medians of %d)\n",
              baseName(scene).c_str(), reference, referenceMb, median(title), readyText, median(editorMb),
              median(editorMb) / referenceMb, quiet.settled, quiet.idleCpu * 100, quiet.idleFrames, runs);
  std::printf("    canvas and viewer window %ux%u; before ready, up to %d frames drew part of the scene\n", canvas.width,
              canvas.height, partFrames);
  if (!partOnly.empty())
    std::printf("    in %zu of %d runs no frame drew the whole scene, as the status bar said: the last of the part "
                "frames came at %.3f s (median), then none (not ready)\n",
                partOnly.size(), runs, median(partOnly));
  if (!read.empty() && !ready.empty())
    std::printf("    the library's read %6.3f s: ready minus the read %6.3f s, the viewer's first frame minus the read "
                "%6.3f s\n",
                median(read), median(ready) - median(read), reference - median(read));
  printAll("viewer frame (s):", viewer);
  printAll("editor ready (s):", ready);
  printAll("library read (s):", read);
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
    } else if (scenes.size() >= 2 && scenes[0] == "--patience") {
      patience = std::max(1.0, std::atof(scenes[1].c_str()));
      scenes.erase(scenes.begin(), scenes.begin() + 2);
    } else if (scenes.size() >= 2 && scenes[0] == "--runs") {
      runs = std::max(1, std::atoi(scenes[1].c_str()));
      scenes.erase(scenes.begin(), scenes.begin() + 2);
    } else if (scenes[0] == "--answer") {
      measureAnswer = true;
      scenes.erase(scenes.begin());
    } else if (scenes.size() >= 2 && scenes[0] == "--turn") {
      measureTurning = true;
      turnSeconds = std::max(1, std::atoi(scenes[1].c_str()));
      scenes.erase(scenes.begin(), scenes.begin() + 2);
    } else {
      option = false;
    }
  }
  if (scenes.empty()) {
    for (const char* name : {"cow.osg", "cessna.osg", "cessna.osgt", "dumptruck.osg", "dumptruck.osgt", "glider.osg",
                             "robot.osg", "spaceship.osgt"}) {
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
  return failures ? 1 : 0;
}
