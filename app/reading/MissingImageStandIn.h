#ifndef MISSINGIMAGESTANDIN_H
#define MISSINGIMAGESTANDIN_H

#include <osgDB/Callbacks>

/// Answers a failed image read with an image that has the file name it was
/// asked for and no pixels, so that the texture that names a missing file
/// keeps that name, and every save writes it again. The reader's warning
/// about the file is given as the library gives it. The stand-in asks every
/// writer to refer to its file rather than to hold its (missing) pixels.
class MissingImageStandIn : public osgDB::ReadFileCallback {
public:
  osgDB::ReaderWriter::ReadResult readImage(const std::string& file, const osgDB::Options* options) override;

  /// Whether image is such a stand-in, or any other image that only names its file.
  static bool isStandIn(const osg::Image& image);

  /// A new stand-in for the named file.
  static osg::ref_ptr<osg::Image> make(const std::string& file);
};

#endif
