#include "ViewerWindow.h"

// Without a display the toolkit's init reports it on stderr and exits with 1.
int main(int argc, char* argv[]) {
  FX::FXApp app("Halvorne", "Halvorne");
  app.init(argc, argv);
  int code = 0;
  {
    ViewerWindow window(&app);
    app.create();
    window.show(FX::PLACEMENT_SCREEN);
    window.createView("Main", false, 0.0, 0.0, 1.0, 1.0);
    if (!window.offerRecovery() && argc > 1) window.loadScene(argv[1]);
    code = app.run();
  }
  return code;
}
