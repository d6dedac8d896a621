#ifndef PROPERTYPANELS_H
#define PROPERTYPANELS_H

#include <fx.h>
#include <osg/Object>
#include <osg/ref_ptr>

#include "panels/PropertyPanel.h"
#include "panels/TransformFieldEdit.h"
#include "editing/TransformParts.h"

namespace osg {
class Geometry;
class MatrixTransform;
class PositionAttitudeTransform;
class Switch;
}

class PanelSwitcher;
class SceneDocument;
class VertexTable;

/// The property panels of the selected object, one shown at a time: a
/// node's name, a switch's children, the parts of a position-attitude or a
/// matrix transform, a geometry's vertices. Their edits go through the
/// document. The target hears SEL_KEYPRESS of every key typed into a
/// field, before the field takes it, and SEL_COMMAND with the text (a
/// const FXString*) that the status line is to say about an edit made or
/// refused.
class PropertyPanels : public FX::FXVerticalFrame {
  FXDECLARE(PropertyPanels)
private:
  static const int TRANSFORM_FIELDS = 10;   // one per TransformField
  SceneDocument*                  document;            // every edit goes through it
  osg::ref_ptr<osg::Object>       shown;               // the object the panels show, NULL when none
  PanelSwitcher*                  switcher;            // panels: 0 node, 1 switch, 2 transform, 3 geometry, 4 matrix
  FX::FXTextField*                nodeNameField;       // "Name:" of the node panel
  FX::FXTextField*                switchNameField;     // "Name:" of the switch panel
  FX::FXTextField*                transformNameField;  // "Name:" of the position-attitude transform panel
  FX::FXTextField*                geometryNameField;   // "Name:" of the geometry panel
  FX::FXList*                     switchList;          // children of the shown switch
  FX::FXTextField*                transformFields[TRANSFORM_FIELDS];  // translation, angle (radians), axis and scale of the shown position-attitude transform
  FX::FXTextField*                matrixNameField;     // "Name:" of the matrix transform panel
  FX::FXTextField*                matrixFields[TRANSFORM_FIELDS];     // the same parts of the shown matrix transform
  FX::FXLabel*                    matrixReason;        // why the matrix cannot be edited in parts, or nothing
  TransformParts                  shownParts;          // what the shown transform panel holds: its transform's parts, the axis as typed
  VertexTable*                    vertexTable;         // vertices of the shown geometry
  FX::FXTableRange                replacedRange;       // cells of the last vertex table edit
  FX::FXString                    shownName;           // the text the shown name field was filled with
protected:
  PropertyPanels();
private:
  PropertyPanels(const PropertyPanels&);
  PropertyPanels& operator=(const PropertyPanels&);

  FX::FXMatrix* buildPanelSkeleton(const FX::FXString& title, FX::FXTextField*& nameField);
  FX::FXTextField* buildField(FX::FXComposite* parent, FX::FXSelector id);
  void buildTransformFields(FX::FXMatrix* panel, FX::FXTextField* fields[]);

  // Filling one panel from the shown object
  void fillSwitchPanel(const osg::Switch& node);
  void fillTransformPanel(const osg::PositionAttitudeTransform& node);
  void fillMatrixPanel(const osg::MatrixTransform& node);
  void showTransformParts(FX::FXTextField* const fields[], const TransformParts& parts);
  void fillGeometryPanel(osg::Geometry& geometry);
  void fitVertexColumns();

  // Edits
  void reportStatus(const FX::FXString& message);
  void tellKey(void* event);
public:
  long onCmdNodeName(FX::FXObject*, FX::FXSelector, void*);
  long onNameFieldKeyPress(FX::FXObject*, FX::FXSelector, void*);
  long onCmdTransformField(FX::FXObject*, FX::FXSelector, void*);
  long onTransformFieldKeyPress(FX::FXObject*, FX::FXSelector, void*);
  long onSwitchListToggled(FX::FXObject*, FX::FXSelector, void*);
  long onVertexTableReplaced(FX::FXObject*, FX::FXSelector, void*);
  long onChoreApplyVertices(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_NODE_NAME = FX::FXVerticalFrame::ID_LAST,
    ID_SWITCH_LIST,
    ID_TRANS_X,
    ID_TRANS_Y,
    ID_TRANS_Z,
    ID_ROT_ANGLE,
    ID_ROT_AXIS_X,
    ID_ROT_AXIS_Y,
    ID_ROT_AXIS_Z,
    ID_SCALE_X,
    ID_SCALE_Y,
    ID_SCALE_Z,
    ID_VERTEX_TABLE,
    ID_APPLY_VERTICES,
    ID_LAST
  };
public:
  /// Panels in parent whose edits go through document and that tell target
  /// with selector.
  PropertyPanels(FX::FXComposite* parent, SceneDocument* document, FX::FXObject* target, FX::FXSelector selector,
                 FX::FXuint opts = FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);

  /// Show the panel of an object (a node, a drawable or a primitive set),
  /// filled from it. A vertex edit not yet applied is dropped. NULL leaves
  /// the panel on show as it is, but what is typed there edits nothing.
  void showObject(osg::Object* object);

  /// Show the shown transform's parts again after an edit in its panel: as
  /// the number format writes them, the axis as it was typed.
  void showEditedParts();

  /// Show the new values of count vertices from first, when the panels show
  /// the geometry and its table has those rows, and scroll to the first of
  /// them; false when they do not show them.
  bool showVertices(const osg::Geometry* geometry, FX::FXint first, FX::FXint count);

  /// The switcher of the panels, whose current child is the panel on show.
  FX::FXSwitcher* getSwitcher() const;

  /// The "Name:" field of a panel.
  FX::FXTextField* getNameField(PropertyPanel panel) const;

  /// The children of the shown switch.
  FX::FXList* getSwitchList() const { return switchList; }

  /// A field of the position-attitude transform panel.
  FX::FXTextField* getTransformField(TransformField field) const { return transformFields[static_cast<int>(field)]; }

  /// A field of the matrix transform panel.
  FX::FXTextField* getMatrixField(TransformField field) const { return matrixFields[static_cast<int>(field)]; }

  /// Why the shown matrix cannot be edited in parts, or nothing.
  FX::FXLabel* getMatrixReason() const { return matrixReason; }

  /// The vertices of the shown geometry.
  VertexTable* getVertexTable() const { return vertexTable; }

  virtual ~PropertyPanels();
};

#endif
