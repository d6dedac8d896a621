#ifndef TESTS_EDITORPROCESS_H
#define TESTS_EDITORPROCESS_H

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

#include "Image.h"

/// The real scene-graph-editor binary, started on the test display with a
/// sandboxed HOME, for driving it with real X input.
class EditorProcess {
  pid_t pid;
  int exitStatus;
  std::string errorFile;
public:
  struct Rect {
    int x = 0, y = 0, width = 0, height = 0;
  };

  /// Start the editor with the arguments; HOME is set to home, and the
  /// editor's data goes below it.
  EditorProcess(const std::vector<std::string>& args, const std::string& home);
  ~EditorProcess();

  /// Wait until the main window is mapped; its X id, or "" on timeout.
  std::string waitForWindow(int timeoutMs = 10000);

  /// Position and size of the main window on the screen.
  Rect windowRect(const std::string& windowId);

  /// Exit code once the process ended within the time, else -1.
  int waitExit(int timeoutMs = 10000);

  /// Send the running process a signal (SIGKILL: as a crash ends it).
  void signal(int number);

  /// What the process wrote to stderr so far.
  std::string errorOutput() const;
};

/// Run xdotool with the arguments; its exit code.
int xdotool(const std::string& args);

/// xdotool with a time limit: some of its waits have none of their own.
int input(const std::string& args);

/// Move the pointer to the point on the screen; returns once the X server
/// has it there (xdotool's own --sync waits without end for a move to where
/// the pointer already is).
void movePointer(int x, int y);

/// Output of a shell command.
std::string commandOutput(const std::string& command);

/// The bounding box of the pixels of one colour inside a region of the
/// picture (empty when there are none).
EditorProcess::Rect colourBox(const Image& image, Image::Pixel colour, const EditorProcess::Rect& region);

/// The bounding box of the pixels that pass the test inside a region of the
/// picture (empty when there are none), for a colour drawn with shading.
EditorProcess::Rect colourBox(const Image& image, const std::function<bool(const Image::Pixel&)>& isColour,
                              const EditorProcess::Rect& region);

/// The look of the pointer's cursor, as far as tells cursors apart: its
/// size and hot spot.
struct CursorLook {
  int width = 0, height = 0, hotX = 0, hotY = 0;
  bool operator==(const CursorLook& o) const {
    return width == o.width && height == o.height && hotX == o.hotX && hotY == o.hotY;
  }
};

/// The cursor that the X server shows at the pointer now, whatever window
/// set it (all zero when the server cannot tell).
CursorLook pointerCursor();

/// Path of the editor binary under test.
std::string editorPath();

#endif
