// A reader plug-in that misbehaves on purpose, one way per file extension,
// for the tests of the isolated loading. The library finds plug-ins by the
// extension's name, so the build links every name to this one library.
#include <csignal>
#include <cstring>
#include <fstream>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Group>
#include <osg/NodeCallback>
#include <osg/Notify>
#include <osgDB/FileNameUtils>
#include <osgDB/Registry>
#include <unistd.h>
#include <vector>

namespace {

osg::ref_ptr<osg::Node> cycle() {
  osg::ref_ptr<osg::Group> outer = new osg::Group;
  osg::ref_ptr<osg::Group> inner = new osg::Group;
  outer->addChild(inner.get());
  inner->addChild(outer.get());
  return outer;
}

osg::ref_ptr<osg::Node> indexPastTheVertices() {
  osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
  vertices->push_back(osg::Vec3(0, 0, 0));
  vertices->push_back(osg::Vec3(1, 0, 0));
  vertices->push_back(osg::Vec3(0, 1, 0));
  osg::ref_ptr<osg::DrawElementsUInt> triangle = new osg::DrawElementsUInt(GL_TRIANGLES);
  triangle->push_back(0);
  triangle->push_back(1);
  triangle->push_back(70000);
  osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
  geometry->setVertexArray(vertices.get());
  geometry->addPrimitiveSet(triangle.get());
  osg::ref_ptr<osg::Geode> geode = new osg::Geode;
  geode->addDrawable(geometry.get());
  return geode;
}

osg::ref_ptr<osg::Node> deepNesting(int levels) {
  osg::ref_ptr<osg::Group> top = new osg::Group;
  osg::Group* inner = top.get();
  for (int i = 1; i < levels; ++i) {
    osg::Group* next = new osg::Group;
    inner->addChild(next);
    inner = next;
  }
  return top;
}

osg::ref_ptr<osg::Node> afterAFloodOfWarnings() {
  for (int i = 0; i < 200000; ++i) OSG_WARN << "faulty reader: the same warning again" << std::endl;
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->setName("after the flood");
  return group;
}

// A scene whose first update traversal crashes, as animation callbacks
// can on a damaged file, or changes the scene: a renamed group with a new
// child.
class FaultyUpdate : public osg::NodeCallback {
  bool crash;
public:
  explicit FaultyUpdate(bool crash) : crash(crash) {}
  void operator()(osg::Node* node, osg::NodeVisitor* visitor) override {
    if (crash) raise(SIGSEGV);
    node->setName("changed by its update");
    node->asGroup()->addChild(new osg::Group);
    traverse(node, visitor);
  }
};

osg::ref_ptr<osg::Node> withFaultyUpdate(bool crash) {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->setName("as read");
  group->setUpdateCallback(new FaultyUpdate(crash));
  return group;
}

// The bound is computed only when it is first asked for, as the views'
// first cull does.
class FaultyBound : public osg::Node::ComputeBoundingSphereCallback {
public:
  osg::BoundingSphere computeBound(const osg::Node&) const override {
    raise(SIGSEGV);
    return osg::BoundingSphere();
  }
};

osg::ref_ptr<osg::Node> withFaultyBound() {
  osg::ref_ptr<osg::Group> group = new osg::Group;
  group->setComputeBoundingSphereCallback(new FaultyBound);
  return group;
}

// Address space is what the reader's limit counts: the blocks need not be
// filled, which would take long on a busy machine.
void eatMemory() {
  std::vector<volatile char*> blocks;
  for (;;) {
    volatile char* block = new char[64 * 1024 * 1024];
    block[0] = 1;
    blocks.push_back(block);
  }
}

class FaultyReaders : public osgDB::ReaderWriter {
public:
  FaultyReaders() {
    for (const char* extension :
         {"crash", "hang", "killed", "hog", "cycle", "outofrange", "deep", "flood", "updatecrash", "updatechange", "boundcrash"})
      supportsExtension(extension, "a reader that misbehaves on purpose");
  }
  const char* className() const override { return "faulty readers"; }

  ReadResult readNode(const std::string& file, const Options*) const override {
    const std::string extension = osgDB::getLowerCaseFileExtension(file);
    if (!acceptsExtension(extension)) return ReadResult::FILE_NOT_HANDLED;
    if (extension == "crash") raise(SIGSEGV);
    if (extension == "killed") raise(SIGKILL);
    if (extension == "hang")
      for (;;) pause();
    if (extension == "hog") eatMemory();
    if (extension == "cycle") return cycle().get();
    if (extension == "outofrange") return indexPastTheVertices().get();
    if (extension == "deep") return deepNesting(5000).get();
    if (extension == "updatecrash") return withFaultyUpdate(true).get();
    if (extension == "updatechange") return withFaultyUpdate(false).get();
    if (extension == "boundcrash") return withFaultyBound().get();
    return afterAFloodOfWarnings().get();
  }

  // Any scene is written as a file that only these readers can read, so
  // that the reading of what was written misbehaves.
  WriteResult writeNode(const osg::Node&, const std::string& file, const Options*) const override {
    const std::string extension = osgDB::getLowerCaseFileExtension(file);
    if (!acceptsExtension(extension)) return WriteResult::FILE_NOT_HANDLED;
    std::ofstream written(file.c_str());
    written << "a scene for the faulty readers\n";
    return written ? WriteResult::FILE_SAVED : WriteResult::ERROR_IN_WRITING_FILE;
  }
};

}

REGISTER_OSGPLUGIN(faulty, FaultyReaders)
