#include "document/ReaderProgress.h"

#include "reading/IsolatedReader.h"

using namespace FX;

namespace {
const FXuint CHECK_MS = 20;
const FXint RUN_ENDED = 1;
}

FXDEFMAP(ReaderProgress) ReaderProgressMap[] = {
  FXMAPFUNC(SEL_IO_READ, ReaderProgress::ID_OUTPUT, ReaderProgress::onOutput),
  FXMAPFUNC(SEL_TIMEOUT, ReaderProgress::ID_CHECK, ReaderProgress::onCheck),
  FXMAPFUNC(SEL_TIMEOUT, ReaderProgress::ID_SHOW, ReaderProgress::onShow),
};

FXIMPLEMENT(ReaderProgress, FXObject, ReaderProgressMap, ARRAYNUMBER(ReaderProgressMap))

ReaderProgress::ReaderProgress() : reader(NULL), dialog(NULL), watched(-1), showAfterMs(0), ticks(0) {}

ReaderProgress::ReaderProgress(IsolatedReader& reader, FXWindow* owner, const FXString& message, FXuint showAfterMs)
    : reader(&reader), watched(-1), showAfterMs(showAfterMs), ticks(0) {
  dialog = new FXProgressDialog(owner, "Loading", message, PROGRESSDIALOG_NORMAL | PROGRESSDIALOG_CANCEL);
  dialog->setBarStyle(PROGRESSBAR_DIAL);  // turning, without a percentage: how far a reader is, nobody knows
  dialog->setTotal(100);
}

ReaderProgress::~ReaderProgress() {
  FXApp* app = dialog->getApp();
  if (watched >= 0) app->removeInput(watched, INPUT_READ);
  app->removeTimeout(this, ID_CHECK);
  app->removeTimeout(this, ID_SHOW);
  delete dialog;
}

// Cancel, the Escape key and the dialog's close button all end the modal
// loop through the dialog's cancel command; the reading then is cancelled.
void ReaderProgress::run() {
  FXApp* app = dialog->getApp();
  dialog->create();
  watchOutput();
  app->addTimeout(this, ID_CHECK, CHECK_MS);
  app->addTimeout(this, ID_SHOW, showAfterMs);
  if (app->runModalFor(dialog) != RUN_ENDED) reader->cancel();
  dialog->hide();
}

// The event loop hears of output as it comes, so a big scene streams in
// without waiting for the timer.
void ReaderProgress::watchOutput() {
  const FXInputHandle now = reader->outputHandle();
  if (now == watched) return;
  FXApp* app = dialog->getApp();
  if (watched >= 0) app->removeInput(watched, INPUT_READ);
  watched = now;
  if (watched >= 0) app->addInput(watched, INPUT_READ, this, ID_OUTPUT);
}

void ReaderProgress::stopWhenEnded() {
  const bool ended = reader->collect();
  watchOutput();
  if (ended) dialog->getApp()->stopModal(dialog, RUN_ENDED);
}

long ReaderProgress::onOutput(FXObject*, FXSelector, void*) {
  stopWhenEnded();
  return 1;
}

// The timer notices a reader that ends without output and the time limit;
// the bar moves to show that the program is alive.
long ReaderProgress::onCheck(FXObject*, FXSelector, void*) {
  dialog->setProgress((++ticks * 2) % 101);
  stopWhenEnded();
  if (reader->state() == IsolatedReader::RUNNING) dialog->getApp()->addTimeout(this, ID_CHECK, CHECK_MS);
  return 1;
}

long ReaderProgress::onShow(FXObject*, FXSelector, void*) {
  dialog->show(PLACEMENT_OWNER);
  return 1;
}
