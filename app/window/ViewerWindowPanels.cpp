#include "panels/ColumnWidths.h"
#include "panels/Inspector.h"
#include "panels/NameCommit.h"
#include "panels/NumberFormat.h"
#include "panels/PropertyPanel.h"
#include "panels/VertexTable.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

#include <algorithm>
#include <fxkeys.h>
#include <cstdlib>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>

using namespace FX;

namespace {

const FXint VERTEX_COMPONENTS = 3;

// The widest text the number format writes for a single-precision value.
const double WIDEST_NUMBER = -8.88888e+38;

}

// A selection fills the panels again, so a vertex edit not yet applied
// would read cells that no longer belong to the geometry it was typed for:
// it is dropped.
long ViewerWindow::onSceneTreeSelected(FXObject*, FXSelector, void* ptr) {
  getApp()->removeChore(this, ID_APPLY_VERTICES);
  osg::ref_ptr<osg::Object> object = sceneTree->objectOf(static_cast<FXFoldingItem*>(ptr));
  const FXString name = nameFieldText(*object).c_str();
  shownName = name;
  const PropertyPanel panel = propertyPanelFor(*object);
  switch (panel) {
    case SWITCH_PANEL:
      switchNameField->setText(name, FALSE);
      fillSwitchPanel(static_cast<const osg::Switch&>(*object));
      break;
    case TRANSFORM_PANEL:
      transformNameField->setText(name, FALSE);
      fillTransformPanel(static_cast<const osg::PositionAttitudeTransform&>(*object));
      break;
    case MATRIX_PANEL:
      matrixNameField->setText(name, FALSE);
      fillMatrixPanel(static_cast<const osg::MatrixTransform&>(*object));
      break;
    case GEOMETRY_PANEL:
      geometryNameField->setText(name, FALSE);
      fillGeometryPanel(static_cast<osg::Geometry&>(*object));
      break;
    case NODE_PANEL:
      nodeNameField->setText(name, FALSE);
      break;
  }
  propertySwitcher->setCurrent(panel, FALSE);
  showState();
  inspector->showObject(object.get());
  showSelection();
  return 1;
}

// A geometry with no vertices it can show (or none at all) shows an empty
// table rather than the rows of an earlier one.
void ViewerWindow::fillGeometryPanel(osg::Geometry& geometry) {
  vertexTable->showArray(geometry.getVertexArray());
  fitVertexColumns();
}

// Before the table's first layout there is no width to share; each column
// is then made wide enough for any number. The share leaves out the
// vertical scrollbar and the grid's closing line, so that the last column
// shows whole also when the rows need scrolling.
void ViewerWindow::fitVertexColumns() {
  const FXint readable = vertexTable->getFont()->getTextWidth(formatNumber(WIDEST_NUMBER)) +
                         vertexTable->getMarginLeft() + vertexTable->getMarginRight();
  const FXint inside = vertexTable->getWidth() - vertexTable->verticalScrollBar()->getDefaultWidth() - 1;
  const FXint columns = vertexTable->getNumColumns();
  const ColumnWidths widths =
      ColumnWidths::share(inside, vertexTable->rowHeaderWidthForEveryVertex(), columns, readable);
  vertexTable->setRowHeaderWidth(widths.rowHeader);
  for (FXint k = 0; k < columns; ++k) vertexTable->setColumnWidth(k, widths.column);
}

// Whichever name field sent the text, it names the selected object. A
// field committed as it was filled (empty for an unnamed object) changes
// nothing.
long ViewerWindow::onCmdNodeName(FXObject* sender, FXSelector, void*) {
  FXString text;
  sender->handle(this, FXSEL(SEL_COMMAND, ID_GETSTRINGVALUE), &text);
  osg::ref_ptr<osg::Object> object = sceneTree->objectOf(sceneTree->getSelectedItem());
  switch (judgeNameCommit(shownName.text(), text.text(), object->getName())) {
    case KEEP_NAME:
      return 1;
    case REFUSE_LONG_NAME:
      sender->handle(this, FXSEL(SEL_COMMAND, ID_SETSTRINGVALUE), &shownName);
      reportStatus(FXStringFormat("A name of %lu characters is too long to edit here.",
                                  static_cast<unsigned long>(object->getName().size())));
      return 1;
    case RENAME:
      break;
  }
  shownName = text;
  document.rename(object.get(), text.text());
  return 1;
}

