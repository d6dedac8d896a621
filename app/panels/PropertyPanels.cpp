#include "panels/PropertyPanels.h"
#include "document/SceneDocument.h"
#include "editing/SceneEdits.h"
#include "panels/EditStatus.h"
#include "panels/ColumnWidths.h"
#include "panels/HintTextField.h"
#include "panels/NameCommit.h"
#include "document/NumberFormat.h"
#include "panels/PanelSwitcher.h"
#include "panels/VertexCellEdit.h"
#include "panels/VertexTable.h"
#include "tree/SceneLabels.h"

#include <fxkeys.h>
#include <osg/Geometry>
#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>

using namespace FX;

FXDEFMAP(PropertyPanels) PropertyPanelsMap[] = {
  FXMAPFUNC(SEL_COMMAND, PropertyPanels::ID_NODE_NAME, PropertyPanels::onCmdNodeName),
  FXMAPFUNC(SEL_KEYPRESS, PropertyPanels::ID_NODE_NAME, PropertyPanels::onNameFieldKeyPress),
  FXMAPFUNC(SEL_SELECTED, PropertyPanels::ID_SWITCH_LIST, PropertyPanels::onSwitchListToggled),
  FXMAPFUNC(SEL_DESELECTED, PropertyPanels::ID_SWITCH_LIST, PropertyPanels::onSwitchListToggled),
  FXMAPFUNCS(SEL_COMMAND, PropertyPanels::ID_TRANS_X, PropertyPanels::ID_SCALE_Z, PropertyPanels::onCmdTransformField),
  FXMAPFUNCS(SEL_FOCUSOUT, PropertyPanels::ID_TRANS_X, PropertyPanels::ID_SCALE_Z, PropertyPanels::onCmdTransformField),
  FXMAPFUNCS(SEL_KEYPRESS, PropertyPanels::ID_TRANS_X, PropertyPanels::ID_SCALE_Z, PropertyPanels::onTransformFieldKeyPress),
  FXMAPFUNC(SEL_REPLACED, PropertyPanels::ID_VERTEX_TABLE, PropertyPanels::onVertexTableReplaced),
  FXMAPFUNC(SEL_CHORE, PropertyPanels::ID_APPLY_VERTICES, PropertyPanels::onChoreApplyVertices),
};

FXIMPLEMENT(PropertyPanels, FXVerticalFrame, PropertyPanelsMap, ARRAYNUMBER(PropertyPanelsMap))

namespace {

// The widest text the number format writes for a single-precision value.
const double WIDEST_NUMBER = -8.88888e+38;

// The widest text of the values a vertex most often holds: a normal's or a
// colour's components, coordinates of a unit-sized model.
const double TYPICAL_NUMBER = -0.0888888;

// False for a matrix that is no product of parts, which its panel shows
// read-only.
bool isEditableInParts(const osg::Transform& transform) {
  if (transform.asPositionAttitudeTransform()) return true;
  const osg::MatrixTransform* matrixTransform = transform.asMatrixTransform();
  return matrixTransform && whyNotDecomposable(matrixTransform->getMatrix()).empty();
}

}

PropertyPanels::PropertyPanels()
    : document(NULL), switcher(NULL), nodeNameField(NULL), switchNameField(NULL), transformNameField(NULL),
      geometryNameField(NULL), switchList(NULL), matrixNameField(NULL), matrixReason(NULL), vertexTable(NULL) {}

