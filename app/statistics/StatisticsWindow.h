#ifndef STATISTICSWINDOW_H
#define STATISTICSWINDOW_H

#include <fx.h>
#include <osg/Node>
#include <osg/observer_ptr>

class SceneDocument;
class SceneTree;

/// View > Scene Statistics: what the scene holds, per class of node and
/// drawable, in vertices and primitives, state sets and textures, each
/// counted once and once per path that draws it; for the whole scene or
/// only the selected subtree. It stays open and follows the scene and the
/// selection: whenever the toolkit updates its widgets it counts again if
/// what it counted has changed.
class StatisticsWindow : public FX::FXDialogBox {
  FXDECLARE(StatisticsWindow)
private:
  SceneDocument*               document;      // the scene counted
  SceneTree*                   sceneTree;     // the selection, for the subtree
  FX::FXCheckButton*           subtreeOnly;   // count the selected subtree rather than the whole scene
  FX::FXIconList*              list;          // a row per class and per figure
  FX::FXLabel*                 memory;        // what the textures' images take
  osg::observer_ptr<osg::Node> counted;       // the top of what the rows show
  FX::FXuint                   countedVersion;// the document version they show
protected:
  StatisticsWindow();
private:
  StatisticsWindow(const StatisticsWindow&);
  StatisticsWindow& operator=(const StatisticsWindow&);
  osg::Node* top() const;
  void count(osg::Node& node);
public:
  long onUpdRows(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_ROWS = FX::FXDialogBox::ID_LAST,
    ID_LAST
  };
public:
  /// The window over owner, for the document's scene and the tree's selection.
  StatisticsWindow(FX::FXWindow* owner, SceneDocument* document, SceneTree* sceneTree);

  /// Show the window, made if need be, and counted now.
  void showCounted();

  /// The rows.
  FX::FXIconList* getList() const { return list; }

  /// Count the selected subtree only, or the whole scene.
  void setSubtreeOnly(bool only) { subtreeOnly->setCheck(only); }
};

#endif
