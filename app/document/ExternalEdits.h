#ifndef EXTERNALEDITS_H
#define EXTERNALEDITS_H

#include <cstddef>
#include <functional>
#include <osg/Group>
#include <osg/PagedLOD>
#include <osg/observer_ptr>
#include <string>
#include <unordered_map>
#include <vector>

/// Which of the files that a scene's ProxyNodes and PagedLODs load hold
/// edits that a save of the scene would not write: the library's writers
/// write a loader's file names and none of the children read from them.
///
/// Each child read from a file is fingerprinted before the first edit
/// after it came into the document (with the scene at load or import, or
/// brought by the views' pager): the library's binary format of the
/// child, as the child's own file would be written, hashed. A child whose
/// fingerprint is another at save time holds edits; an undo back to what
/// was read gives the same bytes, and no edit. A child that came after the
/// last edit is as read. A loader inside such a child is written in its
/// file as file names alone, so each file's fingerprint covers that file
/// only.
///
/// A scene without loaders costs nothing at load and at a save, and one
/// walk before its first edit.
class ExternalEdits {
public:
  /// A file whose part of the scene was edited since it was read.
  struct EditedFile {
    std::string             path;     // the file, as it was read
    osg::ref_ptr<osg::Node> content;  // what the scene holds of it now
  };

  /// Runs a piece of work with part of the scene as a save writes it.
  typedef std::function<void(osg::Node& part, const std::function<void()>& work)> AsSaved;
private:
  struct Loaded {
    osg::observer_ptr<osg::Group> loader;       // the ProxyNode or PagedLOD that names the file
    osg::observer_ptr<osg::Node>  child;        // what was read from it
    std::string                   fileName;     // as the loader names it
    std::string                   path;         // where it was read from
    std::size_t                   fingerprint;  // of the child as its file would be written
  };
  AsSaved                                       asSaved;
  std::vector<Loaded>                           loaded;
  std::unordered_map<const osg::Node*, size_t>  loadedAt;  // each child's place in loaded
  // The scenes and imported parts that came in since the last edit, with
  // the folder their file names lead from.
  std::vector<std::pair<osg::observer_ptr<osg::Node>, std::string> > arrived;
  // The PagedLODs whose children the pager may bring later, with the
  // folder their file names lead from.
  std::vector<std::pair<osg::observer_ptr<osg::PagedLOD>, std::string> > pagers;
public:
  explicit ExternalEdits(const AsSaved& asSaved);

  /// Forget every file, as for a new document.
  void clear();

  /// A scene, or a part to be imported, came in: its relative file names
  /// lead from folder ("" for nowhere in particular).
  void arrive(osg::Node& scene, const std::string& folder);

  /// Before an edit: fingerprint the children read from files that came
  /// in, or that the pager brought, since the last one.
  void catchUp();

  /// The files whose children in root differ from what was read, each
  /// once, in the order they came. Children that their loaders no longer
  /// name, or whose loader root does not hold, are the scene's own.
  std::vector<EditedFile> edited(osg::Node& root);

  /// The file now holds what the scene has of it.
  void written(const std::string& path);

  /// The fingerprint of a node: its bytes in the library's binary format,
  /// images by name, hashed.
  static std::size_t fingerprintOf(const osg::Node& node);
private:
  ExternalEdits(const ExternalEdits&);
  ExternalEdits& operator=(const ExternalEdits&);

  friend class ExternalChildFinder;
  void note(osg::Group& loader, osg::Node& child, const std::string& fileName, const std::string& path);
  void notePager(osg::PagedLOD& pager, const std::string& folder);
  bool knows(const osg::Node& child) const;
  void forgetGone();
  void fingerprint(const std::vector<size_t>& which);
};

#endif
