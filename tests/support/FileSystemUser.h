#ifndef TESTS_FILESYSTEMUSER_H
#define TESTS_FILESYSTEMUSER_H

#include <sys/fsuid.h>
#include <unistd.h>

/// While it lives, the calling thread meets the file system as another
/// user and group (for root: without its power to write any file), so that
/// a test run as root can still meet a file it may not write.
class FileSystemUser {
  uid_t previousUser;
  gid_t previousGroup;
public:
  FileSystemUser(uid_t user, gid_t group)
      : previousUser(static_cast<uid_t>(setfsuid(user))), previousGroup(static_cast<gid_t>(setfsgid(group))) {}
  ~FileSystemUser() {
    setfsgid(previousGroup);
    setfsuid(previousUser);
  }
  FileSystemUser(const FileSystemUser&) = delete;
  FileSystemUser& operator=(const FileSystemUser&) = delete;

  /// The user and group that own nothing of the tests' files.
  static const uid_t NOBODY = 65534;
};

#endif
