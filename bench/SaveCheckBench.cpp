// What the check before a save costs beside the save's own write, for each
// format the editor writes, on a generated scene of 100,000 objects (or of
// the number given) or on a scene file: the check's first run (which loads
// the format's wrappers) and a later one, then the editor's write of the
// file. Needs no display:
//   build/bench/SaveCheckBench [objects | scene-file]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <osgDB/ReadFile>
#include <string>
#include <unistd.h>

#include "GeneratedScenes.h"
#include "document/FormatLoss.h"
#include "document/SafeSceneWriter.h"
#include "document/SceneFormats.h"
#include "document/SceneSize.h"
#include "reading/UserFiles.h"

namespace {

typedef std::chrono::steady_clock Clock;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

double timedCheck(const osg::Node& scene, const std::string& path, std::size_t& losses) {
  const Clock::time_point start = Clock::now();
  losses = FormatLoss::ofSaving(scene, path).describe().size();
  return secondsSince(start);
}

osg::ref_ptr<osg::Node> benchScene(int argc, char** argv) {
  if (argc > 1 && access(argv[1], R_OK) == 0) return osgDB::readRefNodeFile(argv[1]);
  return makeScene(argc > 1 ? std::atoi(argv[1]) : 100000);
}

}

int main(int argc, char** argv) {
  osg::ref_ptr<osg::Node> scene = benchScene(argc, argv);
  if (!scene.valid()) {
    std::fprintf(stderr, "SaveCheckBench: no scene\n");
    return 1;
  }
  char folder[] = "/tmp/save-check-bench-XXXXXX";
  if (!mkdtemp(folder)) return 1;
  std::printf("%ld nodes, drawables apart\n", SceneSize::of(*scene).nodes);
  for (const std::string& extension : SceneFormats::writableExtensions()) {
    const std::string path = std::string(folder) + "/scene" + extension;
    std::size_t losses = 0;
    const double first = timedCheck(*scene, path, losses);
    const double again = timedCheck(*scene, path, losses);
    const Clock::time_point start = Clock::now();
    const bool written = SafeSceneWriter(path).write(*scene);
    const double write = secondsSince(start);
    std::printf("  %-6s check %6.3f s (first %6.3f s), write %6.3f s%s; %zu lines of loss\n", extension.c_str(), again,
                first, write, written ? "" : " (refused)", losses);
  }
  UserFiles::removeTree(folder);
  return 0;
}
