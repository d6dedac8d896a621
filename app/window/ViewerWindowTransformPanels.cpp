#include "editing/SceneEdits.h"
#include "panels/EditStatus.h"
#include "panels/NumberFormat.h"
#include "panels/PropertyPanel.h"
#include "panels/TransformFieldEdit.h"
#include "tree/SceneLabels.h"
#include "tree/SceneTree.h"
#include "window/ViewerWindow.h"

#include <osg/MatrixTransform>
#include <osg/PositionAttitudeTransform>
#include <osg/Switch>

using namespace FX;

namespace {

// False for a matrix that is no product of parts, which its panel shows
// read-only.
bool isEditableInParts(const osg::Transform& transform) {
  if (transform.asPositionAttitudeTransform()) return true;
  const osg::MatrixTransform* matrixTransform = transform.asMatrixTransform();
  return matrixTransform && whyNotDecomposable(matrixTransform->getMatrix()).empty();
}

}

void ViewerWindow::fillSwitchPanel(const osg::Switch& node) {
  switchList->clearItems(FALSE);
  for (unsigned int i = 0; i < node.getNumChildren(); ++i) {
    switchList->appendItem(displayName(*node.getChild(i)).c_str(), NULL, NULL, FALSE);
    if (node.getValue(i)) switchList->selectItem(i, FALSE);
  }
}

void ViewerWindow::fillTransformPanel(const osg::PositionAttitudeTransform& node) {
  showTransformParts(transformFields, transformPartsOf(node));
}

// A matrix with a shear or a projection has no parts to show: its fields
// stay empty and disabled, and the line below them says why. Its name can
// still be edited.
void ViewerWindow::fillMatrixPanel(const osg::MatrixTransform& node) {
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

void ViewerWindow::showTransformParts(FXTextField* const fields[], const TransformParts& parts) {
  shownParts = parts;
  for (int k = 0; k < TRANSFORM_FIELDS; ++k)
    fields[k]->setText(formatNumber(fieldValue(parts, static_cast<TransformField>(k))), FALSE);
}

// Return and leaving the field both come here; the second of them finds
// the value applied already and keeps it. A refused text gives way to the
// value the field had, and the status line says why. The edit starts from
// the parts the panel shows, so that an axis typed field by field keeps
// the components typed before, even while the angle is 0.
long ViewerWindow::onCmdTransformField(FXObject* sender, FXSelector sel, void*) {
  osg::ref_ptr<osg::Transform> transform = dynamic_cast<osg::Transform*>(sceneTree->objectOf(sceneTree->getSelectedItem()));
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
      SceneEdits(document).editTransform(transform.get(), part, edit.parts);
      reportStatus(transformEditStatus(*transform, part, edit.parts).c_str());
      break;
  }
  return 1;
}

// The list tells of each child the user selected or deselected, by its
// index; the list itself already shows the new state.
long ViewerWindow::onSwitchListToggled(FXObject*, FXSelector sel, void* ptr) {
  osg::ref_ptr<osg::Switch> switchNode = dynamic_cast<osg::Switch*>(sceneTree->objectOf(sceneTree->getSelectedItem()));
  const FXival index = reinterpret_cast<FXival>(ptr);
  if (!switchNode || index < 0 || index >= static_cast<FXival>(switchNode->getNumChildren())) return 1;
  const bool on = FXSELTYPE(sel) == SEL_SELECTED;
  if (switchNode->getValue(index) == on) return 1;
  SceneEdits(document).switchChild(switchNode.get(), static_cast<unsigned int>(index), on);
  reportStatus(editStatus(on ? StructureEdit::SwitchedOn : StructureEdit::SwitchedOff, *switchNode->getChild(index)).c_str());
  return 1;
}

// An undo or redo selects the edited object's row, which fills its panel
// anew. An edit in a panel shows there already, but the fields show every
// value as the number format writes it, the axis as it was typed, and the
// highlight follows.
void ViewerWindow::showEditedProperties(const SceneChange& change) {
  if (change.replayed) {
    sceneTree->selectObject(change.object.get());
    return;
  }
  if (propertySwitcher->getCurrent() == TRANSFORM_PANEL)
    showTransformParts(transformFields, shownParts);
  else if (propertySwitcher->getCurrent() == MATRIX_PANEL)
    showTransformParts(matrixFields, shownParts);
  showSelection();
}
