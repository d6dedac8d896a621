#ifndef READERLAUNCH_H
#define READERLAUNCH_H

#include "reading/IsolatedReader.h"

#include <string>
#include <sys/types.h>
#include <vector>

/// Starts the program with the arguments as a reader process: with input
/// as its standard input (unless -1) and output as its standard output, in
/// a process group of its own, ending with this process, and within the
/// limits of processor time and memory. The process id, or -1 (errno set)
/// when no process could be made.
pid_t launchReader(const std::string& program, const std::vector<std::string>& arguments,
                   const IsolatedReader::Limits& limits, int input, int output);

/// Kills a reader that launchReader started, and all of its process group,
/// and reaps it.
void endReader(pid_t reader);

#endif
