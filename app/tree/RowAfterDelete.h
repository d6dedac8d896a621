#ifndef ROWAFTERDELETE_H
#define ROWAFTERDELETE_H

/// The row to select once a row has been taken out from among its siblings:
/// the sibling that took its place, else the one before it, else the parent.
struct RowAfterDelete {
  bool         parent;   // the parent row, when no sibling is left
  unsigned int index;    // else the sibling's index among those that are left
};

/// For the row at index among count siblings (itself included).
RowAfterDelete rowAfterDelete(unsigned int index, unsigned int count);

#endif
