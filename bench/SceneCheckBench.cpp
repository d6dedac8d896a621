// The problem check and the statistics of a generated scene of 100,000
// objects (or of the number given, or of a scene file): the check in the
// slices the window runs between events (the time of all of them, how
// many there were and the longest), and the statistics at once. Needs no
// display:
//   build/bench/SceneCheckBench [objects | scene-file]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <osgDB/ReadFile>
#include <unistd.h>

#include "GeneratedScenes.h"
#include "problems/SceneCheck.h"
#include "statistics/SceneStatistics.h"

namespace {

typedef std::chrono::steady_clock Clock;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

osg::ref_ptr<osg::Node> benchScene(int argc, char** argv) {
  if (argc > 1 && access(argv[1], R_OK) == 0) return osgDB::readRefNodeFile(argv[1]);
  return makeScene(argc > 1 ? std::atoi(argv[1]) : 100000);
}

}

int main(int argc, char** argv) {
  osg::ref_ptr<osg::Node> scene = benchScene(argc, argv);
  if (!scene.valid()) {
    std::fprintf(stderr, "SceneCheckBench: no scene\n");
    return 1;
  }
  for (int run = 0; run < 3; ++run) {
    SceneCheck check(scene.get());
    const Clock::time_point start = Clock::now();
    int slices = 0;
    double longest = 0;
    bool finished = false;
    while (!finished) {
      const Clock::time_point sliceStart = Clock::now();
      finished = check.step(std::chrono::milliseconds(8));
      longest = std::max(longest, millisecondsSince(sliceStart));
      ++slices;
    }
    const double checked = millisecondsSince(start);
    const Clock::time_point countStart = Clock::now();
    const SceneStatistics statistics = SceneStatistics::of(*scene);
    const double counted = millisecondsSince(countStart);
    std::printf("check %.0f ms in %d slices (longest %.1f ms), %zu problems; statistics %.0f ms, %llu objects\n",
                checked, slices, longest, check.getProblems().size(), counted, statistics.objects());
  }
  return 0;
}
