#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "views/HiddenNodes.h"
#include "window/ViewerWindow.h"

#include <algorithm>
#include <fxkeys.h>

using namespace FX;

// Hiding marks nothing changed and no step: the views only show less, and
// the rows of what they hide are greyed.
long ViewerWindow::onCmdHiding(FXObject*, FXSelector sel, void*) {
  const std::vector<osg::NodePath> ways = selectedSpatialWays();
  switch (FXSELID(sel)) {
    case ID_HIDE_SELECTED:
      if (ways.empty()) return 1;
      for (const osg::NodePath& way : ways) hiddenNodes->hide(way.back());
      reportStatus("Hid " + namedForHiding(ways) + "; Alt-H shows " + (ways.size() == 1 ? "it" : "them") + " again");
      break;
    case ID_HIDE_OTHERS:
      if (ways.empty()) return 1;
      hiddenNodes->hideAllBut(ways);
      reportStatus("Hid everything but " + namedForHiding(ways) + "; Alt-H shows it again");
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
  const bool applies = FXSELID(sel) == ID_SHOW_ALL ? !hiddenNodes->empty() : !selectedSpatialWays().empty();
  sender->handle(this, FXSEL(SEL_COMMAND, applies ? ID_ENABLE : ID_DISABLE), NULL);
  return 1;
}

// The ways down to the nodes of the selected rows as the views show them,
// a primitive set's geometry, each node once and a row below a selected
// one through it; the top row is left out, as hiding it would leave
// nothing to see by.
std::vector<osg::NodePath> ViewerWindow::selectedSpatialWays() const {
  std::vector<osg::NodePath> ways;
  for (FXFoldingItem* row : editedRows()) {
    FXFoldingItem* shown = sceneTree->spatialRowOf(row);
    if (!shown || !shown->getParent()) continue;
    osg::Node* node = sceneTree->objectOf(shown)->asNode();
    const bool known = std::any_of(ways.begin(), ways.end(), [node](const osg::NodePath& way) { return way.back() == node; });
    if (known) continue;
    ways.push_back(sceneTree->ancestorNodesOf(shown));
    ways.back().push_back(node);
  }
  return ways;
}

// The hidden or kept node by its name, several by how many they are.
FXString ViewerWindow::namedForHiding(const std::vector<osg::NodePath>& ways) const {
  if (ways.size() == 1) return displayName(*ways.front().back()).c_str();
  return FXStringFormat("%lu objects", static_cast<unsigned long>(ways.size()));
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
