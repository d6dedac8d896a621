#include "GLNames.h"

#include <cstdio>
#include <osgDB/ObjectWrapper>
#include <osgDB/Registry>

namespace {

// The table the library's serializers write state with; read without
// IntLookup::getString, which adds what it does not find to the table.
const osgDB::IntLookup::ValueToString* serializerNames() {
  const osgDB::ObjectWrapperManager::IntLookupMap& tables =
      osgDB::Registry::instance()->getObjectWrapperManager()->getLookupMap();
  const osgDB::ObjectWrapperManager::IntLookupMap::const_iterator table = tables.find("GL");
  return table == tables.end() ? NULL : &table->second.getValueToString();
}

}

std::string glName(unsigned int value) {
  const osgDB::IntLookup::ValueToString* names = serializerNames();
  if (names) {
    const osgDB::IntLookup::ValueToString::const_iterator name = names->find(static_cast<osgDB::IntLookup::Value>(value));
    if (name != names->end()) return name->second;
  }
  char text[16];
  std::snprintf(text, sizeof text, "0x%04X", value);
  return text;
}
