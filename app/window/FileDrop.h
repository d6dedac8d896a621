#ifndef FILEDROP_H
#define FILEDROP_H

#include <osg/Group>
#include <osg/ref_ptr>
#include <string>
#include <vector>

namespace FX {
class FXWindow;
}

/// Files dragged onto the window from another program, as the desktop's
/// file managers drag them: a list of URIs. What a drag offers is read from
/// its source once for each window it enters, so that the cursor can say
/// before the drop whether the window takes it. A drop is kept for after
/// the drag: what it leads to may ask the user, and the source waits for
/// the drop's end.
class FileDrop {
  std::vector<std::string> offered;   // the files that the drag over the window last entered offers
  bool                     read;      // offered holds what the drag offers since it entered
  std::vector<std::string> dropped;   // the files of the drop not yet carried out
  osg::ref_ptr<osg::Group> into;      // the group to import them into, or NULL to open the first
public:
  FileDrop() : read(false) {}

  /// The drag entered a window: what it offers is read anew.
  void entered();

  /// The files that the drag over window offers: existing files named by
  /// its URI list. None when it carries no list, or when it is one of this
  /// program's own drags.
  const std::vector<std::string>& filesOver(FX::FXWindow* window);

  /// Tell the drag's source whether window takes its files, as a copy:
  /// the source keeps them.
  static void answer(FX::FXWindow* window, bool takes);

  /// Keep the files dropped onto window for later: to import them into
  /// group, or to open the first when group is NULL. False when the drop
  /// holds none.
  bool keep(FX::FXWindow* window, osg::Group* group);

  /// The files kept, and the group to import them into; both are cleared.
  std::vector<std::string> takeDropped(osg::ref_ptr<osg::Group>& group);
};

#endif
