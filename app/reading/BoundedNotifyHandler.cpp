#include "reading/BoundedNotifyHandler.h"

namespace {
const char* const SILENCED = "(further messages of the 3D library are not shown)\n";
}

BoundedNotifyHandler::BoundedNotifyHandler(FILE* out, std::size_t budget)
    : out(out), budget(budget), spent(0), repeats(0), silenced(false) {}

// The library's stream also flushes when it has nothing to say. Messages
// come from the thread that takes a scene in, too.
void BoundedNotifyHandler::notify(osg::NotifySeverity, const char* message) {
  const std::lock_guard<std::mutex> lock(guard);
  if (!*message || silenced) return;
  if (message == lastMessage) {
    ++repeats;
    return;
  }
  reportRepeats();
  lastMessage = message;
  write(lastMessage);
}

void BoundedNotifyHandler::renew() {
  const std::lock_guard<std::mutex> lock(guard);
  reportRepeats();
  spent = 0;
  silenced = false;
  lastMessage.clear();
}

void BoundedNotifyHandler::renewInstalled() {
  if (BoundedNotifyHandler* handler = dynamic_cast<BoundedNotifyHandler*>(osg::getNotifyHandler())) handler->renew();
}

// The notice of silence is written beyond the budget, once, so that the
// reader of the stream knows that something was left out.
void BoundedNotifyHandler::write(const std::string& text) {
  if (silenced) return;
  if (spent + text.size() > budget) {
    std::fputs(SILENCED, out);
    std::fflush(out);
    silenced = true;
    return;
  }
  spent += text.size();
  std::fputs(text.c_str(), out);
  std::fflush(out);
}

void BoundedNotifyHandler::reportRepeats() {
  if (repeats == 0) return;
  const unsigned long count = repeats;
  repeats = 0;
  write("(the message above came " + std::to_string(count) + " more times)\n");
}
