#ifndef SCENECENSUS_H
#define SCENECENSUS_H

#include <map>
#include <osg/Node>
#include <string>

/// How many objects of each class a scene holds, and under which names:
/// the things a file format may fail to keep. Counted are the nodes and
/// drawables, their callbacks (an animation lives in them; those that
/// every object of the class has from its making are left out), the state
/// attributes and uniforms of their render state and the shapes of shape
/// drawables, each object once however often it is shared. Classes are
/// named as the library names them in its files, "osgAnimation::Bone".
class SceneCensus {
public:
  typedef std::map<std::string, long> Counts;
  typedef std::map<std::string, Counts> PartsByOwner;
private:
  Counts classes;   // objects by class name
  PartsByOwner parts;  // render state and callbacks by the class of the node that holds them
  Counts names;     // objects by name, when names are counted
  long   named;     // objects with a name, when names are counted
public:
  SceneCensus() : named(0) {}

  /// The census of a scene; names cost more to count and are left out
  /// unless asked for.
  static SceneCensus of(const osg::Node& scene, bool withNames);

  /// The class name of an object as the library's files name it.
  static std::string classOf(const osg::Object& object);

  const Counts& getClasses() const { return classes; }
  const Counts& getNames() const { return names; }

  /// The state attributes, uniforms and callbacks counted, by the class of
  /// the node or drawable that holds them: what a writer keeps only when it
  /// writes that class's node part.
  const PartsByOwner& getPartsByOwner() const { return parts; }
  long getNamed() const { return named; }

  /// Count one object; a part of a node names the node's class as owner.
  void add(const osg::Object& object, bool withName, const std::string& owner = std::string());
};

#endif
