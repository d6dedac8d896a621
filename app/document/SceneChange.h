#ifndef SCENECHANGE_H
#define SCENECHANGE_H

#include <osg/Object>
#include <osg/ref_ptr>
#include <string>

#include "document/ChildPlace.h"

/// What one change of a scene document was, as the document tells its
/// target with SEL_CHANGED. Each kind names the fields that carry it; a
/// new kind of edit adds a kind here and one case where the target shows it.
struct SceneChange {
  enum Kind {
    NEW_SCENE,         // another scene altogether: loaded, restored or made new
    RENAMED,           // object has a new name
    VERTICES,          // count vertices of the geometry object, from first on, have new values in one of its arrays
    MOVED,             // the node object went from one child place to another
    NEW_ROOT,          // a group inside the scene became its root
    TRANSFORMED,       // the transform object has a new translation, rotation or scale
    SWITCHED,          // the child at first of the switch object went on or off
    STATE,             // the render state of the node object changed: a mode, a material, a texture unit or all of it
    ADDED,             // the object came into the scene: a node or drawable at the child place to, or a
                       // primitive set at index first of the geometry owner
    REMOVED,           // the object left the scene: a node or drawable from the child place from, or a
                       // primitive set from index first of the geometry owner
    PROPERTY,          // a property of object changed, edited from the node or drawable owner
    VIEWS,             // the views' layout or colours: nothing a save writes
    HISTORY,           // a step was taken, undone or redone, after what it changed was told
    RECOVERY_PROBLEM   // the recovery copy could not be written; text says why
  };

  Kind                      kind;
  bool                      replayed;  // made by the history (undo, redo, a step that does itself): no widget shows it yet
  osg::ref_ptr<osg::Object> object;    // what changed
  ChildPlace                from;      // MOVED: where the node was
  ChildPlace                to;        // MOVED: where it is now
  osg::ref_ptr<osg::Object> owner;     // ADDED, REMOVED of a primitive set: its geometry; PROPERTY: what shows it
  unsigned int              first;     // VERTICES: the first vertex changed; SWITCHED: the child;
                                       // ADDED, REMOVED: the primitive set's index
  unsigned int              count;     // VERTICES: how many
  std::string               text;      // RECOVERY_PROBLEM: the sentence to show

  explicit SceneChange(Kind kind, osg::Object* object = NULL)
      : kind(kind), replayed(false), object(object), from(), to(), owner(), first(0), count(0) {}
};

#endif
