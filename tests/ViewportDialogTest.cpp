/*
 * Drives the viewport dialog over a real viewer window and compares its list, fields and buttons,
 * and then the canvas's views, with what each edit should give. The dialog is modal, so runDialog
 * hands the test's steps to a ModalResponder, which runs them while the command that opened the
 * dialog is still being handled. Inside the steps, select, commit and press act on the widgets,
 * and edits stay in the dialog until Apply or Accept. Once runDialog returns, the tests look at
 * the names, viewport objects and rectangles left on the canvas. Positions and sizes are in
 * pixels, with y counted from the bottom edge, while ratio viewports also hold them as fractions
 * of the canvas.
 */
#include <cmath>
#include <fxkeys.h>
#include <osgViewer/View>

#include "Image.h"
#include "ModalResponder.h"
#include "ViewportDialogProbe.h"
#include "WindowFixture.h"
#include "tarnix/RatioViewport.h"

using namespace FX;

namespace {

// Holds plain copies of the four numbers, so a rectangle taken before a dialog run keeps its
// values when the viewport object is later changed in place.
struct Rect {
  double x, y, width, height;
};

Rect rectOf(const osg::Viewport* v) {
  return Rect{v->x(), v->y(), v->width(), v->height()};
}

// A null viewport is recorded as a failure and ends this helper, not the calling test. The small
// tolerance absorbs rounding where a position has been divided by the canvas size and multiplied
// back.
void expectRect(const osg::Viewport* v, const Rect& r, double tolerance = 1e-9) {
  ASSERT_NE(v, nullptr);
  EXPECT_NEAR(v->x(), r.x, tolerance);
  EXPECT_NEAR(v->y(), r.y, tolerance);
  EXPECT_NEAR(v->width(), r.width, tolerance);
  EXPECT_NEAR(v->height(), r.height, tolerance);
}

// Returns the labels in list order, so one comparison checks the number of entries, their texts
// and their order.
std::vector<std::string> itemTexts(FXList* list) {
  std::vector<std::string> texts;
  for (FXint i = 0; i < list->getNumItems(); ++i) texts.push_back(list->getItemText(i).text());
  return texts;
}

}

// Drives the real dialog the way a user does: clicks on list items and
// buttons, and text committed with Enter, each delivered as the widget
// would deliver it.
class ViewportManager : public WindowFixture {
protected:
  // The size is returned as a double so that expectations such as 10 / w are real divisions; with
  // integers, 10 / 800 would be 0.
  double canvasWidth() const { return canvas()->getWidth(); }
  double canvasHeight() const { return canvas()->getHeight(); }
  osgViewer::View* view(unsigned int i) const { return canvas()->getView(i); }
  osg::Viewport* viewportOf(unsigned int i) const { return view(i)->getCamera()->getViewport(); }
  // Gives null for a viewport that is not a ratio viewport, which the tests use to tell that a
  // view is still placed in plain pixels.
  tarnix::RatioViewport* ratioOf(unsigned int i) const { return dynamic_cast<tarnix::RatioViewport*>(viewportOf(i)); }

  /// Open the dialog with View > Manage Viewports and run steps on it; the
  /// steps end it with Accept or Cancel.
  void runDialog(const std::function<void(ViewportDialog*)>& steps) {
    // The responder must exist before the command is sent, because that call returns only after
    // the dialog has closed. The assertion leaves just this lambda, so with another kind of window
    // the steps are skipped.
    ModalResponder responder([&](FXTopWindow* top) {
      ViewportDialog* dialog = dynamic_cast<ViewportDialog*>(top);
      ASSERT_NE(dialog, nullptr);
      steps(dialog);
    });
    // A result of 1 means the window handled the command. The checks after it make sure that one
    // modal window was answered, that the steps closed it themselves, and that no modal window
    // remains to disturb a following run.
    EXPECT_EQ(window->handle(window, FXSEL(SEL_COMMAND, ViewerWindow::ID_MANAGE_VIEWPORTS), NULL), 1);
    EXPECT_EQ(responder.answered(), 1u);
    EXPECT_FALSE(responder.forced) << "the dialog was still open";
    EXPECT_EQ(testApp()->getModalWindow(), nullptr);
  }

