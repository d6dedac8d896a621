#include "document/FormatLoss.h"
#include "reading/PipeText.h"
#include "reading/UserFiles.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <osg/Group>
#include <osg/Notify>
#include <osg/Version>
#include <osgDB/FileNameUtils>
#include <osgDB/Input>
#include <osgDB/ObjectWrapper>
#include <osgDB/ReadFile>
#include <osgDB/Registry>
#include <osgDB/WriteFile>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_set>
#include <utility>

namespace {

// The check's own writes and look-ups are no business of the user's: a
// wrapper library that is not there, a writer that refuses the scene (the
// save that follows says why).
class QuietLibrary {
  class Silence : public osg::NotifyHandler {
    virtual void notify(osg::NotifySeverity, const char*) {}
  };
  osg::ref_ptr<osg::NotifyHandler> previous;
public:
  QuietLibrary() : previous(osg::getNotifyHandler()) { osg::setNotifyHandler(new Silence); }
  ~QuietLibrary() { osg::setNotifyHandler(previous.get()); }
};

// The read-back needs the scene's objects, not the pictures its textures
// name: an image stands in for each file named, without reading it.
class NamedImagesOnly : public osgDB::ReadFileCallback {
  virtual osgDB::ReaderWriter::ReadResult readImage(const std::string& file, const osgDB::Options*) {
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->setFileName(file);
    return osgDB::ReaderWriter::ReadResult(image.get());
  }
};

enum Family { SERIALIZERS, DOT_OSG_WRAPPERS, OTHER_WRITER };

// The library's own formats: its serializers, and the older text format
// (written into archives as well), which has wrappers of its own.
Family familyOf(const std::string& extension) {
  if (extension == "osgt" || extension == "osgb" || extension == "osgx") return SERIALIZERS;
  if (extension == "osg" || extension == "osga") return DOT_OSG_WRAPPERS;
  return OTHER_WRITER;
}

// The older format has no way to ask for a wrapper: an empty object of the
// class is read, which needs the wrapper and nothing else.
bool dotOsgWrapperExists(const std::string& className) {
  std::istringstream text(className + " {\n}\n");
  osgDB::Input input;
  input.attach(&text);
  osg::ref_ptr<osg::Object> object = input.readObject();
  return object.valid();
}

// Each class is looked up once a run: the wrappers of a run do not change.
bool wrapperExists(Family family, const std::string& className) {
  static std::map<std::pair<Family, std::string>, bool> known;
  const std::pair<Family, std::string> key(family, className);
  const std::map<std::pair<Family, std::string>, bool>::const_iterator found = known.find(key);
  if (found != known.end()) return found->second;
  const bool exists = family == SERIALIZERS
                          ? osgDB::Registry::instance()->getObjectWrapperManager()->findWrapper(className) != NULL
                          : dotOsgWrapperExists(className);
  known[key] = exists;
  return exists;
}

// A serializer writes the render state and callbacks of a drawable as
// part of its node, and some drawables' wrappers leave that part out (a
// particle system's): a reader then gets the drawable without them.
bool serializerWritesNodePart(const std::string& className) {
  static std::map<std::string, bool> known;
  const std::map<std::string, bool>::const_iterator found = known.find(className);
  if (found != known.end()) return found->second;
  bool writes = false;
  if (osgDB::ObjectWrapper* wrapper = osgDB::Registry::instance()->getObjectWrapperManager()->findWrapper(className))
    for (const osgDB::ObjectWrapperAssociate& associate : wrapper->getAssociates())
      writes = writes || (associate._name == "osg::Node" && associate._firstVersion <= OPENSCENEGRAPH_SOVERSION &&
                          OPENSCENEGRAPH_SOVERSION <= associate._lastVersion);
  known[className] = writes;
  return writes;
}

// How long the read-back of the check's own file may take.
const std::chrono::seconds READ_BACK_PATIENCE(60);

std::string scratchFolder() {
  const char* tmpdir = std::getenv("TMPDIR");
  std::string pattern = std::string(tmpdir && *tmpdir ? tmpdir : "/tmp") + "/scene-graph-editor-check-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (!mkdtemp(buffer.data())) return std::string();
  return std::string(buffer.data()) + "/";
}

typedef std::map<std::pair<std::string, std::string>, long> Conversions;

// Where the read-back has the scene's shape, the objects at the same
// places are the same objects; one that came back as a class it derives
// from (a bone as a matrix transform) was converted, any other was lost.
Conversions conversions(const osg::Node& scene, const osg::Node& readBack) {
  Conversions converted;
  std::unordered_set<const osg::Node*> paired;
  std::vector<std::pair<const osg::Node*, const osg::Node*> > pending(1, std::make_pair(&scene, &readBack));
  while (!pending.empty()) {
    const osg::Node* from = pending.back().first;
    const osg::Node* to = pending.back().second;
    pending.pop_back();
    if (!paired.insert(from).second) continue;
    const std::string fromClass = SceneCensus::classOf(*from);
    const std::string toClass = SceneCensus::classOf(*to);
    if (fromClass != toClass && to->isSameKindAs(from)) ++converted[std::make_pair(fromClass, toClass)];
    const osg::Group* fromGroup = from->asGroup();
    const osg::Group* toGroup = to->asGroup();
    if (!fromGroup || !toGroup || fromGroup->getNumChildren() != toGroup->getNumChildren()) continue;
    for (unsigned int i = 0; i < fromGroup->getNumChildren(); ++i)
      pending.push_back(std::make_pair(fromGroup->getChild(i), toGroup->getChild(i)));
  }
  return converted;
}

long countIn(const SceneCensus::Counts& counts, const std::string& key) {
  const SceneCensus::Counts::const_iterator found = counts.find(key);
  return found == counts.end() ? 0 : found->second;
}

// "RigGeometry" as "rig geometry"; a run of capitals stays one word as it
// is ("PagedLOD": "paged LOD").
std::string wordsOf(const std::string& name) {
  std::vector<std::string> words;
  for (std::string::size_type i = 0; i < name.size(); ++i) {
    const bool startsWord = i == 0 || (std::isupper(static_cast<unsigned char>(name[i])) &&
                                       std::islower(static_cast<unsigned char>(name[i - 1])));
    if (startsWord) words.push_back(std::string());
    words.back() += name[i];
  }
  std::string text;
  for (std::string& word : words) {
    if (word.size() < 2 || std::islower(static_cast<unsigned char>(word[1])))
      word[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(word[0])));
    if (!text.empty()) text += " ";
    text += word;
  }
  return text;
}

