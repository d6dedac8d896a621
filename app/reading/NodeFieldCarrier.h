#ifndef NODEFIELDCARRIER_H
#define NODEFIELDCARRIER_H

namespace osg {
class Node;
}

/// Carries across the library's native format what it drops of some
/// drawables. A drawable class that the format registers without its node
/// part (the particle systems are such) loses every node-level field on the
/// way: its state set (texture, blending, lighting, render bin), node mask,
/// culling and callbacks. Those fields travel instead in a stand-in node
/// among the drawable's user objects, which the format does keep, and are
/// put back on arrival. Classes that the format registers whole are left
/// alone.
class NodeFieldCarrier {
public:
  /// Before writing: give each drawable below the scene that would lose its
  /// node-level fields a stand-in that holds them.
  static void pack(osg::Node& scene);

  /// After reading: put the stand-ins' fields back on their drawables and
  /// take the stand-ins away, leaving the user objects as they were.
  static void unpack(osg::Node& scene);
};

#endif
