#include "reading/FormatScan.h"

#include "reading/ReadableFormats.h"
#include "reading/ReaderLaunch.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

const char* const FormatScan::SCAN_OPTION = "--reader-formats";

namespace {

// A scan takes a second or two; one that takes much longer is stuck in a
// plug-in, and the dialog goes on without it.
const std::chrono::seconds PATIENCE(10);

// Everything the process writes until it closes its output, or false when
// the time is up first.
bool readToEnd(int input, std::chrono::steady_clock::time_point deadline, std::string& text) {
  char chunk[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    struct pollfd watched = {input, POLLIN, 0};
    if (poll(&watched, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    const ssize_t got = read(input, chunk, sizeof chunk);
    if (got > 0)
      text.append(chunk, static_cast<std::size_t>(got));
    else if (got == 0)
      return true;
    else if (errno != EINTR && errno != EAGAIN)
      return false;
  }
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    if (!line.empty()) all.push_back(line);
  return all;
}

bool writeAll(int output, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(output, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

}

FormatScan::FormatScan(const std::string& program) : program(program), child(-1), output(-1), finished(false) {}

FormatScan::~FormatScan() {
  if (child > 0) endReader(child);
  if (output >= 0) close(output);
}

void FormatScan::start() {
  if (child > 0 || finished) return;
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    finished = true;
    return;
  }
  child = launchReader(program, {SCAN_OPTION}, IsolatedReader::Limits(), -1, ends[1]);
  close(ends[1]);
  if (child > 0) {
    output = ends[0];
  } else {
    close(ends[0]);
    finished = true;
  }
}

const std::vector<std::string>& FormatScan::extensions() {
  if (!finished) {
    start();
    collect();
  }
  return found;
}

FormatScan& FormatScan::ofThisProgram() {
  static FormatScan scan;
  return scan;
}

// Only a scan that ended well counts: a plug-in that crashed it may have
// cut its list short.
void FormatScan::collect() {
  finished = true;
  if (child < 0) return;
  std::string text;
  const bool ended = readToEnd(output, std::chrono::steady_clock::now() + PATIENCE, text);
  close(output);
  output = -1;
  int status = 0;
  if (!ended) {
    endReader(child);
  } else if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    found = lines(text);
  }
  child = -1;
}

// What the plug-ins print while they load is for no one: the standard
// output carries the list, and the editor's standard error is the user's.
void listReadableExtensions() {
  const int list = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  dup2(nowhere, STDOUT_FILENO);
  dup2(nowhere, STDERR_FILENO);
  std::string text;
  for (const std::string& extension : ReadableFormats::queryReadableExtensions()) text += extension + '\n';
  _exit(list >= 0 && writeAll(list, text) ? 0 : 1);
}
