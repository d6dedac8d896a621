#include "reading/SpareReader.h"

#include "reading/ReaderLaunch.h"
#include "reading/SceneFileCheck.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

SpareReader::SpareReader(const IsolatedReader::Limits& limits, const std::string& program)
    : limits(limits), program(program), process(-1), pathChannel(-1), output(-1) {}

SpareReader::~SpareReader() {
  end();
}

namespace {

// A relative path is made absolute here: the reader may have started in
// another directory.
std::string absolutePath(const std::string& path) {
  char* directory = path.empty() || path[0] == '/' ? NULL : getcwd(NULL, 0);
  const std::string whole = directory ? std::string(directory) + "/" + path : path;
  free(directory);
  return whole;
}

}

// A reader handed a path that was not taken is of no use for the next.
void SpareReader::prepare() {
  if (process > 0 && told.empty() && alive()) return;
  end();
  int input[2], stream[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input) != 0) return;
  if (pipe2(stream, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return;
  }
  process = launchReader(program, {IsolatedReader::SPARE_OPTION}, limits, input[1], stream[1]);
  close(input[1]);
  close(stream[1]);
  pathChannel = input[0];
  output = stream[0];
  if (process < 0) closeChannels();
}

void SpareReader::prepareFor(const std::string& path) {
  prepare();
  if (process > 0 && notRegularFileReason(path.c_str()).empty()) tell(absolutePath(path));
}

void SpareReader::adopt(SpareReader& other) {
  if (&other == this) return;
  end();
  std::swap(process, other.process);
  std::swap(pathChannel, other.pathChannel);
  std::swap(output, other.output);
  std::swap(told, other.told);
}

void SpareReader::end() {
  closeChannels();
  if (process > 0) endReader(process);
  process = -1;
  told.clear();
}

// A reader that died while it waited is reaped and forgotten.
bool SpareReader::alive() {
  if (waitpid(process, NULL, WNOHANG) == 0) return true;
  // The reader itself is already reaped, but processes it started may remain in its group.
  kill(-process, SIGKILL);
  process = -1;
  closeChannels();
  return false;
}

void SpareReader::closeChannels() {
  if (pathChannel >= 0) close(pathChannel);
  if (output >= 0) close(output);
  pathChannel = output = -1;
}

// The end of the channel ends the path.
bool SpareReader::tell(const std::string& whole) {
  for (std::size_t sent = 0; sent < whole.size();) {
    const ssize_t now = send(pathChannel, whole.data() + sent, whole.size() - sent, MSG_NOSIGNAL);
    if (now < 0 && errno == EINTR) continue;
    if (now <= 0) {
      end();
      return false;
    }
    sent += static_cast<std::size_t>(now);
  }
  close(pathChannel);
  pathChannel = -1;
  told = whole;
  return true;
}

// A reader handed its path ahead is handed over however it has ended
// meanwhile: its output and its exit are the reading's.
bool SpareReader::take(const std::string& path, pid_t& reader, int& readerOutput) {
  const std::string whole = absolutePath(path);
  if (!told.empty() && told != whole) end();
  if (process < 0) return false;
  if (told.empty() && !(alive() && tell(whole))) return false;
  reader = process;
  readerOutput = output;
  process = -1;
  output = -1;
  told.clear();
  return true;
}
