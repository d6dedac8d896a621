#ifndef COMPANIONIMAGES_H
#define COMPANIONIMAGES_H

#include <osg/ref_ptr>
#include <string>
#include <vector>

namespace osg {
class Image;
class Node;
}

/// The image files that a scene saved with its images beside it names:
/// each image of its textures gets a file below the saved file's folder,
/// and the scene is written naming those files relative to itself. The
/// children that a proxy or paged node loaded from their own files are
/// written as those files' names, so their images are not the scene's.
///
/// An image keeps the path below the folder that its relative name has
/// below the folder the scene's names were given from (the folder of the
/// document, whose names the save has made lead from the saved file's
/// folder); a backslash separates its parts as a slash does. An absolute
/// name, one that would lead out of the folder, or one whose path below
/// the folder meets a link or something other than a folder, keeps only
/// its last part. An image of no file is named after the object, else
/// "image-N", as a PNG file, as is one encoded from its pixels under a
/// name of a format that cannot be written. The bytes are those of the
/// file the image was read from (relative names lead from the saved
/// file's folder, or are found on the library's search path); an image of
/// no file that can be read is encoded from its pixels. An image with
/// neither is a missing file and keeps its name.
///
/// No link below the folder is followed, and a file that is already there
/// is never written over: when it is the image's own file, or holds the
/// same bytes, the scene names it; else (a link too, even one that leads
/// nowhere) the companion takes a free name ("wood-1.png"). New companions
/// are written whole into a hidden staging folder first, and only put in
/// their places, each by a rename that replaces nothing, once all are on
/// disk; a failure removes what this save put there. Whatever fails is
/// also told to the library's notify handler, naming the file.
class CompanionImages {
public:
  /// The companions of scene's images for a scene file in directory (with
  /// its slash), whose relative names lead from there; namesFolder is the
  /// folder they were given from ("" for directory itself); stagingPattern
  /// is the mkdtemp pattern of the staging folder, made only when a
  /// companion is new.
  CompanionImages(osg::Node& scene, const std::string& directory, const std::string& namesFolder,
                  const std::string& stagingPattern);
  ~CompanionImages();

  /// Chooses every companion's name and writes the new ones into the
  /// staging folder; false (errno set) when one cannot be written.
  bool prepare();

  /// While it lives, the images are named by their companions (as prepared).
  class Named {
    CompanionImages& images;
  public:
    explicit Named(CompanionImages& images);
    ~Named();
    Named(const Named&) = delete;
    Named& operator=(const Named&) = delete;
  };

  /// Puts the new companions in their places, never over a file; false
  /// (errno set) with none of them left there.
  bool place();

  /// Takes back what place() put there: the companions and the folders made for them.
  void withdraw();

private:
  CompanionImages(const CompanionImages&);
  CompanionImages& operator=(const CompanionImages&);

  struct Companion {
    osg::ref_ptr<osg::Image> image;
    std::string before;   // the image's name before the save
    std::string wanted;   // the companion's name, relative to the directory, before a free one is chosen
    std::string name;     // the companion's name as the scene gives it, "" for none
  };
  struct Placement {
    std::string staged;   // the complete new file in the staging folder
    std::string name;     // where it goes, relative to the directory
    bool placed;
  };
  enum Standing { SAME, OTHER, FREE, ASTRAY, BLOCKED };

  std::string directory;
  std::string stagingPattern;
  std::string staging;                   // the staging folder with its slash, "" until made
  std::vector<Companion> companions;
  std::vector<Placement> placements;
  std::vector<std::string> madeFolders;  // made for placed companions, outermost first
  int staged;                            // files staged so far

  bool settle(Companion& companion);
  Standing standing(const std::string& name, const std::string& content) const;
  std::string stagedFile(const std::string& extension);
  bool encode(const osg::Image& image, const std::string& extension, std::string& content);
  bool makeFoldersFor(const std::string& name);
  bool failed(const std::string& name);
};

#endif
