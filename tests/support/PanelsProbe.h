/*
 * Gives tests short names for the widgets of a ViewerWindow's property panels, so that they need
 * not know the panel constants or TransformField values. Each call goes from the window to its
 * PropertyPanels and on to one accessor there; nothing is stored, so every call asks the window
 * afresh. When an accessor of the panels changes, only this class has to follow, not the tests.
 */
#ifndef TESTS_PANELSPROBE_H
#define TESTS_PANELSPROBE_H

#include "panels/PropertyPanels.h"
#include "panels/VertexTable.h"
#include "window/ViewerWindow.h"

/// The tests' way to the widgets of a window's property panels, through
/// the panels' own accessors.
class PanelsProbe {
public:
  // The other functions all start here and dereference the result, so the window must exist and
  // have its panels.
  static PropertyPanels* panels(ViewerWindow* w) { return w->getPropertyPanels(); }
  static FX::FXSwitcher* propertySwitcher(ViewerWindow* w) { return panels(w)->getSwitcher(); }
  // The name fields share one getter; the panel constant alone decides which field comes back.
  static FX::FXTextField* nodeNameField(ViewerWindow* w) { return panels(w)->getNameField(NODE_PANEL); }
  static FX::FXTextField* switchNameField(ViewerWindow* w) { return panels(w)->getNameField(SWITCH_PANEL); }
  static FX::FXTextField* transformNameField(ViewerWindow* w) { return panels(w)->getNameField(TRANSFORM_PANEL); }
  static FX::FXTextField* geometryNameField(ViewerWindow* w) { return panels(w)->getNameField(GEOMETRY_PANEL); }
  static FX::FXTextField* matrixNameField(ViewerWindow* w) { return panels(w)->getNameField(MATRIX_PANEL); }
  static FX::FXList* switchList(ViewerWindow* w) { return panels(w)->getSwitchList(); }
  // Translation, angle, axis and scale fields differ only in the enumerator given to
  // transformField.
  static FX::FXTextField* transXField(ViewerWindow* w) { return transformField(w, TransformField::TranslationX); }
  static FX::FXTextField* transYField(ViewerWindow* w) { return transformField(w, TransformField::TranslationY); }
  static FX::FXTextField* transZField(ViewerWindow* w) { return transformField(w, TransformField::TranslationZ); }
  static FX::FXTextField* rotAngleField(ViewerWindow* w) { return transformField(w, TransformField::Angle); }
  static FX::FXTextField* rotAxisXField(ViewerWindow* w) { return transformField(w, TransformField::AxisX); }
  static FX::FXTextField* rotAxisYField(ViewerWindow* w) { return transformField(w, TransformField::AxisY); }
  static FX::FXTextField* rotAxisZField(ViewerWindow* w) { return transformField(w, TransformField::AxisZ); }
  static FX::FXTextField* scaleXField(ViewerWindow* w) { return transformField(w, TransformField::ScaleX); }
  static FX::FXTextField* scaleYField(ViewerWindow* w) { return transformField(w, TransformField::ScaleY); }
  static FX::FXTextField* scaleZField(ViewerWindow* w) { return transformField(w, TransformField::ScaleZ); }
  // The index is the numeric value of a TransformField, so reordering that enum changes which
  // field a test gets. It must be a value that getMatrixField accepts.
  static FX::FXTextField* matrixField(ViewerWindow* w, int index) {
    return panels(w)->getMatrixField(static_cast<TransformField>(index));
  }
  static FX::FXLabel* matrixReason(ViewerWindow* w) { return panels(w)->getMatrixReason(); }
  static FX::FXTable* vertexTable(ViewerWindow* w) { return panels(w)->getVertexTable(); }

private:
  // Reads the transform panel's fields; those of the matrix panel come from matrixField.
  static FX::FXTextField* transformField(ViewerWindow* w, TransformField field) {
    return panels(w)->getTransformField(field);
  }
};

#endif
