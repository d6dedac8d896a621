// What finding the edits in files that a scene's ProxyNodes load costs, on
// a generated scene of 100,000 objects (or of the number given): the walk
// before the first edit after the scene came in, and the check before a
// save, for the scene as it is (no loaders: what every ordinary scene
// pays) and with each of its groups of blocks below a ProxyNode, as if
// read from a file of its own (the fingerprints then cost about a write of
// those parts). The library's binary write of the whole scene gives the
// scale. Needs no display:
//   build/bench/ExternalEditsBench [objects]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <osg/ProxyNode>
#include <osgDB/Registry>
#include <sstream>
#include <stdlib.h>
#include <string>
#include <vector>

#include "GeneratedScenes.h"
#include "document/ExternalEdits.h"
#include "document/SceneSize.h"

namespace {

typedef std::chrono::steady_clock Clock;

const int RUNS = 5;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The median of some runs, in seconds.
template <class Work>
double median(const Work& work) {
  std::vector<double> times;
  for (int i = 0; i < RUNS; ++i) {
    const Clock::time_point start = Clock::now();
    work();
    times.push_back(secondsSince(start));
  }
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Each child of the top, a group of blocks, below a proxy of its own.
osg::ref_ptr<osg::Group> withProxies(osg::Group& scene) {
  osg::ref_ptr<osg::Group> top = new osg::Group;
  for (unsigned int i = 0; i < scene.getNumChildren(); ++i) {
    osg::ref_ptr<osg::ProxyNode> proxy = new osg::ProxyNode;
    proxy->addChild(scene.getChild(i), "part" + std::to_string(i) + ".osgb");
    top->addChild(proxy.get());
  }
  return top;
}

void measure(const char* what, osg::Node& scene) {
  const ExternalEdits::AsSaved plainly = [](osg::Node&, const std::function<void()>& work) { work(); };
  ExternalEdits edits(plainly);
  const double arrival = median([&] {
    edits.clear();
    edits.arrive(scene, "/nowhere");
  });
  const double firstEdit = median([&] {
    edits.clear();
    edits.arrive(scene, "/nowhere");
    edits.catchUp();
  });
  const double laterEdit = median([&] { edits.catchUp(); });
  std::size_t found = 0;
  const double check = median([&] { found = edits.edited(scene).size(); });
  std::printf("  %-20s load %8.4f s, first edit %8.4f s, later edits %8.4f s, check before a save %8.4f s (%zu edited)\n",
              what, arrival, firstEdit, laterEdit, check, found);
}

}

int main(int argc, char** argv) {
  osg::ref_ptr<osg::Group> scene = makeScene(argc > 1 ? std::atoi(argv[1]) : 100000);
  std::printf("%ld nodes, drawables apart; median of %d runs\n", SceneSize::of(*scene).nodes, RUNS);
  osgDB::ReaderWriter* native = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  if (!native) return 1;
  const double write = median([&] {
    std::ostringstream bytes;
    native->writeNode(*scene, bytes);
  });
  std::printf("  %-22s %8.4f s\n", "binary write to memory", write);
  measure("without loaders", *scene);
  osg::ref_ptr<osg::Group> proxied = withProxies(*scene);
  measure("every part proxied", *proxied);
  return 0;
}
