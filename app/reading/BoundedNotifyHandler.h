#ifndef BOUNDEDNOTIFYHANDLER_H
#define BOUNDEDNOTIFYHANDLER_H

#include <cstddef>
#include <cstdio>
#include <mutex>
#include <osg/Notify>
#include <string>

/// Passes the 3D library's messages to a stream, keeping it bounded: a
/// message that comes again and again is written once and then counted,
/// and after a budget of bytes further messages are dropped until the
/// budget is renewed (the editor renews it for every load). A broken file
/// can make a reader print the same warning without end.
class BoundedNotifyHandler : public osg::NotifyHandler {
  FILE*         out;            // where the messages go
  std::size_t   budget;         // bytes allowed between renewals
  std::size_t   spent;          // bytes written since the last renewal
  std::string   lastMessage;    // the message written last
  unsigned long repeats;        // times it came again since it was written
  bool          silenced;       // the budget ran out and that was said
  std::mutex    guard;          // messages come from more than one thread
public:
  /// The number of bytes written per budget unless said otherwise.
  static const std::size_t DEFAULT_BUDGET = 64 * 1024;

  explicit BoundedNotifyHandler(FILE* out = stderr, std::size_t budget = DEFAULT_BUDGET);

  virtual void notify(osg::NotifySeverity severity, const char* message);

  /// Start a new budget, saying first how many repeats went unwritten.
  void renew();

  /// Renew the budget of the handler installed in the library, if it is one of these.
  static void renewInstalled();
private:
  void write(const std::string& text);
  void reportRepeats();
};

#endif
