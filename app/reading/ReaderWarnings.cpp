#include "reading/ReaderWarnings.h"

#include <algorithm>
#include <cstring>

namespace {
// A broken file can make a reader warn without end; the window needs the
// first few, and the terminal has the rest.
const std::size_t MAX_LINES = 100;
const std::size_t MAX_LINE_BYTES = 500;
}

class ReaderWarnings::Collector : public osg::NotifyHandler {
  osg::ref_ptr<osg::NotifyHandler> next;   // still prints every message
public:
  std::vector<std::string> lines;

  explicit Collector(osg::NotifyHandler* next) : next(next) {}

  // A message is kept as one line, whatever breaks it held.
  virtual void notify(osg::NotifySeverity severity, const char* message) {
    if (next.valid()) next->notify(severity, message);
    if (severity > osg::WARN || lines.size() >= MAX_LINES) return;
    std::string line(message, strnlen(message, MAX_LINE_BYTES));
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    std::replace(line.begin(), line.end(), '\n', ' ');
    if (!line.empty()) lines.push_back(line);
  }
};

ReaderWarnings::ReaderWarnings() : previous(osg::getNotifyHandler()), collector(new Collector(previous.get())) {
  osg::setNotifyHandler(collector.get());
}

ReaderWarnings::~ReaderWarnings() {
  osg::setNotifyHandler(previous.get());
}

const std::vector<std::string>& ReaderWarnings::lines() const {
  return collector->lines;
}