// The frame adds nothing around the switcher: the column beside the canvas
// sees the height the panel on show asks for.
PropertyPanels::PropertyPanels(FXComposite* parent, SceneDocument* document, FXObject* target, FXSelector selector,
                               FXuint opts)
    : FXVerticalFrame(parent, opts, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), document(document) {
  setTarget(target);
  setSelector(selector);
  switcher = new PanelSwitcher(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  buildPanelSkeleton("Node Properties", nodeNameField);

  FXMatrix* switchPanel = buildPanelSkeleton("Switch Node Properties", switchNameField);
  new FXLabel(switchPanel, "Active Node:", NULL, JUSTIFY_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
  FXVerticalFrame* listFrame =
      new FXVerticalFrame(switchPanel, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y | LAYOUT_FILL_COLUMN |
                                           LAYOUT_FILL_ROW,
                          0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  switchList = new FXList(listFrame, this, ID_SWITCH_LIST, LIST_MULTIPLESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y);

  buildTransformFields(buildPanelSkeleton("PositionAttitudeTransform Node Properties", transformNameField),
                       transformFields);

  FXMatrix* geometryPanel = buildPanelSkeleton("Geometry Node Properties", geometryNameField);
  new FXLabel(geometryPanel, "Vertices:", NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y | LAYOUT_FILL_ROW, 0, 0, 0, 0, 2, 2, 2, 2);
  FXVerticalFrame* tableFrame =
      new FXVerticalFrame(geometryPanel, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y | LAYOUT_FILL_COLUMN |
                                             LAYOUT_FILL_ROW,
                          0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  // This toolkit version spells "sizable headers" as its two sizable flags.
  vertexTable = new VertexTable(tableFrame, this, ID_VERTEX_TABLE,
                            TABLE_NO_COLSELECT | TABLE_COL_SIZABLE | TABLE_ROW_SIZABLE | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 2, 2,
                            2, 2);
  // Three rows at the least leave the tree its rows in a low window; the
  // table grows with the window.
  vertexTable->setVisibleRows(3);

  FXMatrix* matrixPanel = buildPanelSkeleton("MatrixTransform Node Properties", matrixNameField);
  buildTransformFields(matrixPanel, matrixFields);
  new FXFrame(matrixPanel, FRAME_NONE, 0, 0, 0, 0, 0, 0, 0, 0);
  matrixReason = new FXLabel(matrixPanel, FXString::null, NULL, JUSTIFY_LEFT | LAYOUT_FILL_X | LAYOUT_FILL_COLUMN, 0, 0,
                             0, 0, 2, 2, 2, 2);
}

FXTextField* PropertyPanels::buildField(FXComposite* parent, FXSelector id) {
  return new FXTextField(parent, 0, this, id, TEXTFIELD_NORMAL | LAYOUT_FILL_X | LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 2, 2, 2,
                         2);
}

// Every panel starts with a framed title and a "Name:" row in a two-column
// matrix; the matrix is returned for the panel's further rows. An unnamed
// object's field is empty, with "<anonymous>" in grey.
FXMatrix* PropertyPanels::buildPanelSkeleton(const FXString& title, FXTextField*& nameField) {
  FXVerticalFrame* panel = new FXVerticalFrame(switcher, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                               0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  new FXLabel(panel, title, NULL, JUSTIFY_LEFT, 0, 0, 0, 0, 2, 2, 2, 2);
  new FXVerticalSeparator(panel, SEPARATOR_GROOVE | LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 1, 1);
  FXMatrix* matrix = new FXMatrix(panel, 2, MATRIX_BY_COLUMNS | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  new FXLabel(matrix, "Name:", NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2, 2, 2);
  nameField = new HintTextField(matrix, 0, this, ID_NODE_NAME, TEXTFIELD_NORMAL | LAYOUT_FILL_X | LAYOUT_FILL_COLUMN, 0, 0,
                                0, 0, 2, 2, 2, 2, ANONYMOUS_LABEL);
  return matrix;
}

// The fields follow the name in the order of TransformField, the X
// translation first, so that Tab goes from the name to it and on through
// the rest. Both transform panels' fields send the same ids: a field says
// which part it is, the shown object which transform. Between the
// rotation's fields stand the angle's unit, which is not to be guessed, and
// the axis's components; its fields share what room the labels leave.
void PropertyPanels::buildTransformFields(FXMatrix* panel, FXTextField* fields[]) {
  const char* rowLabels[] = {"Trans:", "Rot:", "Scale:"};
  const int rowSizes[] = {3, 4, 3};
  const char* rotationLabels[] = {"rad, axis x", "y", "z"};
  int field = 0;
  for (int row = 0; row < 3; ++row) {
    const bool rotation = row == 1;
    new FXLabel(panel, rowLabels[row], NULL, JUSTIFY_LEFT | LAYOUT_CENTER_Y, 0, 0, 0, 0, 2, 2, 2, 2);
    FXHorizontalFrame* rowFrame =
        new FXHorizontalFrame(panel, (rotation ? 0 : PACK_UNIFORM_WIDTH) | LAYOUT_FILL_X | LAYOUT_FILL_COLUMN, 0, 0, 0,
                              0, 0, 0, 0, 0, 4, 4);
    for (int k = 0; k < rowSizes[row]; ++k, ++field) {
      fields[field] = buildField(rowFrame, ID_TRANS_X + field);
      if (rotation && k < 3) new FXLabel(rowFrame, rotationLabels[k], NULL, LAYOUT_CENTER_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    }
  }
}

FXSwitcher* PropertyPanels::getSwitcher() const {
  return switcher;
}

FXTextField* PropertyPanels::getNameField(PropertyPanel panel) const {
  switch (panel) {
    case SWITCH_PANEL: return switchNameField;
    case TRANSFORM_PANEL: return transformNameField;
    case GEOMETRY_PANEL: return geometryNameField;
    case MATRIX_PANEL: return matrixNameField;
    case NODE_PANEL: break;
  }
  return nodeNameField;
}

// Filling the panels again means that a vertex edit not yet applied would
// read cells that no longer belong to the geometry it was typed for: it is
// dropped.
void PropertyPanels::showObject(osg::Object* object) {
  getApp()->removeChore(this, ID_APPLY_VERTICES);
  shown = object;
  if (!object) return;
  const FXString name = nameFieldText(*object).c_str();
  shownName = name;
  const PropertyPanel panel = propertyPanelFor(*object);
  getNameField(panel)->setText(name, FALSE);
  switch (panel) {
    case SWITCH_PANEL:
      fillSwitchPanel(static_cast<const osg::Switch&>(*object));
      break;
    case TRANSFORM_PANEL:
      fillTransformPanel(static_cast<const osg::PositionAttitudeTransform&>(*object));
      break;
    case MATRIX_PANEL:
      fillMatrixPanel(static_cast<const osg::MatrixTransform&>(*object));
      break;
    case GEOMETRY_PANEL:
      fillGeometryPanel(static_cast<osg::Geometry&>(*object));
      break;
    case NODE_PANEL:
      break;
  }
  switcher->setCurrent(panel, FALSE);
}

void PropertyPanels::fillSwitchPanel(const osg::Switch& node) {
  switchList->clearItems(FALSE);
  for (unsigned int i = 0; i < node.getNumChildren(); ++i) {
    switchList->appendItem(displayName(*node.getChild(i)).c_str(), NULL, NULL, FALSE);
    if (node.getValue(i)) switchList->selectItem(i, FALSE);
  }
}

void PropertyPanels::fillTransformPanel(const osg::PositionAttitudeTransform& node) {
  showTransformParts(transformFields, transformPartsOf(node));
}

// A matrix with a shear or a projection has no parts to show: its fields
// stay empty and disabled, and the line below them says why. Its name can
// still be edited.
void PropertyPanels::fillMatrixPanel(const osg::MatrixTransform& node) {
  const std::string reason = whyNotDecomposable(node.getMatrix());
  matrixReason->setText(reason.c_str());
  if (reason.empty()) {
    for (FXTextField* field : matrixFields) field->enable();
    showTransformParts(matrixFields, decomposeMatrix(node.getMatrix()));
    return;
  }
  for (FXTextField* field : matrixFields) {
    field->setText(FXString::null, FALSE);
    field->disable();
  }
}

void PropertyPanels::showTransformParts(FXTextField* const fields[], const TransformParts& parts) {
  shownParts = parts;
  for (int k = 0; k < TRANSFORM_FIELDS; ++k)
    fields[k]->setText(formatNumber(fieldValue(parts, static_cast<TransformField>(k))), FALSE);
}

// A geometry with no vertices it can show (or none at all) shows an empty
// table rather than the rows of an earlier one.
void PropertyPanels::fillGeometryPanel(osg::Geometry& geometry) {
  vertexTable->showGeometry(&geometry);
  fitVertexColumns();
}

// Before the table's first layout there is no width to share; each column
// is then made wide enough for any number. The share leaves out the
// vertical scrollbar and the grid's closing line, so that the last column
// shows whole also when the rows need scrolling. A table of more columns
// than its width can share scrolls sideways instead: no column is made too
// narrow for a typical value or for its title.
void PropertyPanels::fitVertexColumns() {
  const FXint readable = vertexTable->getFont()->getTextWidth(formatNumber(WIDEST_NUMBER)) +
                         vertexTable->getMarginLeft() + vertexTable->getMarginRight();
  const FXint inside = vertexTable->getWidth() - vertexTable->verticalScrollBar()->getDefaultWidth() - 1;
  const FXint columns = vertexTable->getNumColumns();
  const ColumnWidths widths =
      ColumnWidths::share(inside, vertexTable->rowHeaderWidthForEveryVertex(), columns, readable);
  vertexTable->setRowHeaderWidth(widths.rowHeader);
  const VertexCells& cells = vertexTable->getCells();
  const FXHeader* header = vertexTable->getColumnHeader();
  const FXint typical = vertexTable->getFont()->getTextWidth(formatNumber(TYPICAL_NUMBER)) +
                        vertexTable->getMarginLeft() + vertexTable->getMarginRight();
  for (FXint k = 0; k < columns; ++k) {
    const FXint title = header->getFont()->getTextWidth(cells.columnTitle(k)) + header->getPadLeft() +
                        header->getPadRight() + 2 * header->getBorderWidth();
    const FXint fitted = FXMAX(widths.column, FXMAX(typical, title));
    vertexTable->setColumnWidth(k, vertexTable->draggedColumns().widthOr(cells.widthSlot(k), fitted));
  }
}

// An edit in a panel shows there already, but the fields show every value
// as the number format writes it, and the axis as it was typed.
void PropertyPanels::showEditedParts() {
  if (switcher->getCurrent() == TRANSFORM_PANEL)
    showTransformParts(transformFields, shownParts);
  else if (switcher->getCurrent() == MATRIX_PANEL)
    showTransformParts(matrixFields, shownParts);
}

// A geometry already shown gets only the rows that changed, however many
// vertices it has.
bool PropertyPanels::showVertices(const osg::Geometry* geometry, FXint first, FXint count) {
  const bool shownHere = shown == geometry && switcher->getCurrent() == GEOMETRY_PANEL &&
                         vertexTable->getCells().getNumRows() >= first + count;
  if (!shownHere) return false;
  vertexTable->refreshVertices(first, count);
  vertexTable->makeVertexVisible(first);
  return true;
}

void PropertyPanels::reportStatus(const FXString& message) {
  FXString text = message;
  if (target) target->handle(this, FXSEL(SEL_COMMAND, getSelector()), &text);
}

void PropertyPanels::tellKey(void* event) {
  if (target) target->tryHandle(this, FXSEL(SEL_KEYPRESS, getSelector()), event);
}

// Whichever name field sent the text, it names the shown object. A field
// committed as it was filled (empty for an unnamed object) changes nothing.
long PropertyPanels::onCmdNodeName(FXObject* sender, FXSelector, void*) {
  if (!shown) return 1;
  FXString text;
  sender->handle(this, FXSEL(SEL_COMMAND, ID_GETSTRINGVALUE), &text);
  osg::ref_ptr<osg::Object> object = shown;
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
  SceneEdits(*document).rename(object.get(), text.text());
  return 1;
}

// While a name is being typed, Ctrl-Z takes the typing back: the field
// shows the name it was filled with again. Otherwise the key goes on to
// the Edit menu. The target hears of the key first, as of every key of the
// panels' fields.
long PropertyPanels::onNameFieldKeyPress(FXObject* sender, FXSelector, void* ptr) {
  tellKey(ptr);
  const FXEvent* event = static_cast<const FXEvent*>(ptr);
  const bool ctrlZ = (event->code == KEY_z || event->code == KEY_Z) &&
                     (event->state & (CONTROLMASK | SHIFTMASK | ALTMASK)) == CONTROLMASK;
  if (!ctrlZ || !shown) return 0;
  FXTextField* field = static_cast<FXTextField*>(sender);
  const FXString filled = nameFieldText(*shown).c_str();
  if (field->getText() == filled) return 0;
  field->setText(filled, FALSE);
  field->selectAll();
  return 1;
}

long PropertyPanels::onTransformFieldKeyPress(FXObject*, FXSelector, void* ptr) {
  tellKey(ptr);
  return 0;
}

// Return and leaving the field both come here; the second of them finds
// the value applied already and keeps it. A refused text gives way to the
// value the field had, and the status line says why. The edit starts from
// the parts the panel shows, so that an axis typed field by field keeps
// the components typed before, even while the angle is 0.
long PropertyPanels::onCmdTransformField(FXObject* sender, FXSelector sel, void*) {
  osg::ref_ptr<osg::Transform> transform = dynamic_cast<osg::Transform*>(shown.get());
  if (!transform || !isEditableInParts(*transform)) return 1;
  FXTextField* field = static_cast<FXTextField*>(sender);
  const TransformField part = static_cast<TransformField>(FXSELID(sel) - ID_TRANS_X);
  // A field of the panel hidden since another row was selected may still
  // lose the focus: its text belongs to no shown transform.
  FXTextField* const* shownFields = transform->asPositionAttitudeTransform() ? transformFields : matrixFields;
  if (shownFields[static_cast<int>(part)] != field) return 1;
  const TransformFieldEdit edit = editTransformField(shownParts, part, field->getText().text());
  switch (edit.action) {
    case TransformFieldAction::Keep:
      break;
    case TransformFieldAction::Refuse:
      field->setText(formatNumber(fieldValue(shownParts, part)), FALSE);
      reportStatus(edit.refusal.c_str());
      break;
    case TransformFieldAction::Hold:
      showTransformParts(shownFields, edit.parts);
      break;
    case TransformFieldAction::Apply:
      shownParts = edit.parts;
      SceneEdits(*document).editTransform(transform.get(), part, edit.parts);
      reportStatus(transformEditStatus(*transform, part, edit.parts).c_str());
      break;
  }
  return 1;
}

// The list tells of each child the user selected or deselected, by its
// index; the list itself already shows the new state.
long PropertyPanels::onSwitchListToggled(FXObject*, FXSelector sel, void* ptr) {
  osg::ref_ptr<osg::Switch> switchNode = dynamic_cast<osg::Switch*>(shown.get());
  const FXival index = reinterpret_cast<FXival>(ptr);
  if (!switchNode || index < 0 || index >= static_cast<FXival>(switchNode->getNumChildren())) return 1;
  const bool on = FXSELTYPE(sel) == SEL_SELECTED;
  if (switchNode->getValue(index) == on) return 1;
  SceneEdits(*document).switchChild(switchNode.get(), static_cast<unsigned int>(index), on);
  reportStatus(editStatus(on ? StructureEdit::SwitchedOn : StructureEdit::SwitchedOff, *switchNode->getChild(index)).c_str());
  return 1;
}

// The table announces a replacement before the cell holds the new text, so
// the cells are read later, in a chore. The range is kept in vertices, which
// stay put while the table's rows follow the scrolling.
long PropertyPanels::onVertexTableReplaced(FXObject*, FXSelector, void* ptr) {
  replacedRange = *static_cast<const FXTableRange*>(ptr);
  replacedRange.fm.row += vertexTable->getFirstVertex();
  replacedRange.to.row += vertexTable->getFirstVertex();
  getApp()->addChore(this, ID_APPLY_VERTICES);
  return 1;
}

// The cells keep the text that was typed; only an undo or redo writes the
// values into them. A text refused gives way to the value the cell had,
// and the status line says why.
long PropertyPanels::onChoreApplyVertices(FXObject*, FXSelector, void*) {
  osg::ref_ptr<osg::Geometry> geometry = dynamic_cast<osg::Geometry*>(shown.get());
  if (!geometry) return 1;
  const VertexCells& cells = vertexTable->getCells();
  // Rows past the arrays' end cannot be written, whatever the table shows.
  const FXint firstRow = FXMAX(replacedRange.fm.row, 0);
  const FXint lastRow = FXMIN(replacedRange.to.row, cells.getNumRows() - 1);
  const FXint firstColumn = FXMAX(replacedRange.fm.col, 0);
  const FXint lastColumn = FXMIN(replacedRange.to.col, cells.getNumColumns() - 1);
  if (firstRow > lastRow || !cells.isAnyEditable()) return 1;
  VertexCellEdit edit(cells, firstRow, lastRow);
  for (FXint r = firstRow; r <= lastRow; ++r)
    for (FXint k = firstColumn; k <= lastColumn; ++k)
      if (!edit.take(r, k, vertexTable->getVertexText(r, k))) vertexTable->refreshCell(r, k);
  edit.apply(*document, geometry.get());
  // Said after the numbers among the cells went in, which would replace it.
  if (!edit.getRefusal().empty()) reportStatus(edit.getRefusal());
  return 1;
}

PropertyPanels::~PropertyPanels() {
  getApp()->removeChore(this, ID_APPLY_VERTICES);
}