std::string plural(const std::string& noun) {
  if (noun.empty()) return noun;
  const char last = noun.back();
  const std::string two = noun.size() >= 2 ? noun.substr(noun.size() - 2) : noun;
  if (last == 's' || last == 'x' || last == 'z' || two == "ch" || two == "sh") return noun + "es";
  if (last == 'y' && noun.size() >= 2 && std::string("aeiou").find(noun[noun.size() - 2]) == std::string::npos)
    return noun.substr(0, noun.size() - 1) + "ies";
  return noun + "s";
}

}

FormatLoss FormatLoss::ofSaving(const osg::Node& scene, const std::string& path) {
  const std::string extension = osgDB::getLowerCaseFileExtension(path);
  QuietLibrary quiet;
  return familyOf(extension) == OTHER_WRITER ? ofTrialWrite(scene, extension) : ofWrappers(scene, extension);
}

// Objects of a class without a wrapper are left out of the file, and so
// are the parts of a node whose wrapper does not write its node part.
FormatLoss FormatLoss::ofWrappers(const osg::Node& scene, const std::string& extension) {
  const Family family = familyOf(extension);
  const SceneCensus census = SceneCensus::of(scene, false);
  SceneCensus::Counts lost;
  for (const auto& entry : census.getClasses())
    if (!wrapperExists(family, entry.first)) lost[entry.first] += entry.second;
  if (family == SERIALIZERS)
    for (const auto& owner : census.getPartsByOwner())
      if (wrapperExists(family, owner.first) && !serializerWritesNodePart(owner.first))
        for (const auto& part : owner.second) lost[part.first] += part.second;
  FormatLoss loss;
  for (const auto& entry : lost) loss.changes.push_back(Change{entry.first, entry.second, ""});
  return loss;
}

// The scratch file has the format's extension, so that the writer and
// reader chosen for it are those of the save; what it names beside itself
// (an OBJ file's materials) is written beside it in the scratch folder.
FormatLoss FormatLoss::ofTrialWrite(const osg::Node& scene, const std::string& extension) {
  FormatLoss loss;
  const std::string folder = scratchFolder();
  if (folder.empty()) {
    loss.refused = true;
    return loss;
  }
  const std::string file = folder + "scene." + extension;
  osg::ref_ptr<osgDB::Options> writing = new osgDB::Options("noTexturesInIVEFile WriteImageHint=UseExternal");
  if (osgDB::writeNodeFile(scene, file, writing.get()))
    loss = ofReadBackApart(scene, file);
  else
    loss.refused = true;
  UserFiles::removeTree(folder);
  return loss;
}