  static FXList* list(ViewportDialog* d) { return ViewportDialogProbe::viewportList(d); }

  // Buttons are enabled and disabled by the toolkit's update messages, normally sent when the
  // application is idle. forceRefresh sends them now, so the answer reflects the step just made. A
  // button that is not found counts as not enabled.
  static bool enabled(ViewportDialog* d, const FXString& text) {
    d->forceRefresh();
    FXButton* button = ViewportDialogProbe::button(d, text);
    return button && button->isEnabled();
  }

  /// Click the button, which must be there and enabled.
  static void press(ViewportDialog* d, const FXString& text) {
    // The previous step may have just changed the button's state, as Add does for Apply, so the
    // state is updated before it is checked.
    d->forceRefresh();
    FXButton* button = ViewportDialogProbe::button(d, text);
    ASSERT_NE(button, nullptr) << text.text();
    ASSERT_TRUE(button->isEnabled()) << text.text() << " is disabled";
    // The command goes straight to the button's target with the button as sender, so no pointer
    // position is needed. The target has finished handling it when press returns.
    button->getTarget()->handle(button, FXSEL(SEL_COMMAND, button->getSelector()), NULL);
  }

  /// Click the list item at a position.
  static void select(ViewportDialog* d, FXint index) {
    d->layout();  // as the toolkit does before the user can see the items
    // The row's position depends on the font and the item height, so it is searched for: y runs
    // down the list until getItemAt reports the wanted index. The -1 set first remains if no
    // visible row matches, and the assertion below then stops the click.
    FXList* l = list(d);
    FXEvent event;
    event.win_x = 5;
    event.win_y = -1;
    for (FXint y = 0; y < l->getHeight(); ++y)
      if (l->getItemAt(event.win_x, y) == index) {
        event.win_y = y;
        break;
      }
    ASSERT_GE(event.win_y, 0) << "item " << index << " is not visible";
    // One click with no buttons or modifier keys held.
    event.click_count = 1;
    event.state = 0;
    l->handle(l, FXSEL(SEL_LEFTBUTTONPRESS, 0), &event);
    l->handle(l, FXSEL(SEL_LEFTBUTTONRELEASE, 0), &event);
    // Checks the dialog's own idea of the selection, since the fields and Remove work on that
    // entry.
    ASSERT_EQ(ViewportDialogProbe::selectedIndex(d), index);
  }

  /// Type text into a field and press Enter.
  static void commit(FXTextField* field, const FXString& text) {
    // setText alone does not notify the target, so the command that Enter would cause is sent by
    // hand with the text as its data. The temporary string behind that pointer lives until the
    // handler has returned.
    field->setText(text);
    field->getTarget()->handle(field, FXSEL(SEL_COMMAND, field->getSelector()), (void*)field->getText().text());
  }

  // Compares the fields as text, so the number format counts too: a zero must read "0" and not
  // "0.0".
  static void expectFields(ViewportDialog* d, const char* name, const char* x, const char* y, const char* width,
                           const char* height) {
    EXPECT_STREQ(ViewportDialogProbe::nameField(d)->getText().text(), name);
    EXPECT_STREQ(ViewportDialogProbe::xField(d)->getText().text(), x);
    EXPECT_STREQ(ViewportDialogProbe::yField(d)->getText().text(), y);
    EXPECT_STREQ(ViewportDialogProbe::widthField(d)->getText().text(), width);
    EXPECT_STREQ(ViewportDialogProbe::heightField(d)->getText().text(), height);
  }

  // Formats a number with up to six significant digits and an exponent only if needed, so 800
  // gives "800". Expected texts must be built this way to match the fields exactly.
  static std::string pixels(double value) { return FXStringVal(value, 6, MAYBE).text(); }
};

