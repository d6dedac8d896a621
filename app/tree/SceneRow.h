#ifndef SCENEROW_H
#define SCENEROW_H

#include <fx.h>

/// A row of the scene tree. It draws itself greyed, yet stays a row that
/// can be selected, while its tree says that what it shows is hidden from
/// the views.
class SceneRow : public FX::FXFoldingItem {
  FXDECLARE(SceneRow)
protected:
  SceneRow() {}
  virtual void draw(const FX::FXFoldingList* list, FX::FXDC& dc, FX::FXint x, FX::FXint y, FX::FXint w,
                    FX::FXint h) const;
private:
  SceneRow(const SceneRow&);
  SceneRow& operator=(const SceneRow&);
public:
  /// A row with the arguments of an FXFoldingItem.
  SceneRow(const FX::FXString& text, FX::FXIcon* openIcon, FX::FXIcon* closedIcon, void* data)
      : FX::FXFoldingItem(text, openIcon, closedIcon, data) {}
};

#endif
