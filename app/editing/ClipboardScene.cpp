#include "editing/ClipboardScene.h"

#include <cstdlib>
#include <osg/Geode>
#include <osgDB/Registry>
#include <sstream>
#include <unistd.h>

namespace {

const char* const TEXT_FORMAT = "osgt";

}

// The geode that carries a drawable is no part of the scene: the drawable
// leaves it before anyone sees it as a parent.
std::string clipboardTextOf(osg::Node& node) {
  osgDB::ReaderWriter* writer = osgDB::Registry::instance()->getReaderWriterForExtension(TEXT_FORMAT);
  if (!writer) return std::string();
  // A stream has no extension to tell the writer which of its formats.
  osg::ref_ptr<osgDB::Options> asText = new osgDB::Options;
  asText->setPluginStringData("fileType", "Ascii");
  std::ostringstream text;
  if (osg::Drawable* drawable = node.asDrawable()) {
    osg::ref_ptr<osg::Geode> carrier = new osg::Geode;
    carrier->setName(drawable->getName());
    carrier->addDrawable(drawable);
    writer->writeNode(*carrier, text, asText.get());
    carrier->removeDrawables(0, carrier->getNumDrawables());
  } else {
    writer->writeNode(node, text, asText.get());
  }
  return text.str();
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
