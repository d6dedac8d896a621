#include "reading/SceneFileCheck.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/magic.h>
#include <osgDB/FileNameUtils>
#include <osgDB/Registry>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace {

// The files of /proc and /sys say they are regular and empty, but are made
// up by the system as they are read, endless or unreadable (the memory of
// a process).
bool madeUpBySystem(const char* path) {
  struct statfs system;
  if (statfs(path, &system) != 0) return false;
  return system.f_type == PROC_SUPER_MAGIC || system.f_type == SYSFS_MAGIC;
}

}

std::string notRegularFileReason(const char* path) {
  struct stat status;
  if (stat(path, &status) != 0) return "";
  if (S_ISREG(status.st_mode))
    return madeUpBySystem(path) ? "Not a regular file: one that the system makes up as it is read." : "";
  if (S_ISDIR(status.st_mode)) return "Not a regular file: a directory.";
  if (S_ISFIFO(status.st_mode)) return "Not a regular file: a named pipe.";
  if (S_ISSOCK(status.st_mode)) return "Not a regular file: a socket.";
  return "Not a regular file: a device.";
}

// The library chooses the reader by the extension: a reader it cannot find
// leaves errno as the failed search for the plug-in's file set it, and one
// that fails on the content as the reader's last system call did, so errno
// is asked only about the file itself.
std::string noSceneReason(const char* path) {
  const int file = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file < 0) return strerror(errno);
  struct stat status;
  const bool empty = fstat(file, &status) == 0 && status.st_size == 0;
  close(file);
  if (empty) return "The file is empty.";
  const std::string extension = osgDB::getLowerCaseFileExtension(path);
  if (extension.empty()) return "No installed reader reads files without an extension.";
  if (!osgDB::Registry::instance()->getReaderWriterForExtension(extension))
    return "No installed reader reads ." + extension + " files.";
  return "No installed reader understands the file.";
}
