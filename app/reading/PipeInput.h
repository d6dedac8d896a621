#ifndef PIPEINPUT_H
#define PIPEINPUT_H

#include <atomic>
#include <streambuf>
#include <vector>

/// A stream buffer over the reading end of a pipe, for a thread that takes
/// in what another process writes. Reading waits for data, for the end of
/// the pipe, or for stop() from another thread, whichever comes first; it
/// ends, too, once the limit of bytes is reached.
class PipeInput : public std::streambuf {
  int                input;        // the pipe, owned
  int                stopSignal[2]; // a pipe of our own that stop() writes to
  unsigned long long limit;        // bytes that may be taken in
  unsigned long long taken;        // bytes taken in so far
  std::atomic<bool>  exceeded;     // the writer went on past the limit
  std::atomic<bool>  stopped;      // stop() was called
  std::vector<char>  buffer;       // what was read and not yet taken
public:
  /// Takes over the descriptor.
  PipeInput(int input, unsigned long long limit);
  ~PipeInput();

  /// From any thread: the waiting ends and the stream ends.
  void stop();

  /// Whether the writer wrote more than the limit.
  bool overLimit() const { return exceeded; }
protected:
  int_type underflow() override;
private:
  PipeInput(const PipeInput&);
  PipeInput& operator=(const PipeInput&);

  bool waitForData();
};

#endif
