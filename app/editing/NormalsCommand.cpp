#include "editing/NormalsCommand.h"
#include "document/SceneDocument.h"
#include "editing/SmoothNormals.h"

using namespace FX;

FXIMPLEMENT(NormalsCommand, EditCommand, NULL, 0)

NormalsCommand::NormalsCommand() : document(NULL) {}

NormalsCommand::NormalsCommand(SceneDocument* document, std::vector<Change>& changes)
    : EditCommand("Generate Normals"), document(document) {
  this->changes.swap(changes);
}

NormalsCommand* NormalsCommand::generate(SceneDocument* document, const std::vector<osg::Geometry*>& geometries) {
  std::vector<Change> changes;
  for (osg::Geometry* geometry : geometries) {
    osg::ref_ptr<osg::Array> normals = smoothNormalsOf(*geometry);
    if (normals.valid()) changes.push_back(Change{geometry, geometry->getNormalArray(), normals});
  }
  if (changes.empty()) return NULL;
  return new NormalsCommand(document, changes);
}

void NormalsCommand::undo() {
  for (std::vector<Change>::reverse_iterator change = changes.rbegin(); change != changes.rend(); ++change)
    document->setNormals(change->geometry.get(), change->before.get());
}

void NormalsCommand::redo() {
  for (const Change& change : changes) document->setNormals(change.geometry.get(), change.after.get());
}

FXuint NormalsCommand::size() const {
  FXuint bytes = sizeof(*this);
  for (const Change& change : changes) bytes += sizeof(change) + change.after->getTotalDataSize();
  return bytes;
}
