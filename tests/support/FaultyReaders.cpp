/*
 * Hands child processes a plug-in path through the environment, replacing any earlier value.
 */
#include "FaultyReaders.h"

#include <cstdlib>

void useFaultyReaders() {
  setenv("OSG_LIBRARY_PATH", SGE_TEST_PLUGINS, 1);
}

std::string editorBinary() {
  return SGE_EDITOR_PATH;
}