TEST_F(ViewportManager, OpensOverTheWindowWithTheStartUpViewAndNothingToApply) {
  const std::string width = pixels(canvasWidth()), height = pixels(canvasHeight());
  runDialog([&](ViewportDialog* d) {
    EXPECT_STREQ(d->getTitle().text(), "Viewport Manager");
    EXPECT_EQ(d->getWidth(), 400);
    EXPECT_EQ(d->getHeight(), 300);
    EXPECT_EQ(itemTexts(list(d)), std::vector<std::string>{"Main"});
    EXPECT_TRUE(list(d)->isItemSelected(0));
    EXPECT_EQ(ViewportDialogProbe::selectedIndex(d), 0);
    // The start-up view covers the whole canvas, so its fields show the canvas size in pixels
    // although its viewport is kept as fractions.
    expectFields(d, "Main", "0", "0", width.c_str(), height.c_str());
    // The first view cannot be removed, and Apply stays disabled until there is a change to apply.
    EXPECT_FALSE(enabled(d, "Remove"));
    EXPECT_FALSE(enabled(d, "Apply"));
    EXPECT_TRUE(enabled(d, "Add"));
    // The bottom row reads Accept, Cancel, Apply, with Apply at the right.
    FXButton* accept = ViewportDialogProbe::button(d, "Accept");
    FXButton* cancel = ViewportDialogProbe::button(d, "Cancel");
    FXButton* apply = ViewportDialogProbe::button(d, "Apply");
    EXPECT_LT(accept->getX(), cancel->getX());
    EXPECT_LT(cancel->getX(), apply->getX());
    press(d, "Cancel");
  });
  ASSERT_EQ(canvas()->getNumViews(), 1u);
  EXPECT_EQ(view(0)->getName(), "Main");
}

TEST_F(ViewportManager, UnnamedViewsAreListedByLabelsThatBecomeTheirNames) {
  view(0)->setName("");
  // The flag says how the four numbers are read: false takes them as fractions of the canvas, true
  // as pixels.
  window->createView("", false, 0.5, 0.5, 0.5, 0.5);
  window->createView("Named", false, 0, 0.5, 0.5, 0.5);
  window->createView("", true, 5, 6, 70, 80);
  std::vector<Rect> before;
  for (unsigned int i = 0; i < 4; ++i) before.push_back(rectOf(viewportOf(i)));
  // The number in a label is not the position in the list: the fourth entry is "View 2", because
  // the named view before it uses up no number.
  const std::vector<std::string> labels{"Main View", "View 1", "Named", "View 2"};

  runDialog([&](ViewportDialog* d) {
    EXPECT_EQ(itemTexts(list(d)), labels);
    select(d, 3);
    expectFields(d, "View 2", "5", "6", "70", "80");
    // Accept applies even with nothing changed.
    press(d, "Accept");
  });
  ASSERT_EQ(canvas()->getNumViews(), 4u);
  for (unsigned int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(view(i)->getName(), labels[i]);
    expectRect(viewportOf(i), before[i]);
  }
  // Accepting must not turn a pixel viewport into a ratio viewport.
  EXPECT_EQ(ratioOf(3), nullptr);
}

