#ifndef VERTEXCOMMAND_H
#define VERTEXCOMMAND_H

#include <osg/Geometry>
#include <vector>

#include "document/EditCommand.h"
#include "document/VertexRows.h"

class SceneWriter;

/// New values for runs of rows of a geometry's per-vertex arrays (its
/// positions, normals, colours, texture coordinates), from one edit of
/// the vertex table. The rows before and after are kept byte for byte.
class VertexCommand : public EditCommand {
  FXDECLARE(VertexCommand)
private:
  SceneWriter*                  writer;     // writes the rows and tells who shows them
  osg::ref_ptr<osg::Geometry>   geometry;   // whose arrays changed
  std::vector<VertexRows>       before;     // the runs before the edit
  std::vector<VertexRows>       after;      // and after it, run for run
protected:
  VertexCommand();
private:
  VertexCommand(const VertexCommand&);
  VertexCommand& operator=(const VertexCommand&);
public:
  /// The runs of the geometry's arrays went from before to after.
  VertexCommand(SceneWriter* writer, osg::Geometry* geometry, const std::vector<VertexRows>& before,
                const std::vector<VertexRows>& after);

  /// Write the rows before the edit back, the last run first.
  virtual void undo();

  /// Write the edited rows again.
  virtual void redo();

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return true; }
};

#endif
