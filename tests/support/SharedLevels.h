#ifndef TESTS_SHAREDLEVELS_H
#define TESTS_SHAREDLEVELS_H

#include <osg/Geode>
#include <osg/Group>

/// Groups named "level 0" down to "level <levels - 1>", each holding the
/// next twice, the last one holding twice a geode of one triangle (0,0,0),
/// (1,0,0), (0,0,1): the triangle is reached along 2^levels paths, from a
/// file of a few kilobytes. The geode is the one given, when one is.
osg::ref_ptr<osg::Group> makeSharedLevels(int levels, osg::ref_ptr<osg::Geode> bottom = new osg::Geode);

#endif
