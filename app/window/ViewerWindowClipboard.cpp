/*
 * Copies selected scene nodes to the desktop clipboard as text and reads such text back in as new
 * children of a group. A copy turns the nodes into text, claims the clipboard and keeps the text
 * in clipboardText, from which later requests are answered until ownership is lost. A paste takes
 * the opposite way: clipboard text, temporary file, scene import. Cut is a copy followed by a
 * delete, and menu commands and tree keys share one handler.
 */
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

// The nodes of the rows Copy and Cut take, a row below another selected
// row through it; empty when a row holds no node or drawable.
std::vector<osg::Node*> ViewerWindow::copiedNodes() const {
  std::vector<osg::Node*> nodes;
  // One unsuitable row empties the whole result: with two nodes and a material selected nothing is
  // copied, rather than two of the three.
  for (FXFoldingItem* row : editedRows()) {
    osg::Node* node = sceneTree->objectOf(row)->asNode();
    if (!node) return std::vector<osg::Node*>();
    nodes.push_back(node);
  }
  return nodes;
}

// The clipboard holds text, as every program on the desktop reads it.
bool ViewerWindow::copySelection() {
  const std::vector<osg::Node*> nodes = copiedNodes();
  if (nodes.empty()) {
    reportStatus("Only nodes and drawables can be copied");
    return false;
  }
  const std::string text = clipboardTextOf(nodes, document.getNamesFolder());
  const FXDragType types[] = {utf8Type, textType};
  // The text is made first, so a failed conversion leaves the clipboard with its present owner.
  if (text.empty() || !acquireClipboard(types, ARRAYNUMBER(types))) {
    reportStatus("The clipboard could not take the copy");
    return false;
  }
  // This must follow acquireClipboard: taking the clipboard again from this same window first
  // sends it onClipboardLost, which would clear a text stored earlier.
  clipboardText.assign(text.data(), static_cast<FXint>(text.size()));
  if (nodes.size() == 1)
    reportStatus(FXStringFormat("Copied %s", displayName(*nodes.front()).c_str()));
  else
    reportStatus(FXStringFormat("Copied %lu objects", static_cast<unsigned long>(nodes.size())));
  return true;
}

long ViewerWindow::onClipboardRequest(FXObject* sender, FXSelector sel, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  if (event->target != utf8Type && event->target != textType) return FXMainWindow::onClipboardRequest(sender, sel, ptr);
  FXuchar* data = NULL;
  // The spare byte keeps the allocation above zero for an empty text and is not counted in the
  // length handed over. The toolkit takes ownership of the buffer, so it must come from FXMALLOC
  // and is not freed here.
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
  // Without a parent the clipboard is not read at all, so data stays NULL and the early return has
  // nothing to free. UTF-8 is tried before plain text.
  if (!parent || !(getDNDData(FROM_CLIPBOARD, utf8Type, data, size) || getDNDData(FROM_CLIPBOARD, textType, data, size))) {
    reportStatus(parent ? "The clipboard holds no text" : "The scene's top node holds no children: Group it first");
    return;
  }
  // The size is passed because the buffer need not end in a zero byte; the caller owns it and
  // frees it once copied.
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
  // The file goes whether or not the import succeeded.
  unlink(path.c_str());
  if (pasted) {
    reportStatus(FXStringFormat("Pasted into %s", displayName(*parent).c_str()));
    return;
  }
  const FXString reason = document.getLoadError().empty() ? FXString("nothing was read") : document.getLoadError();
  const FXString message = FXStringFormat("The clipboard holds no scene that can be read: %s  ", reason.text());
  FXMessageBox::error(this, MBOX_OK, "Paste Error", "%s", MessageBoxText::forScreen(this, message).text());
}

// Cut is one step: the copy is no edit, the delete of every row is one.
long ViewerWindow::onCmdClipboard(FXObject*, FXSelector sel, void*) {
  switch (FXSELID(sel)) {
    case ID_COPY:
      copySelection();
      break;
    case ID_CUT: {
      const std::vector<FXFoldingItem*> rows = editedRows();
      // Asked before copying, so a refused cut leaves the clipboard as it was.
      const FXString refusal = rows.empty() ? FXString("Only nodes and drawables can be cut") : refusalOf(SceneEdit::Delete, rows);
      if (!refusal.empty()) {
        reportStatus(refusal);
        break;
      }
      // A failed copy deletes nothing, or the rows would be in neither place.
      if (copySelection()) deleteRows(rows);
      break;
    }
    default:
      pasteIntoSelection();
      break;
  }
  return 1;
}

long ViewerWindow::onUpdClipboard(FXObject* sender, FXSelector sel, void*) {
  // Paste needs only a group to go into, Copy only copyable rows, and Cut rows that are both
  // copyable and deletable.
  bool applies = createParent() != NULL;
  if (FXSELID(sel) != ID_PASTE) applies = !copiedNodes().empty();
  if (FXSELID(sel) == ID_CUT) applies = applies && refusalOf(SceneEdit::Delete, editedRows()).empty();
  sender->handle(this, FXSEL(SEL_COMMAND, applies ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// In the tree only: elsewhere Ctrl-V is the viewport manager's.
bool ViewerWindow::clipboardKey(const FXEvent& event) {
  // Exactly Ctrl must be held: Ctrl+Shift+C is turned down, while Num Lock, outside the mask,
  // makes no difference.
  const FXuint modifiers = event.state & (SHIFTMASK | CONTROLMASK | ALTMASK | METAMASK);
  if (modifiers != CONTROLMASK) return false;
  FXSelector id;
  switch (event.code) {
    case KEY_c: id = ID_COPY; break;
    case KEY_x: id = ID_CUT; break;
    case KEY_v: id = ID_PASTE; break;
    default: return false;
  }
  // The command runs without asking onUpdClipboard, so the handlers check for themselves; a
  // refused command still returns 1 and uses up the key.
  return handle(this, FXSEL(SEL_COMMAND, id), NULL) != 0;
}
