#include "editing/ClipboardScene.h"
#include "document/ReferenceRemapper.h"

#include <algorithm>
#include <cstdlib>
#include <osg/Geode>
#include <osgDB/Registry>
#include <sstream>
#include <unistd.h>

namespace {

const char* const TEXT_FORMAT = "osgt";
const char* const HOLDER_DESCRIPTION = "clipboard holder of several copied objects";

std::string textOf(osg::Node& node) {
  osgDB::ReaderWriter* writer = osgDB::Registry::instance()->getReaderWriterForExtension(TEXT_FORMAT);
  if (!writer) return std::string();
  // A stream has no extension to tell the writer which of its formats.
  osg::ref_ptr<osgDB::Options> asText = new osgDB::Options;
  asText->setPluginStringData("fileType", "Ascii");
  std::ostringstream text;
  writer->writeNode(node, text, asText.get());
  return text.str();
}

// A drawable can only be pasted into a geode: it goes in one of its own.
// The names change in the scene's own objects while they are written, and
// go back at once: the document keeps its names.
std::string absoluteTextOf(osg::Node& node, const std::string& namesFolder) {
  ReferenceRemapper absolute(node, namesFolder, std::string());
  const std::string text = textOf(node);
  absolute.restore();
  return text;
}

osg::ref_ptr<osg::Node> pastableOf(osg::Node& node) {
  osg::Drawable* drawable = node.asDrawable();
  if (!drawable) return &node;
  osg::ref_ptr<osg::Geode> carrier = new osg::Geode;
  carrier->setName(drawable->getName());
  carrier->addDrawable(drawable);
  return carrier;
}

// The geodes that carry drawables are no part of the scene: the drawables
// leave them before anyone sees them as parents.
void releaseCarried(const std::vector<osg::ref_ptr<osg::Node> >& pastables, const std::vector<osg::Node*>& nodes) {
  for (size_t i = 0; i < nodes.size(); ++i)
    if (pastables[i].get() != nodes[i]) pastables[i]->asGeode()->removeDrawables(0, pastables[i]->asGeode()->getNumDrawables());
}

bool isHolder(const osg::Node& scene) {
  const osg::Node::DescriptionList& descriptions = scene.getDescriptions();
  return scene.asGroup() && scene.asGroup()->getNumChildren() > 0 && std::find(descriptions.begin(), descriptions.end(), HOLDER_DESCRIPTION) != descriptions.end();
}

}

std::string clipboardTextOf(osg::Node& node, const std::string& namesFolder) {
  return clipboardTextOf(std::vector<osg::Node*>(1, &node), namesFolder);
}

std::string clipboardTextOf(const std::vector<osg::Node*>& nodes, const std::string& namesFolder) {
  if (nodes.empty()) return std::string();
  std::vector<osg::ref_ptr<osg::Node> > pastables;
  for (osg::Node* node : nodes) pastables.push_back(pastableOf(*node));
  std::string text;
  if (nodes.size() == 1) {
    text = absoluteTextOf(*pastables.front(), namesFolder);
  } else {
    osg::ref_ptr<osg::Group> holder = new osg::Group;
    holder->addDescription(HOLDER_DESCRIPTION);
    for (const osg::ref_ptr<osg::Node>& pastable : pastables) holder->addChild(pastable.get());
    text = absoluteTextOf(*holder, namesFolder);
    holder->removeChildren(0, holder->getNumChildren());
  }
  releaseCarried(pastables, nodes);
  return text;
}

std::vector<osg::ref_ptr<osg::Node> > takePastedNodes(osg::Node& scene) {
  std::vector<osg::ref_ptr<osg::Node> > nodes;
  if (!isHolder(scene)) {
    nodes.push_back(&scene);
    return nodes;
  }
  osg::Group* holder = scene.asGroup();
  for (unsigned int i = 0; i < holder->getNumChildren(); ++i) nodes.push_back(holder->getChild(i));
  holder->removeChildren(0, holder->getNumChildren());
  return nodes;
}

std::string writeClipboardFile(const std::string& text) {
  const char* folder = std::getenv("TMPDIR");
  std::string path = std::string(folder && *folder ? folder : "/tmp") + "/scene-paste-XXXXXX." + TEXT_FORMAT;
  const int suffix = static_cast<int>(std::string(TEXT_FORMAT).size()) + 1;
  const int fd = mkstemps(&path[0], suffix);
  if (fd < 0) return std::string();
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (written) return path;
  unlink(path.c_str());
  return std::string();
}
