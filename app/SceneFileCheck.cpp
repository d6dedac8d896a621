/*
 * Sorts a path by the file type that stat reports, without opening it.
 */
#include "SceneFileCheck.h"

#include <sys/stat.h>

std::string notRegularFileReason(const char* path) {
  struct stat status;
  if (stat(path, &status) != 0 || S_ISREG(status.st_mode)) return "";
  if (S_ISDIR(status.st_mode)) return "Not a regular file: a directory.";
  if (S_ISFIFO(status.st_mode)) return "Not a regular file: a named pipe.";
  if (S_ISSOCK(status.st_mode)) return "Not a regular file: a socket.";
  // Character and block devices both end here.
  return "Not a regular file: a device.";
}
