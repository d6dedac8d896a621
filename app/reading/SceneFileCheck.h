#ifndef SCENEFILECHECK_H
#define SCENEFILECHECK_H

#include <string>

/// Why the path names something that no reader may be given, or "" when
/// it is a regular file or names nothing (the reader then says so). Opening
/// a named pipe without a writer blocks for ever, and devices, directories
/// and the files that the system makes up as they are read (under /proc
/// and /sys) are no scenes. Symbolic links are followed.
std::string notRegularFileReason(const char* path);

/// Why the readers made no scene of the file, in the user's words: the
/// system's reason when the file cannot be read (it is gone, say), else
/// that it is empty, that no installed reader takes its extension, or that
/// none understands it.
std::string noSceneReason(const char* path);

#endif
