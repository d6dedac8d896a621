#include <osg/Image>
#include <osg/PolygonMode>
#include <osgDB/ReadFile>
#include <osgViewer/View>

#include <fx.h>
#include <fxkeys.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "Image.h"
#include "ModalResponder.h"
#include "SampleScenes.h"
#include "views/ViewStateManipulator.h"
#include "window/PictureSizeDialog.h"
#include "ViewerWindowProbe.h"
#include "WindowFixture.h"

using namespace FX;

class ViewTools : public WindowFixture {
protected:
  void SetUp() override {
    WindowFixture::SetUp();
    const std::string cow = sharedScene("cow.osg");
    if (cow.empty()) GTEST_SKIP() << "the shared sample scenes are missing";
    ASSERT_TRUE(window->loadScene(cow.c_str()));
    renderSomeFrames();
  }

  // The View menu's check item with the label.
  FXMenuCheck* viewItem(const char* label) {
    for (FXWindow* child = ViewerWindowProbe::viewMenu(window)->getFirst(); child; child = child->getNext()) {
      FXMenuCheck* item = dynamic_cast<FXMenuCheck*>(child);
      if (item && item->getText() == label) return item;
    }
    ADD_FAILURE() << "no check item " << label;
    return nullptr;
  }

  // What the item shows after the toolkit's update of it.
  bool shownChecked(FXMenuCheck* item) {
    item->handle(item, FXSEL(SEL_UPDATE, 0), NULL);
    return item->getCheck() != FALSE;
  }

  // The labels of View > Polygon Mode's radio items that show checked after
  // the toolkit's update of them.
  std::string shownPolygonModes() {
    std::string checked;
    for (FXWindow* child = ViewerWindowProbe::polygonModeMenu(window)->getFirst(); child; child = child->getNext())
      if (FXMenuRadio* item = dynamic_cast<FXMenuRadio*>(child)) {
        item->handle(item, FXSEL(SEL_UPDATE, 0), NULL);
        if (item->getCheck()) checked += std::string(checked.empty() ? "" : " ") + item->getText().text();
      }
    return checked;
  }

  void choosePolygonMode(const char* label) {
    for (FXWindow* child = ViewerWindowProbe::polygonModeMenu(window)->getFirst(); child; child = child->getNext()) {
      FXMenuRadio* item = dynamic_cast<FXMenuRadio*>(child);
      if (item && item->getText() == label) {
        item->getTarget()->handle(item, FXSEL(SEL_COMMAND, item->getSelector()), (void*)(FXuval)TRUE);
        return;
      }
    }
    ADD_FAILURE() << "no polygon mode " << label;
  }

  // A click on the item, as the item reports it.
  void choose(FXMenuCheck* item) {
    item->getTarget()->handle(item, FXSEL(SEL_COMMAND, item->getSelector()), (void*)(FXuval)!item->getCheck());
  }

  // A key typed while the canvas has the focus, delivered to the window as
  // the toolkit delivers it; then a frame, in which the views handle it.
  void typeOverCanvas(FXuint code) {
    canvas()->setFocus();
    FXEvent event = FXEvent();
    event.code = code;
    event.type = SEL_KEYPRESS;
    window->handle(window, FXSEL(SEL_KEYPRESS, 0), &event);
    event.type = SEL_KEYRELEASE;
    window->handle(window, FXSEL(SEL_KEYRELEASE, 0), &event);
    renderSomeFrames(1);
  }

  // The pointer moves to canvas pixel (x, y): the view under it gets the focus.
  void pointAt(FXint x, FXint y) {
    mouse(SEL_MOTION, x, y);
    renderSomeFrames(1);
  }

  std::string outputPath(const char* name) {
    const std::string path = testHome() + "/" + name;
    std::remove(path.c_str());
    return path;
  }
};

namespace {

struct LookCase {
  FXuint key;
  const char* item;
  bool initially;
  bool changesPicture;   // on the cow, seen from its side
};

const LookCase LOOKS[] = {
  {KEY_l, "Lighting", true, true},
  {KEY_t, "Textures", true, true},
  {KEY_c, "Back-Face Culling", false, false},
};

}

