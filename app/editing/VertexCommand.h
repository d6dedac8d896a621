#ifndef VERTEXCOMMAND_H
#define VERTEXCOMMAND_H

#include <osg/Geometry>
#include <vector>

#include "document/EditCommand.h"

class SceneWriter;

/// New values for a run of vertices of a geometry, from one edit of the
/// vertex table. Both the values before and after are kept exactly.
class VertexCommand : public EditCommand {
  FXDECLARE(VertexCommand)
private:
  SceneWriter*                  writer;     // writes the vertices and tells who shows them
  osg::ref_ptr<osg::Geometry>   geometry;   // whose vertex array changed
  unsigned int                  firstRow;   // index of the first changed vertex
  std::vector<osg::Vec3>        before;     // the run of vertices before the edit
  std::vector<osg::Vec3>        after;      // and after it
protected:
  VertexCommand();
private:
  VertexCommand(const VertexCommand&);
  VertexCommand& operator=(const VertexCommand&);
public:
  /// The vertices from firstRow on went from before to after.
  VertexCommand(SceneWriter* writer, osg::Geometry* geometry, unsigned int firstRow,
                const std::vector<osg::Vec3>& before, const std::vector<osg::Vec3>& after);

  /// Write the values before the edit back.
  virtual void undo();

  /// Write the edited values again.
  virtual void redo();

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return true; }
};

#endif
