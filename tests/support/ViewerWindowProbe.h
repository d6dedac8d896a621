#ifndef TESTS_VIEWERWINDOWPROBE_H
#define TESTS_VIEWERWINDOWPROBE_H

#include "panels/Inspector.h"
#include "panels/StatePanel.h"
#include "panels/VertexTable.h"
#include "window/ViewerWindow.h"

/// The tests' look at the window's private widgets and state.
class ViewerWindowProbe {
public:
  static FX::FXSwitcher* propertySwitcher(ViewerWindow* w) { return w->propertySwitcher; }
  static FX::FXTextField* nodeNameField(ViewerWindow* w) { return w->nodeNameField; }
  static FX::FXTextField* switchNameField(ViewerWindow* w) { return w->switchNameField; }
  static FX::FXTextField* transformNameField(ViewerWindow* w) { return w->transformNameField; }
  static FX::FXTextField* geometryNameField(ViewerWindow* w) { return w->geometryNameField; }
  static FX::FXList* switchList(ViewerWindow* w) { return w->switchList; }
  static FX::FXTextField* transXField(ViewerWindow* w) { return w->transformFields[0]; }
  static FX::FXTextField* transYField(ViewerWindow* w) { return w->transformFields[1]; }
  static FX::FXTextField* transZField(ViewerWindow* w) { return w->transformFields[2]; }
  static FX::FXTextField* rotAngleField(ViewerWindow* w) { return w->transformFields[3]; }
  static FX::FXTextField* rotAxisXField(ViewerWindow* w) { return w->transformFields[4]; }
  static FX::FXTextField* rotAxisYField(ViewerWindow* w) { return w->transformFields[5]; }
  static FX::FXTextField* rotAxisZField(ViewerWindow* w) { return w->transformFields[6]; }
  static FX::FXTextField* scaleXField(ViewerWindow* w) { return w->transformFields[7]; }
  static FX::FXTextField* scaleYField(ViewerWindow* w) { return w->transformFields[8]; }
  static FX::FXTextField* scaleZField(ViewerWindow* w) { return w->transformFields[9]; }
  static FX::FXTextField* matrixNameField(ViewerWindow* w) { return w->matrixNameField; }
  static FX::FXTextField* matrixField(ViewerWindow* w, int index) { return w->matrixFields[index]; }
  static FX::FXLabel* matrixReason(ViewerWindow* w) { return w->matrixReason; }
  static FX::FXTable* vertexTable(ViewerWindow* w) { return w->vertexTable; }
  static StatePanel* statePanel(ViewerWindow* w) { return w->statePanel; }
  static Inspector* inspector(ViewerWindow* w) { return w->inspector; }
  static FX::FXMenuPane* fileMenu(ViewerWindow* w) { return w->fileMenu; }
  static FX::FXMenuPane* editMenu(ViewerWindow* w) { return w->editMenu; }
  static FX::FXMenuPane* viewMenu(ViewerWindow* w) { return w->viewMenu; }
  static FX::FXMenuPane* polygonModeMenu(ViewerWindow* w) { return w->polygonModeMenu; }
  static FX::FXMenuPane* helpMenu(ViewerWindow* w) { return w->helpMenu; }
  static FX::FXTextField* findField(ViewerWindow* w) { return w->findField; }
  static FX::FXStatusBar* statusBar(ViewerWindow* w) { return w->statusBar; }
  static bool creatingViewport(ViewerWindow* w) { return w->creatingViewport; }
  static void setLoadScenePath(ViewerWindow* w, const FX::FXString& path) { w->loadScenePath = path; }
  static void reparentSelection(ViewerWindow* w, FX::FXFoldingItem* target) { w->reparentSelection(target); }
};

#endif
