#include "editing/ClipboardScene.h"
#include "editing/SceneEditRule.h"
#include "editing/SceneEdits.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "window/MessageBoxText.h"
#include "window/ViewerWindow.h"

#include <cstring>
#include <fxkeys.h>
#include <unistd.h>

using namespace FX;

namespace {

const char* const PASTE_ACTION = "Paste";

}

// The clipboard holds text, as every program on the desktop reads it.
bool ViewerWindow::copySelection() {
  FXFoldingItem* row = sceneTree->getSelectedItem();
  osg::Node* node = row ? sceneTree->objectOf(row)->asNode() : NULL;
  if (!node) {
    reportStatus("Only a node or a drawable can be copied");
    return false;
  }
  const std::string text = clipboardTextOf(*node);
  const FXDragType types[] = {utf8Type, textType};
  if (text.empty() || !acquireClipboard(types, ARRAYNUMBER(types))) {
    reportStatus("The clipboard could not take the copy");
    return false;
  }
  clipboardText.assign(text.data(), static_cast<FXint>(text.size()));
  reportStatus(FXStringFormat("Copied %s", displayName(*node).c_str()));
  return true;
}

long ViewerWindow::onClipboardRequest(FXObject* sender, FXSelector sel, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (event->target != utf8Type && event->target != textType) return FXMainWindow::onClipboardRequest(sender, sel, ptr);
  FXuchar* data = NULL;
  FXMALLOC(&data, FXuchar, clipboardText.length() + 1);
  std::memcpy(data, clipboardText.text(), clipboardText.length());
  setDNDData(FROM_CLIPBOARD, event->target, data, clipboardText.length());
  return 1;
}

long ViewerWindow::onClipboardLost(FXObject* sender, FXSelector sel, void* ptr) {
  clipboardText.clear();
  return FXMainWindow::onClipboardLost(sender, sel, ptr);
}

// The text goes through the reader that Open uses, in a process of its
// own, and the same checks: whatever the text, only a scene comes back.
void ViewerWindow::pasteIntoSelection() {
  osg::ref_ptr<osg::Group> parent = createParent();
  FXuchar* data = NULL;
  FXuint size = 0;
  if (!parent || !(getDNDData(FROM_CLIPBOARD, utf8Type, data, size) || getDNDData(FROM_CLIPBOARD, textType, data, size))) {
    reportStatus(parent ? "The clipboard holds no text" : "The scene's top node holds no children: Group it first");
    return;
  }
  const std::string text(reinterpret_cast<const char*>(data), size);
  FXFREE(&data);
  const std::string path = writeClipboardFile(text);
  if (path.empty()) {
    reportStatus("The clipboard's text could not be put in a temporary file");
    return;
  }
  std::vector<std::string> warnings;
  getApp()->beginWaitCursor();
  const bool pasted = SceneEdits(document).importScene(path.c_str(), parent.get(), this, warnings, PASTE_ACTION);
  getApp()->endWaitCursor();
  unlink(path.c_str());
  if (pasted) {
    reportStatus(FXStringFormat("Pasted into %s", displayName(*parent).c_str()));
    return;
  }
  const FXString reason = document.getLoadError().empty() ? FXString("nothing was read") : document.getLoadError();
  const FXString message = FXStringFormat("The clipboard holds no scene that can be read: %s  ", reason.text());
  FXMessageBox::error(this, MBOX_OK, "Paste Error", "%s", MessageBoxText::forScreen(this, message).text());
}

long ViewerWindow::onCmdClipboard(FXObject*, FXSelector sel, void*) {
  switch (FXSELID(sel)) {
    case ID_COPY:
      copySelection();
      break;
    case ID_CUT:
      if (decideSceneEdit(SceneEdit::Delete, selectedRow()).place == EditPlace::Refused) {
        reportStatus(decideSceneEdit(SceneEdit::Delete, selectedRow()).error);
        break;
      }
      if (copySelection()) deleteRows(std::vector<FXFoldingItem*>(1, sceneTree->getSelectedItem()));
      break;
    default:
      pasteIntoSelection();
      break;
  }
  return 1;
}

long ViewerWindow::onUpdClipboard(FXObject* sender, FXSelector sel, void*) {
  FXFoldingItem* row = sceneTree->getSelectedItem();
  bool applies = createParent() != NULL;
  if (FXSELID(sel) != ID_PASTE) applies = row && sceneTree->objectOf(row)->asNode();
  if (FXSELID(sel) == ID_CUT) applies = applies && decideSceneEdit(SceneEdit::Delete, selectedRow()).place != EditPlace::Refused;
  sender->handle(this, FXSEL(SEL_COMMAND, applies ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// In the tree only: elsewhere Ctrl-V is the viewport manager's.
bool ViewerWindow::clipboardKey(const FXEvent& event) {
  const FXuint modifiers = event.state & (SHIFTMASK | CONTROLMASK | ALTMASK | METAMASK);
  if (modifiers != CONTROLMASK) return false;
  FXSelector id;
  switch (event.code) {
    case KEY_c: id = ID_COPY; break;
    case KEY_x: id = ID_CUT; break;
    case KEY_v: id = ID_PASTE; break;
    default: return false;
  }
  return handle(this, FXSEL(SEL_COMMAND, id), NULL) != 0;
}
