/*
 * Plays the source side of an XDND drag over its own X connection, so that a test can drag onto a
 * window without moving the pointer. The constructor makes the source window and claims the
 * selection; moveTo enters a target and reports its answer, and drop or leave ends the visit by
 * clearing the target. Requests for the data are served only inside awaitMessage, so the target
 * gets its data while moveTo or drop is waiting. Without a display, moveTo, drop and leave return
 * at once.
 */
#include "XdndSource.h"

#include <X11/Xatom.h>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {

const int NEWEST_VERSION = 5;

}

XdndSource::XdndSource(const std::map<std::string, std::string>& offers)
    : offers(offers), display(XOpenDisplay(NULL)), source(0), target(0), version(NEWEST_VERSION), dataRequests(0) {
  if (!display) return;
  source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
  // Data requests go to the selection's owner, so the claim must be with the server before a
  // target hears of the drag; XSync sees to that.
  XSetSelectionOwner(display, atom("XdndSelection"), source, CurrentTime);
  XSync(display, False);
}

XdndSource::~XdndSource() {
  if (!display) return;
  XDestroyWindow(display, source);
  XCloseDisplay(display);
}

Atom XdndSource::atom(const char* name) const {
  return XInternAtom(display, name, False);
}

void XdndSource::send(const char* message, long l1, long l2, long l3, long l4) {
  XEvent event = XEvent();
  event.xclient.type = ClientMessage;
  event.xclient.display = display;
  event.xclient.window = target;
  event.xclient.message_type = atom(message);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(source);
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  event.xclient.data.l[4] = l4;
  // With an empty event mask, the server delivers the event to the client that created the target
  // window.
  XSendEvent(display, target, False, NoEventMask, &event);
  XFlush(display);
}

// The first three types go in the enter message itself, which is all that
// the tests offer.
XdndSource::Answer XdndSource::moveTo(unsigned long topLevel, int x, int y, int timeoutMs) {
  if (!display) return NO_ANSWER;
  if (target != topLevel) {
    target = topLevel;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* aware = NULL;
    if (XGetWindowProperty(display, target, atom("XdndAware"), 0, 1, False, XA_ATOM, &type, &format, &count, &after,
                           &aware) == Success &&
        aware && count == 1)
      version = std::min(NEWEST_VERSION, static_cast<int>(*reinterpret_cast<unsigned long*>(aware)));
    if (aware) XFree(aware);
    std::vector<long> types;
    for (const auto& offer : offers) types.push_back(static_cast<long>(atom(offer.first.c_str())));
    // Pads with zeros up to the three type slots of the message, or cuts a longer list.
    types.resize(3, 0);
    send("XdndEnter", static_cast<long>(version) << 24, types[0], types[1], types[2]);
  }
  // The point is packed into one value, x in the high half: (100, 50) becomes 6553650.
  send("XdndPosition", 0, (static_cast<long>(x) << 16) | y, CurrentTime, static_cast<long>(atom("XdndActionCopy")));
  XEvent status;
  if (!awaitMessage("XdndStatus", timeoutMs, status)) return NO_ANSWER;
  return (status.xclient.data.l[1] & 1) ? ACCEPTED : REFUSED;
}

bool XdndSource::drop(int timeoutMs) {
  if (!display || !target) return false;
  send("XdndDrop", 0, CurrentTime, 0, 0);
  XEvent finished;
  const bool answered = awaitMessage("XdndFinished", timeoutMs, finished);
  // Cleared even after a timeout, so the next moveTo enters anew.
  target = 0;
  return answered;
}

void XdndSource::leave() {
  if (!display || !target) return;
  send("XdndLeave", 0, 0, 0, 0);
  target = 0;
}

bool XdndSource::awaitMessage(const char* message, int timeoutMs, XEvent& answer) {
  const Atom wanted = atom(message);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(display)) {
      XNextEvent(display, &answer);
      // A target may need the data before it reports back, so requests are served during the wait
      // instead of letting it time out.
      if (answer.type == SelectionRequest) answerRequest(answer.xselectionrequest);
      if (answer.type == ClientMessage && answer.xclient.message_type == wanted) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// A type not offered is refused with no property, as the selection
// protocol has it.
void XdndSource::answerRequest(const XSelectionRequestEvent& request) {
  XEvent reply = XEvent();
  reply.xselection.type = SelectionNotify;
  reply.xselection.display = display;
  reply.xselection.requestor = request.requestor;
  reply.xselection.selection = request.selection;
  reply.xselection.target = request.target;
  reply.xselection.time = request.time;
  reply.xselection.property = None;
  char* name = XGetAtomName(display, request.target);
  const auto offer = name ? offers.find(name) : offers.end();
  if (name) XFree(name);
  if (offer != offers.end() && request.property != None) {
    XChangeProperty(display, request.requestor, request.property, request.target, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(offer->second.data()),
                    static_cast<int>(offer->second.size()));
    // Set only after the data is stored, since a property of None tells the requestor that it was
    // refused.
    reply.xselection.property = request.property;
    ++dataRequests;
  }
  XSendEvent(display, request.requestor, False, NoEventMask, &reply);
  XFlush(display);
}
