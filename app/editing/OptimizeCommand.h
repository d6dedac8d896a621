#ifndef OPTIMIZECOMMAND_H
#define OPTIMIZECOMMAND_H

#include <osg/Node>

#include "document/EditCommand.h"

class SceneWriter;

/// The scene optimized by the library's optimizer: the passes run on a
/// copy of the scene, which then takes its place as the root in one step.
/// The tree lists the new root, and the steps before this one still hold
/// the objects of the old scene, which undo brings back before them.
class OptimizeCommand : public EditCommand {
  FXDECLARE(OptimizeCommand)
private:
  SceneWriter*            writer;    // shows the root and tells who shows the scene
  osg::ref_ptr<osg::Node> before;    // the scene as it was
  osg::ref_ptr<osg::Node> after;     // the optimized copy
  bool                    adopted;   // the copy has been the document's scene once
protected:
  OptimizeCommand();
private:
  OptimizeCommand(const OptimizeCommand&);
  OptimizeCommand& operator=(const OptimizeCommand&);
  OptimizeCommand(SceneWriter* writer, osg::Node* before, osg::Node* after);
public:
  /// The step that optimizes the document's scene, root, with the passes
  /// (the optimizer's OptimizationOptions); never NULL: what the passes
  /// change shows only once they have run.
  static OptimizeCommand* make(SceneWriter* writer, osg::Node* root, unsigned int passes);

  /// The optimized copy.
  osg::Node* getOptimized() const { return after.get(); }

  virtual void undo();
  virtual void redo();

  virtual FX::FXuint size() const { return sizeof(*this); }

  virtual bool changesDocument() const { return true; }
};

#endif
