#ifndef EDITCOMMAND_H
#define EDITCOMMAND_H

#include <fx.h>

/// One undoable step of the editor. Every step is named by what it did
/// ("Rename", "Move", ...), and says whether it changes the scene document
/// or only the views, which are not part of what is saved.
class EditCommand : public FX::FXCommand {
  FXDECLARE_ABSTRACT(EditCommand)
  friend class EditHistory;
private:
  FX::FXuint  versionBefore;   // document version this step starts from
  FX::FXuint  versionAfter;    // document version this step leads to
  const char* action;          // what the step did, for the menu labels
protected:
  EditCommand();
  explicit EditCommand(const char* action);
private:
  EditCommand(const EditCommand&);
  EditCommand& operator=(const EditCommand&);
public:
  /// "Undo " and the action.
  virtual FX::FXString undoName() const;

  /// "Redo " and the action.
  virtual FX::FXString redoName() const;

  /// Whether the step changes what a save would write.
  virtual bool changesDocument() const = 0;
};

#endif
