#ifndef SCENESTATISTICS_H
#define SCENESTATISTICS_H

#include <string>
#include <vector>

namespace osg {
class Node;
}

/// What a scene or a subtree holds, counted twice: each object once
/// (unique), and once per path from the top that reaches it (instanced),
/// which is what drawing it costs. A node that a parent holds twice is
/// reached along two paths. The paths are counted, not walked, so a
/// scene that shares its levels many times over is counted as fast as
/// its objects.
struct SceneStatistics {
  struct Row {
    std::string        what;       // a class name, "Vertices", "Triangles", ...
    unsigned long long unique;
    unsigned long long instanced;
  };
  std::vector<Row>   classes;       // nodes and drawables per class, by name
  std::vector<Row>   figures;       // vertices, primitives by kind, state sets, textures
  unsigned long long textureBytes;  // the images of the textures, each once, with their mipmaps

  /// The statistics of the scene below top, top included.
  static SceneStatistics of(osg::Node& top);

  /// What changed from before to after, in the user's words: "nodes
  /// 120 -> 40, triangles 5000 -> 2500", or "no figure changed".
  static std::string change(const SceneStatistics& before, const SceneStatistics& after);

  /// Nodes and drawables of every class, each once.
  unsigned long long objects() const;

  /// The row of that name among the classes and figures, or NULL.
  const Row* find(const std::string& what) const;
};

#endif
