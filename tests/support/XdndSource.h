#ifndef TESTS_XDNDSOURCE_H
#define TESTS_XDNDSOURCE_H

#include <X11/Xlib.h>
#include <map>
#include <string>

/// A drag from another program, as a desktop's file manager makes one: a
/// window on a connection of its own that offers data of some types and
/// speaks the XDND protocol with the window it is dragged over, without
/// the pointer. It answers the target's requests for the data while it
/// waits for the target's answers.
class XdndSource {
public:
  /// What the target answered to the last move.
  enum Answer { NO_ANSWER, ACCEPTED, REFUSED };

  /// A drag of the data by type name ("text/uri-list": the list's text).
  explicit XdndSource(const std::map<std::string, std::string>& offers);
  ~XdndSource();

  /// Enter the top-level window (once) and move over the screen point;
  /// the target's answer within the time.
  Answer moveTo(unsigned long topLevel, int x, int y, int timeoutMs);

  /// Drop where the drag was last moved; true when the target said it
  /// finished within the time.
  bool drop(int timeoutMs);

  /// Leave the target without dropping.
  void leave();

  /// How often the target asked for the data so far.
  int requests() const { return dataRequests; }

private:
  XdndSource(const XdndSource&);
  XdndSource& operator=(const XdndSource&);

  Atom atom(const char* name) const;
  void send(const char* message, long l1, long l2, long l3, long l4);
  bool awaitMessage(const char* message, int timeoutMs, XEvent& answer);
  void answerRequest(const XSelectionRequestEvent& request);

  std::map<std::string, std::string> offers;   // the data by type name
  Display* display;                            // this program's own connection
  Window source;                               // the window the drag comes from
  Window target;                               // the window entered, or 0
  int version;                                 // the protocol version both speak
  int dataRequests;                            // requests for the data answered
};

#endif
