#include "document/EditHistory.h"
#include "document/EditCommand.h"

using namespace FX;

FXDEFMAP(EditHistory) EditHistoryMap[] = {
  FXMAPFUNC(SEL_UPDATE, FXUndoList::ID_UNDO, EditHistory::onUpdUndo),
  FXMAPFUNC(SEL_UPDATE, FXUndoList::ID_REDO, EditHistory::onUpdRedo),
};

FXIMPLEMENT(EditHistory, FXUndoList, EditHistoryMap, ARRAYNUMBER(EditHistoryMap))

const FXuint EditHistory::DEFAULT_SIZE_LIMIT;

EditHistory::EditHistory(FXuint sizeLimit)
    : documentVersion(0), savedVersion(0), lastVersion(0), sizeLimit(sizeLimit), target(NULL), message(0) {}

void EditHistory::record(EditCommand* command, bool execute) {
  command->versionBefore = documentVersion;
  command->versionAfter = command->changesDocument() ? ++lastVersion : documentVersion;
  add(command, execute, false);
  documentVersion = command->versionAfter;
  trimSize(sizeLimit);
  tellTarget();
}

// Every step in this history is an EditCommand; the one undone is the top
// of the undo list before, the one redone the top after.
void EditHistory::undo() {
  const EditCommand* command = static_cast<const EditCommand*>(current());
  if (!command) return;
  FXUndoList::undo();
  documentVersion = command->versionBefore;
  tellTarget();
}

void EditHistory::redo() {
  if (!canRedo()) return;
  FXUndoList::redo();
  documentVersion = static_cast<const EditCommand*>(current())->versionAfter;
  tellTarget();
}

void EditHistory::tellTarget() {
  if (target) target->handle(this, FXSEL(SEL_CHANGED, message), NULL);
}

void EditHistory::markSaved() {
  savedVersion = documentVersion;
}

void EditHistory::markModified() {
  documentVersion = ++lastVersion;
}

void EditHistory::reset() {
  clear();
  documentVersion = savedVersion = ++lastVersion;
}

void EditHistory::forgetSteps() {
  clear();
}

// This toolkit's undo list only enables and disables its senders; the
// label names the step as well.
long EditHistory::onUpdUndo(FXObject* sender, FXSelector sel, void* ptr) {
  FXUndoList::onUpdUndo(sender, sel, ptr);
  nameSender(sender, "&Undo", undoName());
  return 1;
}

long EditHistory::onUpdRedo(FXObject* sender, FXSelector sel, void* ptr) {
  FXUndoList::onUpdRedo(sender, sel, ptr);
  nameSender(sender, "&Redo", redoName());
  return 1;
}

// A step's name starts with the label's own word, so the mnemonic stays:
// "&Undo Rename".
void EditHistory::nameSender(FXObject* sender, const char* label, const FXString& stepName) {
  FXString text = stepName.empty() ? FXString(label) : "&" + stepName;
  sender->handle(this, FXSEL(SEL_COMMAND, FXWindow::ID_SETSTRINGVALUE), &text);
}

EditHistory::~EditHistory() {}
