#ifndef TESTS_FAULTYREADERS_H
#define TESTS_FAULTYREADERS_H

#include <string>

/// Let the processes started from now on find the test reader plug-in that
/// misbehaves on purpose, one way per extension: ".crash" (a segmentation
/// fault), ".hang" (waits for ever), ".killed" (SIGKILL to itself), ".hog"
/// (eats memory), ".cycle" (a group inside itself), ".outofrange" (an index
/// past the vertices), ".deep" (5000 nested groups), ".flood" (200,000
/// copies of one warning, then a group named "after the flood"),
/// ".updatecrash" (a group named "as read" whose update callback crashes),
/// ".updatechange" (a group named "as read" whose update callback renames
/// it and adds a child), ".boundcrash" (a group whose bound crashes when it
/// is computed). The file itself must exist, with any content.
/// They write any scene as such a file. This process finds them too.
void useFaultyReaders();

/// Path of the editor binary of this build.
std::string editorBinary();

#endif
