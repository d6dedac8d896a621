#ifndef SAFESCENEWRITER_H
#define SAFESCENEWRITER_H

#include <string>
#include <sys/types.h>
#include <vector>

namespace osg {
class Node;
}

/// Writes a scene file so that a failed write never costs the previous file.
///
/// The scene goes to a new hidden folder beside the target, under the
/// target's own name, so that the writer plug-in is the target's and every
/// file it makes beside the scene (an OBJ file's material library) is named
/// as it will stand. Once every byte is on disk those files are renamed to
/// their places beside the target, the scene last; the new file keeps the
/// previous file's permission bits and owner. On failure the folder and
/// what it held are removed, the target is left as it was and errno
/// describes what went wrong.
///
/// A target that exists and may not be written is refused before anything
/// is written. Where the new file cannot take the target's place whole (a
/// directory that refuses new files, an owner this process cannot give, a
/// file of several hard links), the complete new content is written first
/// (beside the target, else in the temporary directory) and then copied
/// over the target, the files beside it first, once the room for it is
/// sure. Should that fail, the complete copy is kept beside the target as
/// NAME.new.EXT (else in the home folder, else where it was written):
/// completeCopy() names it.
///
/// The library's word for images written out beside the file
/// (WriteImageHint=WriteOut) has the writer reference them instead, while
/// the images are written beside the target by CompanionImages, as part of
/// the same save: a save that fails leaves none of them.
///
/// The hidden folder's name carries this program's mark and the writing
/// process's id, so that the folders of saves that were killed are removed
/// at the next save into their directory.
class SafeSceneWriter {
  std::string target;        // the file to replace or create
  std::string folder;        // the hidden folder of the new files, with its slash
  std::string partial;       // the new file while it is written, in the folder
  int partialFd;             // the new file, open until it is complete
  bool besideTarget;         // the new file is in the target's directory
  std::string leftCopy;      // a complete copy kept after a failed copy-over
  bool endlessLinks;         // the path is a chain of symbolic links without end
  std::string namesFolder;   // where the scene's relative names were given from, "" for the target's folder
public:
  explicit SafeSceneWriter(const std::string& path);
  ~SafeSceneWriter();

  /// Write node to the target, the writer given the words of options
  /// besides the library's own (none: as the writer writes by itself);
  /// false (with errno set) leaves the target untouched, unless
  /// completeCopy() names a copy of the whole new content.
  bool write(const osg::Node& node, const std::string& options = std::string());

  /// The folder that the scene's relative names were given from, before
  /// they were made to lead from the target's folder: an image written
  /// beside the target keeps the path it had below that folder.
  void keepImagePathsFrom(const std::string& folder) { namesFolder = folder; }

  /// After a failed write: where the complete new content was left, or "".
  const std::string& completeCopy() const { return leftCopy; }

  /// Removes the hidden folders that saves of this program left in the
  /// directory (with its slash; "" for the working directory) when their
  /// process died; never one whose process still runs.
  static void removeAbandonedFolders(const std::string& directory);

  /// The same beside each of the files and in the temporary directory,
  /// where saves into directories that refuse new files are written.
  static void removeAbandonedFoldersBeside(const std::vector<std::string>& files);
private:
  SafeSceneWriter(const SafeSceneWriter&);
  SafeSceneWriter& operator=(const SafeSceneWriter&);

  bool targetExists() const;
  bool mayWriteTarget() const;
  bool createPartial();
  bool createPartialIn(const std::string& directory);
  std::vector<std::string> companions() const;
  bool syncCompanions() const;
  bool moveCompanions() const;
  bool copyCompanions() const;
  bool writeWithImagesBeside(const osg::Node& node, const std::string& words);
  bool encode(const osg::Node& node, const std::string& options);
  bool encodeAsArchive(const osg::Node& node);
  bool commit();
  bool canTakeTargetsPlace();
  bool copyOverTarget();
  void keepCompleteCopy();
  std::string keptCopyIn(const std::string& directory, mode_t mode);
  void discardPartial();
};

#endif
