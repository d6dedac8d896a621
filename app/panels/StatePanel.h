#ifndef STATEPANEL_H
#define STATEPANEL_H

#include <fx.h>
#include <osg/Node>
#include <osg/ref_ptr>
#include <vector>

#include "panels/AppliedState.h"
#include "panels/StateList.h"

class SceneDocument;
class StateAdditionBar;

namespace osg {
class Texture;
}

/// The render state of the selected object, below its property panel:
/// one tab lists the object's own modes, attributes, uniforms and render
/// bin, the other the state that applies to it along its path and from
/// the views, each entry with the path of the ancestor or the part of the
/// view it comes from. An entry's row names it and says in a
/// few words what it holds; its details fold open below it, colours with
/// swatches and a texture's image with a small picture. The buttons edit
/// the object's own state through the document.
class StatePanel : public FX::FXVerticalFrame {
  FXDECLARE(StatePanel)
public:
  /// Where a row of a list points: an entry, and one of its details or -1
  /// for the entry's own row.
  struct RowRef {
    int entry;
    int detail;
  };
private:
  SceneDocument*                  document;      // every edit goes through it
  StateAdditionBar*               additions;     // Add and Image..., below the buttons
  FX::FXTabBook*                  tabs;          // own state, applied state
  StateList*                      ownList;       // the object's own state
  StateList*                      appliedList;   // the state that applies, and where from
  osg::ref_ptr<osg::Node>         owner;         // whose state is shown; NULL when none
  std::vector<osg::ref_ptr<osg::Node> > ancestors;   // the nodes above it, from the top, as its row reaches it
  std::vector<StateEntry>         ownEntries;
  ViewDefaults                    viewState;     // what the views add above the scene
  std::vector<AppliedStateEntry>  appliedEntries;
  std::vector<RowRef>             ownRows;       // what each row of the own list points at
  std::vector<RowRef>             appliedRows;   // and of the applied list
protected:
  StatePanel();
private:
  StatePanel(const StatePanel&);
  StatePanel& operator=(const StatePanel&);
  StateList* buildList(FX::FXComposite* parent, const char* const headers[], const int widths[], int count);
  void fill();
  void fillList(FX::FXFoldingList* list, std::vector<RowRef>& rows, bool applied);
  const StateEntry* entryOf(const RowRef& row, bool applied) const;
  bool currentRow(const StateEntry*& entry, int& detail) const;
  bool currentMode(int& unit, unsigned int& mode) const;
  bool currentTextureUnit(unsigned int& unit) const;
  bool currentEditable(const StateEntry*& entry, int& detail) const;
  void editDetail(const StateEntry& entry, int detail);
  FX::FXIcon* makeIcon(const unsigned char* rgba, int width, int height) const;
  FX::FXIcon* makeSwatch(const osg::Vec4& color) const;
public:
  long onCmdMode(FX::FXObject*, FX::FXSelector, void*);
  long onUpdMode(FX::FXObject*, FX::FXSelector, void*);
  long onCmdInherit(FX::FXObject*, FX::FXSelector, void*);
  long onUpdInherit(FX::FXObject*, FX::FXSelector, void*);
  long onCmdEdit(FX::FXObject*, FX::FXSelector, void*);
  long onUpdEdit(FX::FXObject*, FX::FXSelector, void*);
  long onListDoubleClicked(FX::FXObject*, FX::FXSelector, void*);
  long onCmdRemoveUnit(FX::FXObject*, FX::FXSelector, void*);
  long onUpdRemoveUnit(FX::FXObject*, FX::FXSelector, void*);
  long onCmdRemoveState(FX::FXObject*, FX::FXSelector, void*);
  long onUpdRemoveState(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_ON = FX::FXVerticalFrame::ID_LAST,
    ID_OFF,
    ID_INHERIT,
    ID_EDIT,
    ID_REMOVE_UNIT,
    ID_REMOVE_STATE,
    ID_LIST,
    ID_LAST
  };
public:
  /// A panel in parent whose edits go through document.
  StatePanel(FX::FXComposite* parent, SceneDocument* document, FX::FXuint opts = FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);

  /// Show the state of a node reached through the ancestors (from the top
  /// down to its parent); NULL shows nothing. The same node on the same
  /// path keeps the rows folded open and the row selected.
  void showObject(osg::Node* node, const osg::NodePath& ancestors);

  /// Show the state of the node shown again, after it changed.
  void refresh();

  /// The node whose state is shown, or NULL.
  osg::Node* getOwner() const { return owner.get(); }

  /// The texture of the selected row of the own list, or NULL.
  osg::Texture* currentOwnTexture() const;

  /// Say why an addition was refused on the status line.
  void setStatusLine(FX::FXStatusLine* line);

  /// The row of Add and Image...
  StateAdditionBar* getAdditionBar() const { return additions; }

  /// The list of the object's own state.
  FX::FXFoldingList* getOwnList() const { return ownList; }

  /// The list of the state that applies.
  FX::FXFoldingList* getAppliedList() const { return appliedList; }

  /// The widths the user gave the columns of the own and the applied list.
  DraggedColumns& ownColumns();
  DraggedColumns& appliedColumns();

  /// The tabs: 0 own state, 1 applied state.
  FX::FXTabBook* getTabs() const { return tabs; }

  virtual ~StatePanel();
};

#endif
