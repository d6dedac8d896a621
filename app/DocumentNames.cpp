/*
 * Builds the texts that name a document to the user: window title, save name, and load, save and
 * recovery messages. The functions keep no state; the recovery texts share documentName, so a
 * scene without a file reads the same in them.
 */
#include "DocumentNames.h"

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
  // Without a file name the plain title is returned, whatever modified says.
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
  // A dot in the chosen name counts: "scene.v2" already has an extension and stays as it is.
  if (!FXPath::extension(chosen).empty()) return chosen;
  // "scene" with the pattern "*.osgt" becomes "scene.osgt". The pattern should hold one extension,
  // as everything after its first star is appended.
  return chosen + pattern.after('*');
}

FXString loadedMessage(const FXString& name, int objects, double seconds) {
  return FXStringFormat("Loaded %s: %d %s in %.2f s", name.text(), objects, objects == 1 ? "object" : "objects", seconds);
}

FXString saveErrorText(const FXString& path, int error, const FXString& completeCopy) {
  // The error number is passed in, so calls made since the failure cannot change the reason shown.
  FXString text = FXStringFormat("Could not save file [%s].  \nThe system reported the following error:\n\n%s\n",
                                 path.text(), strerror(error));
  // An empty completeCopy means that no separate copy was left, and the second paragraph is
  // dropped.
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
