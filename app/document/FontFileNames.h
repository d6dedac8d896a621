#ifndef FONTFILENAMES_H
#define FONTFILENAMES_H

#include <osg/ref_ptr>
#include <string>
#include <utility>
#include <vector>

namespace osg {
class Node;
}

namespace osgText {
class Font;
class TextBase;
}

/// The file names by which a scene's texts name their fonts. The library
/// names a font it loaded by the path where it found the file, and writes
/// that path as the text's font: a font found beside the scene would be
/// saved by its absolute path, and a font no longer found by the path of
/// the library's fallback. The name the scene gave is kept on the font
/// itself (a font is never written as an object), and is what a write
/// writes.
class FontFileNames {
public:
  /// After a read of a scene from sceneFolder: every font found there is
  /// named again relative to that folder, as the scene named it.
  static void keepAsRead(osg::Node& scene, const std::string& sceneFolder);

  /// The name by which the scene names font.
  static std::string of(const osgText::Font& font);

  /// Name font by name from now on.
  static void rename(osgText::Font& font, const std::string& name);

  /// For as long as it lives, every text below the scene writes the name
  /// of its font, in place of where the library found it. The texts keep
  /// what they draw: only the font they name changes, not their glyphs.
  class Written {
  public:
    explicit Written(osg::Node& scene);
    ~Written();

  private:
    Written(const Written&);
    Written& operator=(const Written&);

    std::vector<std::pair<osg::ref_ptr<osgText::TextBase>, osg::ref_ptr<osgText::Font> > > drawn;
  };
};

#endif
