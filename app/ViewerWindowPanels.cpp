#include "ViewerWindow.h"
#include "ColumnWidths.h"
#include "NumberFormat.h"
#include "PropertyPanel.h"
#include "SceneLabels.h"
#include "ViewerFoldingList.h"

#include <cstdlib>
#include <osg/Geometry>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>

using namespace FX;

namespace {

const FXint VERTEX_COMPONENTS = 3;

// The widest text the number format writes for a single-precision value.
const double WIDEST_NUMBER = -8.88888e+38;

osg::Object* objectOf(const ViewerFoldingList* tree, const FXFoldingItem* item) {
  return static_cast<osg::Object*>(tree->getItemData(item));
}

}

long ViewerWindow::onSceneTreeSelected(FXObject*, FXSelector, void* ptr) {
  selectedItem = static_cast<FXFoldingItem*>(ptr);
  osg::ref_ptr<osg::Object> object = objectOf(sceneTree, selectedItem);
  const FXString name = displayName(*object).c_str();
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
    case GEOMETRY_PANEL:
      geometryNameField->setText(name, FALSE);
      fillGeometryPanel(static_cast<const osg::Geometry&>(*object));
      break;
    case NODE_PANEL:
      nodeNameField->setText(name, FALSE);
      break;
  }
  propertySwitcher->setCurrent(panel, FALSE);
  return 1;
}

void ViewerWindow::fillSwitchPanel(const osg::Switch& node) {
  switchList->clearItems(FALSE);
  for (unsigned int i = 0; i < node.getNumChildren(); ++i) {
    switchList->appendItem(displayName(*node.getChild(i)).c_str(), NULL, NULL, FALSE);
    if (node.getValue(i)) switchList->selectItem(i, FALSE);
  }
}

void ViewerWindow::fillTransformPanel(const osg::PositionAttitudeTransform& node) {
  double angle, axisX, axisY, axisZ;
  node.getAttitude().getRotate(angle, axisX, axisY, axisZ);
  const osg::Vec3d& position = node.getPosition();
  const osg::Vec3d& scale = node.getScale();
  const struct {
    FXTextField* field;
    double value;
  } values[] = {{transXField, position.x()}, {transYField, position.y()},  {transZField, position.z()},
                {rotAngleField, angle},      {rotAxisXField, axisX},        {rotAxisYField, axisY},
                {rotAxisZField, axisZ},      {scaleXField, scale.x()},      {scaleYField, scale.y()},
                {scaleZField, scale.z()}};
  for (const auto& entry : values) entry.field->setText(formatNumber(entry.value), FALSE);
}

// A geometry whose vertices are not single-precision 3D vectors (or that
// has none) shows an empty table rather than the rows of an earlier one.
void ViewerWindow::fillGeometryPanel(const osg::Geometry& geometry) {
  const osg::Vec3Array* vertices = dynamic_cast<const osg::Vec3Array*>(geometry.getVertexArray());
  const FXint rows = vertices ? static_cast<FXint>(vertices->size()) : 0;
  getApp()->beginWaitCursor();
  vertexTable->setTableSize(rows, VERTEX_COMPONENTS, FALSE);
  const char* const headers[VERTEX_COMPONENTS] = {"X", "Y", "Z"};
  for (FXint k = 0; k < VERTEX_COMPONENTS; ++k) vertexTable->setColumnText(k, headers[k]);
  for (FXint r = 0; r < rows; ++r) {
    const osg::Vec3& vertex = (*vertices)[r];
    vertexTable->setRowText(r, FXStringVal(r + 1));
    for (FXint k = 0; k < VERTEX_COMPONENTS; ++k) vertexTable->setItemText(r, k, formatNumber(vertex[k]), FALSE);
  }
  fitVertexColumns();
  getApp()->endWaitCursor();
}

// Before the table's first layout there is no width to share; each column
// is then made wide enough for any number. The share leaves out the
// vertical scrollbar and the grid's closing line, so that the last column
// shows whole also when the rows need scrolling.
void ViewerWindow::fitVertexColumns() {
  const FXint readable = vertexTable->getFont()->getTextWidth(formatNumber(WIDEST_NUMBER)) +
                         vertexTable->getMarginLeft() + vertexTable->getMarginRight();
  const FXint inside = vertexTable->getWidth() - vertexTable->verticalScrollBar()->getDefaultWidth() - 1;
  const ColumnWidths widths = ColumnWidths::share(inside, vertexTable->getRowHeader()->getDefaultWidth(),
                                                  VERTEX_COMPONENTS, readable);
  vertexTable->setRowHeaderWidth(widths.rowHeader);
  for (FXint k = 0; k < VERTEX_COMPONENTS; ++k) vertexTable->setColumnWidth(k, widths.column);
}

// Whichever name field sent the text, it names the selected object; the row
// shows the text alone until the tree is rebuilt.
long ViewerWindow::onCmdNodeName(FXObject* sender, FXSelector, void*) {
  FXString text;
  sender->handle(this, FXSEL(SEL_COMMAND, ID_GETSTRINGVALUE), &text);
  sceneTree->setItemText(selectedItem, text);
  osg::ref_ptr<osg::Object> object = objectOf(sceneTree, selectedItem);
  object->setName(text.text());
  modified = true;
  return 1;
}

// Switch children and transform values are shown, not edited.
long ViewerWindow::onCmdPropertyField(FXObject*, FXSelector, void*) {
  return 1;
}

// The table announces a replacement before the cell holds the new text, so
// the cells are read later, in a chore.
long ViewerWindow::onVertexTableReplaced(FXObject*, FXSelector, void* ptr) {
  replacedRange = *static_cast<const FXTableRange*>(ptr);
  getApp()->addChore(this, ID_APPLY_VERTICES);
  return 1;
}

long ViewerWindow::onChoreApplyVertices(FXObject*, FXSelector, void*) {
  osg::ref_ptr<osg::Geometry> geometry = dynamic_cast<osg::Geometry*>(objectOf(sceneTree, selectedItem));
  if (!geometry) return 1;
  osg::Vec3Array* vertices = dynamic_cast<osg::Vec3Array*>(geometry->getVertexArray());
  if (!vertices) return 1;
  // Rows past the array's end cannot be written, whatever the table shows.
  const FXint lastRow = FXMIN(replacedRange.to.row, static_cast<FXint>(vertices->size()) - 1);
  const FXint lastColumn = FXMIN(replacedRange.to.col, VERTEX_COMPONENTS - 1);
  bool changed = false;
  for (FXint r = replacedRange.fm.row; r <= lastRow; ++r) {
    osg::Vec3 vertex = (*vertices)[r];
    for (FXint k = replacedRange.fm.col; k <= lastColumn; ++k) {
      vertex[k] = static_cast<float>(std::strtod(vertexTable->getItemText(r, k).text(), NULL));
      changed = true;
    }
    (*vertices)[r] = vertex;
  }
  if (changed) {
    modified = true;
    // The array's own dirty mark makes the renderer upload it again.
    vertices->dirty();
    geometry->dirtyDisplayList();
    geometry->dirtyBound();
    viewer->requestFrame();
  }
  return 1;
}
