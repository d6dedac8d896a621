#ifndef EXTERNALFILEFOLDER_H
#define EXTERNALFILEFOLDER_H

#include <string>

/// Where the files that a scene names for loading later are looked for:
/// those of its ProxyNodes and the PagedLODs that the views' database pager
/// loads as the camera comes near. Their names are relative to the scene's
/// own file, so its folder goes first on the library's search path for as
/// long as that file is the document's, in place of the previous one's.
class ExternalFileFolder {
  std::string current;  // the folder this put on the search path, "" when none
public:
  ExternalFileFolder() {}

  /// Takes its folder off the search path again.
  ~ExternalFileFolder();

  /// Look for them beside the document's file from now on ("": no file).
  void follow(const std::string& documentFile);
private:
  ExternalFileFolder(const ExternalFileFolder&);
  ExternalFileFolder& operator=(const ExternalFileFolder&);

  void forget();
};

#endif
