#ifndef ASREADVALUES_H
#define ASREADVALUES_H

#include <memory>
#include <vector>

namespace osg {
class Node;
class Transform;
}

/// The values of a scene that the views' update traversals make anew each
/// frame, as the file had them: the matrices that an animation plays on
/// its transforms and bones (with each bone's matrix in skeleton space),
/// the working arrays and drawing flags that a skin's first update gives
/// its rig geometry, and the vertices and weights that a morph plays. A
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
