#ifndef DROPPRIMITIVESCOMMAND_H
#define DROPPRIMITIVESCOMMAND_H

#include <osg/Geometry>
#include <vector>

#include "document/EditCommand.h"

class SceneWriter;

/// The primitive sets that geometries keep aside because they reach past
/// the vertex arrays, given up: the views never drew them, and now a save
/// no longer writes them. Undo keeps them aside again.
class DropPrimitivesCommand : public EditCommand {
  FXDECLARE(DropPrimitivesCommand)
private:
  struct Dropped {
    osg::ref_ptr<osg::Geometry> geometry;
    osg::ref_ptr<osg::Object>   keeper;  // what kept the sets aside (see UndrawnPrimitives)
  };
  SceneWriter*         writer;    // drops them and tells who shows the geometries
  std::vector<Dropped> dropped;
protected:
  DropPrimitivesCommand();
private:
  DropPrimitivesCommand(const DropPrimitivesCommand&);
  DropPrimitivesCommand& operator=(const DropPrimitivesCommand&);
  DropPrimitivesCommand(SceneWriter* writer, std::vector<Dropped>& dropped);
public:
  /// The step that drops what the geometries keep aside, or NULL when none
  /// keeps any.
  static DropPrimitivesCommand* drop(SceneWriter* writer, const std::vector<osg::Geometry*>& geometries);

  /// Keep the sets aside again.
  virtual void undo();

  /// Drop them again.
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this) + dropped.size() * sizeof(Dropped); }

  virtual bool changesDocument() const { return true; }
};

#endif
