#ifndef NAMECOMMIT_H
#define NAMECOMMIT_H

#include <string>

namespace osg {
class Object;
}

/// What a committed Name field does to the selected object's name.
enum NameCommit {
  KEEP_NAME,        // the field holds what it was filled with: nothing changes
  RENAME,           // the object takes the committed text as its name
  REFUSE_LONG_NAME  // the field showed a cut name, which cannot be edited
};

/// The text a Name field is filled with: the object's name, cut as the tree
/// cuts a very long one; nothing for an unnamed object, whose field shows
/// "<anonymous>" only as a hint.
std::string nameFieldText(const osg::Object& object);

/// The effect of committing a Name field: shown is the text the field was
/// filled with, committed the text it holds now, name the object's name.
/// Filling shows a cut text for a very long name; committing that text
/// unchanged never makes it the name.
NameCommit judgeNameCommit(const std::string& shown, const std::string& committed, const std::string& name);

#endif
