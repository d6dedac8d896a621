// How long a user waits for a scene, the editor against the standard viewer,
// and what the editor costs while nothing moves. Needs an X display:
//   xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" build/bench/StartupBench [--editor PATH] [scene ...]
// For each scene, three runs each of the standard viewer (until its first
// frame) and of the editor (until its first frame, and until its title names
// the scene with the tree filled), then the editor's processor time and
// frames over five seconds with nothing moving. Without arguments it uses
// the shared sample scenes, a generated scene of 100,000 nodes and an
// animated one.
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
    std::ifstream in(record);
    long long ns = 0;
    if (!(in >> ns >> count)) return false;
    first = fromNanoseconds(ns);
    return true;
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

// Whether a top-level window's name starts with the text.
bool windowNamed(Display* display, const std::string& prefix) {
  Window root = DefaultRootWindow(display), parent, *children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return false;
  bool found = false;
  for (unsigned int i = 0; i < count && !found; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name) {
      found = std::string(name).compare(0, prefix.size(), prefix) == 0;
      XFree(name);
    }
  }
  if (children) XFree(children);
  return found;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? -1 : values[values.size() / 2];
}

std::string baseName(const std::string& path) {
  return path.substr(path.rfind('/') + 1);
}

const int RUNS = 3;
const double PATIENCE = 120;

double viewerFirstFrame(const std::string& scene, const std::string& directory) {
  Program viewer({"osgviewer", "--window", "0", "0", "850", "600", scene}, directory);
  Clock::time_point first;
  long long count = 0;
  if (!waitFor([&] { return viewer.swaps(first, count); }, PATIENCE)) return -1;
  return secondsSince(viewer.started, first);
}

struct EditorRun {
  double firstFrame = -1;
  double title = -1;
  double idleCpu = -1;     // share of a core over the quiet seconds
  long long idleFrames = -1;
};

std::string editorPath = SCENE_GRAPH_EDITOR;

EditorRun editorRun(Display* display, const std::string& scene, const std::string& directory, bool quiet) {
  EditorRun run;
  Program editor({editorPath, scene}, directory);
  const std::string title = "Scene Graph Editor - [" + baseName(scene);
  if (!waitFor([&] { return windowNamed(display, title); }, PATIENCE)) return run;
  run.title = secondsSince(editor.started, Clock::now());
  Clock::time_point first;
  long long before = 0;
  if (!waitFor([&] { return editor.swaps(first, before); }, PATIENCE)) return run;
  run.firstFrame = secondsSince(editor.started, first);
  if (!quiet) return run;
  // Let the start settle, then watch five seconds in which nothing moves.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  editor.swaps(first, before);
  const double cpuBefore = editor.cpuSeconds();
  std::this_thread::sleep_for(std::chrono::seconds(5));
  long long after = 0;
  editor.swaps(first, after);
  run.idleCpu = (editor.cpuSeconds() - cpuBefore) / 5;
  run.idleFrames = after - before;
  return run;
}

void measure(Display* display, const std::string& scene, const std::string& directory) {
  std::vector<double> viewer, firstFrame, title;
  EditorRun quiet;
  for (int i = 0; i < RUNS; ++i) {
    viewer.push_back(viewerFirstFrame(scene, directory));
    const EditorRun run = editorRun(display, scene, directory, i == RUNS - 1);
    firstFrame.push_back(run.firstFrame);
    title.push_back(run.title);
    if (i == RUNS - 1) quiet = run;
  }
  const double reference = median(viewer);
  std::printf("%-28s  viewer first frame %6.3f s | editor first frame %6.3f s, title %6.3f s (%.2fx) | "
              "quiet 5 s: %5.1f %% of a core, %lld frames\n",
              baseName(scene).c_str(), reference, median(firstFrame), median(title), median(title) / reference,
              quiet.idleCpu * 100, quiet.idleFrames);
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
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "StartupBench needs an X display\n");
    return 1;
  }
  char directoryTemplate[] = "/tmp/sge-startup-bench-XXXXXX";
  const std::string directory = mkdtemp(directoryTemplate);
  std::vector<std::string> scenes(argv + 1, argv + argc);
  if (scenes.size() >= 2 && scenes[0] == "--editor") {
    editorPath = scenes[1];
    scenes.erase(scenes.begin(), scenes.begin() + 2);
  }
  if (scenes.empty()) {
    for (const char* name : {"cow.osg", "glider.osg"}) {
      const std::string path = std::string(SHARED_SCENES) + "/" + name;
      if (access(path.c_str(), R_OK) == 0) scenes.push_back(path);
    }
    const std::string generated = directory + "/nodes-100000.osgt";
    if (osgDB::writeNodeFile(*makeScene(100000), generated)) scenes.push_back(generated);
    const std::string animated = directory + "/turning-box.osgt";
    if (osgDB::writeNodeFile(*makeTurningBox(), animated)) scenes.push_back(animated);
  }
  for (const std::string& scene : scenes) measure(display, scene, directory);
  XCloseDisplay(display);
  std::system(("rm -rf '" + directory + "'").c_str());
  return 0;
}
