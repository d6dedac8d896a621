/*
 * Shows the scene's counts in a list that refreshes itself through the toolkit's update messages.
 * The list sends its updates to the window, which works out the node to count and compares it and
 * the document version with those last counted. Only a difference leads to a new count, which
 * refills the rows and records what they now stand for.
 */
#include "statistics/StatisticsWindow.h"
#include "document/SceneDocument.h"
#include "statistics/SceneStatistics.h"
#include "tree/SceneTree.h"

using namespace FX;

FXDEFMAP(StatisticsWindow) StatisticsWindowMap[] = {
  FXMAPFUNC(SEL_UPDATE, StatisticsWindow::ID_ROWS, StatisticsWindow::onUpdRows),
};

FXIMPLEMENT(StatisticsWindow, FXDialogBox, StatisticsWindowMap, ARRAYNUMBER(StatisticsWindowMap))

namespace {

FXString rowText(const SceneStatistics::Row& row) {
  // The tabs split the text into the list's three columns, in the order the headers are appended.
  return FXStringFormat("%s\t%llu\t%llu", row.what.c_str(), row.unique, row.instanced);
}

FXString memoryText(unsigned long long bytes) {
  // A megabyte is 1024 x 1024 bytes here, so 1572864 bytes read as 1.5 MB.
  return FXStringFormat("Texture images: %.1f MB", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

}

StatisticsWindow::StatisticsWindow()
    : document(NULL), sceneTree(NULL), subtreeOnly(NULL), list(NULL), memory(NULL), countedVersion(0) {}

StatisticsWindow::StatisticsWindow(FXWindow* owner, SceneDocument* document, SceneTree* sceneTree)
    : FXDialogBox(owner, "Scene Statistics", DECOR_ALL, 0, 0, 420, 440), document(document), sceneTree(sceneTree),
      countedVersion(0) {
  FXVerticalFrame* frame = new FXVerticalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y);
  subtreeOnly =
      new FXCheckButton(frame, "Selected subtree only", NULL, 0, CHECKBUTTON_NORMAL | JUSTIFY_LEFT | LAYOUT_FILL_X);
  FXVerticalFrame* sunken = new FXVerticalFrame(frame, FRAME_SUNKEN | FRAME_THICK | LAYOUT_FILL_X | LAYOUT_FILL_Y,
                                                0, 0, 0, 0, 0, 0, 0, 0);
  // Naming this window and ID_ROWS as the target is what brings the list's updates to onUpdRows.
  list = new FXIconList(sunken, this, ID_ROWS, ICONLIST_DETAILED | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  list->appendHeader("What", NULL, 210);
  list->appendHeader("Unique", NULL, 70);
  list->appendHeader("Instanced", NULL, 100);
  memory = new FXLabel(frame, memoryText(0), NULL, LABEL_NORMAL | LAYOUT_FILL_X | JUSTIFY_LEFT);
  FXHorizontalFrame* buttons = new FXHorizontalFrame(frame, LAYOUT_FILL_X);
  new FXButton(buttons, "&Close", NULL, this, ID_CANCEL, BUTTON_NORMAL | LAYOUT_RIGHT);
}

// The selected row's object when it is a node (a drawable is one too),
// else the whole scene.
osg::Node* StatisticsWindow::top() const {
  // With nothing selected, or a selected object that is not a node, the whole scene is counted
  // even though the box is checked.
  if (subtreeOnly->getCheck() && sceneTree->getSelectedItem())
    if (osg::Node* node = dynamic_cast<osg::Node*>(sceneTree->objectOf(sceneTree->getSelectedItem()))) return node;
  return document->getRoot();
}

void StatisticsWindow::showCounted() {
  // The window has no id until it is created, which must happen before it can be shown; later
  // calls reuse it.
  if (!id()) create();
  show(PLACEMENT_OWNER);
  if (top()) count(*top());
}

// Counting is cheap next to the edit that made it stale; the rows are only
// made again when the scene, its version or the subtree changed.
long StatisticsWindow::onUpdRows(FXObject*, FXSelector, void*) {
  osg::Node* node = top();
  // The observer pointer turns NULL when the counted node is deleted, so a new node at the same
  // address still gets counted.
  if (node && (node != counted.get() || document->getHistory().getDocumentVersion() != countedVersion)) count(*node);
  return 1;
}

void StatisticsWindow::count(osg::Node& node) {
  const SceneStatistics statistics = SceneStatistics::of(node);
  list->clearItems();
  for (const SceneStatistics::Row& row : statistics.classes) list->appendItem(rowText(row));
  for (const SceneStatistics::Row& row : statistics.figures) list->appendItem(rowText(row));
  memory->setText(memoryText(statistics.textureBytes));
  // Both are recorded with each count, since onUpdRows would otherwise count again at every
  // update. The node is only observed, so the window does not keep a removed subtree alive.
  counted = &node;
  countedVersion = document->getHistory().getDocumentVersion();
}
