#include <gtest/gtest.h>

#include "views/ViewportFieldEdit.h"

TEST(ViewportFieldEdit, TakesFiniteNumbersThatKeepASizedViewOnTheCanvas) {
  using F = ViewportField;
  // A 200 x 100 view at (40, 30) on an 800 x 600 canvas.
  const ViewportRectangle view = {40, 30, 200, 100};
  struct Case {
    F field;
    const char* text;
    bool accepted;
    double value;
    std::string reason;
  } cases[] = {
    {F::Width, "120", true, 120, ""},
    {F::Width, "  64 ", true, 64, ""},
    {F::Width, "1e2", true, 100, ""},
    {F::Height, "12.5", true, 12.5, ""},
    {F::X, "0", true, 0, ""},
    {F::Y, "0", true, 0, ""},
    // Up to the far edges exactly.
    {F::X, "600", true, 600, ""},
    {F::Width, "760", true, 760, ""},
    {F::Y, "500", true, 500, ""},
    {F::Height, "570", true, 570, ""},
    // Not one finite number.
    {F::Height, "abc", false, 0, "Not a number: abc"},
    {F::Width, "120px", false, 0, "Not a number: 120px"},
    {F::X, "", false, 0, "Not a number: "},
    {F::Y, "inf", false, 0, "Not a number: inf"},
    {F::Width, "nan", false, 0, "Not a number: nan"},
    // Sizes are positive.
    {F::Width, "-50", false, 0, "Width must be more than 0."},
    {F::Width, "0", false, 0, "Width must be more than 0."},
    {F::Height, "-0.5", false, 0, "Height must be more than 0."},
    // The view stays on the canvas along the field's axis.
    {F::X, "-1", false, 0, "X must be at least 0."},
    {F::Y, "-7.5", false, 0, "Y must be at least 0."},
    {F::X, "601", false, 0, "X + Width must be at most 800 (the canvas)."},
    {F::Width, "761", false, 0, "X + Width must be at most 800 (the canvas)."},
    {F::Y, "501", false, 0, "Y + Height must be at most 600 (the canvas)."},
    {F::Height, "99999", false, 0, "Y + Height must be at most 600 (the canvas)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "field " << int(c.field) << " \"" << c.text << "\"");
    const ViewportFieldEdit edit = readViewportField(c.field, c.text, view, 800, 600);
    EXPECT_EQ(edit.accepted, c.accepted);
    if (c.accepted) {
      EXPECT_DOUBLE_EQ(edit.value, c.value);
    }
    EXPECT_EQ(edit.reason, c.reason);
  }
}

TEST(ViewportFieldEdit, AnAxisTheViewAlreadyLeavesDoesNotBlockTheOther) {
  // Partly off the canvas at the top, as a view in pixels can be after the
  // canvas shrank: its horizontal numbers can still be changed.
  const ViewportRectangle tall = {10, 500, 100, 300};
  EXPECT_TRUE(readViewportField(ViewportField::X, "20", tall, 800, 600).accepted);
  EXPECT_TRUE(readViewportField(ViewportField::Width, "200", tall, 800, 600).accepted);
  EXPECT_FALSE(readViewportField(ViewportField::Height, "250", tall, 800, 600).accepted);
  EXPECT_TRUE(readViewportField(ViewportField::Height, "100", tall, 800, 600).accepted);
}

TEST(ViewportFieldEdit, AViewMadeFromFractionsMayEndARoundingErrorPastTheEdge) {
  // The right part of a 1000-pixel canvas, as fractions times the width
  // may give it back.
  const ViewportRectangle view = {600, 0, 400.0000000001, 600};
  EXPECT_TRUE(readViewportField(ViewportField::Height, "300", view, 1000, 600).accepted);
}

TEST(ViewportFieldEdit, AnAxisWithoutCanvasBoundsOnlyTheSizeAlongIt) {
  const ViewportRectangle view = {40, 30, 200, 100};
  EXPECT_TRUE(readViewportField(ViewportField::X, "5000", view, 0, 600).accepted);
  EXPECT_TRUE(readViewportField(ViewportField::Width, "5000", view, 0, 600).accepted);
  EXPECT_FALSE(readViewportField(ViewportField::Y, "5000", view, 0, 600).accepted);
  EXPECT_FALSE(readViewportField(ViewportField::Width, "-1", view, 0, 0).accepted);
}
