/*
 * Moves text through a descriptor in loops that go on after interrupted calls; what readUntil got
 * before a deadline stays in text, so a later call can continue.
 */
#include "reading/PipeText.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <unistd.h>

PipeText::Reading PipeText::readUntil(int input, std::chrono::steady_clock::time_point deadline, std::string& text) {
  char chunk[4096];
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    struct pollfd watched = {input, POLLIN, 0};
    // A passed deadline gives 0, so data already there is still read; a negative timeout would
    // wait for ever.
    const int ready = poll(&watched, 1, static_cast<int>(std::max<long>(left.count(), 0)));
    if (ready < 0 && errno != EINTR) return Reading::FAILED;
    if (ready == 0) return Reading::WAITING;
    if (ready < 0) continue;
    const ssize_t got = read(input, chunk, sizeof chunk);
    if (got > 0)
      text.append(chunk, static_cast<std::size_t>(got));
    else if (got == 0)
      return Reading::ENDED;
    else if (errno != EINTR && errno != EAGAIN)
      return Reading::FAILED;
  }
}

bool PipeText::writeAll(int output, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t written = write(output, text.data() + done, text.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    // After 4096 of 10000 bytes, the next turn writes the remaining 5904.
    done += static_cast<std::size_t>(written);
  }
  return true;
}
