#include "document/ReferenceRemapper.h"
#include "document/FontFileNames.h"

#include <climits>
#include <cstdlib>
#include <osg/Drawable>
#include <osg/NodeVisitor>
#include <osg/PagedLOD>
#include <osg/Program>
#include <osg/ProxyNode>
#include <osg/Texture>
#include <osgDB/FileNameUtils>
#include <osgDB/FileUtils>
#include <osgText/TextBase>
#include <set>
#include <sys/stat.h>

namespace {

bool isAbsolute(const std::string& name) {
  return !name.empty() && (name[0] == '/' || name.find("://") != std::string::npos);
}

bool exists(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0;
}

// A folder as the file system names it, without links; the name as given
// when it does not exist.
std::string realFolder(const std::string& folder) {
  char resolved[PATH_MAX];
  return realpath(folder.c_str(), resolved) ? std::string(resolved) : folder;
}

// The parts of an absolute path, with "." and ".." taken out.
std::vector<std::string> partsOf(const std::string& path) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  while (start <= path.size()) {
    std::string::size_type slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string part = path.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  return parts;
}

std::string relativePath(const std::vector<std::string>& from, const std::vector<std::string>& to) {
  std::size_t common = 0;
  while (common < from.size() && common < to.size() && from[common] == to[common]) ++common;
  std::string path;
  for (std::size_t i = common; i < from.size(); ++i) path += "../";
  for (std::size_t i = common; i < to.size(); ++i) path += to[i] + (i + 1 < to.size() ? "/" : "");
  return path;
}

// A relative name that does not lead to a file beside the scene but that
// the library finds on its search path all the same leads there from any
// folder. The working folder is none of it: a file of that name there
// says nothing of where the scene's file is.
bool foundOnSearchPath(const std::string& name, const std::string& fromFolder) {
  return !exists(fromFolder + "/" + name) && !osgDB::findFileInPath(name, osgDB::getDataFilePathList()).empty();
}

std::string absolutePath(const std::vector<std::string>& parts) {
  std::string path;
  for (const std::string& part : parts) path += "/" + part;
  return path.empty() ? "/" : path;
}

// Finds every name that a writer writes as a file name, once per object
// however often the scene shares it.
class ReferenceFinder : public osg::NodeVisitor {
public:
  typedef std::function<void(osg::Referenced*, const std::string&, std::function<void(const std::string&)>)> Found;

  explicit ReferenceFinder(const Found& found) : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), found(found) {}

  void apply(osg::Node& node) override {
    visitState(node.getStateSet());
    traverse(node);
  }
  void apply(osg::Drawable& drawable) override {
    visitState(drawable.getStateSet());
    if (osgText::TextBase* text = dynamic_cast<osgText::TextBase*>(&drawable)) visitFont(text->getFont());
  }
  void apply(osg::ProxyNode& proxy) override {
    if (once(proxy)) visitFiles(proxy, proxy.getDatabasePath(), proxy.getNumFileNames(), proxy);
    apply(static_cast<osg::Node&>(proxy));
  }
  void apply(osg::PagedLOD& lod) override {
    if (once(lod)) visitFiles(lod, lod.getDatabasePath(), lod.getNumFileNames(), lod);
    apply(static_cast<osg::Node&>(lod));
  }

private:
  Found found;
  std::set<const osg::Referenced*> done;

  bool once(const osg::Referenced& object) { return done.insert(&object).second; }

  // The files of a proxy or paged LOD are named from its database path
  // when it has one: that path is then the name that moves.
  template <class Loader>
  void visitFiles(Loader& loader, const std::string& databasePath, unsigned int count, osg::Node& holder) {
    if (!databasePath.empty()) {
      found(&holder, databasePath, [&loader](const std::string& name) { loader.setDatabasePath(name); });
      return;
    }
    for (unsigned int i = 0; i < count; ++i)
      found(&holder, loader.getFileName(i), [&loader, i](const std::string& name) { loader.setFileName(i, name); });
  }

  void visitState(osg::StateSet* state) {
    if (!state || !once(*state)) return;
    for (unsigned int unit = 0; unit < state->getNumTextureAttributeLists(); ++unit)
      if (osg::Texture* texture =
              dynamic_cast<osg::Texture*>(state->getTextureAttribute(unit, osg::StateAttribute::TEXTURE)))
        visitTexture(*texture);
    if (osg::Program* program = dynamic_cast<osg::Program*>(state->getAttribute(osg::StateAttribute::PROGRAM)))
      visitProgram(*program);
  }

  void visitTexture(osg::Texture& texture) {
    if (!once(texture)) return;
    for (unsigned int i = 0; i < texture.getNumImages(); ++i) {
      osg::Image* image = texture.getImage(i);
      if (image && once(*image))
        found(image, image->getFileName(), [image](const std::string& name) { image->setFileName(name); });
    }
  }

  void visitFont(osgText::Font* font) {
    if (font && once(*font))
      found(font, FontFileNames::of(*font), [font](const std::string& name) { FontFileNames::rename(*font, name); });
  }

  void visitProgram(osg::Program& program) {
    if (!once(program)) return;
    for (unsigned int i = 0; i < program.getNumShaders(); ++i) {
      osg::Shader* shader = program.getShader(i);
      if (shader && once(*shader))
        found(shader, shader->getFileName(), [shader](const std::string& name) { shader->setFileName(name); });
    }
  }
};

}

std::string ReferenceRemapper::remapped(const std::string& name, const std::string& fromFolder,
                                        const std::string& toFolder) {
  if (name.empty() || isAbsolute(name) || foundOnSearchPath(name, fromFolder)) return name;
  const std::vector<std::string> file = partsOf(fromFolder + "/" + osgDB::convertFileNameToUnixStyle(name));
  return toFolder.empty() ? absolutePath(file) : relativePath(partsOf(toFolder), file);
}

ReferenceRemapper::ReferenceRemapper(osg::Node& scene, const std::string& fromFolder, const std::string& toFolder) {
  if (fromFolder.empty()) return;
  const std::string from = realFolder(fromFolder);
  const std::string to = toFolder.empty() ? toFolder : realFolder(toFolder);
  if (from == to) return;
  ReferenceFinder finder([this, &from, &to](osg::Referenced* holder, const std::string& name,
                                            std::function<void(const std::string&)> set) {
    const std::string after = remapped(name, from, to);
    if (after == name) return;
    changes.push_back(Change{holder, set, name});
    set(after);
  });
  scene.accept(finder);
}

void ReferenceRemapper::restore() {
  for (auto change = changes.rbegin(); change != changes.rend(); ++change) change->set(change->before);
  changes.clear();
}
