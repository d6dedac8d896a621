#ifndef SCENESIZE_H
#define SCENESIZE_H

namespace osg {
class Node;
}

/// How big a scene is, as the status line reports it after a load.
struct SceneSize {
  long nodes = 0;      // scene nodes (groups, geodes, transforms...), each once however often it is shared
  long vertices = 0;   // vertices of the scene's geometries, each geometry counted once

  /// Measure the scene below and including root.
  static SceneSize of(osg::Node& root);
};

#endif
