#ifndef SCENEFILECHECK_H
#define SCENEFILECHECK_H

#include <string>

/// Why the path names something that no reader may be given, or "" when
/// it is a regular file or names nothing (the reader then says so). Opening
/// a named pipe without a writer blocks for ever, and devices and
/// directories are no scenes. Symbolic links are followed.
std::string notRegularFileReason(const char* path);

#endif
