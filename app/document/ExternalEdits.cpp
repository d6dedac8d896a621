/*
 * Detects edits to parts read from other files by comparing a hash of each part's serialized bytes
 * with the hash taken earlier. arrive only queues a scene; catchUp walks the queue with
 * ExternalChildFinder, which reports children and pagers back through note and notePager, and then
 * fingerprints the new entries. edited hashes again and compares, and written makes the present
 * state the new baseline. catchUp has to run before an edit is made, or the edit becomes part of
 * the baseline and goes unnoticed. Nodes are held through observers, so entries can outlive them
 * and must be locked before use.
 */
#include "document/ExternalEdits.h"

#include <osg/NodeVisitor>
#include <osg/ProxyNode>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgDB/Registry>
#include <sstream>
#include <unordered_set>

namespace {

// Where a loader's file was read from: a relative name leads from the
// loader's database path, else from the folder of the file the loader is
// in. A file found nowhere there was found on the library's search path.
std::string pathOf(const std::string& fileName, const std::string& databasePath, const std::string& folder) {
  // For "c.osg" in a loader with database path "b" inside a file from "/a", the first candidate is
  // "/a/b/c.osg". An absolute database path replaces the folder instead of extending it.
  if (osgDB::isAbsolutePath(fileName)) return fileName;
  std::string base = folder;
  if (!databasePath.empty())
    base = osgDB::isAbsolutePath(databasePath) || folder.empty() ? databasePath : osgDB::concatPaths(folder, databasePath);
  const std::string joined = base.empty() ? fileName : osgDB::concatPaths(base, fileName);
  if (osgDB::fileExists(joined)) return joined;
  const std::string found = osgDB::findDataFile(fileName);
  // A file found nowhere still gets the joined path, so its child can be tracked and named.
  return found.empty() ? joined : found;
}

// The name of child index of a loader, "" when it names no file for it.
template <class Loader>
std::string fileNameOf(const Loader& loader, unsigned int index) {
  // A loader can have more children than file names, so the index is checked before the name is
  // asked for.
  return index < loader.getNumFileNames() ? loader.getFileName(index) : std::string();
}

std::string fileNameFor(const osg::Group& loader, unsigned int index) {
  if (const osg::ProxyNode* proxy = dynamic_cast<const osg::ProxyNode*>(&loader)) return fileNameOf(*proxy, index);
  if (const osg::PagedLOD* paged = dynamic_cast<const osg::PagedLOD*>(&loader)) return fileNameOf(*paged, index);
  return std::string();
}

std::string databasePathOf(const osg::Group& loader) {
  if (const osg::ProxyNode* proxy = dynamic_cast<const osg::ProxyNode*>(&loader)) return proxy->getDatabasePath();
  if (const osg::PagedLOD* paged = dynamic_cast<const osg::PagedLOD*>(&loader)) return paged->getDatabasePath();
  return std::string();
}

bool namesAnyFile(const osg::PagedLOD& paged) {
  for (unsigned int i = 0; i < paged.getNumFileNames(); ++i)
    if (!paged.getFileName(i).empty()) return true;
  return false;
}

// Whether a ProxyNode or PagedLOD is in the scene, found at the least
// cost: drawables, which hold nothing, are not looked into, and a node
// shared is looked into once.
class LoaderSearch : public osg::NodeVisitor {
  std::unordered_set<const osg::Node*> shared;
public:
  bool found;
  // All children are visited, so loaders below switched-off nodes or unshown levels of detail
  // count too.
  LoaderSearch() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), found(false) {}
  void apply(osg::Node& node) override {
    // A node with one parent is reached by one way only and needs no place in the set. Once a
    // loader is found, no further node is descended into.
    if (!found && (node.getNumParents() <= 1 || shared.insert(&node).second)) traverse(node);
  }
  void apply(osg::Drawable&) override {}
  void apply(osg::ProxyNode&) override { found = true; }
  void apply(osg::PagedLOD&) override { found = true; }
};

bool hasLoaders(osg::Node& scene) {
  LoaderSearch search;
  scene.accept(search);
  return search.found;
}

// Whether root holds node, on any of its ways up.
bool holds(const osg::Node& root, const osg::Node& node) {
  // Climbs from the node through its parents, which avoids a walk of the whole scene. The set of
  // seen nodes keeps shared ancestors from being climbed again; a node counts as holding itself.
  std::vector<const osg::Node*> open(1, &node);
  std::unordered_set<const osg::Node*> seen;
  while (!open.empty()) {
    const osg::Node* at = open.back();
    open.pop_back();
    if (at == &root) return true;
    if (!seen.insert(at).second) continue;
    for (unsigned int i = 0; i < at->getNumParents(); ++i) open.push_back(at->getParent(i));
  }
  return false;
}

}

