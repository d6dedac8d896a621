#ifndef EXTERNALFILEFOLDER_H
#define EXTERNALFILEFOLDER_H

#include <string>

/// Where the files that a scene names for loading later are looked for:
/// those of its ProxyNodes and the PagedLODs that the views' database pager
/// loads as the camera comes near. Their names are relative to the folder
/// that the document's names start from, so that folder goes first on the
/// library's search path for as long as the document's names start there,
/// in place of the previous one.
class ExternalFileFolder {
  std::string current;  // the folder this put on the search path, "" when none
public:
  ExternalFileFolder() {}

  /// Takes its folder off the search path again.
  ~ExternalFileFolder();

  /// Look for them in folder from now on ("": nowhere in particular).
  void follow(const std::string& folder);
private:
  ExternalFileFolder(const ExternalFileFolder&);
  ExternalFileFolder& operator=(const ExternalFileFolder&);

  void forget();
};

#endif
