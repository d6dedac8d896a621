#ifndef FORMATSCAN_H
#define FORMATSCAN_H

#include "reading/FormatCache.h"

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

/// Finds the scene extensions that the installed plug-ins read
/// (ReadableFormats::queryReadableExtensions) in a process of this program,
/// started ahead of the first Open dialog: loading every plug-in takes a
/// second or two, which the dialog must not wait for. A process rather
/// than a thread of the window, as the plug-ins (a hundred libraries the
/// window never uses) then stay out of the window, and no scan can hold
/// the registry's locks when the window forks to write a recovery copy.
///
/// What a scan finds is kept in a FormatCache, and while the plug-ins stay
/// the same the next start takes it from there instead of scanning.
///
/// The process is this program again, started with SCAN_OPTION (main hands
/// it to runIfReader, which runs listReadableExtensions); it writes the
/// extensions, one a line, and ends. Its output fits in the pipe, so it
/// ends without being read, and is read and reaped when the list is asked for.
class FormatScan {
  std::string              program;   // the executable started as scanner
  FormatCache              cache;     // where earlier scans' lists are kept
  std::string              plugins;   // the plug-ins the scan looks at, as the cache describes them
  pid_t                    child;     // the scanning process until it is reaped, else -1
  int                      output;    // its standard output until read, else -1
  std::chrono::steady_clock::time_point launched;  // when the process started
  std::string              received;  // what it has written so far
  bool                     finished;  // the list is what it will be
  std::vector<std::string> found;     // the extensions, sorted; empty when the scan failed
  std::vector<std::string> common;    // what is offered while the scan still runs
public:
  /// The hidden command-line option that makes the program a scanner.
  static const char* const SCAN_OPTION;

  /// A scan by the program (this one's own executable unless said
  /// otherwise) that keeps its list in the cache file (none when empty).
  explicit FormatScan(const std::string& program = "/proc/self/exe", const std::string& cacheFile = "");

  /// Ends a scan still running.
  ~FormatScan();

  /// Start the scan, unless it has been started.
  void start();

  /// The extensions, once the scan has ended: it is started if it has not
  /// been, and waited for a few seconds at most. Empty when it failed.
  const std::vector<std::string>& extensions();

  /// The extensions when the scan ends within the patience; otherwise the
  /// common scene formats whose plug-in is installed, and the scan goes on
  /// for the next time.
  const std::vector<std::string>& extensionsWithin(std::chrono::milliseconds patience);

  /// The scan that every Open dialog of this process uses, cached in the
  /// user's cache folder: main starts it at start-up, and otherwise the
  /// first dialog does.
  static FormatScan& ofThisProgram();
private:
  FormatScan(const FormatScan&);
  FormatScan& operator=(const FormatScan&);

  bool collect(std::chrono::steady_clock::time_point deadline);
  void finish(bool ended);
};

/// The scanning process's side: writes the extensions that the installed
/// plug-ins read to the standard output, one a line, and ends the process
/// without the plug-ins' tear-down.
[[noreturn]] void listReadableExtensions();

#endif
