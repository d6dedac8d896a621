#include "reading/FormatScan.h"
#include "reading/PipeText.h"
#include "reading/ReadableFormats.h"
#include "reading/ReaderLaunch.h"

#include <algorithm>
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

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> all;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);)
    if (!line.empty()) all.push_back(line);
  return all;
}

}

FormatScan::FormatScan(const std::string& program, const std::string& cacheFile)
    : program(program), cache(cacheFile), child(-1), output(-1), finished(false) {}

FormatScan::~FormatScan() {
  if (child > 0) endReader(child);
  if (output >= 0) close(output);
}

void FormatScan::start() {
  if (child > 0 || finished) return;
  plugins = FormatCache::pluginsNow();
  if (cache.read(plugins, found)) {
    finished = true;
    return;
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) {
    finished = true;
    return;
  }
  launched = std::chrono::steady_clock::now();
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
  start();
  if (!finished) collect(launched + PATIENCE);
  return found;
}

const std::vector<std::string>& FormatScan::extensionsWithin(std::chrono::milliseconds patience) {
  start();
  if (finished || collect(std::min(std::chrono::steady_clock::now() + patience, launched + PATIENCE))) return found;
  if (common.empty()) common = ReadableFormats::commonSceneExtensions(ReadableFormats::pluginFiles());
  return common;
}

FormatScan& FormatScan::ofThisProgram() {
  static FormatScan scan("/proc/self/exe", FormatCache::defaultFile());
  return scan;
}

// True once the scan has ended, well or not: a scan still writing at the
// deadline goes on, unless it has used up all its patience.
bool FormatScan::collect(std::chrono::steady_clock::time_point deadline) {
  if (child < 0) {
    finished = true;
    return true;
  }
  const PipeText::Reading reading = PipeText::readUntil(output, deadline, received);
  if (reading == PipeText::Reading::WAITING && std::chrono::steady_clock::now() < launched + PATIENCE) return false;
  finish(reading == PipeText::Reading::ENDED);
  return true;
}

// Only a scan that ended well counts: a plug-in that crashed it may have
// cut its list short.
void FormatScan::finish(bool ended) {
  finished = true;
  close(output);
  output = -1;
  int status = 0;
  if (!ended) {
    endReader(child);
  } else if (waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    found = lines(received);
    cache.write(plugins, found);
  }
  child = -1;
  received.clear();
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
  _exit(list >= 0 && PipeText::writeAll(list, text) ? 0 : 1);
}
