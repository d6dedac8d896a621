#ifndef SCENEPLACES_H
#define SCENEPLACES_H

namespace osg {
class Node;
}

/// How many parents a node has in the scene below root: the groups that
/// hold it and are root or lead up to it, a group that holds it twice
/// counted twice. A group that only the undo history holds is no parent.
unsigned int parentsInScene(const osg::Node& node, const osg::Node& root);

/// How many places of the scene below root show the node: one per path
/// from root down to it, as the tree lists a row for each; root has one,
/// a node outside the scene none.
unsigned long long placesInScene(const osg::Node& node, const osg::Node& root);

#endif