// While a name is being typed, Ctrl-Z takes the typing back: the field
// shows the name it was filled with again. Otherwise the key goes on to
// the Edit menu. Return also hands the keys back, as in every panel field.
long ViewerWindow::onNameFieldKeyPress(FXObject* sender, FXSelector sel, void* ptr) {
  onPanelFieldKeyPress(sender, sel, ptr);
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  const bool ctrlZ = (event->code == KEY_z || event->code == KEY_Z) &&
                     (event->state & (CONTROLMASK | SHIFTMASK | ALTMASK)) == CONTROLMASK;
  if (!ctrlZ || !sceneTree->getSelectedItem()) return 0;
  FXTextField* field = static_cast<FXTextField*>(sender);
  const FXString filled = nameFieldText(*sceneTree->objectOf(sceneTree->getSelectedItem())).c_str();
  if (field->getText() == filled) return 0;
  field->setText(filled, FALSE);
  field->selectAll();
  return 1;
}

// The table announces a replacement before the cell holds the new text, so
// the cells are read later, in a chore. The range is kept in vertices, which
// stay put while the table's rows follow the scrolling.
long ViewerWindow::onVertexTableReplaced(FXObject*, FXSelector, void* ptr) {
  replacedRange = *static_cast<const FXTableRange*>(ptr);
  replacedRange.fm.row += vertexTable->getFirstVertex();
  replacedRange.to.row += vertexTable->getFirstVertex();
  getApp()->addChore(this, ID_APPLY_VERTICES);
  return 1;
}

// The cells keep the text that was typed; only an undo or redo writes the
// values into them.
long ViewerWindow::onChoreApplyVertices(FXObject*, FXSelector, void*) {
  osg::ref_ptr<osg::Geometry> geometry = dynamic_cast<osg::Geometry*>(sceneTree->objectOf(sceneTree->getSelectedItem()));
  if (!geometry) return 1;
  osg::Vec3Array* vertices = dynamic_cast<osg::Vec3Array*>(geometry->getVertexArray());
  if (!vertices) return 1;
  // Rows past the array's end cannot be written, whatever the table shows.
  const FXint firstRow = FXMAX(replacedRange.fm.row, 0);
  const FXint lastRow = FXMIN(replacedRange.to.row, static_cast<FXint>(vertices->size()) - 1);
  const FXint lastColumn = FXMIN(replacedRange.to.col, VERTEX_COMPONENTS - 1);
  if (firstRow > lastRow) return 1;
  const std::vector<osg::Vec3> before(vertices->begin() + firstRow, vertices->begin() + lastRow + 1);
  std::vector<osg::Vec3> after = before;
  FXString refusal;
  for (FXint r = firstRow; r <= lastRow; ++r)
    for (FXint k = replacedRange.fm.col; k <= lastColumn; ++k) readVertexCell(r, k, after[r - firstRow][k], refusal);
  if (after != before) document.editVertices(geometry.get(), firstRow, after);
  // Said after the numbers among the cells went in, which would replace it.
  if (!refusal.empty()) reportStatus(refusal);
  return 1;
}

// A text that is not a finite number gives way to the value the cell had,
// and the refusal says why.
void ViewerWindow::readVertexCell(FXint vertex, FXint column, float& value, FXString& refusal) {
  const FXString text = vertexTable->getVertexText(vertex, column);
  if (readNumber(text.text(), value)) return;
  vertexTable->refreshCell(vertex, column);
  refusal = "Not a number: " + text;
}

// A geometry already shown gets only the rows that changed, however many
// vertices it has.
void ViewerWindow::showVertices(osg::Geometry* geometry, FXint firstRow, FXint count) {
  FXFoldingItem* selectedItem = sceneTree->getSelectedItem();
  const bool shown = selectedItem && sceneTree->objectOf(selectedItem) == geometry &&
                     propertySwitcher->getCurrent() == GEOMETRY_PANEL &&
                     vertexTable->getCells().getNumRows() >= firstRow + count;
  if (!shown) {
    sceneTree->selectObject(geometry);
    return;
  }
  vertexTable->refreshVertices(firstRow, count);
  vertexTable->makeVertexVisible(firstRow);
  sceneTree->makeItemVisible(selectedItem);
}
