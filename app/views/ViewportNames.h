#ifndef VIEWPORTNAMES_H
#define VIEWPORTNAMES_H

#include <fx.h>
#include <string>
#include <vector>

/// The names the viewport manager lists for views named so, in view order:
/// a view's own name, or for a view without one "Main View" at the first
/// position and "View 1", "View 2", ... for the unnamed views after it.
std::vector<FX::FXString> listedViewNames(const std::vector<std::string>& viewNames);

/// The name of a view added while listedItems items are listed.
FX::FXString addedViewName(FX::FXint listedItems);

#endif
