#ifndef EDITHISTORY_H
#define EDITHISTORY_H

#include <fx.h>

class EditCommand;

/// The editor's undo list: the target of the Edit menu's Undo and Redo,
/// whose update messages enable them and name the step they would take.
/// It also keeps the change mark: each step that changes the document
/// leads to a new document version, so the document is unchanged exactly
/// when the version reached by undoing or redoing is the one last saved or
/// loaded. Steps that only change the views leave the version alone.
/// Its target hears of every step taken, undone or redone.
class EditHistory : public FX::FXUndoList {
  FXDECLARE(EditHistory)
private:
  FX::FXuint     documentVersion;   // version of the document as it is now
  FX::FXuint     savedVersion;      // version last saved or loaded
  FX::FXuint     lastVersion;       // newest version handed out
  FX::FXuint     sizeLimit;         // bytes the steps may take; the oldest go first
  FX::FXObject*  target;            // sent SEL_CHANGED after every step taken, undone or redone
  FX::FXSelector message;           // the message id it is sent
private:
  // The toolkit's own change mark counts steps that only change the views
  // and knows nothing of saves; hidden, with the clear that resets it, they
  // leave the history's change mark the only one. forgetSteps and reset
  // say what becomes of the change mark when the steps go.
  using FX::FXUndoList::mark;
  using FX::FXUndoList::unmark;
  using FX::FXUndoList::marked;
  using FX::FXUndoList::clear;
private:
  EditHistory(const EditHistory&);
  EditHistory& operator=(const EditHistory&);
  void nameSender(FX::FXObject* sender, const char* label, const FX::FXString& stepName);
  void tellTarget();
public:
  long onUpdUndo(FX::FXObject*, FX::FXSelector, void*);
  long onUpdRedo(FX::FXObject*, FX::FXSelector, void*);
public:
  /// The bound of a history: a thousand edits of a 100,000-vertex geometry
  /// stay below 50 MB.
  static const FX::FXuint DEFAULT_SIZE_LIMIT = 48u * 1024u * 1024u;

  /// An empty history of the document as it is, which counts as saved.
  explicit EditHistory(FX::FXuint sizeLimit = DEFAULT_SIZE_LIMIT);

  /// Take a step into the history, having it do its work first when
  /// execute is set; the steps that could be redone are dropped, and the
  /// oldest steps too when the history outgrows its bound.
  void record(EditCommand* command, bool execute);

  /// Undo the last step and move the change mark with it.
  virtual void undo();

  /// Redo the next step and move the change mark with it.
  virtual void redo();

  /// The document as it is now is the one on disk.
  void markSaved();

  /// The version of the document as it is now: it changes with every
  /// step that changes the document, taken, undone or redone.
  FX::FXuint getDocumentVersion() const { return documentVersion; }

  /// Whether the document differs from the one last saved or loaded.
  bool isModified() const { return documentVersion != savedVersion; }

  /// The document changed outside the history (it can not be taken back).
  void markModified();

  /// Forget every step: a new document, saved as it is.
  void reset();

  /// Forget every step and keep the change mark: a document changed since
  /// its save stays changed, though nothing takes the change back.
  void forgetSteps();

  /// The object told of every step taken, undone or redone, and the
  /// message id it is told with.
  void setTarget(FX::FXObject* object) { target = object; }
  void setSelector(FX::FXSelector sel) { message = sel; }

  virtual ~EditHistory();
};

#endif
