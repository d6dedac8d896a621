#include "IsolatedReader.h"

#include "SceneStreamDecoder.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

const char* const IsolatedReader::CHILD_OPTION = "--reader-child";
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

void limit(int resource, rlim_t value) {
  const struct rlimit both = {value, value};
  setrlimit(resource, &both);
}

std::string stoppedBy(const std::string& what) {
  return "The reader stopped unexpectedly (" + what + ").";
}

const char* const NOT_TAKEN_OVER = "The scene could not be taken over from the reader.";

}

IsolatedReader::Limits::Limits() : seconds(120), memoryBytes(defaultMemoryLimit()), outputBytes(2048 * MEGABYTE) {}

IsolatedReader::IsolatedReader(const Limits& limits, const std::string& program)
    : limits(limits), program(program), current(IDLE), child(-1), childStatus(0) {}

IsolatedReader::~IsolatedReader() {
  stopChild();
}

bool IsolatedReader::start(const std::string& path) {
  int stream[2];
  if (pipe2(stream, O_CLOEXEC) != 0) {
    finish(FAILED, std::string("The reader could not be started: ") + strerror(errno) + ".");
    return false;
  }
  started = std::chrono::steady_clock::now();
  spawn(path, stream[1]);
  close(stream[1]);
  if (child < 0) {
    close(stream[0]);
    finish(FAILED, std::string("The reader could not be started: ") + strerror(errno) + ".");
    return false;
  }
  fcntl(stream[0], F_SETPIPE_SZ, PIPE_BYTES);  // the reader writes on while the scene is built here
  decoder.reset(new SceneStreamDecoder(stream[0], limits.outputBytes));
  current = RUNNING;
  return true;
}

// The copy shares this process's memory until it runs the program, so that
// starting it costs the same however big the window's scene is; until then
// it makes system calls only and writes to no variable. The reader gets a
// process group of its own, so that anything it starts ends with it, and
// dies with the window.
void IsolatedReader::spawn(const std::string& path, int streamEnd) {
  const pid_t parent = getpid();
  const char* const argv[] = {program.c_str(), CHILD_OPTION, path.c_str(), NULL};
  const pid_t copy = vfork();
  if (copy != 0) {
    child = copy;
    return;
  }
  setpgid(0, 0);
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent) _exit(127);
  dup2(streamEnd, STDOUT_FILENO);
  limit(RLIMIT_CORE, 0);
  limit(RLIMIT_CPU, limits.seconds + 5);
#ifndef __SANITIZE_ADDRESS__  // the sanitizer's shadow memory needs terabytes of address space
  if (limits.memoryBytes) limit(RLIMIT_AS, limits.memoryBytes);
#endif
  execv(argv[0], const_cast<char* const*>(argv));
  _exit(127);
}

int IsolatedReader::outputHandle() const {
  return current == RUNNING && !decoder->ended() ? decoder->endHandle() : -1;
}

// The reading has ended when the reader has exited and its output has
// ended too: the scene may still be coming in when its writer is gone.
bool IsolatedReader::collect() {
  if (current != RUNNING) return true;
  if (decoder->ended() && decoder->overLimit()) {
    finish(FAILED, "The scene is larger than " + std::to_string(limits.outputBytes / MEGABYTE) + " MB.");
    return true;
  }
  if (child > 0) noticeExit();
  if (child < 0 && decoder->ended())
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

bool IsolatedReader::readToEnd(const std::string& path) {
  if (!start(path)) return false;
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
    kill(-child, SIGKILL);
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    child = -1;
  }
  if (decoder) decoder->stop();
}
