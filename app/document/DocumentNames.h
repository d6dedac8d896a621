#ifndef DOCUMENTNAMES_H
#define DOCUMENTNAMES_H

#include <fx.h>
#include <string>
#include <vector>

class FormatLoss;

/// The main window's title for the current file: "Scene Graph Editor", then
/// " - [name - directory]" (or " - [name]" for a bare name) when there is a
/// file, and "*" when that file has unsaved changes.
FX::FXString windowTitle(const FX::FXString& filename, bool modified);

/// The file that Save As writes: the chosen name, with the extension of the
/// dialog's current pattern ("*.osg" gives ".osg") appended when the name has
/// none. A name ending in a dot has none.
FX::FXString saveAsFileName(const FX::FXString& chosen, const FX::FXString& pattern);

/// The status line's report of a finished load: the file's name, how many
/// nodes and vertices the scene has (with thousands separators) and how long
/// the load took, "Loaded cow.osg: 1,234 nodes, 56,789 vertices in 0.4 s".
FX::FXString loadedMessage(const FX::FXString& name, long nodes, long vertices, double seconds);

/// What the status bar says while the views draw only part of the scene,
/// and how many drawables a view drew:
/// "Showing part of the scene: 5,120 drawables a frame; the whole takes too long to draw".
FX::FXString partialDrawingMessage(long drawn);

/// The status line's report of a successful save, "Saved <path>".
FX::FXString savedMessage(const FX::FXString& path);

/// A status message followed by what the reader warned about: the first
/// warning, and how many more there were (the status bar's button lists
/// them all).
FX::FXString withWarnings(const FX::FXString& message, const std::vector<std::string>& warnings);

/// The "Save Error" box's text: the file, the system's reason and, when
/// the file was left incomplete, where the complete scene is.
FX::FXString saveErrorText(const FX::FXString& path, int error, const FX::FXString& completeCopy);

/// The question before a write that would lose part of the scene: the
/// file and what its format would lose, one line each. ownFile: the file
/// is the document's own, else the write is an export.
FX::FXString lossQuestion(const FX::FXString& path, const std::vector<std::string>& losses, bool ownFile);

/// The status line after Save a Copy, "Saved a copy as <path>".
FX::FXString copiedMessage(const FX::FXString& path);

/// The status line after an export, "Exported <path> ...".
FX::FXString exportedMessage(const FX::FXString& path);

/// What the "Save Error" box says after the system's reason: what the
/// writer reported (the library's messages during the write, each once),
/// and, for a format without a writer, the formats the editor writes.
FX::FXString saveFailureDetails(int error, const std::vector<std::string>& writerMessages);

/// The "Recover Scene" question about unsaved changes to a document ("" for
/// a scene that came from no file).
FX::FXString recoveryQuestion(const FX::FXString& document);

/// The status line after restoring a document's unsaved changes.
FX::FXString recoveredText(const FX::FXString& document);

/// The status line about a recovery copy that could not be read and the
/// name it was kept under.
FX::FXString unreadableRecoveryText(const FX::FXString& copy, const FX::FXString& keptAs);

/// The question before a save of path when parts of the scene loaded from
/// other files were edited: the files, one line each, and the choice of
/// writing them too.
FX::FXString externalEditsQuestion(const FX::FXString& path, const std::vector<std::string>& files);

/// What the question says beside a file whose format would lose part of
/// what it is to hold, "" when it holds all.
std::string externalFileLoss(const FormatLoss& loss);

/// What the status line adds after a save about the edited files that the
/// scene loads: written too, or left out.
FX::FXString externalFilesText(const std::vector<std::string>& files, bool written);

#endif