// The reader plug-in meets a file it never saw, so it reads in a child
// process of its own: one that crashes or hangs on it costs the check,
// which then says the file could not be read back, and never the scene.
// The child has the scene as it was and hands back only the comparison.
FormatLoss FormatLoss::ofReadBackApart(const osg::Node& scene, const std::string& file) {
  FormatLoss loss;
  loss.unreadable = true;
  int channel[2];
  if (pipe2(channel, O_CLOEXEC) != 0) return loss;
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const std::string text = ofReadBack(scene, file).encoded();
    _exit(PipeText::writeAll(channel[1], text) ? 0 : 1);
  }
  close(channel[1]);
  if (child < 0) {
    close(channel[0]);
    return loss;
  }
  std::string text;
  const bool whole =
      PipeText::readUntil(channel[0], std::chrono::steady_clock::now() + READ_BACK_PATIENCE, text) ==
      PipeText::Reading::ENDED;
  close(channel[0]);
  if (!whole) kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  FormatLoss found;
  if (whole && WIFEXITED(status) && WEXITSTATUS(status) == 0 && decode(text, found)) return found;
  return loss;
}

FormatLoss FormatLoss::ofReadBack(const osg::Node& scene, const std::string& file) {
  osg::ref_ptr<osgDB::Options> reading = new osgDB::Options;
  reading->setReadFileCallback(new NamedImagesOnly);
  osg::ref_ptr<osg::Node> back = osgDB::readRefNodeFile(file, reading.get());
  if (back.valid()) return between(scene, *back);
  FormatLoss loss;
  loss.unreadable = true;
  return loss;
}

// A line of the counts and flags, then a line for each change: class
// names hold neither tabs nor line ends.
std::string FormatLoss::encoded() const {
  std::ostringstream text;
  text << namesLost << '\t' << namesHeld << '\t' << unreadable << '\t' << refused << '\n';
  for (const Change& change : changes) text << change.className << '\t' << change.count << '\t' << change.becomes << '\n';
  return text.str();
}

bool FormatLoss::decode(const std::string& text, FormatLoss& loss) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line)) return false;
  std::istringstream counts(line);
  if (!(counts >> loss.namesLost >> loss.namesHeld >> loss.unreadable >> loss.refused)) return false;
  while (std::getline(lines, line)) {
    const std::string::size_type first = line.find('\t'), second = line.find('\t', first + 1);
    if (first == std::string::npos || second == std::string::npos) return false;
    Change change;
    change.className = line.substr(0, first);
    change.count = std::atol(line.substr(first + 1, second - first - 1).c_str());
    change.becomes = line.substr(second + 1);
    loss.changes.push_back(change);
  }
  return true;
}

FormatLoss FormatLoss::between(const osg::Node& scene, const osg::Node& readBack) {
  FormatLoss loss;
  const SceneCensus before = SceneCensus::of(scene, true);
  const SceneCensus after = SceneCensus::of(readBack, true);
  const Conversions converted = conversions(scene, readBack);
  for (const auto& entry : before.getClasses()) {
    long missing = entry.second - countIn(after.getClasses(), entry.first);
    for (const auto& conversion : converted) {
      if (missing <= 0 || conversion.first.first != entry.first) continue;
      const long count = std::min(missing, conversion.second);
      loss.changes.push_back(Change{entry.first, count, conversion.first.second});
      missing -= count;
    }
    if (missing > 0) loss.changes.push_back(Change{entry.first, missing, ""});
  }
  for (const auto& entry : before.getNames())
    loss.namesLost += std::max(0L, entry.second - countIn(after.getNames(), entry.first));
  loss.namesHeld = before.getNamed();
  return loss;
}

std::vector<std::string> FormatLoss::describe() const {
  std::vector<std::string> lines;
  for (const Change& change : changes) {
    std::string line = countedNoun(change.count, change.className) + " (" + change.className + ") would ";
    line += change.becomes.empty() ? "be lost" : "become " + change.becomes;
    lines.push_back(line);
  }
  if (namesLost > 0)
    lines.push_back(std::to_string(namesLost) + " of " + std::to_string(namesHeld) + " names would be lost");
  if (unreadable) lines.push_back("the file could not be read back to see what it keeps");
  return lines;
}

std::string FormatLoss::countedNoun(long count, const std::string& className) {
  const std::string::size_type colons = className.rfind("::");
  const std::string noun = wordsOf(colons == std::string::npos ? className : className.substr(colons + 2));
  return std::to_string(count) + " " + (count == 1 ? noun : plural(noun));
}
