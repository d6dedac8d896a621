#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "views/HiddenNodes.h"
#include "window/ViewerWindow.h"

#include <fxkeys.h>

using namespace FX;

// Hiding marks nothing changed and no step: the views only show less, and
// the rows of what they hide are greyed.
long ViewerWindow::onCmdHiding(FXObject*, FXSelector sel, void*) {
  osg::NodePath ancestors;
  osg::Node* node = selectedSpatialNode(ancestors);
  switch (FXSELID(sel)) {
    case ID_HIDE_SELECTED:
      if (!node) return 1;
      hiddenNodes->hide(node);
      reportStatus(FXStringFormat("Hid %s; Alt-H shows it again", displayName(*node).c_str()));
      break;
    case ID_HIDE_OTHERS:
      if (!node) return 1;
      hiddenNodes->hideAllBut(node, ancestors);
      reportStatus(FXStringFormat("Hid everything but %s; Alt-H shows it again", displayName(*node).c_str()));
      break;
    default:
      hiddenNodes->showAll();
      reportStatus("Showed everything");
      break;
  }
  sceneTree->update();
  canvas->requestFrame();
  return 1;
}

long ViewerWindow::onUpdHiding(FXObject* sender, FXSelector sel, void*) {
  osg::NodePath ancestors;
  const bool applies = FXSELID(sel) == ID_SHOW_ALL ? !hiddenNodes->empty() : selectedSpatialNode(ancestors) != NULL;
  sender->handle(this, FXSEL(SEL_COMMAND, applies ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// The node of the selected row as the views show it, a primitive set's
// geometry, with the path to it; NULL for the top row, which hiding would
// leave nothing to see by.
osg::Node* ViewerWindow::selectedSpatialNode(osg::NodePath& ancestors) const {
  FXFoldingItem* row = sceneTree->getSelectedItem();
  if (!row) return NULL;
  FXFoldingItem* shown = sceneTree->spatialRowOf(row);
  if (!shown || !shown->getParent()) return NULL;
  ancestors = sceneTree->ancestorNodesOf(shown);
  return sceneTree->objectOf(shown)->asNode();
}

// Alt-H is also the Help menu's key, which opens the menu when the key
// comes up: the release of an Alt-H that showed all goes no further.
long ViewerWindow::onHidingKeyRelease(FXObject*, FXSelector, void* ptr) {
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  const FXuint modifiers = event->state & (SHIFTMASK | CONTROLMASK | ALTMASK | METAMASK);
  return (event->code == KEY_h || event->code == KEY_H) && modifiers == ALTMASK;
}

// H hides, Shift-H hides the rest, Alt-H shows all, where the tree or a
// view has the focus.
bool ViewerWindow::hidingKey(const FXEvent& event) {
  if (event.code != KEY_h && event.code != KEY_H) return false;
  const FXuint modifiers = event.state & (SHIFTMASK | CONTROLMASK | ALTMASK | METAMASK);
  FXSelector id;
  if (modifiers == 0)
    id = ID_HIDE_SELECTED;
  else if (modifiers == SHIFTMASK)
    id = ID_HIDE_OTHERS;
  else if (modifiers == ALTMASK)
    id = ID_SHOW_ALL;
  else
    return false;
  return handle(this, FXSEL(SEL_COMMAND, id), NULL) != 0;
}
