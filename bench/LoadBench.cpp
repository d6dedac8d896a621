// What reading a scene in a separate process costs against reading it in
// the window's own process, and what does not survive the hand-over. No
// display needed:
//   build/bench/LoadBench [runs] [scene ...]
// With --window (and an X display) it measures instead what the user waits
// for in the shown window, from the start of the load to the scene drawn
// and listed in the tree: the editor's own load against a reading in the
// window's process followed by the same showing. The window remembers the
// scenes among its recent files, in the settings under $HOME:
//   HOME=$(mktemp -d) DISPLAY=:1 build/bench/LoadBench --window [runs] [scene ...]
// For each scene (by default the shared sample scenes and a generated scene
// of 100,000 nodes), alternating runs of: the reader and the bound in this
// process; and the isolated reader (a copy of this program, started ahead
// as the window starts it, reads, checks, tries the first update and
// streams the scene back) with the bound here. Each run starts after a
// pause, as a user's next load comes after a while. Prints the median
// wall-clock time of each and their ratio, and the median processor time
// (this process and its readers, user and system), which a machine shared
// with other work disturbs less; then compares the two scenes as saved in
// the native text format, and counts the kinds of object in each where
// they differ.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fx.h>
#include <map>
#include <osg/NodeVisitor>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgDB/WriteFile>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "GeneratedScenes.h"
#include "reading/IsolatedReader.h"
#include "reading/ReaderChild.h"
#include "reading/SpareReader.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

namespace {

typedef std::chrono::steady_clock Clock;

// Processor time of this process and of its reaped children so far.
double processorSeconds() {
  double total = 0;
  for (int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    struct rusage usage;
    getrusage(who, &usage);
    total += usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + 1e-6 * (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
  }
  return total;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

osg::ref_ptr<osg::Node> readInProcess(const std::string& path) {
  osg::ref_ptr<osg::Node> node = osgDB::readNodeFile(path, osgDB::Registry::instance()->getOptions());
  if (!node.valid()) return node;
  node->getBound();
  return node;
}

// The pause before each run, in which the reader started ahead gets ready.
void pause() {
  usleep(500 * 1000);
}

osg::ref_ptr<osg::Node> readIsolated(const std::string& path, SpareReader& spare) {
  IsolatedReader reader;
  if (!reader.readToEnd(path, &spare)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), reader.error().c_str());
    return NULL;
  }
  osg::ref_ptr<osg::Node> node = reader.scene();
  node->getBound();
  return node;
}

std::string savedText(osg::Node& node) {
  std::ostringstream text;
  osgDB::ReaderWriter* writer = osgDB::Registry::instance()->getReaderWriterForExtension("osgt");
  writer->writeNode(node, text, new osgDB::Options("WriteImageHint=IncludeData"));
  return text.str();
}

// Objects of each class in the scene: nodes, drawables, state sets and
// their attributes, arrays and primitive sets.
class KindCounter : public osg::NodeVisitor {
public:
  std::map<std::string, int> kinds;
  KindCounter() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
  void count(const osg::Object* object) {
    if (object) ++kinds[std::string(object->libraryName()) + "::" + object->className()];
  }
  void countState(const osg::StateSet* state) {
    if (!state) return;
    count(state);
    for (const auto& attribute : state->getAttributeList()) count(attribute.second.first.get());
    for (const auto& unit : state->getTextureAttributeList())
      for (const auto& attribute : unit) {
        count(attribute.second.first.get());
        if (const osg::Texture* texture = dynamic_cast<const osg::Texture*>(attribute.second.first.get()))
          for (unsigned int i = 0; i < texture->getNumImages(); ++i) count(texture->getImage(i));
      }
  }
  void apply(osg::Node& node) override {
    count(&node);
    countState(node.getStateSet());
    count(node.getUpdateCallback());
    count(node.getEventCallback());
    count(node.getCullCallback());
    if (osg::Geometry* geometry = node.asGeometry()) {
      count(geometry->getVertexArray());
      count(geometry->getNormalArray());
      count(geometry->getColorArray());
      for (unsigned int i = 0; i < geometry->getNumPrimitiveSets(); ++i) count(geometry->getPrimitiveSet(i));
    }
    traverse(node);
  }
};

std::map<std::string, int> kindsOf(osg::Node& node) {
  KindCounter counter;
  node.accept(counter);
  return counter.kinds;
}

void compareSaves(osg::Node& inProcess, osg::Node& isolated) {
  const std::string a = savedText(inProcess), b = savedText(isolated);
  std::printf("  saved as text: %s (%zu and %zu bytes)\n", a == b ? "identical" : "DIFFERENT", a.size(), b.size());
  if (a == b) return;
  const std::map<std::string, int> before = kindsOf(inProcess), after = kindsOf(isolated);
  std::map<std::string, std::pair<int, int>> all;
  for (const auto& kind : before) all[kind.first].first = kind.second;
  for (const auto& kind : after) all[kind.first].second = kind.second;
  for (const auto& kind : all)
    if (kind.second.first != kind.second.second)
      std::printf("    %-40s in process %6d, isolated %6d\n", kind.first.c_str(), kind.second.first, kind.second.second);
  size_t line = 1, at = 0;
  while (at < a.size() && at < b.size() && a[at] == b[at]) line += a[at++] == '\n';
  std::printf("    first difference on line %zu\n", line);
}

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void printTimes(const std::vector<double>& inProcess, const std::vector<double>& isolated, const char* what) {
  const double a = median(inProcess), b = median(isolated);
  std::printf("  %s in process %8.3f s, isolated %8.3f s, ratio %.2f\n", what, a, b, b / a);
}

void measure(const std::string& path, int runs) {
  std::vector<double> inProcessTimes, isolatedTimes, inProcessCpu, isolatedCpu;
  osg::ref_ptr<osg::Node> inProcess, isolated;
  SpareReader spare;
  for (int i = 0; i < runs; ++i) {
    pause();
    Clock::time_point start = Clock::now();
    double cpu = processorSeconds();
    inProcess = readInProcess(path);
    inProcessTimes.push_back(secondsSince(start));
    inProcessCpu.push_back(processorSeconds() - cpu);
    spare.prepare();
    pause();
    start = Clock::now();
    cpu = processorSeconds();
    isolated = readIsolated(path, spare);
    isolatedTimes.push_back(secondsSince(start));
    isolatedCpu.push_back(processorSeconds() - cpu);
    if (!inProcess.valid() || !isolated.valid()) {
      std::printf("%s: not read\n", path.c_str());
      return;
    }
  }
  std::printf("%s (median of %d)\n", path.c_str(), runs);
  printTimes(inProcessTimes, isolatedTimes, "wall clock:");
  printTimes(inProcessCpu, isolatedCpu, "processor: ");
  compareSaves(*inProcess, *isolated);
}

// What the window does with a scene it has read, up to the first frame.
void showInWindow(ViewerWindow& window, osg::Node* scene) {
  window.getDocument()->newScene(scene);
  window.getSceneTree()->layout();
  window.resetCameras();
  window.getApp()->repaint();
  window.getCanvas()->renderFrame();
}

// Between runs the window shows nothing, so that each run starts alike.
void emptyWindow(ViewerWindow& window) {
  showInWindow(window, new osg::Group);
}

void measureInWindow(ViewerWindow& window, const std::string& path, int runs) {
  std::vector<double> inProcessTimes, isolatedTimes;
  for (int i = 0; i < runs; ++i) {
    emptyWindow(window);
    pause();
    Clock::time_point start = Clock::now();
    osg::ref_ptr<osg::Node> scene = readInProcess(path);
    if (!scene.valid()) break;
    showInWindow(window, scene.get());
    inProcessTimes.push_back(secondsSince(start));
    scene = NULL;
    emptyWindow(window);
    pause();
    start = Clock::now();
    if (!window.loadScene(path.c_str())) break;
    window.getApp()->repaint();
    window.getCanvas()->renderFrame();
    isolatedTimes.push_back(secondsSince(start));
  }
  if (isolatedTimes.size() != static_cast<std::size_t>(runs)) {
    std::printf("%s: not read\n", path.c_str());
    return;
  }
  std::printf("%s (median of %d)\n", path.c_str(), runs);
  printTimes(inProcessTimes, isolatedTimes, "until shown:");
}

}