// Each look starts as the view is drawn; the key and the item switch it,
// and the item shows what the key did.
TEST_F(ViewTools, KeysOverTheCanvasAndTheViewMenuSwitchTheLookAndTheMenuShowsIt) {
  const Image original = readCanvas(canvas());
  for (const LookCase& c : LOOKS) {
    SCOPED_TRACE(c.item);
    FXMenuCheck* item = viewItem(c.item);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(shownChecked(item), c.initially);
    typeOverCanvas(c.key);
    EXPECT_EQ(shownChecked(item), !c.initially);
    if (c.changesPicture) {
      const Image switched = readCanvas(canvas());
      EXPECT_GT(switched.differing(original, 0, 0, original.width, original.height), original.width * original.height / 100);
    }
    choose(item);
    EXPECT_EQ(shownChecked(item), c.initially);
    const Image back = readCanvas(canvas());
    EXPECT_EQ(back.differing(original, 0, 0, original.width, original.height, 2), 0);
  }
}

// One polygon mode of three, which W steps through and the menu shows and
// sets: fill, wireframe, points and fill again.
TEST_F(ViewTools, WStepsThroughThePolygonModesThatTheMenuShowsAndSets) {
  const Image filled = readCanvas(canvas());
  EXPECT_EQ(shownPolygonModes(), "Fill");
  const char* const steps[] = {"Wireframe", "Points", "Fill"};
  std::vector<Image> pictures;
  for (const char* shown : steps) {
    SCOPED_TRACE(shown);
    typeOverCanvas(KEY_w);
    EXPECT_EQ(shownPolygonModes(), shown);
    pictures.push_back(readCanvas(canvas()));
  }
  const int all = filled.width * filled.height;
  EXPECT_GT(pictures[0].differing(filled, 0, 0, filled.width, filled.height), all / 100) << "lines look filled";
  EXPECT_GT(pictures[1].differing(pictures[0], 0, 0, filled.width, filled.height), all / 100) << "points look like lines";
  EXPECT_EQ(pictures[2].differing(filled, 0, 0, filled.width, filled.height, 2), 0) << "filled again differs";

  choosePolygonMode("Points");
  EXPECT_EQ(shownPolygonModes(), "Points");
  renderSomeFrames(1);
  EXPECT_EQ(readCanvas(canvas()).differing(pictures[1], 0, 0, filled.width, filled.height, 2), 0);
  typeOverCanvas(KEY_w);
  EXPECT_EQ(shownPolygonModes(), "Fill");
}

TEST_F(ViewTools, TheLookBelongsToTheViewUnderThePointer) {
  window->createView("Right", false, 0.5, 0.0, 0.5, 1.0);
  renderSomeFrames();
  const FXint width = canvas()->getWidth(), height = canvas()->getHeight();
  ViewStateManipulator* left = ViewStateManipulator::of(canvas()->getView(0));
  ViewStateManipulator* right = ViewStateManipulator::of(canvas()->getView(1));
  ASSERT_TRUE(left && right);

  pointAt(width * 3 / 4, height / 2);
  typeOverCanvas(KEY_w);
  EXPECT_EQ(right->getPolygonMode(), osg::PolygonMode::LINE);
  EXPECT_EQ(left->getPolygonMode(), osg::PolygonMode::FILL);
  EXPECT_EQ(shownPolygonModes(), "Wireframe");

  pointAt(width / 4, height / 2);
  EXPECT_EQ(shownPolygonModes(), "Fill");
  choose(viewItem("Lighting"));
  EXPECT_FALSE(left->isOn(ViewStateManipulator::LIGHTING));
  EXPECT_TRUE(right->isOn(ViewStateManipulator::LIGHTING));
}

// The single-key accelerators of the menus stay the window's over the canvas.
TEST_F(ViewTools, TheMenusAcceleratorsStillWorkOverTheCanvas) {
  typeOverCanvas(KEY_v);
  EXPECT_TRUE(ViewerWindowProbe::creatingViewport(window));
}

TEST_F(ViewTools, TheStatisticsItemAndKeyShowAndHideTheOverlay) {
  FXMenuCheck* statistics = viewItem("Statistics");
  tarnix::StatsOverlay* overlay = canvas()->getStatsOverlay();
  EXPECT_FALSE(shownChecked(statistics));
  choose(statistics);
  EXPECT_TRUE(overlay->isShown());
  EXPECT_TRUE(shownChecked(statistics));
  choose(statistics);
  EXPECT_FALSE(overlay->isShown());
  EXPECT_FALSE(shownChecked(statistics));

  typeOverCanvas(KEY_s);
  EXPECT_TRUE(overlay->isShown());
  EXPECT_TRUE(shownChecked(statistics));
}

