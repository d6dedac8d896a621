#ifndef DELETECOMMAND_H
#define DELETECOMMAND_H

#include <osg/Geometry>
#include <osg/PrimitiveSet>

#include "document/ChildPlace.h"
#include "document/EditCommand.h"

class SceneWriter;

/// A node taken out of one parent, a drawable out of its geode or a
/// primitive set out of its geometry. The object lives on in the step, so
/// that undo puts it back in its place: the same parent, the same position
/// among the siblings, the same switch value, LOD range or file name. A
/// node with other parents stays under them.
class DeleteCommand : public EditCommand {
  FXDECLARE(DeleteCommand)
private:
  SceneWriter*                   writer;         // takes the object out and tells who shows it
  ChildPlace                     place;          // where a deleted node or drawable was
  osg::ref_ptr<osg::Node>        child;          // that node or drawable, or NULL
  osg::ref_ptr<osg::Geometry>    geometry;       // the geometry of a deleted primitive set, or NULL
  unsigned int                   index;          // the primitive set's index in it
  osg::ref_ptr<osg::PrimitiveSet> primitiveSet;  // the deleted primitive set, or NULL
protected:
  DeleteCommand();
private:
  DeleteCommand(const DeleteCommand&);
  DeleteCommand& operator=(const DeleteCommand&);
public:
  /// Deleting the node or drawable at a child place.
  DeleteCommand(SceneWriter* writer, const ChildPlace& place);

  /// Deleting the primitive set at index of a geometry.
  DeleteCommand(SceneWriter* writer, osg::Geometry* geometry, unsigned int index);

  /// Put the object back.
  virtual void undo();

  /// Take it out again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
