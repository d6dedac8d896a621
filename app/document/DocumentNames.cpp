#include "document/DocumentNames.h"

#include <cstring>

using namespace FX;

namespace {

// A document as the recovery texts name it.
FXString documentName(const FXString& document) {
  return document.empty() ? FXString("a scene without a file") : "[" + document + "]";
}

}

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
  if (!FXPath::extension(chosen).empty()) return chosen;
  return chosen + pattern.after('*');
}

namespace {

FXString grouped(long count) {
  FXString digits = FXStringVal(static_cast<FXlong>(count < 0 ? -count : count));
  for (FXint at = digits.length() - 3; at > 0; at -= 3) digits.insert(at, ',');
  return count < 0 ? "-" + digits : digits;
}

FXString counted(long count, const char* one, const char* many) {
  return grouped(count) + " " + (count == 1 ? one : many);
}

}

FXString loadedMessage(const FXString& name, long nodes, long vertices, double seconds) {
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

FXString withWarnings(const FXString& message, const std::vector<std::string>& warnings) {
  if (warnings.empty()) return message;
  FXString text = message + " (warning: " + warnings.front().c_str();
  if (warnings.size() > 1) text += FXStringFormat(", and %d more", static_cast<int>(warnings.size() - 1));
  return text + ")";
}

FXString saveErrorText(const FXString& path, int error, const FXString& completeCopy) {
  FXString text = FXStringFormat("Could not save file [%s].  \nThe system reported the following error:\n\n%s\n",
                                 path.text(), strerror(error));
  if (!completeCopy.empty())
    text += FXStringFormat("\nThe file could not be replaced in full; the complete scene was left in [%s].  \n",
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