namespace {

// The size question answered with these sides, or with the view's own
// when they are 0.
ModalResponder::Action answerSize(int width = 0, int height = 0) {
  return [width, height](FXTopWindow* window) {
    if (PictureSizeDialog* dialog = dynamic_cast<PictureSizeDialog*>(window)) {
      if (width) dialog->getWidthSpinner()->setValue(width);
      if (height) dialog->getHeightSpinner()->setValue(height);
    } else {
      ADD_FAILURE() << "expected the size question, got \"" << window->getTitle().text() << "\"";
    }
    window->handle(window, FXSEL(SEL_COMMAND, FXDialogBox::ID_ACCEPT), NULL);
  };
}

// How far the image, rows from the bottom, is from a rectangle of the
// picture, rows from the top: the largest and the mean difference of a
// colour channel.
struct Difference {
  int largest = 0;
  double mean = 0.0;
};

Difference difference(const osg::Image& image, const Image& picture, int left, int top) {
  Difference d;
  long sum = 0;
  for (int y = 0; y < image.t(); ++y)
    for (int x = 0; x < image.s(); ++x) {
      const unsigned char* rgb = image.data(x, image.t() - 1 - y);
      const Image::Pixel p = picture.at(left + x, top + y);
      for (int channel : {std::abs(rgb[0] - p.r), std::abs(rgb[1] - p.g), std::abs(rgb[2] - p.b)}) {
        d.largest = std::max(d.largest, channel);
        sum += channel;
      }
    }
  d.mean = static_cast<double>(sum) / (3.0 * image.s() * image.t());
  return d;
}

}

// The right view, with the focus, is exported alone: a PNG as drawn, a
// JPEG close to it; a name without extension takes the pattern's.
TEST_F(ViewTools, ExportImageWritesTheFocusedViewAsItIsDrawn) {
  window->createView("Right", false, 0.5, 0.0, 0.5, 1.0);
  renderSomeFrames();
  const FXint width = canvas()->getWidth(), height = canvas()->getHeight();
  pointAt(width * 3 / 4, height / 2);
  typeOverCanvas(KEY_w);
  const osg::Viewport* viewport = canvas()->getView(1)->getCamera()->getViewport();
  const int left = static_cast<int>(viewport->x());
  const int top = height - static_cast<int>(viewport->y() + viewport->height());
  const Image drawn = readCanvas(canvas());

  struct Case {
    int pattern;
    const char* written;
    int largest;
    double mean;
  } cases[] = {{0, "exported.png", 0, 0.0}, {1, "exported.jpg", 255, 6.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    const std::string written = outputPath(c.written);
    ModalResponder responder({answerSize(), ModalResponder::chooseFile(written.substr(0, written.rfind('.')), c.pattern)});
    EXPECT_TRUE(window->exportImageAs());
    osg::ref_ptr<osg::Image> image = osgDB::readImageFile(written);
    ASSERT_TRUE(image.valid());
    EXPECT_EQ(image->s(), static_cast<int>(viewport->width()));
    EXPECT_EQ(image->t(), static_cast<int>(viewport->height()));
    const Difference d = difference(*image, drawn, left, top);
    EXPECT_LE(d.largest, c.largest);
    EXPECT_LE(d.mean, c.mean);
  }
}

// No plug-in of the library writes images of that kind.
TEST_F(ViewTools, AnImageThatCannotBeWrittenIsReportedInABox) {
  const std::string path = outputPath("view.unknown-image-kind");
  ModalResponder responder({answerSize(), ModalResponder::chooseFile(path, 0), ModalResponder::press(FXMessageBox::ID_CLICKED_OK)});
  EXPECT_FALSE(window->exportImageAs());
  ASSERT_EQ(responder.answered(), 3u);
  EXPECT_EQ(responder.titles[2], "Export Error");
  EXPECT_NE(responder.texts[2].find(path), std::string::npos) << responder.texts[2];
  EXPECT_NE(access(path.c_str(), F_OK), 0);
}

namespace {

// The mean difference of a colour channel between a picture twice the
// size of a view, each block of 2 x 2 pixels averaged, and the view as the
// canvas shows it.
double halvedDifference(const osg::Image& image, const Image& drawn, int left, int top) {
  long sum = 0;
  const int width = image.s() / 2, height = image.t() / 2;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const Image::Pixel p = drawn.at(left + x, top + y);
      const int shown[3] = {p.r, p.g, p.b};
      for (int channel = 0; channel < 3; ++channel) {
        int block = 0;
        for (int dy = 0; dy < 2; ++dy)
          for (int dx = 0; dx < 2; ++dx) block += image.data(2 * x + dx, image.t() - 1 - (2 * y + dy))[channel];
        sum += std::abs(block / 4 - shown[channel]);
      }
    }
  return static_cast<double>(sum) / (3.0 * width * height);
}

// The share of the picture's pixels that are not the background's colour.
double coveredShare(const osg::Image& image, const osg::Vec4& background) {
  long covered = 0;
  for (int y = 0; y < image.t(); ++y)
    for (int x = 0; x < image.s(); ++x) {
      const unsigned char* rgb = image.data(x, y);
      for (int channel = 0; channel < 3; ++channel)
        if (std::abs(rgb[channel] - static_cast<int>(background[channel] * 255.0f + 0.5f)) > 4) {
          ++covered;
          break;
        }
    }
  return static_cast<double>(covered) / (image.s() * image.t());
}

}