int main(int argc, char** argv) {
  // The isolated reader is a copy of this program.
  runIfReader(argc, argv);
  const bool inWindow = argc > 1 && std::strcmp(argv[1], "--window") == 0;
  const int first = inWindow ? 2 : 1;
  const int runs = argc > first ? std::max(1, std::atoi(argv[first])) : 5;
  std::vector<std::string> scenes(argv + std::min(argc, first + 1), argv + argc);
  char directory[] = "/tmp/load-bench-XXXXXX";
  if (scenes.empty()) {
    if (!mkdtemp(directory)) return 1;
    scenes.push_back(std::string(SHARED_SCENES) + "/cow.osg");
    scenes.push_back(std::string(SHARED_SCENES) + "/glider.osg");
    const std::string generated = std::string(directory) + "/nodes-100000.osgt";
    if (osgDB::writeNodeFile(*makeScene(100000), generated)) scenes.push_back(generated);
  }
  if (inWindow) {
    FX::FXApp app("Halvorne", "Halvorne");
    app.init(argc, argv);
    ViewerWindow* window = new ViewerWindow(&app);
    app.create();
    window->show(FX::PLACEMENT_SCREEN);
    window->createView("Main", false, 0.0, 0.0, 1.0, 1.0);
    window->getDocument()->prepareReader();
    for (int i = 0; i < 50; ++i) app.runWhileEvents();
    for (const std::string& scene : scenes) measureInWindow(*window, scene, runs);
    delete window;
  } else {
    for (const std::string& scene : scenes) measure(scene, runs);
  }
  if (directory[std::strlen(directory) - 1] != 'X') std::system(("rm -rf '" + std::string(directory) + "'").c_str());
  return 0;
}
