#ifndef UNIFORMDIALOG_H
#define UNIFORMDIALOG_H

#include <functional>
#include <fx.h>
#include <string>

#include "editing/NewState.h"

/// The question before a uniform is added: its name and its type. OK
/// keeps the dialog open while the name is refused, with the reason below
/// the fields.
class UniformDialog : public FX::FXDialogBox {
  FXDECLARE(UniformDialog)
public:
  /// Why a uniform of that name and kind cannot be added, or "".
  typedef std::function<std::string(const std::string& name, UniformKind kind)> Refusal;
private:
  FX::FXTextField* nameField;   // the uniform's name
  FX::FXListBox*   typeList;    // its type, in the order of UniformKind
  FX::FXLabel*     reason;      // why the name was refused, empty until then
  Refusal          refusalOf;
protected:
  UniformDialog();
private:
  UniformDialog(const UniformDialog&);
  UniformDialog& operator=(const UniformDialog&);
public:
  long onCmdAccept(FX::FXObject*, FX::FXSelector, void*);
public:
  /// Over the window; refusalOf says why a name and kind cannot be taken.
  UniformDialog(FX::FXWindow* owner, const Refusal& refusalOf);

  /// Make the windows, the name field taking the focus.
  virtual void create();

  /// The name typed, without the blanks around it.
  std::string getName() const;

  /// The type chosen.
  UniformKind getKind() const;

  /// The widgets, for the tests.
  FX::FXTextField* getNameField() const { return nameField; }
  FX::FXListBox* getTypeList() const { return typeList; }
  FX::FXLabel* getReason() const { return reason; }
};

#endif