// The question starts at the view's size and goes up to what the renderer
// draws off the screen; a picture of another size is the view drawn again
// at that size, framed as the view is: twice the view's size, halved, is
// the view on the canvas, and a narrower picture still has the cow in it.
TEST_F(ViewTools, ExportImageAsksForTheSizeAndDrawsThePictureAtIt) {
  const osg::Viewport* viewport = canvas()->getView(0)->getCamera()->getViewport();
  const int width = static_cast<int>(viewport->width()), height = static_cast<int>(viewport->height());
  const int largest = canvas()->getLargestPicture();
  EXPECT_GE(largest, 2 * std::max(width, height));
  FXint lowest = 0, highest = 0, shownWidth = 0, shownHeight = 0;
  ModalResponder asked([&](FXTopWindow* dialog) {
    PictureSizeDialog* question = dynamic_cast<PictureSizeDialog*>(dialog);
    ASSERT_NE(question, nullptr);
    question->getWidthSpinner()->getRange(lowest, highest);
    shownWidth = question->getPictureWidth();
    shownHeight = question->getPictureHeight();
    dialog->handle(dialog, FXSEL(SEL_COMMAND, FXDialogBox::ID_CANCEL), NULL);
  });
  EXPECT_FALSE(window->exportImageAs());
  ASSERT_EQ(asked.answered(), 1u);
  EXPECT_EQ(shownWidth, width);
  EXPECT_EQ(shownHeight, height);
  EXPECT_EQ(lowest, 1);
  EXPECT_EQ(highest, largest);

  const Image drawn = readCanvas(canvas());
  const int top = canvas()->getHeight() - static_cast<int>(viewport->y() + viewport->height());
  const std::string doubled = outputPath("doubled.png");
  ModalResponder twice({answerSize(2 * width, 2 * height), ModalResponder::chooseFile(doubled, 0)});
  EXPECT_TRUE(window->exportImageAs());
  osg::ref_ptr<osg::Image> image = osgDB::readImageFile(doubled);
  ASSERT_TRUE(image.valid());
  EXPECT_EQ(image->s(), 2 * width);
  EXPECT_EQ(image->t(), 2 * height);
  EXPECT_LE(halvedDifference(*image, drawn, static_cast<int>(viewport->x()), top), 4.0);

  const std::string narrow = outputPath("narrow.png");
  ModalResponder narrower({answerSize(width / 3, height), ModalResponder::chooseFile(narrow, 0)});
  EXPECT_TRUE(window->exportImageAs());
  image = osgDB::readImageFile(narrow);
  ASSERT_TRUE(image.valid());
  EXPECT_EQ(image->s(), width / 3);
  EXPECT_EQ(image->t(), height);
  EXPECT_GE(coveredShare(*image, canvas()->getView(0)->getCamera()->getClearColor()), 0.1);
}
