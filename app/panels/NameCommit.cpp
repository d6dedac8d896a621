/*
 * Compares committed with shown text before the length check, so a cut name left as it was is
 * kept, not refused.
 */
#include "panels/NameCommit.h"
#include "tree/SceneLabels.h"

#include <osg/Object>

std::string nameFieldText(const osg::Object& object) {
  return object.getName().empty() ? std::string() : displayName(object);
}

NameCommit judgeNameCommit(const std::string& shown, const std::string& committed, const std::string& name) {
  if (committed == shown) return KEEP_NAME;
  if (isCutWhenShown(name)) return REFUSE_LONG_NAME;
  return RENAME;
}
