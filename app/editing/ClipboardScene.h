#ifndef CLIPBOARDSCENE_H
#define CLIPBOARDSCENE_H

#include <osg/Node>
#include <osg/ref_ptr>
#include <string>
#include <vector>

/// What Copy puts on the desktop's clipboard: the copied object and what
/// is below it in the library's text format, which another editor window
/// pastes and a text editor shows. A drawable goes in a geode of its own,
/// as it can only be pasted into one. The text has no folder of its own:
/// the files it names relatively from namesFolder (the scene's) it names
/// absolutely, so that a paste into any scene finds them.
std::string clipboardTextOf(osg::Node& node, const std::string& namesFolder = std::string());

/// Several copied objects, in order, as the children of one group marked
/// as their holder, so that a paste adds each of them on its own; one
/// object as clipboardTextOf gives it.
std::string clipboardTextOf(const std::vector<osg::Node*>& nodes, const std::string& namesFolder = std::string());

/// What a paste of the scene read from the clipboard adds: the children
/// of a holder that several copied objects came in, taken out of it, in
/// order; else the scene itself.
std::vector<osg::ref_ptr<osg::Node> > takePastedNodes(osg::Node& scene);

/// Write the text to a new file of the text format's extension in the
/// temporary folder, for the reader that paste shares with Open; the
/// file's path, or "" when it could not be written.
std::string writeClipboardFile(const std::string& text);

#endif
