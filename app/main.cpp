#include "BoundedNotifyHandler.h"
#include "IsolatedReader.h"
#include "ReaderChild.h"
#include "SceneFileCheck.h"
#include "ViewerWindow.h"

#include <cstdio>
#include <cstring>

// Without a display the toolkit's init reports it on stderr and exits with 1.
int main(int argc, char* argv[]) {
  // The window reads scene files through a copy of this program, which
  // needs no display and no toolkit.
  if (argc == 3 && std::strcmp(argv[1], IsolatedReader::CHILD_OPTION) == 0) return runReaderChild(argv[2]);
  osg::setNotifyHandler(new BoundedNotifyHandler(stderr));
  FX::FXApp app("Halvorne", "Halvorne");
  app.init(argc, argv);
  int code = 0;
  {
    ViewerWindow window(&app);
    app.create();
    window.show(FX::PLACEMENT_SCREEN);
    window.createView("Main", false, 0.0, 0.0, 1.0, 1.0);
    if (!window.offerRecovery() && argc > 1) {
      const std::string refused = notRegularFileReason(argv[1]);
      if (refused.empty())
        window.loadScene(argv[1]);
      else
        std::fprintf(stderr, "scene-graph-editor: %s: %s\n", argv[1], refused.c_str());
    }
    code = app.run();
  }
  return code;
}
