/*
 * Runs the tools that change the scene through one command handler, from asking for settings to
 * reporting the outcome. The handler gives SceneEdits a callback, which receives a writer and has
 * makeToolEdit build the command for the selector's id. The pointer caught in that callback tells
 * afterwards whether there was an edit. Figures are counted over the whole document before and
 * after, even when the tool worked on a selected part.
 */
#include "editing/GeometryContentsCommand.h"
#include "editing/GeometryTools.h"
#include "editing/NormalsCommand.h"
#include "editing/OptimizeCommand.h"
#include "editing/SceneEdits.h"
#include "statistics/SceneStatistics.h"
#include "tree/SceneTree.h"
#include "window/OptimizeDialog.h"
#include "window/ViewerWindow.h"

using namespace FX;

namespace {

const char* const SIMPLIFY_TITLE = "Simplify";

}

// The selected node or drawable and what is below it, or the whole scene.
osg::Node* ViewerWindow::toolTarget() const {
  FXFoldingItem* row = sceneTree->getSelectedItem();
  // A selected row whose object is no node, such as a primitive set, fails the cast and so stands
  // for the whole scene too.
  osg::Node* node = row ? dynamic_cast<osg::Node*>(sceneTree->objectOf(row)) : NULL;
  return node ? node : document.getRoot();
}

// NULL when the tool would change nothing.
EditCommand* ViewerWindow::makeToolEdit(SceneWriter& writer, FXSelector id, unsigned int passes, double share) {
  const std::vector<osg::Geometry*> geometries = geometriesBelow(*toolTarget());
  switch (id) {
    // Optimizing takes the root whatever is selected; the other tools take the geometries below
    // the target.
    case ID_OPTIMIZE:
      return OptimizeCommand::make(&writer, document.getRoot(), passes);
    case ID_SIMPLIFY:
      return GeometryContentsCommand::make(&writer, SIMPLIFY_TITLE, geometries,
                                           [share](const osg::Geometry& geometry) {
                                             return simplifiedCopy(geometry, share);
                                           });
    case ID_SMOOTH_NORMALS:
      return NormalsCommand::generate(&writer, geometries);
    default:
      return GeometryContentsCommand::make(&writer, "Index Meshes", geometries, indexedCopy);
  }
}

// The tools that need settings ask first; the status line says what the
// step changed of the scene's figures.
long ViewerWindow::onCmdTool(FXObject*, FXSelector sel, void*) {
  unsigned int passes = 0;
  // The dialog starts at this half and accepts 0.01 to 1.0, so a share of 0 cannot be entered.
  FXdouble share = 0.5;
  if (FXSELID(sel) == ID_OPTIMIZE && !OptimizeDialog::ask(this, passes)) return 1;
  if (FXSELID(sel) == ID_SIMPLIFY &&
      !FXInputDialog::getReal(share, this, SIMPLIFY_TITLE, "Share of the triangles to keep (0 to 1):", NULL, 0.01, 1.0))
    return 1;
  getApp()->beginWaitCursor();
  const SceneStatistics before = SceneStatistics::of(*document.getRoot());
  EditCommand* edit = NULL;
  SceneEdits(document).take(
      [&](SceneWriter& writer) { return edit = makeToolEdit(writer, FXSELID(sel), passes, share); });
  const SceneStatistics after = SceneStatistics::of(*document.getRoot());
  getApp()->endWaitCursor();
  if (edit)
    reportStatus(edit->undoName().after(' ') + ": " + SceneStatistics::change(before, after).c_str());
  else
    reportStatus("Nothing changed");
  return 1;
}
