#ifndef TESTS_ROWNAMES_H
#define TESTS_ROWNAMES_H

#include <fx.h>
#include <string>

/// The name a tree row shows: its text before the first column's end.
inline std::string rowName(const FX::FXFoldingItem* row) {
  return row->getText().before('\t').text();
}

/// The names of a row and the rows above it, from the top down, joined
/// by "/": the path by which the row reaches its object.
inline std::string rowPath(const FX::FXFoldingItem* row) {
  std::string path;
  for (; row; row = row->getParent()) path = rowName(row) + (path.empty() ? "" : "/" + path);
  return path;
}

#endif
