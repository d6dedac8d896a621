#ifndef RECOVERYSTORE_H
#define RECOVERYSTORE_H

#include <osg/ref_ptr>
#include <string>
#include <sys/types.h>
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
  std::string ownName;     // this process's id: its file names, without extension
  std::string ownStart;    // when this process started
public:
  /// The copies of this process, in the directory.
  explicit RecoveryStore(const std::string& directory);

  /// $XDG_DATA_HOME (else ~/.local/share) and the editor's folder.
  static std::string defaultDirectory();

  /// Write this process's copy of the scene, naming the document; false,
  /// with errno set, when it could not be written (an earlier copy stays).
  bool save(const osg::Node& scene, const std::string& document) const;

  /// Start writing this process's copy in a child process, which writes the
  /// scene as it is now while the caller goes on at once; the child's id, or
  /// -1 with errno set.
  pid_t startSave(const osg::Node& scene, const std::string& document) const;

  /// Whether a child started by startSave has ended; written then tells
  /// whether it wrote the copy in full.
  static bool saveEnded(pid_t child, bool& written);

  /// End a child started by startSave and remove what it had begun, so that
  /// no copy appears after it.
  void cancelSave(pid_t child) const;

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

#endif
