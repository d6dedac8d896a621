#ifndef NAMECOMMIT_H
#define NAMECOMMIT_H

#include <string>

/// What a committed Name field does to the selected object's name.
enum NameCommit {
  KEEP_NAME,        // the field holds what it was filled with: nothing changes
  RENAME,           // the object takes the committed text as its name
  REFUSE_LONG_NAME  // the field showed a cut name, which cannot be edited
};

/// The effect of committing a Name field: shown is the text the field was
/// filled with, committed the text it holds now, name the object's name.
/// Filling shows "<anonymous>" for an empty name and a cut text for a very
/// long one; committing that text unchanged never makes it the name.
NameCommit judgeNameCommit(const std::string& shown, const std::string& committed, const std::string& name);

#endif
