#include "window/FileDrop.h"
#include "window/DroppedFiles.h"

#include <fx.h>
#include <unistd.h>

using namespace FX;

namespace {

std::string hostName() {
  char name[256] = {0};
  if (gethostname(name, sizeof(name) - 1) != 0) return std::string();
  return name;
}

// Folders and names of nothing are no files to read.
std::vector<std::string> existingFiles(const std::vector<std::string>& paths) {
  std::vector<std::string> files;
  for (const std::string& path : paths)
    if (FXStat::isFile(path.c_str())) files.push_back(path);
  return files;
}

// The toolkit names the type but leaves registering it to the windows
// that take it, as its own file list does.
FXDragType uriListType(FXApp* app) {
  if (!FXWindow::urilistType) FXWindow::urilistType = app->registerDragType(FXWindow::urilistTypeName);
  return FXWindow::urilistType;
}

// This program's own drags carry its scene tree's rows, never files.
std::vector<std::string> offeredFiles(FXWindow* window) {
  if (window->getApp()->getDragWindow() || !window->offeredDNDType(FROM_DRAGNDROP, uriListType(window->getApp())))
    return std::vector<std::string>();
  FXuchar* data = NULL;
  FXuint size = 0;
  if (!window->getDNDData(FROM_DRAGNDROP, FXWindow::urilistType, data, size)) return std::vector<std::string>();
  const std::string list(reinterpret_cast<const char*>(data), size);
  FXFREE(&data);
  return existingFiles(DroppedFiles::inUriList(list, hostName()));
}

}

void FileDrop::entered() {
  offered.clear();
  read = false;
}

const std::vector<std::string>& FileDrop::filesOver(FXWindow* window) {
  if (!read) offered = offeredFiles(window);
  read = true;
  return offered;
}

void FileDrop::answer(FXWindow* window, bool takes) {
  window->acceptDrop(takes ? DRAG_COPY : DRAG_REJECT);
}

bool FileDrop::keep(FXWindow* window, osg::Group* group) {
  dropped = filesOver(window);
  into = group;
  entered();
  return !dropped.empty();
}

std::vector<std::string> FileDrop::takeDropped(osg::ref_ptr<osg::Group>& group) {
  group = into;
  into = NULL;
  std::vector<std::string> files;
  files.swap(dropped);
  return files;
}
