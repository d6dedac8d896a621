#ifndef READERWARNINGS_H
#define READERWARNINGS_H

#include <osg/Notify>
#include <osg/ref_ptr>
#include <string>
#include <vector>

/// Collects the warnings the 3D library gives while it is alive (a reader
/// that misses a texture, for instance), so that the user sees them in the
/// window; every message still goes to whoever printed them before.
class ReaderWarnings {
  class Collector;
  osg::ref_ptr<osg::NotifyHandler> previous;   // the handler to pass messages on to and to restore
  osg::ref_ptr<Collector> collector;           // the handler while this object lives
public:
  ReaderWarnings();
  ~ReaderWarnings();

  /// The first hundred warnings so far (severity WARN or more severe), one
  /// line each, without trailing line breaks, in the order given.
  const std::vector<std::string>& lines() const;
private:
  ReaderWarnings(const ReaderWarnings&);
  ReaderWarnings& operator=(const ReaderWarnings&);
};

#endif