// Each node once, however often the scene shares it; below a child read
// from a file, names lead from that file's folder.
class ExternalChildFinder : public osg::NodeVisitor {
  ExternalEdits& edits;
  std::string folder;
  std::unordered_set<const osg::Node*> shared;
public:
  ExternalChildFinder(ExternalEdits& edits, const std::string& folder)
      : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), edits(edits), folder(folder) {}
  void apply(osg::Node& node) override {
    if (firstVisit(node)) traverse(node);
  }
  void apply(osg::ProxyNode& node) override {
    if (firstVisit(node)) visitLoader(node);
  }
  void apply(osg::PagedLOD& node) override {
    if (!firstVisit(node)) return;
    // The pager is noted with the folder valid at this depth, so children it brings later resolve
    // their names as the present ones do.
    if (namesAnyFile(node)) edits.notePager(node, folder);
    visitLoader(node);
  }
  /// A child read from a file, and what is below it.
  void visitChild(osg::Group& loader, unsigned int index) {
    osg::Node& child = *loader.getChild(index);
    const std::string fileName = fileNameFor(loader, index);
    // A child without a file name belongs to the file around it, so the walk goes on below it with
    // the same folder.
    if (fileName.empty()) {
      child.accept(*this);
      return;
    }
    const std::string path = pathOf(fileName, databasePathOf(loader), folder);
    edits.note(loader, child, fileName, path);
    // The folder is changed for the child's subtree only. From "/a", a child "sub/b.osg" is walked
    // with "/a/sub", and its next sibling resolves from "/a" again.
    const std::string outer = folder;
    folder = osgDB::getFilePath(path);
    child.accept(*this);
    folder = outer;
  }
private:
  bool firstVisit(const osg::Node& node) { return node.getNumParents() <= 1 || shared.insert(&node).second; }
  void visitLoader(osg::Group& loader) {
    for (unsigned int i = 0; i < loader.getNumChildren(); ++i) visitChild(loader, i);
  }
};

ExternalEdits::ExternalEdits(const AsSaved& asSaved) : asSaved(asSaved) {}

void ExternalEdits::clear() {
  loaded.clear();
  loadedAt.clear();
  arrived.clear();
  pagers.clear();
}

// Queuing neither walks the scene nor keeps it alive; a scene deleted before the next catchUp is
// skipped there.
void ExternalEdits::arrive(osg::Node& scene, const std::string& folder) {
  arrived.push_back(std::make_pair(osg::observer_ptr<osg::Node>(&scene), folder));
}

// The pager replaces a child it let go with a new one when it brings the
// file again: that one is as read, whatever was done to the old one.
void ExternalEdits::catchUp() {
  // Must come before the size is taken: it closes gaps in loaded, which would shift the positions
  // counted from.
  forgetGone();
  const std::size_t before = loaded.size();
  for (const std::pair<osg::observer_ptr<osg::Node>, std::string>& part : arrived) {
    osg::ref_ptr<osg::Node> scene;
    if (!part.first.lock(scene) || !hasLoaders(*scene)) continue;
    ExternalChildFinder finder(*this, part.second);
    scene->accept(finder);
  }
  arrived.clear();
  // Goes by index because visitChild can append pagers found inside a new child, which may move
  // the vector's storage. Those are then reached by this same loop.
  for (std::size_t p = 0; p < pagers.size(); ++p) {
    osg::ref_ptr<osg::PagedLOD> paged;
    if (!pagers[p].first.lock(paged)) continue;
    ExternalChildFinder finder(*this, pagers[p].second);
    for (unsigned int i = 0; i < paged->getNumChildren(); ++i)
      if (!fileNameOf(*paged, i).empty() && !knows(*paged->getChild(i))) finder.visitChild(*paged, i);
  }
  std::vector<size_t> found;
  // The entries added by this call: if loaded grew from 3 to 5, these are 3 and 4. Older entries
  // keep their baseline, since hashing them now would hide edits made earlier.
  for (std::size_t i = before; i < loaded.size(); ++i) found.push_back(i);
  fingerprint(found);
}

