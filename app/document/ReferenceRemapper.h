#ifndef REFERENCEREMAPPER_H
#define REFERENCEREMAPPER_H

#include <functional>
#include <osg/ref_ptr>
#include <string>
#include <vector>

namespace osg {
class Node;
class Referenced;
}

/// Makes the relative file names that a scene's writers write (texture
/// images, shader files, the files of proxies and paged LODs, the fonts of
/// texts as the scene names them: see FontFileNames) lead from
/// another folder to the files they led to from the scene's own folder, as
/// a scene saved into that folder needs them. Absolute names stay as they
/// are, and so do names that the library finds on its search path rather
/// than beside the scene. A name whose file is missing still leads to the
/// place it named.
///
/// The names change on construction, in the scene's own objects, so that
/// whatever holds them (the views, the edit history) sees the scene's new
/// folder; restore() puts every name back, as after a failed save.
class ReferenceRemapper {
public:
  /// Remap the references of scene from fromFolder to toFolder; toFolder
  /// "" makes them absolute. Nothing changes when fromFolder is "" or both
  /// are the same folder.
  ReferenceRemapper(osg::Node& scene, const std::string& fromFolder, const std::string& toFolder);

  /// Give every reference back the name it had before.
  void restore();

  /// How many names changed.
  std::size_t changed() const { return changes.size(); }

  /// The name by which a file named name from fromFolder is reached from
  /// toFolder (both absolute), or its absolute name when toFolder is "";
  /// name itself when it is not to change.
  static std::string remapped(const std::string& name, const std::string& fromFolder, const std::string& toFolder);

private:
  struct Change {
    osg::ref_ptr<osg::Referenced>           holder;  // keeps the object whose name changed
    std::function<void(const std::string&)> set;     // gives it a name
    std::string                             before;  // the name it had
  };
  std::vector<Change> changes;
};

#endif
