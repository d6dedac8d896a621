/*
 * Turns the facts of loading, saving and recovery into the words the user reads: the window title,
 * status line reports, and message box texts and questions. The functions keep no state, and the
 * answer depends on the arguments, apart from the system's error texts and the list of writable
 * formats. Shared helpers do the repeated work: counted words a number on top of grouped, listed
 * puts lines after dashes and caps them, and documentName stands in for a missing file name.
 */
#include "document/DocumentNames.h"
#include "document/FormatLoss.h"
#include "document/SceneFormats.h"
#include "document/ShownText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

using namespace FX;

namespace {

// A document as the recovery texts name it.
FXString documentName(const FXString& document) {
  return document.empty() ? FXString("a scene without a file") : "[" + document + "]";
}

}

// The title without a file returns before the mark is added, so modified has no effect there. A
// changed "/a/cow.osg" gives "Scene Graph Editor - [cow.osg - /a]*".
FXString windowTitle(const FXString& filename, bool modified) {
  FXString title("Scene Graph Editor");
  if (filename.empty()) return title;
  const FXString name = FXPath::name(filename);
  const FXString directory = FXPath::directory(filename);
  if (directory.empty())
    title += FXStringFormat(" - [%s]", name.text());
  else
    title += FXStringFormat(" - [%s - %s]", name.text(), directory.text());
  if (modified) title += "*";
  return title;
}

FXString saveAsFileName(const FXString& chosen, const FXString& pattern) {
  // An extension the user typed wins over the pattern, even when the two differ.
  if (!FXPath::extension(chosen).empty()) return chosen;
  // "cow" with the pattern "*.osg" becomes "cow.osg"; the pattern "*" has nothing after the star,
  // so the name stays as chosen.
  return chosen + pattern.after('*');
}

namespace {

// Works from the right, so a comma put in never shifts the places still to come: 1234567 becomes
// 1234,567 and then 1,234,567. The sign is taken off first and put back last, and the loop stops
// before position 0; otherwise -123 or 123 would get a comma before its first digit.
FXString grouped(long count) {
  FXString digits = FXStringVal(static_cast<FXlong>(count < 0 ? -count : count));
  for (FXint at = digits.length() - 3; at > 0; at -= 3) digits.insert(at, ',');
  return count < 0 ? "-" + digits : digits;
}

// Exactly 1 takes the singular; 0 takes the plural, as in "0 nodes".
FXString counted(long count, const char* one, const char* many) {
  return grouped(count) + " " + (count == 1 ? one : many);
}

}

FXString loadedMessage(const FXString& name, long nodes, long vertices, double seconds) {
  // The texts that counted returns are temporaries; their text() pointers hold because they live
  // until the whole call is done.
  return FXStringFormat("Loaded %s: %s, %s in %.1f s", name.text(), counted(nodes, "node", "nodes").text(),
                        counted(vertices, "vertex", "vertices").text(), seconds);
}

FXString partialDrawingMessage(long drawn) {
  return "Showing part of the scene: " + counted(drawn, "drawable", "drawables") +
         " a frame; the whole takes too long to draw";
}

FXString savedMessage(const FXString& path) {
  return "Saved " + path;
}

// Three warnings give the first one followed by ", and 2 more"; a single one is quoted without a
// count.
FXString withWarnings(const FXString& message, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return message;
  FXString text = message + " (warning: " + warnings.front().c_str();
  if (warnings.size() > 1) text += FXStringFormat(", and %d more", static_cast<int>(warnings.size() - 1));
  return text + ")";
}

// The error is an errno value, which the caller must have kept from the failed call, as later
// calls may overwrite errno. An empty completeCopy means there is no copy to tell of, and that
// paragraph is left out.
FXString saveErrorText(const FXString& path, int error, const FXString& completeCopy) {
  FXString text = FXStringFormat("Could not save file [%s].  \nThe system reported the following error:\n\n%s\n",
                                 path.text(), strerror(error));
  if (!completeCopy.empty())
    text += FXStringFormat("\nThe new content could not be written over the file; the complete scene was saved as [%s].  \n",
                           completeCopy.text());
  return text;
}

FXString recoveryQuestion(const FXString& document) {
  return FXStringFormat("The editor ended without saving the changes to %s.  \nRestore the unsaved changes?  ",
                        documentName(document).text());
}

FXString recoveredText(const FXString& document) {
  return FXStringFormat("Restored the unsaved changes to %s.", documentName(document).text());
}

FXString unreadableRecoveryText(const FXString& copy, const FXString& keptAs) {
  return FXStringFormat("The recovery copy [%s] could not be read; it was kept as [%s].", copy.text(), keptAs.text());
}

