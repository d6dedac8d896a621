#ifndef SCENETHUMBNAIL_H
#define SCENETHUMBNAIL_H

#include <osg/Image>
#include <osg/Node>
#include <osg/ref_ptr>
#include <string>

/// A small picture of a scene file for file managers: the scene read
/// through a reader process with its limits, drawn without a display as the
/// editor's first view would show it at first, and written as a PNG image.
class SceneThumbnail {
private:
  unsigned int            width;    // the picture's pixels across
  unsigned int            height;   // and down
  osg::ref_ptr<osg::Node> scene;    // the scene, once read
  osg::ref_ptr<osg::Image> picture; // the scene drawn, once drawn
  std::string             problem;  // why the last step failed
private:
  SceneThumbnail(const SceneThumbnail&);
  SceneThumbnail& operator=(const SceneThumbnail&);
public:
  /// The seconds a reader may take over a scene for a thumbnail: a file
  /// manager waits for many files, and a hostile one must not hold it.
  static const unsigned int READER_SECONDS = 20;

  /// The seconds the drawing and the writing may take on top of the read.
  static const unsigned int DRAWING_SECONDS = 20;

  /// A thumbnail of longerSide pixels on its longer side; the picture is
  /// as wide as a view of four by three.
  explicit SceneThumbnail(unsigned int longerSide);

  /// Read the scene in a reader process; false with error() when it fails.
  bool read(const std::string& scenePath);

  /// Draw the scene read into the picture; false with error() when there
  /// is no context to draw with.
  bool draw();

  /// Write the picture as a PNG file, whatever the path's extension;
  /// false with error() when it cannot be written.
  bool write(const std::string& picturePath);

  /// The picture drawn, NULL before draw.
  const osg::Image* image() const { return picture.get(); }

  /// Why the last step failed.
  const std::string& error() const { return problem; }

  /// Read, draw and write, saying on stderr why a step failed; the
  /// program's exit code, 0 when the picture was written. A process that
  /// takes longer than both bounds together is ended by SIGALRM.
  static int make(const std::string& scenePath, const std::string& picturePath, unsigned int longerSide);
};

#endif
