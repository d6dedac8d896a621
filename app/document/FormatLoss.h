#ifndef FORMATLOSS_H
#define FORMATLOSS_H

#include <osg/Node>
#include <string>
#include <vector>

#include "document/SceneCensus.h"

/// What a file format would not keep of a scene, found before the scene
/// is written to a file of that format, in words a user can weigh.
///
/// The library's own formats keep every object whose class they have a
/// wrapper for: for them each distinct class of the scene is looked up
/// once, which costs little more than a walk through the scene. For any
/// other format the scene is written to a scratch folder and read back,
/// and what came back is compared with the scene, class by class and name
/// by name; where the two have the same shape, an object that came back
/// as a class it derives from (a bone as a matrix transform) is said to
/// become it.
class FormatLoss {
public:
  /// Objects of one class that would be lost, or would come back as
  /// another class.
  struct Change {
    std::string className;
    long        count;
    std::string becomes;   // "" when they would be lost
  };
private:
  std::vector<Change> changes;
  long namesLost;          // names that would not come back
  long namesHeld;          // names in the scene, when names were compared
  bool unreadable;         // what was written could not be read back
  bool refused;            // the format's writer refused the scene
public:
  FormatLoss() : namesLost(0), namesHeld(0), unreadable(false), refused(false) {}

  /// What saving the scene to path would lose, by the path's extension.
  /// A format without a writer, or a writer that refuses the scene, loses
  /// nothing here: the save itself then fails and says why.
  static FormatLoss ofSaving(const osg::Node& scene, const std::string& path);

  /// What the read-back of a written scene lacks of it.
  static FormatLoss between(const osg::Node& scene, const osg::Node& readBack);

  /// True when the format keeps the whole scene as far as can be seen.
  bool none() const { return changes.empty() && namesLost == 0 && !unreadable; }

  /// True when the check's own write was refused; see ofSaving.
  bool writerRefused() const { return refused; }

  const std::vector<Change>& getChanges() const { return changes; }
  long getNamesLost() const { return namesLost; }

  /// One line for each change, for instance "16 bones (osgAnimation::Bone)
  /// would become osg::MatrixTransform", then the names lost ("130 of 155
  /// names would be lost").
  std::vector<std::string> describe() const;

  /// The words for a count of objects of a class, "16 bones" or "1 rig
  /// geometry": the class's name without its library, split into words.
  static std::string countedNoun(long count, const std::string& className);
private:
  static FormatLoss ofWrappers(const osg::Node& scene, const std::string& extension);
  static FormatLoss ofTrialWrite(const osg::Node& scene, const std::string& extension);
  static FormatLoss ofReadBackApart(const osg::Node& scene, const std::string& file);
  static FormatLoss ofReadBack(const osg::Node& scene, const std::string& file);
  std::string encoded() const;
  static bool decode(const std::string& text, FormatLoss& loss);
};

#endif
