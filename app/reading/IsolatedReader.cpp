#include "reading/IsolatedReader.h"

#include "reading/ReaderLaunch.h"
#include "reading/SceneStreamDecoder.h"
#include "reading/SpareReader.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

const char* const IsolatedReader::CHILD_OPTION = "--reader-child";
const char* const IsolatedReader::SPARE_OPTION = "--reader-spare";
const char* const IsolatedReader::OUT_OF_MEMORY = "The reader ran out of memory.";

namespace {

const int PIPE_BYTES = 1024 * 1024;
const unsigned long long MEGABYTE = 1024 * 1024;

// A quarter of the machine's memory, and never less than 2 GiB: the reader's
// libraries alone take a few hundred megabytes of address space.
unsigned long long defaultMemoryLimit() {
  const unsigned long long pages = static_cast<unsigned long long>(sysconf(_SC_PHYS_PAGES));
  const unsigned long long quarter = pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) / 4;
  return quarter > 2048 * MEGABYTE ? quarter : 2048 * MEGABYTE;
}

std::string stoppedBy(const std::string& what) {
  return "The reader stopped unexpectedly (" + what + ").";
}

const char* const NOT_TAKEN_OVER = "The scene could not be taken over from the reader.";

}

std::string IsolatedReader::tooLarge(unsigned long long limitBytes) {
  return "The scene is larger than " + std::to_string(limitBytes / MEGABYTE) + " MB.";
}

IsolatedReader::Limits::Limits() : seconds(120), memoryBytes(defaultMemoryLimit()), outputBytes(2048 * MEGABYTE) {}

IsolatedReader::IsolatedReader(const Limits& limits, const std::string& program)
    : limits(limits), program(program), current(IDLE), child(-1), childStatus(0) {}

IsolatedReader::~IsolatedReader() {
  stopChild();
}

bool IsolatedReader::start(const std::string& path, SpareReader* spare) {
  started = std::chrono::steady_clock::now();
  int stream = -1;
  if (!(spare && spare->take(path, child, stream)) && !launch(path, stream)) {
    finish(FAILED, std::string("The reader could not be started: ") + strerror(errno) + ".");
    return false;
  }
  fcntl(stream, F_SETPIPE_SZ, PIPE_BYTES);  // the reader writes on while the scene is built here
  decoder.reset(new SceneStreamDecoder(stream, limits.outputBytes));
  current = RUNNING;
  return true;
}

bool IsolatedReader::launch(const std::string& path, int& stream) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  child = launchReader(program, {CHILD_OPTION, path}, limits, -1, ends[1]);
  const int launchError = errno;
  close(ends[1]);
  if (child < 0) close(ends[0]);
  errno = launchError;
  stream = ends[0];
  return child > 0;
}

int IsolatedReader::outputHandle() const {
  return current == RUNNING && !decoder->ended() ? decoder->endHandle() : -1;
}

// The reading has ended when the reader has exited and its output has
// ended too: the scene may still be coming in when its writer is gone.
bool IsolatedReader::collect() {
  if (current != RUNNING) return true;
  if (decoder->ended() && decoder->overLimit()) {
    finish(FAILED, tooLarge(limits.outputBytes));
    return true;
  }
  if (child > 0) noticeExit();
  if (child < 0 && (decoder->ended() || diedMidway()))
    judge();
  else if (std::chrono::steady_clock::now() - started > std::chrono::seconds(limits.seconds))
    finish(FAILED, "The reader took longer than " + std::to_string(limits.seconds) + " seconds.");
  return current != RUNNING;
}

// Once its output has ended the reader is exiting: a moment's wait here
// saves the caller a turn of its loop. Reaped, only what it started may be
// left in its process group.
void IsolatedReader::noticeExit() {
  const int tries = decoder->ended() ? 50 : 1;
  for (int i = 0; i < tries; ++i) {
    if (waitpid(child, &childStatus, WNOHANG) == child) {
      kill(-child, SIGKILL);
      child = -1;
      return;
    }
    if (i + 1 < tries) usleep(1000);
  }
}

// A reader that was killed or crashed hands over no scene, however much of
// one is still on its way: its output is not waited for.
bool IsolatedReader::diedMidway() const {
  if (WIFSIGNALED(childStatus)) return true;
  const int code = WEXITSTATUS(childStatus);
  return code != CHILD_LOADED && code != CHILD_REFUSED && code != CHILD_OUT_OF_MEMORY;
}

void IsolatedReader::judge() {
  decoder->stop();
  if (WIFSIGNALED(childStatus)) {
    finish(FAILED, stoppedBy("signal " + std::to_string(WTERMSIG(childStatus))));
    return;
  }
  switch (WEXITSTATUS(childStatus)) {
    case CHILD_LOADED:
      loaded = decoder->scene();
      warned = decoder->warnings();
      finish(loaded.valid() ? LOADED : FAILED, loaded.valid() ? "" : NOT_TAKEN_OVER);
      break;
    case CHILD_REFUSED:
      finish(FAILED, decoder->sceneFollowed() ? NOT_TAKEN_OVER : decoder->text());
      break;
    case CHILD_OUT_OF_MEMORY:
      finish(FAILED, OUT_OF_MEMORY);
      break;
    default:
      finish(FAILED, stoppedBy("exit code " + std::to_string(WEXITSTATUS(childStatus))));
  }
}

void IsolatedReader::cancel() {
  if (current == RUNNING) finish(CANCELLED, "");
}

bool IsolatedReader::readToEnd(const std::string& path, SpareReader* spare) {
  if (!start(path, spare)) return false;
  while (!collect()) {
    struct pollfd watched = {outputHandle(), POLLIN, 0};
    poll(&watched, watched.fd >= 0 ? 1 : 0, 20);
  }
  return current == LOADED;
}

void IsolatedReader::finish(State state, const std::string& why) {
  stopChild();
  current = state;
  reason = why;
}

// The reader's output ends with it, unless something it started escaped
// its process group and holds the pipe: the decoder is stopped all the same.
void IsolatedReader::stopChild() {
  if (child > 0) {
    endReader(child);
    child = -1;
  }
  if (decoder) decoder->stop();
}
