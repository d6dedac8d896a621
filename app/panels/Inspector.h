#ifndef INSPECTOR_H
#define INSPECTOR_H

#include <fx.h>
#include <osg/Object>
#include <osg/ref_ptr>
#include <string>
#include <vector>

#include "document/ObjectProperty.h"

class SceneDocument;

/// Every property of the selected object that the library's reflection
/// offers, below the hand-made panels: grouped by the class that declares
/// it, each with an editor of its type. The objects the selected one holds
/// (a light source's light, its own state's attributes and uniforms) follow
/// it, each under a title. Every edit is one step through the document;
/// a refused value leaves the object as it was and says why on the status
/// line.
class Inspector : public FX::FXVerticalFrame {
  FXDECLARE(Inspector)
private:
  // One property shown: whose it is, and the first of its editors in fields.
  struct Row {
    osg::ref_ptr<osg::Object> object;
    ObjectProperty            property;
    size_t                    firstField;
  };
  // One editor: the row it edits, and which number or text of the value.
  struct Field {
    size_t        row;
    unsigned int  index;
    FX::FXWindow* widget;
  };
  SceneDocument*                          document;   // every edit goes through it
  FX::FXStatusLine*                       status;     // says why a value was refused
  FX::FXScrollWindow*                     scroller;   // the properties scroll below the title
  FX::FXVerticalFrame*                    content;    // made anew for each object shown
  osg::ref_ptr<osg::Object>               inspected;  // the selected object, or NULL
  std::vector<osg::ref_ptr<osg::Object> > parts;      // it and the objects it holds, as shown
  std::vector<Row>                        rows;
  std::vector<Field>                      fields;
protected:
  Inspector();
private:
  Inspector(const Inspector&);
  Inspector& operator=(const Inspector&);
  void build();
  void buildPart(osg::Object& object, const std::string& title);
  void buildRow(FX::FXComposite* matrix, osg::Object& object, const ObjectProperty& property);
  void buildUserValues(FX::FXComposite* matrix, const osg::Object& object);
  void buildDescriptions(FX::FXComposite* matrix, const osg::Object& object);
  bool sameShape() const;
  size_t endOf(const Row& row) const;
  FX::FXint rowHeight() const;
  FX::FXWindow* addField(FX::FXWindow* widget, unsigned int index);
  void showRow(const Row& row);
  const Field& fieldOf(FX::FXObject* sender) const;
  void apply(const Row& row, const PropertyValue& value);
  void applyEntered(const Row& row, const PropertyValue& value);
  void refuse(const Row& row, const std::string& refusal);
public:
  long onCmdFlag(FX::FXObject*, FX::FXSelector, void*);
  long onCmdChoice(FX::FXObject*, FX::FXSelector, void*);
  long onCmdNumber(FX::FXObject*, FX::FXSelector, void*);
  long onCmdText(FX::FXObject*, FX::FXSelector, void*);
  long onCmdColor(FX::FXObject*, FX::FXSelector, void*);
  long onCmdUserValue(FX::FXObject*, FX::FXSelector, void*);
  long onCmdRemoveUserValue(FX::FXObject*, FX::FXSelector, void*);
  long onCmdAddUserValue(FX::FXObject*, FX::FXSelector, void*);
  long onCmdRemoveDescription(FX::FXObject*, FX::FXSelector, void*);
  long onCmdAddDescription(FX::FXObject*, FX::FXSelector, void*);
  long onChoreRebuild(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_FLAG = FX::FXVerticalFrame::ID_LAST,
    ID_CHOICE,
    ID_NUMBER,
    ID_TEXT,
    ID_COLOR,
    ID_USER_VALUE,
    ID_REMOVE_USER_VALUE,
    ID_ADD_USER_VALUE,
    ID_REMOVE_DESCRIPTION,
    ID_ADD_DESCRIPTION,
    ID_REBUILD,
    ID_LAST
  };
public:
  /// An inspector in parent whose edits go through document and whose
  /// refusals go to status.
  Inspector(FX::FXComposite* parent, SceneDocument* document, FX::FXStatusLine* status,
            FX::FXuint opts = FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);

  /// Show the properties of an object; NULL shows none. The object shown
  /// already keeps its editors and shows their values anew; when it needs
  /// other editors (it holds other objects, or a user value came or went)
  /// they are made after the current message, whose sender may be one of
  /// those that go.
  void showObject(osg::Object* object);

  /// Show the values of the object shown anew, after a change that another
  /// panel or the history made.
  void refresh() { showObject(inspected.get()); }

  /// Whether the inspector shows the object: it is the one shown, or one
  /// that it holds and the inspector lists under a title of its own.
  bool shows(const osg::Object* object) const;

  /// Lay out the rows; the wheel scrolls them by rows.
  virtual void layout();

  /// The title and a few rows: the rest scrolls, and the panes above keep
  /// their room.
  virtual FX::FXint getDefaultHeight();

  /// The object shown, or NULL.
  osg::Object* getObject() const { return inspected.get(); }

  virtual ~Inspector();
};

#endif
