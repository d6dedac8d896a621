#ifndef RECOVERYSTORE_H
#define RECOVERYSTORE_H

#include <osg/ref_ptr>
#include <string>
#include <vector>

namespace osg {
class Node;
}

/// Recovery copies of scenes with unsaved changes, kept in a directory of
/// their own so that a crash costs no more than the last few seconds.
///
/// Each running editor owns one copy, named after its process id: the
/// scene in the native binary format, and beside it a short text naming
/// the process (id and start time, so that a reused id is told apart) and
/// the document the scene belongs to. Both files are replaced by a rename,
/// never rewritten in place. A copy whose process is gone is an orphan; an
/// editor never touches another live editor's copy.
class RecoveryStore {
public:
  /// A recovery copy found in the directory.
  struct Copy {
    std::string scene;     // path of the scene file
    std::string info;      // path of the text beside it
    std::string document;  // the document's path, "" when it came from no file
    bool readable;         // the text beside the scene could be read
  };
private:
  std::string directory;   // where the copies are, with a trailing slash
  std::string ownName;     // this process's file names, without extension
public:
  /// The copies of this process, in the directory.
  explicit RecoveryStore(const std::string& directory);

  /// $XDG_DATA_HOME (else ~/.local/share) and the editor's folder.
  static std::string defaultDirectory();

  /// Write this process's copy of the scene, naming the document; false,
  /// with errno set, when it could not be written (an earlier copy stays).
  bool save(const osg::Node& scene, const std::string& document);

  /// Remove this process's copy, if there is one.
  void discard();

  /// Whether this process has a copy now.
  bool hasCopy() const;

  /// Path of this process's scene copy.
  std::string ownScene() const;

  /// Copies whose process has ended, the newest first.
  std::vector<Copy> orphans() const;

  /// The scene of a copy; NULL when it cannot be read in full.
  static osg::ref_ptr<osg::Node> read(const Copy& copy);

  /// Make an orphan this process's copy, as after restoring it.
  bool adopt(const Copy& copy);

  /// Remove a copy whose changes the user discarded.
  static void remove(const Copy& copy);

  /// Rename a copy that cannot be read so that it is no longer offered;
  /// the scene file's new path.
  static std::string setAside(const Copy& copy);
private:
  bool writeInfo(const std::string& document) const;
};

/// Milliseconds from a change to its recovery copy: two seconds, and more
/// after a copy that took long to write, so that writing copies never
/// takes more than a tenth of the editor's time.
unsigned int recoveryCopyDelay(double lastWriteSeconds);

#endif
