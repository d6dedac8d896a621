#include <cctype>
#include <osg/Version>
#include <osgViewer/View>

#include "ModalResponder.h"
#include "TextLines.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"
#include "views/ViewStateManipulator.h"
#include "window/CommandLine.h"

using namespace FX;

namespace {

typedef ViewerWindowProbe Probe;

std::string capital(int key) {
  return std::string(1, static_cast<char>(std::toupper(key)));
}

}

class Help : public WindowFixture {
protected:
  // The Help menu's command that the key reaches, run as the key runs it;
  // the responder answers the window it brings up.
  void runByKey(const char* key, FXSelector id) {
    FXMenuCommand* command = dynamic_cast<FXMenuCommand*>(window->getAccelTable()->targetOfAccel(parseAccel(key)));
    ASSERT_NE(command, nullptr) << key;
    EXPECT_EQ(command->getParent(), Probe::helpMenu(window));
    ASSERT_EQ(command->getSelector(), id);
    command->getTarget()->handle(command, FXSEL(SEL_COMMAND, id), NULL);
  }

  // The Help menu's command with that id, run as a click runs it.
  void runFromMenu(FXSelector id) {
    for (FXWindow* child = Probe::helpMenu(window)->getFirst(); child; child = child->getNext()) {
      FXMenuCommand* command = dynamic_cast<FXMenuCommand*>(child);
      if (command && command->getSelector() == id) {
        command->getTarget()->handle(command, FXSEL(SEL_COMMAND, id), NULL);
        return;
      }
    }
    ADD_FAILURE() << "no Help command with id " << id;
  }
};

// The list says what the editor does: the keys that the views' own
// handlers answer, and every key that a menu shows and the window binds,
// beside its command.
TEST_F(Help, F1ListsTheViewsKeysTheMouseAndEveryMenuShortcut) {
  ModalResponder responder(ModalResponder::press(FXDialogBox::ID_ACCEPT));
  runByKey("F1", ViewerWindow::ID_HELP_KEYS);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "Keys and Mouse");
  const std::string& text = responder.texts[0];

  const ViewStateManipulator* look = ViewStateManipulator::of(window->getCanvas()->getView(0));
  ASSERT_NE(look, nullptr);
  const std::string viewKeys[] = {
      capital(look->getKeyEventCyclePolygonMode()) + "\nPolygons filled, as lines, as points, in turn",
      capital(look->getKeyEventToggleLighting()) + "\nLighting on or off",
      capital(look->getKeyEventToggleTexturing()) + "\nTextures on or off",
      capital(look->getKeyEventToggleBackfaceCulling()) + "\nBack faces left out or drawn",
      capital(window->getCanvas()->getStatsOverlay()->getKeyEventTogglesOnScreenStats()) + "\nFrame rate",
      "Space\nCamera back to its home position",
      "Del\nDelete the selected element",
  };
  for (const std::string& key : viewKeys) EXPECT_TRUE(contains(text, key)) << key << "\nin:\n" << text;
  for (const char* gesture : {"Left drag\nTurn the camera", "Middle drag\nMove the camera sideways", "Right drag\nMove the camera nearer",
                              "Wheel\n", "Left click\nSelect the object under the pointer"})
    EXPECT_TRUE(contains(text, gesture)) << gesture;

  size_t shortcuts = 0;
  for (FXMenuPane* menu : {Probe::fileMenu(window), Probe::editMenu(window), Probe::viewMenu(window), Probe::helpMenu(window)}) {
    for (FXWindow* child = menu->getFirst(); child; child = child->getNext()) {
      FXMenuCommand* command = dynamic_cast<FXMenuCommand*>(child);
      if (!command || command->getAccelText().empty()) continue;
      FXString label = command->getText();
      label.substitute("&", "", TRUE);
      const std::string line = std::string(command->getAccelText().text()) + "\n" + label.text();
      // The keys of the views' look show beside their menu commands but
      // belong to the views; they are listed with the views' keys.
      if (window->getAccelTable()->targetOfAccel(parseAccel(command->getAccelText())) != command) continue;
      EXPECT_TRUE(contains(text, line)) << line;
      ++shortcuts;
    }
  }
  EXPECT_GE(shortcuts, 15u);
}

TEST_F(Help, AboutNamesTheVersionAndTheLibraries) {
  ModalResponder responder(ModalResponder::press(FXMessageBox::ID_CLICKED_OK));
  runFromMenu(ViewerWindow::ID_ABOUT);
  ASSERT_EQ(responder.answered(), 1u);
  EXPECT_EQ(responder.titles[0], "About Scene Graph Editor");
  const std::string& text = responder.texts[0];
  EXPECT_TRUE(contains(text, std::string("Scene Graph Editor ") + CommandLine::versionNumber())) << text;
  EXPECT_TRUE(contains(text, std::string("OpenSceneGraph ") + osgGetVersion())) << text;
  EXPECT_TRUE(contains(text, "FOX toolkit " + std::to_string(fxversion[0]) + "." + std::to_string(fxversion[1]))) << text;
}
