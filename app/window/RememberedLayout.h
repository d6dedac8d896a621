#ifndef REMEMBEREDLAYOUT_H
#define REMEMBEREDLAYOUT_H

#include <vector>

namespace FX {
class FXSettings;
class FXTopWindow;
}

class DraggedColumns;
class ShareSplitter;

/// The main window's layout as the user left it, kept in the settings
/// from one run to the next: the window's place and size, the width of the
/// column beside the canvas, the heights of the panes stacked in it and
/// the widths the user gave the columns of its tables. A first start keeps
/// the layout the window was built with.
class RememberedLayout {
  struct Columns {
    const char*     key;       // of the settings
    DraggedColumns* widths;    // a table's
  };
  FX::FXTopWindow*     window;   // the window whose layout is kept
  ShareSplitter*       column;   // the column beside the canvas: its width and its panes' heights are kept
  std::vector<Columns> tables;   // the tables whose column widths are kept
  bool                 placed;   // the window was given a remembered place
public:
  /// Keep the layout of window; the column comes with watch().
  explicit RememberedLayout(FX::FXTopWindow* window);

  /// Keep the width of the column beside the canvas and the heights of
  /// the panes in it too.
  void watch(ShareSplitter* paneColumn) { column = paneColumn; }

  /// Keep the column widths the user gives a table, under a key of the
  /// settings.
  void watchColumns(const char* key, DraggedColumns& widths) { tables.push_back(Columns{key, &widths}); }

  /// Give the created, not yet shown window the layout the settings keep,
  /// its place fitted to the screen. Nothing without one.
  void restore(FX::FXSettings& settings);

  /// Whether restore gave the window a place: it is to be shown there.
  bool restored() const { return placed; }

  /// Keep the layout as it is now in the settings.
  void store(FX::FXSettings& settings) const;
};

#endif
