#ifndef VIEWLAYOUTCOMMAND_H
#define VIEWLAYOUTCOMMAND_H

#include "EditCommand.h"
#include "ViewLayout.h"

/// A change of the canvas's views: one dragged out, or one Apply of the
/// viewport manager with its names, rectangles, added and removed views.
/// Views belong to the window, not to the document.
class ViewLayoutCommand : public EditCommand {
  FXDECLARE(ViewLayoutCommand)
private:
  tarnix::FXOSGCompositeViewer* viewer;   // the canvas whose views changed
  ViewLayout                    before;   // its views before the change
  ViewLayout                    after;    // and after it
protected:
  ViewLayoutCommand();
private:
  ViewLayoutCommand(const ViewLayoutCommand&);
  ViewLayoutCommand& operator=(const ViewLayoutCommand&);
public:
  /// The canvas's views went from before to after by the named action.
  ViewLayoutCommand(const char* action, tarnix::FXOSGCompositeViewer* viewer, const ViewLayout& before,
                    const ViewLayout& after);

  /// Show the views as they were before.
  virtual void undo();

  /// Show the views as they were after.
  virtual void redo();

  virtual FX::FXuint size() const;

  virtual bool changesDocument() const { return false; }
};

#endif
