#ifndef PANELSWITCHER_H
#define PANELSWITCHER_H

#include <fx.h>

/// The property panels, one shown at a time, which ask for the height of
/// the panel on show: a column that shares its height can give the tree
/// what a short panel leaves, and a tall one its whole height.
class PanelSwitcher : public FX::FXSwitcher {
  FXDECLARE(PanelSwitcher)
protected:
  PanelSwitcher() {}
private:
  PanelSwitcher(const PanelSwitcher&);
  PanelSwitcher& operator=(const PanelSwitcher&);
public:
  /// A switcher in parent with the options of an FXSwitcher.
  PanelSwitcher(FX::FXComposite* parent, FX::FXuint opts);

  /// The default height of the panel on show.
  virtual FX::FXint getDefaultHeight();
};

#endif
