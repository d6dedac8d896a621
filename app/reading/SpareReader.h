#ifndef SPAREREADER_H
#define SPAREREADER_H

#include "reading/IsolatedReader.h"

#include <string>
#include <sys/types.h>

/// A reader process started ahead of time, which waits for the path of
/// the file it is to read: starting a reader (loading the program's
/// libraries and the native format's plug-ins) takes longer than reading
/// a small scene, and this way it is done before the user opens a file.
///
/// The process is this program again, started with
/// IsolatedReader::SPARE_OPTION (main hands it to runSpareReader); once it
/// has the path it is an IsolatedReader's reader like any other. A reader
/// may be handed its path ahead too, when the file is known before the
/// window is ready to take the scene in.
class SpareReader {
  IsolatedReader::Limits limits;       // what the reader may use
  std::string            program;      // the executable started as reader
  pid_t                  process;      // the waiting reader, else -1
  int                    pathChannel;  // its standard input, a socket: a reader gone raises no signal here
  int                    output;       // its standard output
  std::string            told;         // the absolute path it was handed ahead, if any
public:
  explicit SpareReader(const IsolatedReader::Limits& limits = IsolatedReader::Limits(),
                       const std::string& program = "/proc/self/exe");

  /// Ends a reader still waiting.
  ~SpareReader();

  /// Start a reader unless one is waiting already.
  void prepare();

  /// Start a reader and hand it the path at once, so that it reads while
  /// the caller gets ready: take() of the same path gets it, of any other
  /// path ends it. A file that is no regular file is not handed ahead: the
  /// reader waits for its path as prepare() leaves it.
  void prepareFor(const std::string& path);

  /// Take over the other's waiting reader, reading or not, in place of
  /// this one's: a reader started before its owner was there.
  void adopt(SpareReader& other);

  /// End the waiting reader, if any.
  void end();

  /// The waiting reader's process, or -1; it may be reading already.
  pid_t waiting() const { return process; }

  /// Hand the waiting reader the path of its file: true, with its process
  /// and its output, which the caller owns from then on; false when none
  /// is waiting, it is gone, or it was handed another path ahead.
  bool take(const std::string& path, pid_t& reader, int& readerOutput);
private:
  SpareReader(const SpareReader&);
  SpareReader& operator=(const SpareReader&);

  bool alive();
  bool tell(const std::string& whole);
  void closeChannels();
};

#endif