TEST_F(ViewportManager, AddListsANewEntryThatApplyTurnsIntoARatioView) {
  const double w = canvasWidth(), h = canvasHeight();
  runDialog([&](ViewportDialog* d) {
    press(d, "Add");
    EXPECT_EQ(itemTexts(list(d)), (std::vector<std::string>{"Main", "View 1"}));
    EXPECT_EQ(ViewportDialogProbe::selectedIndex(d), 1);
    EXPECT_TRUE(list(d)->isItemSelected(1));
    expectFields(d, "View 1", "10", "10", "100", "100");
    EXPECT_TRUE(enabled(d, "Remove"));
    EXPECT_EQ(canvas()->getNumViews(), 1u);  // nothing happens before Apply

    press(d, "Apply");
    ASSERT_EQ(canvas()->getNumViews(), 2u);
    EXPECT_EQ(view(1)->getName(), "View 1");
    tarnix::RatioViewport* added = ratioOf(1);
    ASSERT_NE(added, nullptr);
    // The entry's pixels are stored as shares of the canvas. On a canvas 800 pixels wide, x 10
    // becomes 0.0125 and width 100 becomes 0.125.
    EXPECT_DOUBLE_EQ(added->xRatio, 10 / w);
    EXPECT_DOUBLE_EQ(added->yRatio, 10 / h);
    EXPECT_DOUBLE_EQ(added->widthRatio, 100 / w);
    EXPECT_DOUBLE_EQ(added->heightRatio, 100 / h);
    expectRect(added, Rect{10, 10, 100, 100});
    // The added view shows the document's scene, not a copy or an empty one.
    EXPECT_EQ(view(1)->getSceneData(), window->getDocument()->getRoot());
    // The list is filled again from the views; the new one stays shown.
    EXPECT_EQ(itemTexts(list(d)), (std::vector<std::string>{"Main", "View 1"}));
    EXPECT_EQ(ViewportDialogProbe::selectedIndex(d), 1);
    EXPECT_FALSE(enabled(d, "Apply"));

    // A renamed entry shows its name at once and gives it to its view.
    press(d, "Add");
    EXPECT_EQ(list(d)->getItemText(2), FXString("View 2"));
    commit(ViewportDialogProbe::nameField(d), "Renamed");
    EXPECT_EQ(list(d)->getItemText(2), FXString("Renamed"));
    press(d, "Accept");
  });
  ASSERT_EQ(canvas()->getNumViews(), 3u);
  EXPECT_EQ(view(2)->getName(), "Renamed");
}

TEST_F(ViewportManager, RemovingShowsTheItemAboveAndApplyRemovesExactlyThoseViews) {
  window->createView("A", false, 0, 0, 0.5, 0.5);
  window->createView("B", true, 5, 6, 70, 80);
  window->createView("C", false, 0.5, 0.5, 0.5, 0.5);
  window->createView("D", true, 1, 2, 30, 40);
  // The references keep both viewports alive, so the pointer comparisons at the end cannot be
  // fooled by a new object at a freed address.
  osg::ref_ptr<osg::Viewport> viewportA = viewportOf(1), viewportD = viewportOf(4);
  const Rect rectA = rectOf(viewportA.get()), rectD = rectOf(viewportD.get());

  runDialog([&](ViewportDialog* d) {
    // Removing B at 2 selects A at 1 and moves C up from 3 to 2. The canvas still has all five
    // views, so C's expected numbers come from view 3 although its list index is now 2.
    select(d, 2);
    press(d, "Remove");
    EXPECT_EQ(ViewportDialogProbe::selectedIndex(d), 1);
    EXPECT_TRUE(list(d)->isItemSelected(1));
    EXPECT_STREQ(ViewportDialogProbe::nameField(d)->getText().text(), "A");
    select(d, 2);
    expectFields(d, "C", pixels(rectOf(viewportOf(3)).x).c_str(), pixels(rectOf(viewportOf(3)).y).c_str(),
                 pixels(rectOf(viewportOf(3)).width).c_str(), pixels(rectOf(viewportOf(3)).height).c_str());
    press(d, "Remove");
    // An entry added and removed again never becomes a view.
    press(d, "Add");
    EXPECT_EQ(list(d)->getItemText(3), FXString("View 3"));
    press(d, "Remove");
    EXPECT_STREQ(ViewportDialogProbe::nameField(d)->getText().text(), "D");
    EXPECT_EQ(itemTexts(list(d)), (std::vector<std::string>{"Main", "A", "D"}));
    // Two views are marked for removal and one entry has come and gone, yet the canvas is
    // untouched until Accept.
    EXPECT_EQ(canvas()->getNumViews(), 5u);
    select(d, 0);
    EXPECT_FALSE(enabled(d, "Remove"));
    press(d, "Accept");
  });
  ASSERT_EQ(canvas()->getNumViews(), 3u);
  EXPECT_EQ(view(0)->getName(), "Main");
  EXPECT_EQ(view(1)->getName(), "A");
  EXPECT_EQ(view(2)->getName(), "D");
  // The remaining views must keep the very same viewport objects, not equal replacements.
  EXPECT_EQ(viewportOf(1), viewportA.get());
  EXPECT_EQ(viewportOf(2), viewportD.get());
  expectRect(viewportOf(1), rectA);
  expectRect(viewportOf(2), rectD);
  EXPECT_EQ(ratioOf(2), nullptr);
}

