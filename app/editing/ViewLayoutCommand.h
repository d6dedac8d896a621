#ifndef VIEWLAYOUTCOMMAND_H
#define VIEWLAYOUTCOMMAND_H

#include "document/EditCommand.h"
#include "document/ViewLayout.h"

class SceneWriter;

/// A change of the canvas's views: one dragged out, or one Apply of the
/// viewport manager with its names, rectangles, added and removed views.
/// Views are no part of what a save writes.
class ViewLayoutCommand : public EditCommand {
  FXDECLARE(ViewLayoutCommand)
private:
  SceneWriter*     writer;    // shows a layout in the document's views
  ViewLayout       before;    // the views before the change
  ViewLayout       after;     // and after it
protected:
  ViewLayoutCommand();
private:
  ViewLayoutCommand(const ViewLayoutCommand&);
  ViewLayoutCommand& operator=(const ViewLayoutCommand&);
public:
  /// The document's views went from before to after by the named action.
  ViewLayoutCommand(SceneWriter* writer, const char* action, const ViewLayout& before, const ViewLayout& after);

  /// Show the views as they were before.
  virtual void undo();

  /// Show the views as they were after.
  virtual void redo();

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return false; }
};

#endif
