#ifndef SCENEEDITRULE_H
#define SCENEEDITRULE_H

namespace osg {
class Object;
}

/// The edits of the Edit menu and of a tree row's context menu that change
/// the scene's structure.
enum class SceneEdit {
  Delete,         // take the object out of the parent on the row's path
  Duplicate,      // put an independent copy right after it
  Group,          // put it under a new group at its place
  AddTransform,   // put it under a new position-attitude transform at its place
  Import          // add a scene read from a file as a child
};

/// What the object of a tree row is, as far as these edits matter.
enum class RowKind {
  Node,           // a node that holds no children
  Group,          // a group that is not a geode
  Geode,          // a geode, which holds drawables only
  Drawable,       // a drawable of a geode
  PrimitiveSet    // a primitive set of a geometry
};

/// A selected row: its kind, whether it is the top row (the scene's root)
/// and the kind of the top row, which takes an import that the selected
/// row cannot take.
struct SelectedRow {
  RowKind kind;
  bool    isTopRow;
  RowKind topRowKind;
};

/// Where an edit goes, or that it does not apply.
enum class EditPlace {
  Refused,        // the command is disabled; the error text says why
  SelectedRow,    // on the selected row's object
  TopRow          // on the top row's object
};

struct EditDecision {
  EditPlace   place;
  const char* error;   // why the edit does not apply, else NULL
};

/// Whether and where the edit applies to the selected row. A grouping of
/// the top row puts a new root above the scene.
EditDecision decideSceneEdit(SceneEdit edit, const SelectedRow& row);

/// Kind of a row's object, by run-time type.
RowKind rowKindOf(const osg::Object* object);

#endif