std::vector<ExternalEdits::EditedFile> ExternalEdits::edited(osg::Node& root) {
  std::vector<EditedFile> files;
  // These references keep the children alive until they are hashed. children[n] belongs to
  // loaded[named[n]].
  std::vector<osg::ref_ptr<osg::Node> > children;
  std::vector<size_t> named;
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    osg::ref_ptr<osg::Group> loader;
    osg::ref_ptr<osg::Node> child;
    if (!loaded[i].loader.lock(loader) || !loaded[i].child.lock(child)) continue;
    const unsigned int index = loader->getChildIndex(child.get());
    // getChildIndex gives the number of children when the child is not there, so the first test
    // catches a removed child and the second a changed file name.
    if (index >= loader->getNumChildren() || fileNameFor(*loader, index) != loaded[i].fileName) continue;
    if (!holds(root, *loader)) continue;
    children.push_back(child);
    named.push_back(i);
  }
  for (std::size_t n = 0; n < named.size(); ++n) {
    const Loaded& entry = loaded[named[n]];
    std::size_t now = 0;
    // The work has to run before asSaved returns: the hash is read on the next line, and the
    // lambda refers to local variables.
    asSaved(*children[n], [&] { now = fingerprintOf(*children[n]); });
    if (now == entry.fingerprint) continue;
    bool listed = false;
    // Several children can come from one path; the first edited one supplies the content for it.
    for (const EditedFile& file : files) listed = listed || file.path == entry.path;
    if (!listed) files.push_back(EditedFile{entry.path, children[n]});
  }
  return files;
}

void ExternalEdits::written(const std::string& path) {
  std::vector<size_t> which;
  // Every child read from this path gets its own present state as its baseline, so one file can
  // refresh several entries.
  for (std::size_t i = 0; i < loaded.size(); ++i)
    if (loaded[i].path == path) which.push_back(i);
  fingerprint(which);
}

std::size_t ExternalEdits::fingerprintOf(const osg::Node& node) {
  osgDB::ReaderWriter* native = osgDB::Registry::instance()->getReaderWriterForExtension("osgb");
  // Without the binary writer all fingerprints are 0 and compare equal, so no file is reported as
  // edited.
  if (!native) return 0;
  osg::ref_ptr<osgDB::Options> options = new osgDB::Options("WriteImageHint=UseExternal");
  std::ostringstream bytes;
  native->writeNode(node, bytes, options.get());
  // std::hash promises equal results only within one run of the program, so fingerprints are for
  // comparing in memory and not for storing.
  return std::hash<std::string>()(bytes.str());
}

void ExternalEdits::forgetGone() {
  bool gone = false;
  for (const Loaded& entry : loaded) gone = gone || !entry.child.valid();
  for (const std::pair<osg::observer_ptr<osg::PagedLOD>, std::string>& pager : pagers)
    gone = gone || !pager.first.valid();
  // When nothing has gone, the lists are left as they are and no copies are made.
  if (!gone) return;
  std::vector<Loaded> kept;
  loadedAt.clear();
  for (Loaded& entry : loaded) {
    if (!entry.child.valid()) continue;
    // Places shift as gaps close, so the index is rebuilt along with the list: with the middle one
    // of three gone, the last moves from 2 to 1.
    loadedAt[entry.child.get()] = kept.size();
    kept.push_back(entry);
  }
  loaded.swap(kept);
  std::vector<std::pair<osg::observer_ptr<osg::PagedLOD>, std::string> > live;
  for (const std::pair<osg::observer_ptr<osg::PagedLOD>, std::string>& pager : pagers)
    if (pager.first.valid()) live.push_back(pager);
  pagers.swap(live);
}

void ExternalEdits::note(osg::Group& loader, osg::Node& child, const std::string& fileName, const std::string& path) {
  // A child shared by two loaders keeps the entry of the one met first.
  if (knows(child)) return;
  // Also replaces a stale place left by a deleted child at the same address. The fingerprint stays
  // 0 until catchUp fills it in.
  loadedAt[&child] = loaded.size();
  loaded.push_back(Loaded{&loader, &child, fileName, path, 0});
}

void ExternalEdits::notePager(osg::PagedLOD& pager, const std::string& folder) {
  pagers.push_back(std::make_pair(osg::observer_ptr<osg::PagedLOD>(&pager), folder));
}

// A child that went may leave its address to a new one.
bool ExternalEdits::knows(const osg::Node& child) const {
  const std::unordered_map<const osg::Node*, size_t>::const_iterator at = loadedAt.find(&child);
  // An observer gives null once its node is deleted, so an old entry does not match a new node at
  // the same address.
  return at != loadedAt.end() && loaded[at->second].child.get() == &child;
}

void ExternalEdits::fingerprint(const std::vector<size_t>& which) {
  for (size_t i : which) {
    osg::ref_ptr<osg::Node> child;
    // The lock keeps the child alive while it is written out; an entry whose child has gone keeps
    // its old value.
    if (loaded[i].child.lock(child)) asSaved(*child, [&] { loaded[i].fingerprint = fingerprintOf(*child); });
  }
}
