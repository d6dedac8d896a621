/*
 * Records warnings for as long as a ReaderWarnings object lives, by putting a collector in front
 * of the current notify handler.
 */
#include "ReaderWarnings.h"

class ReaderWarnings::Collector : public osg::NotifyHandler {
  osg::ref_ptr<osg::NotifyHandler> next;   // still prints every message
public:
  std::vector<std::string> lines;

  explicit Collector(osg::NotifyHandler* next) : next(next) {}

  virtual void notify(osg::NotifySeverity severity, const char* message) {
    if (next.valid()) next->notify(severity, message);
    // Lower severities are graver in the library, so this keeps warnings and errors and drops
    // notices and debug output.
    if (severity > osg::WARN) return;
    std::string line(message);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (!line.empty()) lines.push_back(line);
  }
};

ReaderWarnings::ReaderWarnings() : previous(osg::getNotifyHandler()), collector(new Collector(previous.get())) {
  osg::setNotifyHandler(collector.get());
}

ReaderWarnings::~ReaderWarnings() {
  // Puts back the handler found at construction, so overlapping instances must end in reverse
  // order.
  osg::setNotifyHandler(previous.get());
}

const std::vector<std::string>& ReaderWarnings::lines() const {
  return collector->lines;
}
