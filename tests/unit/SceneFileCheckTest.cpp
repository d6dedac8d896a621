/*
 * Creates a regular file, a symlink, a named pipe and a socket in a fresh temporary directory,
 * then compares the reason given for each, and for some system paths, with the exact expected
 * text. An empty reason lets the path through.
 */
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "FileContents.h"
#include "reading/SceneFileCheck.h"

TEST(SceneFileCheck, OnlyRegularFilesAndMissingOnesGoToTheReader) {
  // A writable array, because mkdtemp replaces the X's in place.
  char made[] = "/tmp/scene-file-check-XXXXXX";
  ASSERT_NE(mkdtemp(made), nullptr);
  const std::string directory = made;
  putFile(directory + "/scene.osg", "Group {}\n");
  ASSERT_EQ(symlink((directory + "/scene.osg").c_str(), (directory + "/link.osg").c_str()), 0);
  ASSERT_EQ(mkfifo((directory + "/pipe.osg").c_str(), 0644), 0);
  const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  const std::string socketPath = directory + "/socket.osg";
  // copy adds no terminator; stopping one byte short keeps the final zero from the initializer.
  socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
  // Binding alone creates the socket's file, so no listen is needed.
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);

  struct Case {
    std::string path;
    std::string reason;
  };
  // Procfs entries report themselves as regular files, so file type alone cannot refuse them.
  const std::vector<Case> cases = {
      {directory + "/scene.osg", ""},
      {directory + "/link.osg", ""},
      {directory + "/missing.osg", ""},
      {directory, "Not a regular file: a directory."},
      {directory + "/pipe.osg", "Not a regular file: a named pipe."},
      {socketPath, "Not a regular file: a socket."},
      {"/dev/null", "Not a regular file: a device."},
      {"/dev/zero", "Not a regular file: a device."},
      {"/proc/self/mem", "Not a regular file: one that the system makes up as it is read."},
      {"/proc/self/status", "Not a regular file: one that the system makes up as it is read."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(notRegularFileReason(c.path.c_str()), c.reason);
  }
  close(sock);
  // Closing the socket leaves its file behind; this removes it with the rest.
  ASSERT_EQ(std::system(("rm -rf '" + directory + "'").c_str()), 0);
}
