#include "IsolatedReader.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <osgDB/Registry>
#include <poll.h>
#include <sstream>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

const char* const IsolatedReader::CHILD_OPTION = "--reader-child";

namespace {

const std::size_t CHUNK = 256 * 1024;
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

}

IsolatedReader::Limits::Limits() : seconds(120), memoryBytes(defaultMemoryLimit()), outputBytes(2048 * MEGABYTE) {}

IsolatedReader::IsolatedReader(const Limits& limits, const std::string& program)
    : limits(limits), program(program), current(IDLE), child(-1), output(-1) {}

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
  output = stream[0];
  fcntl(output, F_SETFL, O_NONBLOCK);
  fcntl(output, F_SETPIPE_SZ, PIPE_BYTES);  // fewer turns of the event loop for a big scene
  current = RUNNING;
  return true;
}

// Between fork and exec only system calls: the window's process has other
// threads (the OpenGL driver's), whose locks a forked copy must not touch.
// The reader gets a process group of its own, so that anything it starts
// ends with it, and dies with the window.
void IsolatedReader::spawn(const std::string& path, int streamEnd) {
  const pid_t parent = getpid();
  const char* const argv[] = {program.c_str(), CHILD_OPTION, path.c_str(), NULL};
  child = fork();
  if (child != 0) return;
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

bool IsolatedReader::collect() {
  if (current != RUNNING) return true;
  if (!drain()) return true;
  int status = 0;
  if (exited(status)) {
    waitForExit(status);
    return true;
  }
  if (std::chrono::steady_clock::now() - started > std::chrono::seconds(limits.seconds))
    finish(FAILED, "The reader took longer than " + std::to_string(limits.seconds) + " seconds.");
  return current != RUNNING;
}

// Once its output is closed the reader is exiting: a moment's wait here
// saves the caller a turn of its loop.
bool IsolatedReader::exited(int& status) {
  const int tries = output < 0 ? 50 : 1;
  for (int i = 0; i < tries; ++i) {
    if (waitpid(child, &status, WNOHANG) == child) return true;
    if (i + 1 < tries) usleep(1000);
  }
  return false;
}

// Reads until the pipe is empty or closed; false when the output limit ended the reading.
bool IsolatedReader::drain() {
  char chunk[CHUNK];
  while (output >= 0) {
    const ssize_t got = read(output, chunk, sizeof chunk);
    if (got > 0) {
      received.append(chunk, static_cast<std::size_t>(got));
      if (received.size() > limits.outputBytes) {
        finish(FAILED, "The scene is larger than " + std::to_string(limits.outputBytes / MEGABYTE) + " MB.");
        return false;
      }
    } else if (got == 0 || errno != EINTR) {
      if (got == 0 || errno != EAGAIN) {
        close(output);
        output = -1;
      }
      break;
    }
  }
  return true;
}

void IsolatedReader::waitForExit(int status) {
  // Reaped: only what it started may be left in its process group. What
  // it wrote before it exited is still in the pipe.
  kill(-child, SIGKILL);
  child = -1;
  if (!drain()) return;
  if (WIFSIGNALED(status))
    finish(FAILED, stoppedBy("signal " + std::to_string(WTERMSIG(status))));
  else if (WEXITSTATUS(status) == CHILD_LOADED)
    takeScene();
  else if (WEXITSTATUS(status) == CHILD_REFUSED || WEXITSTATUS(status) == CHILD_OUT_OF_MEMORY)
    finish(FAILED, received);
  else
    finish(FAILED, stoppedBy("exit code " + std::to_string(WEXITSTATUS(status))));
}

void IsolatedReader::cancel() {
  if (current == RUNNING) finish(CANCELLED, "");
}

bool IsolatedReader::readToEnd(const std::string& path) {
  if (!start(path)) return false;
  while (!collect()) {
    struct pollfd watched = {output, POLLIN, 0};
    poll(&watched, output >= 0 ? 1 : 0, 20);
  }
  return current == LOADED;
}

void IsolatedReader::finish(State state, const std::string& why) {
  stopChild();
  current = state;
  reason = why;
  received.clear();
  received.shrink_to_fit();
}

void IsolatedReader::stopChild() {
  if (child > 0) {
    kill(-child, SIGKILL);
    kill(child, SIGKILL);
    waitpid(child, NULL, 0);
    child = -1;
  }
  if (output >= 0) {
    close(output);
    output = -1;
  }
}

// The reader's warnings come first, a line each, ended by a zero byte;
// the scene follows.
void IsolatedReader::takeScene() {
  const std::size_t warningsEnd = received.find('\0');
  if (warningsEnd == std::string::npos) {
    finish(FAILED, "The scene could not be taken over from the reader.");
    return;
  }
  std::istringstream warningLines(received.substr(0, warningsEnd));
  for (std::string line; std::getline(warningLines, line);) warned.push_back(line);
  received.erase(0, warningsEnd + 1);
  osgDB::ReaderWriter* native = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  std::istringstream stream(received);
  received.clear();
  received.shrink_to_fit();
  if (native) loaded = native->readNode(stream, new osgDB::Options).getNode();
  if (loaded.valid())
    finish(LOADED, "");
  else
    finish(FAILED, "The scene could not be taken over from the reader.");
}
