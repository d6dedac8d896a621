#ifndef READERPROGRESS_H
#define READERPROGRESS_H

#include <fx.h>

class IsolatedReader;

/// Waits for an isolated reader inside the toolkit's event loop, so that
/// the window keeps painting and rendering while the file is read. The
/// loop is modal for a progress dialog, which keeps the window's commands
/// away from a document that is about to change; the dialog shows itself
/// after a moment, and its Cancel button ends the reading.
class ReaderProgress : public FX::FXObject {
  FXDECLARE(ReaderProgress)
  IsolatedReader*          reader;         // the reading watched
  FX::FXProgressDialog*    dialog;         // shown when the reading takes a while
  FX::FXInputHandle        watched;        // the reader's output as registered with the event loop
  FX::FXuint               showAfterMs;    // how long the reading goes on before the dialog shows
  FX::FXuint               ticks;          // checks so far, which move the bar
protected:
  ReaderProgress();
private:
  ReaderProgress(const ReaderProgress&);
  ReaderProgress& operator=(const ReaderProgress&);

  void watchOutput();
  void stopWhenEnded();
public:
  long onOutput(FX::FXObject*, FX::FXSelector, void*);
  long onCheck(FX::FXObject*, FX::FXSelector, void*);
  long onShow(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_OUTPUT = 1,
    ID_CHECK,
    ID_SHOW,
    ID_LAST
  };
public:
  /// Watch the started reader with a dialog over owner that shows the message.
  ReaderProgress(IsolatedReader& reader, FX::FXWindow* owner, const FX::FXString& message, FX::FXuint showAfterMs = 500);

  /// Run the event loop until the reading has ended or the user cancelled it.
  void run();

  virtual ~ReaderProgress();
};

#endif
