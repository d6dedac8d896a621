/*
 * Answers, for one edit and the selected row, which row the edit works on or with which text it is
 * refused. rowKindOf sorts an object into the kinds these decisions read. Nothing here changes the
 * scene.
 */
#include "editing/SceneEditRule.h"

#include <osg/Drawable>
#include <osg/Group>
#include <osg/PrimitiveSet>

namespace {

const char* const TOP_ROW_NOT_DELETED = "The top row holds the whole scene: it cannot be deleted.";
const char* const TOP_ROW_NOT_DUPLICATED = "The top row has no parent to hold a copy of it.";
const char* const PRIMITIVES_NOT_DUPLICATED = "Only nodes and drawables can be duplicated.";
const char* const NODES_ONLY_GROUPED = "Only a node that is not a drawable can be put under a new parent.";
const char* const NO_GROUP_TO_IMPORT_INTO =
    "An imported scene needs a group to hold it: select a group, or group the top row first.";

EditDecision refuseEdit(const char* error) {
  return EditDecision{EditPlace::Refused, error};
}

EditDecision onSelected() {
  return EditDecision{EditPlace::SelectedRow, NULL};
}

bool isNode(RowKind kind) {
  return kind == RowKind::Node || kind == RowKind::Group || kind == RowKind::Geode;
}

EditDecision decideImport(const SelectedRow& row) {
  if (row.kind == RowKind::Group) return onSelected();
  // With a geode selected below a group as top row, the import goes into the top row; with a geode
  // as top row it is refused.
  if (row.topRowKind == RowKind::Group) return EditDecision{EditPlace::TopRow, NULL};
  return refuseEdit(NO_GROUP_TO_IMPORT_INTO);
}

}

EditDecision decideSceneEdit(SceneEdit edit, const SelectedRow& row) {
  switch (edit) {
    case SceneEdit::Delete: return row.isTopRow ? refuseEdit(TOP_ROW_NOT_DELETED) : onSelected();
    case SceneEdit::Duplicate:
      if (row.kind == RowKind::PrimitiveSet) return refuseEdit(PRIMITIVES_NOT_DUPLICATED);
      return row.isTopRow ? refuseEdit(TOP_ROW_NOT_DUPLICATED) : onSelected();
    case SceneEdit::Group:
    // The top row passes here too, since a wrapper can become the new root.
    case SceneEdit::AddTransform: return isNode(row.kind) ? onSelected() : refuseEdit(NODES_ONLY_GROUPED);
    case SceneEdit::Import: break;
  }
  return decideImport(row);
}

RowKind rowKindOf(const osg::Object* object) {
  if (dynamic_cast<const osg::PrimitiveSet*>(object)) return RowKind::PrimitiveSet;
  const osg::Node* node = dynamic_cast<const osg::Node*>(object);
  if (node && node->asDrawable()) return RowKind::Drawable;
  // Geode comes before Group because a geode is itself a group and would answer asGroup as well.
  if (node && node->asGeode()) return RowKind::Geode;
  if (node && node->asGroup()) return RowKind::Group;
  return RowKind::Node;
}
