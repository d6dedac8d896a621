#include "DocumentNames.h"

using namespace FX;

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

FXString loadedMessage(const FXString& name, int objects, double seconds) {
  return FXStringFormat("Loaded %s: %d %s in %.2f s", name.text(), objects, objects == 1 ? "object" : "objects", seconds);
}
