#ifndef CLIPBOARDSCENE_H
#define CLIPBOARDSCENE_H

#include <string>

namespace osg {
class Node;
}

/// What Copy puts on the desktop's clipboard: the copied object and what
/// is below it in the library's text format, which another editor window
/// pastes and a text editor shows. A drawable goes in a geode of its own,
/// as it can only be pasted into one.
std::string clipboardTextOf(osg::Node& node);

/// Write the text to a new file of the text format's extension in the
/// temporary folder, for the reader that paste shares with Open; the
/// file's path, or "" when it could not be written.
std::string writeClipboardFile(const std::string& text);

#endif
