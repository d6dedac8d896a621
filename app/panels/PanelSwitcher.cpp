/*
 * Asks for the current child's default height plus padding and both borders; without such a child,
 * FXSwitcher's own height stands.
 */
#include "panels/PanelSwitcher.h"

using namespace FX;

FXIMPLEMENT(PanelSwitcher, FXSwitcher, NULL, 0)

PanelSwitcher::PanelSwitcher(FXComposite* parent, FXuint opts)
    : FXSwitcher(parent, opts, 0, 0, 0, 0, 0, 0, 0, 0) {}

FXint PanelSwitcher::getDefaultHeight() {
  FXWindow* panel = childAtIndex(getCurrent());
  if (!panel) return FXSwitcher::getDefaultHeight();
  return panel->getDefaultHeight() + padtop + padbottom + (border << 1);
}
