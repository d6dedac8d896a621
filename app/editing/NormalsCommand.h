#ifndef NORMALSCOMMAND_H
#define NORMALSCOMMAND_H

#include <osg/Geometry>
#include <vector>

#include "document/EditCommand.h"

class SceneWriter;

/// Smooth normals given to geometries, as the library's smoothing visitor
/// makes them: each vertex gets the mean of the normals of the triangles
/// around it. The normals the geometries had before come back on undo.
class NormalsCommand : public EditCommand {
  FXDECLARE(NormalsCommand)
private:
  struct Change {
    osg::ref_ptr<osg::Geometry> geometry;
    osg::ref_ptr<osg::Array>    before;  // the normals it had, or NULL
    osg::ref_ptr<osg::Array>    after;   // the smooth normals
  };
  SceneWriter*        writer;    // writes the normals and tells who shows them
  std::vector<Change> changes;   // one per geometry
protected:
  NormalsCommand();
private:
  NormalsCommand(const NormalsCommand&);
  NormalsCommand& operator=(const NormalsCommand&);
  NormalsCommand(SceneWriter* writer, std::vector<Change>& changes);
public:
  /// The step that gives each geometry smooth normals, or NULL when the
  /// visitor makes none for any of them (they have no triangles).
  static NormalsCommand* generate(SceneWriter* writer, const std::vector<osg::Geometry*>& geometries);

  /// Give the geometries their normals from before.
  virtual void undo();

  /// Give them the smooth normals again.
  virtual void redo();

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return true; }
};

#endif
