/*
 * Reads a node through the library's default callback and judges it before the caller gets it: a
 * fault turns the result into an error, while geometries that can be drawn in part are altered in
 * place and the same node is returned.
 */
#include "reading/CheckedReadCallback.h"

#include "reading/SceneValidator.h"
#include "reading/UndrawnPrimitives.h"

#include <osg/Notify>
#include <osgDB/Registry>

// The node is the reader's alone until it is returned: nothing else sees it
// while its primitives are set aside.
osgDB::ReaderWriter::ReadResult CheckedReadCallback::readNode(const std::string& file, const osgDB::Options* options) {
  // Going through osgDB::readNodeFile here would come back to this callback without end.
  osgDB::ReaderWriter::ReadResult result = osgDB::ReadFileCallback::readNode(file, options);
  osg::Node* node = result.getNode();
  if (!node) return result;
  std::vector<osg::Geometry*> drawnInPart;
  const std::string fault = SceneValidator().check(*node, &drawnInPart);
  if (!fault.empty()) {
    OSG_WARN << file << ": " << fault << std::endl;
    return osgDB::ReaderWriter::ReadResult(file + ": " + fault);
  }
  for (osg::Geometry* geometry : drawnInPart)
    UndrawnPrimitives::setAside(*geometry, SceneValidator::primitiveSetsPastArrays(*geometry));
  if (!drawnInPart.empty()) OSG_WARN << file << ": " << UndrawnPrimitives::warning(drawnInPart.size()) << std::endl;
  return result;
}

// The registry's reference keeps the callback alive.
void CheckedReadCallback::install() {
  osgDB::Registry::instance()->setReadFileCallback(new CheckedReadCallback);
}
