#ifndef GEOMETRYCONTENTSCOMMAND_H
#define GEOMETRYCONTENTSCOMMAND_H

#include <functional>
#include <osg/Geometry>
#include <vector>

#include "document/EditCommand.h"

class SceneWriter;

/// Geometries given the arrays and primitive sets that a tool made of a
/// copy of them (a simplified or an indexed mesh); undo gives back what
/// they had. The primitive sets go out and come in one by one, so that
/// the tree's rows follow them.
class GeometryContentsCommand : public EditCommand {
  FXDECLARE(GeometryContentsCommand)
private:
  struct Change {
    osg::ref_ptr<osg::Geometry> geometry;
    osg::ref_ptr<osg::Geometry> before;  // a shallow copy of what it had
    osg::ref_ptr<osg::Geometry> after;   // what the tool made
  };
  SceneWriter*        writer;    // writes the geometries and tells who shows them
  std::vector<Change> changes;
protected:
  GeometryContentsCommand();
private:
  GeometryContentsCommand(const GeometryContentsCommand&);
  GeometryContentsCommand& operator=(const GeometryContentsCommand&);
  GeometryContentsCommand(SceneWriter* writer, const char* action, std::vector<Change>& changes);
  void give(osg::Geometry* geometry, const osg::Geometry& contents);
public:
  /// The step named by action that gives each geometry the contents made
  /// by the tool of a copy of it; NULL when the tool changed none. A
  /// geometry with arrays shorter than its vertices is left alone.
  static GeometryContentsCommand* make(SceneWriter* writer, const char* action,
                                       const std::vector<osg::Geometry*>& geometries,
                                       const std::function<osg::ref_ptr<osg::Geometry>(const osg::Geometry&)>& tool);

  virtual void undo();
  virtual void redo();

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return true; }
};

#endif
