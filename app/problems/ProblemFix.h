#ifndef PROBLEMFIX_H
#define PROBLEMFIX_H

#include <osg/Image>
#include <string>
#include <vector>

#include "problems/Problem.h"

class EditCommand;
class SceneWriter;

/// The edit that mends problems of one kind in one step, or NULL when the
/// kind has no fix or nothing would change. A missing image is mended
/// with imageFix, once the user has found the file. The edit writes with
/// writer.
EditCommand* fixOf(SceneWriter& writer, const std::vector<Problem>& problems);

/// The edit that gives the texture of a missing-image problem the image.
EditCommand* imageFix(SceneWriter& writer, const Problem& problem, osg::Image* image);

/// The image in the file at path (absolute), named as the scene names its
/// files: from the folder, when the file is below it or near it; by its
/// absolute name when the folder is "". NULL when it cannot be read.
osg::ref_ptr<osg::Image> readFoundImage(const std::string& path, const std::string& folder);

#endif
