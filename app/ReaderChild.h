#ifndef READERCHILD_H
#define READERCHILD_H

/// The reader process's side of IsolatedReader: read the scene file at
/// path, check it, optimise it, compute its bound and write it to the
/// standard output in the library's native binary format, images inside;
/// on failure write a plain reason instead. Returns only when the scene
/// could not be written at all; otherwise it ends the process with one of
/// IsolatedReader's exit codes, skipping the libraries' tear-down.
int runReaderChild(const char* path);

#endif