TEST_F(ViewportManager, APixelViewportKeepsPixelsAndARatioViewportTakesFractionsOfTheCanvas) {
  window->createView("P", true, 20, 30, 200, 100);
  window->createView("R", false, 0.1, 0.1, 0.2, 0.2);
  osg::ref_ptr<osg::Viewport> plain = viewportOf(1), ratio = viewportOf(2);
  const double w = canvasWidth(), h = canvasHeight();
  runDialog([&](ViewportDialog* d) {
    select(d, 1);
    commit(ViewportDialogProbe::xField(d), "50");
    commit(ViewportDialogProbe::yField(d), "60");
    commit(ViewportDialogProbe::widthField(d), "150");
    commit(ViewportDialogProbe::heightField(d), "90");
    select(d, 2);
    commit(ViewportDialogProbe::xField(d), "40");
    commit(ViewportDialogProbe::yField(d), "60");
    commit(ViewportDialogProbe::widthField(d), "200");
    commit(ViewportDialogProbe::heightField(d), "120");
    press(d, "Accept");
  });
  ASSERT_EQ(viewportOf(1), plain.get());
  ASSERT_EQ(viewportOf(2), ratio.get());
  EXPECT_EQ(ratioOf(1), nullptr);
  expectRect(plain.get(), Rect{50, 60, 150, 90});
  tarnix::RatioViewport* r = ratioOf(2);
  ASSERT_NE(r, nullptr);
  // The typed pixels are divided by the canvas size at the time of Accept: on a canvas 800 wide, x
  // 40 is stored as 0.05.
  EXPECT_DOUBLE_EQ(r->xRatio, 40 / w);
  EXPECT_DOUBLE_EQ(r->yRatio, 60 / h);
  EXPECT_DOUBLE_EQ(r->widthRatio, 200 / w);
  EXPECT_DOUBLE_EQ(r->heightRatio, 120 / h);
  expectRect(r, Rect{40, 60, 200, 120});

  // On a larger canvas the ratio view keeps its share and the other its pixels.
  window->resize(window->getWidth() + 120, window->getHeight() + 60);
  // The resize reaches the canvas, and then the ratio viewport, through later events, so both are
  // waited for before comparing.
  ASSERT_TRUE(runUntil("the canvas to grow", [&] { return canvasWidth() > w && canvasHeight() > h; }));
  ASSERT_TRUE(runUntil("the ratio view to follow the canvas", [&] { return r->width() != 200; }));
  expectRect(plain.get(), Rect{50, 60, 150, 90});
  // The expected rectangle is the stored share times the new size. If the canvas grows from 800 to
  // 920 pixels, x goes from 40 to 46 and the width from 200 to 230.
  expectRect(r, Rect{40 / w * canvasWidth(), 60 / h * canvasHeight(), 200 / w * canvasWidth(),
                     120 / h * canvasHeight()});
}

TEST_F(ViewportManager, ARefusedNumberGivesWayToThePreviousValueAndTheDialogSaysWhy) {
  window->createView("P", true, 20, 30, 200, 100);
  const double w = canvasWidth(), h = canvasHeight();
  // The cases run in order in one dialog, and each number taken affects the next limits. With
  // width 200, x = w - 199 would end one pixel past the right edge and is refused; after width 120
  // is taken, x = w - 120 ends exactly at the edge and is accepted. The field is given as a probe
  // function because no dialog exists yet.
  const struct Case {
    FXTextField* (*field)(ViewportDialog*);
    std::string text;
    bool refused;
  } cases[] = {
    {ViewportDialogProbe::heightField, "abc", true},
    {ViewportDialogProbe::widthField, "120px", true},
    {ViewportDialogProbe::widthField, "-50", true},
    {ViewportDialogProbe::heightField, "0", true},
    {ViewportDialogProbe::heightField, "99999", true},
    {ViewportDialogProbe::xField, "-1", true},
    {ViewportDialogProbe::xField, pixels(w - 200 + 1), true},
    {ViewportDialogProbe::yField, pixels(h - 100 + 1), true},
    {ViewportDialogProbe::widthField, "120", false},
    {ViewportDialogProbe::xField, pixels(w - 120), false},
  };
  runDialog([&](ViewportDialog* d) {
    select(d, 1);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.text);
      FXTextField* field = c.field(d);
      const FXString before = field->getText();
      commit(field, c.text.c_str());
      EXPECT_EQ(field->getText(), c.refused ? before : FXString(c.text.c_str()));
      // The message must be there after a refusal and gone again after a number is taken.
      EXPECT_EQ(ViewportDialogProbe::message(d).empty(), !c.refused) << ViewportDialogProbe::message(d).text();
    }
    press(d, "Accept");
  });
  // Only the numbers taken reach the view, and it stays on the canvas.
  expectRect(viewportOf(1), Rect{w - 120, 30, 120, 100});
}

