/*
 * Gives the folding list its own class with an empty message map, so messages fall through to
 * FXFoldingList's handlers.
 */
#include "ViewerFoldingList.h"

using namespace FX;

FXIMPLEMENT(ViewerFoldingList, FXFoldingList, NULL, 0)

ViewerFoldingList::ViewerFoldingList() {}

ViewerFoldingList::ViewerFoldingList(FXComposite* p, FXObject* tgt, FXSelector sel, FXuint opts, FXint x, FXint y,
                                     FXint w, FXint h)
    : FXFoldingList(p, tgt, sel, opts, x, y, w, h) {}

ViewerFoldingList::~ViewerFoldingList() {}
