#ifndef STATEADDITIONBAR_H
#define STATEADDITIONBAR_H

#include <fx.h>
#include <osg/Image>
#include <osg/ref_ptr>

class SceneDocument;
class StatePanel;
struct StateAddition;

/// The render state panel's row for what is new to the shown object's own
/// state: Add, whose menu adds a material, a texture from an image file, a
/// blend function, a polygon mode, an alpha test or a uniform, and
/// Image..., which gives the texture of the selected row another image
/// file or finds the one that was missing. Each is one step through the
/// document; what the state holds already is refused, with the reason on
/// the status line.
class StateAdditionBar : public FX::FXHorizontalFrame {
  FXDECLARE(StateAdditionBar)
private:
  StatePanel*       panel;      // whose object the additions go to; the bar's parent
  SceneDocument*    document;   // every edit goes through it
  FX::FXStatusLine* status;     // says why an addition was refused; NULL says nothing
  FX::FXMenuPane*   menu;       // Add's entries; a popup is no child of its button, so the bar deletes it
protected:
  StateAdditionBar();
private:
  StateAdditionBar(const StateAdditionBar&);
  StateAdditionBar& operator=(const StateAdditionBar&);
  void add(const StateAddition& addition, const char* action);
  bool refuses(const StateAddition& addition);
  void tell(const FX::FXString& text);
  osg::ref_ptr<osg::Image> chooseImage(const char* title);
public:
  long onCmdAdd(FX::FXObject*, FX::FXSelector, void*);
  long onCmdAddTexture(FX::FXObject*, FX::FXSelector, void*);
  long onCmdAddUniform(FX::FXObject*, FX::FXSelector, void*);
  long onUpdAdd(FX::FXObject*, FX::FXSelector, void*);
  long onCmdImage(FX::FXObject*, FX::FXSelector, void*);
  long onUpdImage(FX::FXObject*, FX::FXSelector, void*);
public:
  enum {
    ID_ADD_MATERIAL = FX::FXHorizontalFrame::ID_LAST,
    ID_ADD_BLEND_FUNCTION,
    ID_ADD_POLYGON_MODE,
    ID_ADD_ALPHA_TEST,
    ID_ADD_TEXTURE,
    ID_ADD_UNIFORM,
    ID_IMAGE,
    ID_LAST
  };
public:
  /// The row at the end of panel, whose edits go through document.
  StateAdditionBar(StatePanel* panel, SceneDocument* document);

  /// Say refusals on the status line.
  void setStatusLine(FX::FXStatusLine* line) { status = line; }

  /// The menu of Add, for the tests.
  FX::FXMenuPane* getMenu() const { return menu; }

  virtual ~StateAdditionBar();
};

#endif