TEST_F(ViewportManager, ClosingWithoutAcceptDropsWhatWasNotApplied) {
  window->createView("A", false, 0, 0, 0.5, 0.5);
  window->createView("P", true, 20, 30, 200, 100);
  runDialog([&](ViewportDialog* d) {
    select(d, 1);
    commit(ViewportDialogProbe::nameField(d), "A2");
    press(d, "Apply");
    press(d, "Cancel");
  });
  ASSERT_EQ(view(1)->getName(), "A2");
  // Taken after Apply, so these are the values each way of closing must leave alone; Cancel does
  // not take back what was applied.
  std::vector<Rect> applied;
  for (unsigned int i = 0; i < 3; ++i) applied.push_back(rectOf(viewportOf(i)));

  const struct Way {
    const char* name;
    std::function<void(ViewportDialog*)> close;
  } ways[] = {
    {"Cancel button", [this](ViewportDialog* d) { press(d, "Cancel"); }},
    {"close box", [](ViewportDialog* d) { d->handle(d, FXSEL(SEL_CLOSE, 0), NULL); }},
    {"Escape key",
     [](ViewportDialog* d) {
       FXEvent event;
       event.code = KEY_Escape;
       event.state = 0;
       d->handle(d, FXSEL(SEL_KEYPRESS, 0), &event);
     }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // Each round leaves every kind of edit pending: the name and width go to Main, which is
    // selected on opening, then an entry is added, P is removed and A2 gets a new height. All
    // three ways share the same views, so an edit that slipped through would show in the checks
    // after its round.
    runDialog([&](ViewportDialog* d) {
      commit(ViewportDialogProbe::nameField(d), "X");
      commit(ViewportDialogProbe::widthField(d), "10");
      press(d, "Add");
      select(d, 2);
      press(d, "Remove");
      select(d, 1);
      commit(ViewportDialogProbe::heightField(d), "3");
      way.close(d);
    });
    ASSERT_EQ(canvas()->getNumViews(), 3u);
    const char* names[] = {"Main", "A2", "P"};
    for (unsigned int i = 0; i < 3; ++i) {
      EXPECT_EQ(view(i)->getName(), names[i]);
      expectRect(viewportOf(i), applied[i]);
    }
  }
}

TEST_F(ViewportManager, ApplyOnACanvasWithoutAreaKeepsAddedViewsAndFractionsPending) {
  window->createView("Q", false, 0.5, 0.5, 0.5, 0.5);
  window->createView("P", true, 20, 30, 200, 100);
  const FXint w = canvas()->getWidth();
  runDialog([&](ViewportDialog* d) {
    // Removing Q selects Main above it, so the width goes to Main, and P moves up to index 1.
    select(d, 1);
    press(d, "Remove");
    commit(ViewportDialogProbe::widthField(d), "200");  // Main, shown after the removal
    select(d, 1);
    commit(ViewportDialogProbe::xField(d), "33");
    press(d, "Add");

    // With no width, turning pixels into fractions would divide by zero. Main's new width and the
    // added view need that division; P's pixel position and the removal do not.
    canvas()->resize(0, canvas()->getHeight());
    ASSERT_EQ(canvas()->getWidth(), 0);
    press(d, "Apply");
    // Only what needs no fractions is done: Q is gone and P has moved.
    ASSERT_EQ(canvas()->getNumViews(), 2u);
    EXPECT_EQ(view(1)->getName(), "P");
    EXPECT_EQ(viewportOf(1)->x(), 33);
    tarnix::RatioViewport* main = ratioOf(0);
    // Main keeps its old fraction while its edit waits.
    EXPECT_EQ(main->widthRatio, 1.0);
    for (unsigned int i = 0; i < canvas()->getNumViews(); ++i) {
      const osg::Viewport* v = viewportOf(i);
      EXPECT_TRUE(std::isfinite(v->x()) && std::isfinite(v->y()) && std::isfinite(v->width()) &&
                  std::isfinite(v->height()));
    }
    // Apply stays enabled because the edits that could not be done are still pending, and the list
    // still shows them.
    EXPECT_TRUE(enabled(d, "Apply"));
    EXPECT_EQ(itemTexts(list(d)), (std::vector<std::string>{"Main", "P", "View 2"}));

    // Once the canvas has its size again, the pending edits go through.
    canvas()->getParent()->layout();
    ASSERT_EQ(canvas()->getWidth(), w);
    press(d, "Apply");
    ASSERT_EQ(canvas()->getNumViews(), 3u);
    // The canvas width is an integer here, so 200.0 keeps the division from being cut down to a
    // whole number.
    EXPECT_DOUBLE_EQ(main->widthRatio, 200.0 / w);
    EXPECT_EQ(view(1)->getName(), "P");
    EXPECT_EQ(view(2)->getName(), "View 2");
    expectRect(viewportOf(2), Rect{10, 10, 100, 100});
    EXPECT_FALSE(enabled(d, "Apply"));
    press(d, "Cancel");
  });
  EXPECT_EQ(canvas()->getNumViews(), 3u);
}

TEST_F(ViewportManager, ARemovedViewIsNoLongerDrawnUntilUndoBringsItBack) {
  // A red view over the top-right quarter of the canvas; "Main" shows its
  // own background everywhere else.
  window->createView("NewViewport", false, 0.5, 0.5, 0.5, 0.5);
  view(1)->getCamera()->setClearColor(osg::Vec4(1, 0, 0, 1));
  const Image::Pixel red{255, 0, 0};
  const osg::Vec4 mainColour = view(0)->getCamera()->getClearColor();
  // Colour components run from 0 to 1 and pixels from 0 to 255; adding 0.5 before the cut rounds
  // to the nearest value, so 0.2 becomes 51.
  const Image::Pixel background{int(mainColour.r() * 255 + 0.5), int(mainColour.g() * 255 + 0.5),
                                int(mainColour.b() * 255 + 0.5)};
  // A block inside the quarter, in rows from the top.
  const int w = static_cast<int>(canvasWidth()), h = static_cast<int>(canvasHeight());
  // On an 800 x 600 canvas the block covers columns 500 to 574 and rows 75 to 149, well inside the
  // quarter, which starts at column 400 and ends at row 299. Staying off the edges keeps the other
  // view's pixels out of the check.
  const int x = w * 5 / 8, y = h / 8, size = std::min(w, h) / 8;
  auto quarterShows = [&](const Image::Pixel& colour) {
    const Image picture = readCanvas(canvas());
    EXPECT_TRUE(picture.filled(x, y, size, size, colour)) << "the quarter shows " << describe(picture.at(x, y));
  };
  // Shows that the view really is drawn first; without this, finding the background after the
  // removal would prove nothing.
  quarterShows(red);

  runDialog([&](ViewportDialog* d) {
    select(d, 1);
    press(d, "Remove");
    press(d, "Accept");
  });
  ASSERT_EQ(canvas()->getNumViews(), 1u);
  quarterShows(background);

  // A single undo must bring the view back, so the accepted removal has to be one step in the
  // document's history. The red shows that the view returns with its own clear colour.
  window->getDocument()->getHistory().undo();
  ASSERT_EQ(canvas()->getNumViews(), 2u);
  quarterShows(red);

  window->getDocument()->getHistory().redo();
  ASSERT_EQ(canvas()->getNumViews(), 1u);
  quarterShows(background);
}
