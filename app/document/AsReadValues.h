#ifndef ASREADVALUES_H
#define ASREADVALUES_H

#include <memory>
#include <osg/Vec3>
#include <vector>

namespace osg {
class Geometry;
class Node;
class Transform;
}

/// The values of a scene that the views' update traversals make anew each
/// frame, as the file had them: the matrices that an animation plays on
/// its transforms and bones (with each bone's matrix in skeleton space) and
/// the transform elements it drives, the start and weight that playing
/// gives an animation, the working arrays and drawing flags that a skin's
/// first update gives its rig geometry, and the vertices and weights that a morph plays. A
/// save writes these, not what the views last drew: an open and a save
/// without an edit writes what was read.
///
/// The values are remembered before any view updates the scene; a Shown
/// scope puts them into the scene for as long as it lasts, then gives the
/// objects back what the views made of them.
class AsReadValues {
public:
  AsReadValues();
  ~AsReadValues();

  /// Forget every value, as for a new document.
  void clear();

  /// Remember the values of scene, which no view has updated yet, beside
  /// those already remembered (as for an imported scene).
  void remember(osg::Node& scene);

  /// An edit gave the transform a value: that is what a save writes now.
  void edited(osg::Transform& transform);

  /// An edit wrote the rows of the geometry's vertices from firstRow on:
  /// a save writes them, and what the views play the geometry from (a
  /// morph's base, a skin's bind pose) holds them too.
  void editedVertices(osg::Geometry& geometry, unsigned int firstRow, const std::vector<osg::Vec3>& rows);

  /// An edit put a primitive set into the geometry or took one out: a save
  /// writes its list as it is now, and a rig geometry that draws the
  /// geometry's primitive sets draws the new list.
  void editedPrimitiveSets(osg::Geometry& geometry);

  /// While it lives, the scene holds the remembered values.
  class Shown {
    AsReadValues& values;
  public:
    explicit Shown(AsReadValues& values);
    ~Shown();
  private:
    Shown(const Shown&);
    Shown& operator=(const Shown&);
  };

  class Entry;
private:
  AsReadValues(const AsReadValues&);
  AsReadValues& operator=(const AsReadValues&);
  void swapAll();

  std::vector<std::unique_ptr<Entry>> entries;  // one per object whose values an update makes
};

#endif
