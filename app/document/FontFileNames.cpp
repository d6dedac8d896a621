#include "document/FontFileNames.h"

#include <functional>
#include <osg/NodeVisitor>
#include <osg/ValueObject>
#include <osgText/TextBase>
#include <unordered_set>

namespace {

const char* const NAME_AS_READ = "font file name as read";

// The font a text holds, reached without TextBase::setFont, which lays the
// glyphs out anew and takes the state of the font it is given.
class FontSlot : public osgText::TextBase {
public:
  static osg::ref_ptr<osgText::Font>& of(osgText::TextBase& text) { return text.*(&FontSlot::_font); }
};

// Has the name and nothing else: only a writer sees it, while a scene is
// written, and asks it nothing but its name.
class NamedFont : public osgText::Font {
public:
  explicit NamedFont(const std::string& name) : name(name) {}
  std::string getFileName() const override { return name; }

private:
  std::string name;
};

// Each text below a scene that has a font. A node below several parents is
// gone into once: a scene that shares its levels has far more paths than
// nodes, and only nodes with several parents need remembering.
class TextFinder : public osg::NodeVisitor {
public:
  explicit TextFinder(const std::function<void(osgText::TextBase&)>& found)
      : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), found(found) {}
  void apply(osg::Node& node) override {
    if (node.getNumParents() > 1 && !shared.insert(&node).second) return;
    traverse(node);
  }
  void apply(osg::Drawable& drawable) override {
    if (drawable.getNumParents() > 1 && !shared.insert(&drawable).second) return;
    osgText::TextBase* text = dynamic_cast<osgText::TextBase*>(&drawable);
    if (text && text->getFont()) found(*text);
  }

private:
  std::function<void(osgText::TextBase&)> found;
  std::unordered_set<const osg::Node*> shared;   // the nodes of several parents gone into
};

}

void FontFileNames::keepAsRead(osg::Node& scene, const std::string& sceneFolder) {
  if (sceneFolder.empty()) return;
  const std::string beside = sceneFolder + "/";
  TextFinder finder([&beside](osgText::TextBase& text) {
    osgText::Font& font = *text.getFont();
    const std::string found = font.getFileName();
    if (found.compare(0, beside.size(), beside) == 0) rename(font, found.substr(beside.size()));
  });
  scene.accept(finder);
}

std::string FontFileNames::of(const osgText::Font& font) {
  std::string name;
  return font.getUserValue(NAME_AS_READ, name) ? name : font.getFileName();
}

void FontFileNames::rename(osgText::Font& font, const std::string& name) {
  font.setUserValue(NAME_AS_READ, name);
}

FontFileNames::Written::Written(osg::Node& scene) {
  TextFinder finder([this](osgText::TextBase& text) {
    osg::ref_ptr<osgText::Font>& font = FontSlot::of(text);
    const std::string name = of(*font);
    if (name == font->getFileName()) return;
    drawn.push_back(std::make_pair(&text, font));
    font = new NamedFont(name);
  });
  scene.accept(finder);
}

FontFileNames::Written::~Written() {
  for (auto& text : drawn) FontSlot::of(*text.first) = text.second;
}
