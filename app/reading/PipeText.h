#ifndef PIPETEXT_H
#define PIPETEXT_H

#include <chrono>
#include <string>

/// Text passed through a pipe between this process and a child of its
/// own: written whole, and read until the writer closes its end or a
/// deadline passes.
struct PipeText {
  enum class Reading { ENDED, WAITING, FAILED };

  /// Appends what the other end writes until it closes its end (ENDED), or
  /// until the deadline (WAITING).
  static Reading readUntil(int input, std::chrono::steady_clock::time_point deadline, std::string& text);

  /// Writes all of text; false when the pipe took no more.
  static bool writeAll(int output, const std::string& text);
};

#endif
