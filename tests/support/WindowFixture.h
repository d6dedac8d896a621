#ifndef TESTS_WINDOWFIXTURE_H
#define TESTS_WINDOWFIXTURE_H

#include <gtest/gtest.h>

#include "TestApp.h"
#include "window/ViewerWindow.h"

/// The real main window on the test display, as the program starts it:
/// created, shown, with the view "Main" over the whole canvas.
class WindowFixture : public ::testing::Test {
protected:
  ViewerWindow* window = nullptr;

  void SetUp() override;
  void TearDown() override;

  tarnix::FXOSGCompositeViewer* canvas() const { return window->getCanvas(); }

  /// Feed the canvas a mouse message as the toolkit would, at canvas pixel
  /// (x, y), with the keys of state held (CONTROLMASK, ...); what the
  /// canvas answered.
  long mouse(FX::FXSelector type, FX::FXint x, FX::FXint y, FX::FXuint state = 0);

  /// The number of the canvas's last frame.
  unsigned int frameNumber() const;

  /// Ask for frames one after the other and run the event loop until the
  /// canvas has rendered them.
  void renderSomeFrames(unsigned int frames = 3);

  /// An unsaved change of the document that leaves its scene as it is: the
  /// root renamed to the name it has.
  void changeDocument();
};

#endif