namespace {

// At most this many of what a writer said, or of what a format would lose.
const std::size_t MAX_LISTED = 12;

// Lines, each after a dash, with a count of those left out.
FXString listed(const std::vector<std::string>& lines) {
  // With 14 lines, twelve are shown and then "- and 2 more"; with exactly twelve there is no
  // closing count. Every line ends in a line break, so callers can go straight on with their next
  // paragraph.
  FXString text;
  for (std::size_t i = 0; i < lines.size() && i < MAX_LISTED; ++i) text += FXString("- ") + lines[i].c_str() + "\n";
  if (lines.size() > MAX_LISTED) text += FXStringFormat("- and %d more\n", static_cast<int>(lines.size() - MAX_LISTED));
  return text;
}

// ".osg, .osgt and .stl"
FXString extensionList(const std::vector<std::string>& extensions) {
  // The last of several names is joined by " and ", those before it by commas; a single name
  // stands alone.
  FXString text;
  for (std::size_t i = 0; i < extensions.size(); ++i) {
    if (i > 0) text += i + 1 == extensions.size() ? " and " : ", ";
    text += extensions[i].c_str();
  }
  return text;
}

// The library ends a writer's refusal with a line that names the file
// being written, a hidden scratch file of the save's, and no reason.
bool isReason(const std::string& message) {
  // 19 is the length of the prefix with its closing space, and must change with it. A shorter
  // message, even an empty one, compares as different and so counts as a reason.
  return message.compare(0, 19, "Error writing file ") != 0;
}

}

FXString lossQuestion(const FXString& path, const std::vector<std::string>& losses, bool ownFile) {
  return FXStringFormat("The format of [%s] cannot hold the whole scene:\n\n", path.text()) + listed(losses) +
         (ownFile ? "\nThe scene in the editor stays whole until it is closed.  \nWrite the file anyway?  "
                  : "\nThe file would be an export: the scene in the editor stays whole and keeps its own file.  "
                    "\nWrite the file anyway?  ");
}

FXString copiedMessage(const FXString& path) {
  return "Saved a copy as " + path;
}

FXString exportedMessage(const FXString& path) {
  return "Exported " + path + " without what its format cannot hold; the scene keeps its own file";
}

// Reasons keep the order in which they were first reported, and repeats are dropped before the
// listing, so its cap and its count of the rest apply to distinct reasons.
FXString saveFailureDetails(int error, const std::vector<std::string>& writerMessages) {
  std::vector<std::string> reasons;
  for (const std::string& message : writerMessages)
    if (isReason(message) && std::find(reasons.begin(), reasons.end(), message) == reasons.end())
      reasons.push_back(message);
  FXString text;
  // The heading depends on what is left after filtering, so it does not appear above an empty
  // list.
  if (!reasons.empty()) text += "\nThe writer reported:\n" + listed(reasons);
  // ENOTSUP is the error that stands for a format without a writer; other errors get no list of
  // formats.
  if (error == ENOTSUP)
    text += "\nThe editor writes scenes as " + extensionList(SceneFormats::writableExtensions()) + ".  \n";
  return text;
}

// The question names the files as they were read: those are the ones the
// user would look for, and the ones that would be written.
FXString externalEditsQuestion(const FXString& path, const std::vector<std::string>& files) {
  return FXStringFormat("[%s] names other files for parts of the scene, and a save writes only their names.  "
                        "\nThese files hold parts that were edited:\n\n",
                        path.text()) +
         listed(files) +
         "\nYes writes these files too; No saves without them, and their edits stay in the editor alone.  "
         "\nWrite the edited files too?  ";
}

// The text opens with a comma because it continues a line that already names the file. Two losses
// "a" and "b" end it as "a; b".
std::string externalFileLoss(const FormatLoss& loss) {
  if (loss.none()) return std::string();
  std::string text = ", whose format cannot hold all of it: ";
  const std::vector<std::string> lines = loss.describe();
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "; " : "") + lines[i];
  return text;
}

// Continues a status message, hence the leading comma. It expects at least one file, as the text
// ends in a colon with the names behind it; unlike listed, it names them all.
FXString externalFilesText(const std::vector<std::string>& files, bool written) {
  const bool one = files.size() == 1;
  FXString text = written ? (one ? ", and the edited file it loads: " : ", and the edited files it loads: ")
                          : (one ? ", without the edits in the file it loads: " : ", without the edits in the files it loads: ");
  for (std::size_t i = 0; i < files.size(); ++i) text += FXString(i ? ", " : "") + shownText(files[i].c_str());
  return text;
}
