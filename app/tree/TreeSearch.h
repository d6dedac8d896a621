#ifndef TREESEARCH_H
#define TREESEARCH_H

#include <fx.h>

#include "tree/SceneSearch.h"

/// Whether the Name column of an item text (the part before the tab)
/// holds the text, letters compared without regard to case. The empty text
/// is in every name.
bool rowNameContains(const FX::FXString& itemText, const FX::FXString& text);

/// What the Find field's text looks for: objects whose name holds it, or,
/// when it starts with "type:", objects whose class as the library names
/// it ("osg::Geode", library and class) holds the rest, so that
/// "type:Geode" finds the geodes and "type:Transform" every kind of
/// transform. Letters are compared without regard to case; unnamed objects
/// have no name to hold a text.
SceneSearch::Test findTest(const FX::FXString& text);

#endif
