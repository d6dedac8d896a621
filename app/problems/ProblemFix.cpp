/*
 * Turns found problems into edits. fixOf picks a command by the kind of the first problem and
 * hands it the objects the problems were found on. A missing image takes another way:
 * readFoundImage loads the file the user chose and names it, and imageFix then puts it in the
 * texture. A NULL edit means that there is nothing to do.
 */
#include "problems/ProblemFix.h"
#include "editing/DropPrimitivesCommand.h"
#include "editing/EmptyGroupsCommand.h"
#include "editing/ImageCommand.h"
#include "editing/NormalsCommand.h"
#include "editing/ShareStateCommand.h"

#include <osgDB/FileNameUtils>
#include <osgDB/ReadFile>

namespace {

// The plain pointers returned own nothing: the problems keep the geometries alive, so the list of
// problems has to outlive their use.
std::vector<osg::Geometry*> geometriesOf(const std::vector<Problem>& problems) {
  std::vector<osg::Geometry*> geometries;
  for (const Problem& problem : problems)
    if (osg::Geometry* geometry = problem.object->asGeometry()) geometries.push_back(geometry);
  return geometries;
}

std::vector<osg::Group*> groupsOf(const std::vector<Problem>& problems) {
  std::vector<osg::Group*> groups;
  for (const Problem& problem : problems)
    if (osg::Group* group = problem.object->asGroup()) groups.push_back(group);
  return groups;
}

// The part is the state set that was found first, so owners of equal sets are all given the same
// object. A problem whose part is not a state set is dropped.
std::vector<ShareStateCommand::Sharing> sharingsOf(const std::vector<Problem>& problems) {
  std::vector<ShareStateCommand::Sharing> sharings;
  for (const Problem& problem : problems)
    if (osg::StateSet* shared = dynamic_cast<osg::StateSet*>(problem.part.get()))
      sharings.push_back(ShareStateCommand::Sharing{problem.object, shared});
  return sharings;
}

// Empty parts are dropped: "/a//b/" gives a and b. When no slash is left, end is the size of the
// path and start moves past it, which ends the loop.
std::vector<std::string> partsOf(const std::string& path) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (start <= path.size()) {
    const std::string::size_type end = std::min(path.find('/', start), path.size());
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The way from folder to path, both absolute: up to where they part, then down.
std::string relativeName(const std::string& path, const std::string& folder) {
  const std::vector<std::string> to = partsOf(path);
  const std::vector<std::string> from = partsOf(folder);
  // The last part of path is the file's name and is kept out of the comparison. For
  // /scenes/tex/a.png and the folder /scenes/models one part is common, so one "../" is followed
  // by tex/a.png.
  std::size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common]) ++common;
  std::string name;
  for (std::size_t up = common; up < from.size(); ++up) name += "../";
  for (std::size_t down = common; down < to.size(); ++down) name += to[down] + (down + 1 < to.size() ? "/" : "");
  return name;
}

}

EditCommand* fixOf(SceneWriter& writer, const std::vector<Problem>& problems) {
  if (problems.empty()) return NULL;
  // The problems have to be of one kind, as only the first one's is looked at.
  switch (problems.front().kind) {
    case Problem::UNLIT_NORMALS:
      return NormalsCommand::generate(&writer, geometriesOf(problems));
    case Problem::UNDRAWN_PRIMITIVES:
      return DropPrimitivesCommand::drop(&writer, geometriesOf(problems));
    case Problem::EMPTY_GROUP:
      return EmptyGroupsCommand::remove(&writer, groupsOf(problems));
    case Problem::UNSHARED_STATE:
      return ShareStateCommand::share(&writer, sharingsOf(problems));
    default:
      return NULL;
  }
}

EditCommand* imageFix(SceneWriter& writer, const Problem& problem, osg::Image* image) {
  osg::Texture* texture = dynamic_cast<osg::Texture*>(problem.part.get());
  if (problem.kind != Problem::MISSING_IMAGE || !texture || !image) return NULL;
  return ImageCommand::replace(&writer, problem.object.get(), texture, problem.index, image);
}

// The reader answers a file it cannot read with a stand-in without pixels,
// which finds nothing.
osg::ref_ptr<osg::Image> readFoundImage(const std::string& path, const std::string& folder) {
  osg::ref_ptr<osg::Image> image = osgDB::readRefImageFile(path);
  if (!image.valid() || !image->data()) return NULL;
  image->setFileName(folder.empty() ? path : relativeName(path, folder));
  return image;
}
