#include "thumbnail/SceneThumbnail.h"
#include "reading/IsolatedReader.h"
#include "thumbnail/OffscreenContext.h"
#include "views/ViewCamera.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>
#include <osgDB/ReaderWriter>
#include <osgDB/Registry>
#include <osgGA/TrackballManipulator>
#include <osgViewer/Viewer>

SceneThumbnail::SceneThumbnail(unsigned int longerSide)
    : width(longerSide), height(longerSide * 3 / 4 > 0 ? longerSide * 3 / 4 : 1) {}

bool SceneThumbnail::read(const std::string& scenePath) {
  IsolatedReader::Limits limits;
  limits.seconds = READER_SECONDS;
  IsolatedReader reader(limits);
  if (!reader.readToEnd(scenePath)) {
    problem = reader.error();
    return false;
  }
  scene = reader.scene();
  return true;
}

// One frame of a viewer embedded in the off-screen context, with the
// manipulator the editor's views have at its home position: the scene is
// framed as the first view frames it when the file is opened.
bool SceneThumbnail::draw() {
  OffscreenContext context(static_cast<int>(width), static_cast<int>(height));
  if (!context.isCurrent()) {
    problem = context.error();
    return false;
  }
  osg::ref_ptr<osgViewer::Viewer> viewer = new osgViewer::Viewer;
  viewer->setThreadingModel(osgViewer::Viewer::SingleThreaded);
  viewer->setUpViewerAsEmbeddedInWindow(0, 0, static_cast<int>(width), static_cast<int>(height));
  ViewCamera::setUp(*viewer->getCamera(), static_cast<double>(width) / height);
  viewer->setSceneData(scene.get());
  viewer->setCameraManipulator(new osgGA::TrackballManipulator);
  viewer->frame();
  picture = new osg::Image;
  picture->readPixels(0, 0, static_cast<int>(width), static_cast<int>(height), GL_RGB, GL_UNSIGNED_BYTE);
  // The viewer's objects are released while their context is still current.
  viewer = NULL;
  return true;
}

bool SceneThumbnail::write(const std::string& picturePath) {
  osgDB::ReaderWriter* png = osgDB::Registry::instance()->getReaderWriterForExtension("png");
  if (!png) {
    problem = "no PNG writer is installed";
    return false;
  }
  // Through a stream: the writer refuses a file name without ".png", and
  // file managers name their pictures as they like.
  std::ofstream file(picturePath.c_str(), std::ios::binary | std::ios::trunc);
  const osgDB::ReaderWriter::WriteResult result = png->writeImage(*picture, file);
  file.close();
  if (result.success() && file) return true;
  std::remove(picturePath.c_str());
  problem = "the picture could not be written to " + picturePath;
  return false;
}

// The reader's limit bounds the read; the alarm bounds the whole, so that
// a drawing that never ends ends the program instead of the file manager's
// wait.
int SceneThumbnail::make(const std::string& scenePath, const std::string& picturePath, unsigned int longerSide) {
  alarm(READER_SECONDS + DRAWING_SECONDS);
  SceneThumbnail thumbnail(longerSide);
  if (thumbnail.read(scenePath) && thumbnail.draw() && thumbnail.write(picturePath)) return 0;
  std::fprintf(stderr, "scene-graph-editor: %s: %s\n", scenePath.c_str(), thumbnail.error().c_str());
  return 1;
}
