#ifndef HELPDIALOG_H
#define HELPDIALOG_H

#include <fx.h>
#include <string>
#include <vector>

/// Help > Keys and Mouse: the keys over the views, what the mouse does on
/// a view and in the tree, and beside them the menus' shortcuts. The
/// keys are read from the handlers that answer them and the shortcuts from
/// the menus, so that the list says what the editor does.
class HelpDialog : public FX::FXDialogBox {
  FXDECLARE(HelpDialog)
public:
  /// One line of the list: a key or gesture, and what it does.
  struct Row {
    std::string key;
    std::string does;
  };
protected:
  HelpDialog() {}
private:
  HelpDialog(const HelpDialog&);
  HelpDialog& operator=(const HelpDialog&);
  void addColumn(FX::FXComposite* parent, const char* title, const std::vector<Row>& rows);
public:
  /// A dialog over the window, listing its menus' shortcuts; statsKey is
  /// the key that shows the views' figures.
  HelpDialog(FX::FXTopWindow* owner, const std::vector<FX::FXMenuPane*>& menus, int statsKey);

  /// The keys that the views answer: their look, the figures, the home
  /// position, and Delete for the selection.
  static std::vector<Row> viewKeys(int statsKey);

  /// The mouse on a view and in the scene tree.
  static std::vector<Row> mouseGestures();

  /// Every menu command whose key is one of the window's accelerators,
  /// with its label, in the menus' order.
  static std::vector<Row> menuShortcuts(const std::vector<FX::FXMenuPane*>& menus, FX::FXAccelTable* accelerators);
};

#endif
