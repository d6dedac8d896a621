#ifndef VIEWERFOLDINGLIST_H
#define VIEWERFOLDINGLIST_H

#include <fx.h>

/// The scene tree widget: a folding list whose items can be dragged onto
/// other items to move the scene objects they show.
class ViewerFoldingList : public FX::FXFoldingList {
  FXDECLARE(ViewerFoldingList)
protected:
  ViewerFoldingList();
private:
  ViewerFoldingList(const ViewerFoldingList&);
  ViewerFoldingList& operator=(const ViewerFoldingList&);
public:
  /// Construct with the arguments of an FXFoldingList.
  ViewerFoldingList(FX::FXComposite* p, FX::FXObject* tgt = NULL, FX::FXSelector sel = 0,
                    FX::FXuint opts = FX::FOLDINGLIST_NORMAL, FX::FXint x = 0, FX::FXint y = 0, FX::FXint w = 0,
                    FX::FXint h = 0);

  virtual ~ViewerFoldingList();
};

#endif
