/*
 * Runs the library's own image read first and replaces only its failure on a named file with a
 * pixel-less image that keeps the name.
 */
#include "reading/MissingImageStandIn.h"

#include <osg/Image>
#include <osg/Notify>

osgDB::ReaderWriter::ReadResult MissingImageStandIn::readImage(const std::string& file, const osgDB::Options* options) {
  osgDB::ReaderWriter::ReadResult read = osgDB::ReadFileCallback::readImage(file, options);
  // An empty name would make an image that isStandIn does not recognise.
  if (read.validImage() || file.empty()) return read;
  OSG_WARN << "Error reading file " << file << ": " << (read.success() ? "no image in it" : read.statusMessage())
           << std::endl;
  // The result takes its own reference before the temporary one goes.
  return make(file).get();
}

bool MissingImageStandIn::isStandIn(const osg::Image& image) {
  return !image.data() && !image.getFileName().empty();
}

// The library's binary format keeps an image without pixels only as a
// reference to its file.
osg::ref_ptr<osg::Image> MissingImageStandIn::make(const std::string& file) {
  osg::ref_ptr<osg::Image> image = new osg::Image;
  image->setFileName(file);
  image->setWriteHint(osg::Image::EXTERNAL_FILE);
  return image;
}
