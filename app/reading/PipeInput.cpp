#include "reading/PipeInput.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {
const std::size_t BUFFER_BYTES = 256 * 1024;
}

PipeInput::PipeInput(int input, unsigned long long limit)
    : input(input), limit(limit), taken(0), exceeded(false), stopped(false), buffer(BUFFER_BYTES) {
  if (pipe2(stopSignal, O_CLOEXEC | O_NONBLOCK) != 0) stopSignal[0] = stopSignal[1] = -1;
  fcntl(input, F_SETFL, fcntl(input, F_GETFL) | O_NONBLOCK);
}

PipeInput::~PipeInput() {
  close(input);
  if (stopSignal[0] >= 0) close(stopSignal[0]);
  if (stopSignal[1] >= 0) close(stopSignal[1]);
}

// The flag ends a reading that finds data at every turn; the signal ends
// the wait of one that finds none. A signal pipe that is full has been
// written to already.
void PipeInput::stop() {
  stopped = true;
  const char word = 0;
  while (stopSignal[1] >= 0 && write(stopSignal[1], &word, 1) < 0 && errno == EINTR) {
  }
}

// False when the reading should end instead: stopped, or no way to wait.
bool PipeInput::waitForData() {
  struct pollfd watched[2] = {{input, POLLIN, 0}, {stopSignal[0], POLLIN, 0}};
  for (;;) {
    const int ready = poll(watched, stopSignal[0] >= 0 ? 2 : 1, -1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready < 0 || (watched[1].revents & POLLIN)) return false;
    return true;
  }
}

PipeInput::int_type PipeInput::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  while (!exceeded && !stopped) {
    const ssize_t got = read(input, buffer.data(), buffer.size());
    if (got > 0) {
      taken += static_cast<unsigned long long>(got);
      if (taken > limit) {
        exceeded = true;
        break;
      }
      setg(buffer.data(), buffer.data(), buffer.data() + got);
      return traits_type::to_int_type(*gptr());
    }
    if (got == 0) break;
    if (errno == EINTR) continue;
    if (errno != EAGAIN || !waitForData()) break;
  }
  return traits_type::eof();
}
