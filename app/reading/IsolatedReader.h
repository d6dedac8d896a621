#ifndef ISOLATEDREADER_H
#define ISOLATEDREADER_H

#include <chrono>
#include <memory>
#include <osg/Node>
#include <osg/ref_ptr>
#include <string>
#include <sys/types.h>
#include <vector>

class SceneStreamDecoder;
class SpareReader;

/// Reads a scene file in a separate process, so that a reader plug-in that
/// crashes, hangs or eats the memory takes only that process down.
///
/// The process is this program again, started with CHILD_OPTION and the
/// path (main hands it to runIfReader). It runs the reader, checks the
/// scene, tries its first update, computes its bound, and writes it to its
/// standard output in the library's native binary format with the images
/// inside; here a thread builds the scene from the stream as it comes. The
/// reader's time, memory and output are limited. Nothing here blocks except
/// readToEnd: a caller with an event loop watches outputHandle() and calls
/// collect().
class IsolatedReader {
public:
  /// The hidden command-line option that makes the program a reader.
  static const char* const CHILD_OPTION;

  /// The hidden command-line option that makes the program a reader that
  /// waits for its path (see SpareReader).
  static const char* const SPARE_OPTION;

  /// What a reader that ran out of memory reports.
  static const char* const OUT_OF_MEMORY;

  /// What a scene larger than the limit of the output is refused with.
  static std::string tooLarge(unsigned long long limitBytes);

  /// Exit codes of the reader process besides a signal.
  enum ChildExit {
    CHILD_LOADED = 0,         // the scene follows on the standard output
    CHILD_REFUSED = 2,        // a plain reason follows instead
    CHILD_OUT_OF_MEMORY = 3   // likewise
  };

  enum State { IDLE, RUNNING, LOADED, FAILED, CANCELLED };

  struct Limits {
    unsigned int       seconds;       // wall-clock time of the reader
    unsigned long long memoryBytes;   // address space of the reader; 0: none
    unsigned long long outputBytes;   // size of the scene stream
    Limits();
  };
private:
  Limits                                limits;      // what the reader may use
  std::string                           program;     // the executable started as reader
  State                                 current;     // where the reading is
  pid_t                                 child;       // the reader process until it is reaped, else -1
  int                                   childStatus; // how it ended, once reaped
  std::unique_ptr<SceneStreamDecoder>   decoder;     // takes in its standard output
  std::chrono::steady_clock::time_point started;     // when it was started
  osg::ref_ptr<osg::Node>               loaded;      // the scene once LOADED
  std::string                           reason;      // why, once FAILED
  std::vector<std::string>              warned;      // the reader's warnings, once LOADED
public:
  /// A reader with the limits, started from the program (this one's own
  /// executable unless said otherwise).
  explicit IsolatedReader(const Limits& limits = Limits(), const std::string& program = "/proc/self/exe");

  /// Ends a reader still running.
  ~IsolatedReader();

  /// Start reading the file, with the spare's waiting reader if it has
  /// one; false (FAILED, with a reason) when no process could be started.
  bool start(const std::string& path, SpareReader* spare = NULL);

  /// The descriptor to watch while RUNNING: it becomes readable when the
  /// reader's output has ended; -1 once it has.
  int outputHandle() const;

  /// Notice the end of the reader and of its output, and enforce the
  /// limits, without waiting; true once the reading has ended.
  bool collect();

  /// End the reading at the user's wish.
  void cancel();

  /// Start, then wait for the end; whether the scene was LOADED.
  bool readToEnd(const std::string& path, SpareReader* spare = NULL);

  State state() const { return current; }

  /// The scene, when LOADED.
  osg::Node* scene() const { return loaded.get(); }

  /// A plain sentence saying why, when FAILED.
  const std::string& error() const { return reason; }

  /// What the reader warned about (a missing texture, say), one line each,
  /// once LOADED.
  const std::vector<std::string>& warnings() const { return warned; }
private:
  IsolatedReader(const IsolatedReader&);
  IsolatedReader& operator=(const IsolatedReader&);

  bool launch(const std::string& path, int& stream);
  void noticeExit();
  bool diedMidway() const;
  void judge();
  void finish(State state, const std::string& why);
  void stopChild();
};

#endif
