#ifndef VIEWSTATEMANIPULATOR_H
#define VIEWSTATEMANIPULATOR_H

#include <osgGA/StateSetManipulator>

namespace osgViewer {
class View;
}

/// The library's look of a view (polygon mode, lighting, textures), acting
/// on the state of the view's camera, with back-face culling on c (the
/// library's b is the window's Background Color), and with the state known
/// from the start, so that the View menu can show and set it before any key
/// was pressed. The polygon mode is the library's, one of fill, lines and
/// points, which its key steps through in that order.
class ViewStateManipulator : public osgGA::StateSetManipulator {
public:
  /// What the View menu switches on and off.
  enum Look { LIGHTING, TEXTURES, BACKFACE_CULLING };

  /// Key that switches back-face culling.
  static const int BACKFACE_CULLING_KEY = 'c';

  /// Act on the state set of a view's camera.
  explicit ViewStateManipulator(osg::StateSet* cameraState);

  /// Whether the look is on.
  bool isOn(Look look) const;

  /// Turn the look on or off.
  void setOn(Look look, bool on);

  /// The manipulator among the view's event handlers, or NULL.
  static ViewStateManipulator* of(osgViewer::View* view);

protected:
  virtual ~ViewStateManipulator();

private:
  void readState();
};

#endif
