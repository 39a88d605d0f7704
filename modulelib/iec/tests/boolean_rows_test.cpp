// The text rows of a Boolean logic element: designation text, height, widest text and
// the pieces the drawing writes.
#include <gtest/gtest.h>

#include <cstring>

#include "iec/boolean_rows.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

struct Records {
  BooleanRowsBlock element{};
  BooleanRowsAttrib graphic{};
  Records(int32_t flags, const char* place, const char* device, int16_t field = 3) {
    graphic.flags = flags;
    graphic.grid = 2.5;
    graphic.lastLine.color = 1;
    graphic.innerLine.color = 2;
    for (TextAttrib& t : graphic.rowText) {
      t.width = 2;
      t.height = 2.5;
      t.angle = 33;
    }
    element.field = field;
    std::strcpy(element.place, place);
    std::strcpy(element.device, device);
    std::strcpy(element.function, "Kapcsolás");
    std::strcpy(element.type, "ÉS");
  }
};

class BooleanRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ProjectSettingsRecord& settings = CurrentProjectSettings();
    settings.designationChars[0] = '=';
    settings.designationChars[1] = '+';
    settings.designationChars[2] = '-';
    std::strcpy(ProjectFieldNames().designation[2], "ME003");
    std::strcpy(ProjectFieldNames().designation[254], "KOZOS");
  }
  static std::string Designation(const Records& r) {
    char out[260];
    BooleanDesignationText(r.element, r.graphic, out, sizeof out);
    return out;
  }
};

TEST_F(BooleanRowsTest, DesignationTakesTheChosenParts) {
  struct Case {
    int32_t flags;
    const char* place;
    const char* device;
    int16_t field;
    const char* expected;
  } cases[] = {
      {4 | 8 | 16, "S1", "K1", 3, "=ME003+S1-K1"},
      {4, "S1", "K1", 3, "-K1"},
      {4 | 8, "S1", "K1", 0, "-K1"},
      {4 | 8, "S1", "K1", 256, "-K1"},
      {4 | 8, "S1", "K1", 255, "=KOZOS-K1"},
      {4 | 16, "", "K1", 3, "+??" "?-K1"},
      {4 | 16, "S1", "", 3, "+S1-???"},
  };
  for (const Case& c : cases) {
    Records r(c.flags, c.place, c.device, c.field);
    EXPECT_EQ(Designation(r), c.expected) << c.flags << " " << c.field;
  }
  // Without a place or device character the text has none.
  CurrentProjectSettings().designationChars[1] = 0;
  CurrentProjectSettings().designationChars[2] = 0;
  EXPECT_EQ(Designation(Records(4 | 16, "S1", "K1")), "S1K1");
  // A stored text without its zero and a small buffer stay in bounds.
  Records r(4, "S1", "K1");
  std::memset(r.element.device, 'D', sizeof r.element.device);
  EXPECT_EQ(Designation(r), std::string(17, 'D'));
  char small[4];
  BooleanDesignationText(r.element, r.graphic, small, sizeof small);
  EXPECT_STREQ(small, "DDD");
}

TEST_F(BooleanRowsTest, HeightAndWidthFollowTheShownRows) {
  EXPECT_EQ(BooleanRowsHeight(Records(0, "", "").graphic), 0);
  EXPECT_EQ(BooleanRowsHeight(Records(4, "", "").graphic), 5);
  EXPECT_EQ(BooleanRowsHeight(Records(7 | 8 | 16, "", "").graphic), 15);
  double widest = 3;
  Records none(8 | 16, "S1", "K1");
  BooleanRowsWidestText(widest, none.element, none.graphic);
  EXPECT_EQ(widest, 3);
  EXPECT_TRUE(BooleanRowsPieces(0, 10, 0, none.element, none.graphic).empty());
  Records all(7, "S1", "K1");
  widest = 0;
  BooleanRowsWidestText(widest, all.element, all.graphic);
  EXPECT_GE(widest, 0);
  double more = 1e6;
  BooleanRowsWidestText(more, all.element, all.graphic);
  EXPECT_EQ(more, 1e6);
}

TEST_F(BooleanRowsTest, RowsFillTheirHeightWithInnerAndClosingSeparators) {
  Records r(1 | 4, "S1", "K1");
  const auto pieces = BooleanRowsPieces(10, 20, 100, r.element, r.graphic);
  ASSERT_EQ(pieces.size(), 4u);
  EXPECT_TRUE(pieces[0].isText);
  EXPECT_EQ(pieces[0].text, "Kapcsolás");
  EXPECT_EQ(pieces[0].x1, 20);
  EXPECT_EQ(pieces[0].y1, 97.5);
  EXPECT_EQ(pieces[0].textAttrib.alignment, 4);
  EXPECT_EQ(+pieces[0].textAttrib.angle, 0);
  EXPECT_FALSE(pieces[1].isText);
  EXPECT_EQ(pieces[1].lineAttrib.color, 2);  // the designation row lies below
  EXPECT_EQ(pieces[1].y1, 95);
  EXPECT_EQ(pieces[1].x1, 10);
  EXPECT_EQ(pieces[1].x2, 30);
  EXPECT_EQ(pieces[2].text, "-K1");
  EXPECT_EQ(pieces[2].y1, 92.5);
  EXPECT_EQ(pieces[3].lineAttrib.color, 1);
  EXPECT_EQ(pieces[3].y1, 100 - BooleanRowsHeight(r.graphic));
  // The function row alone closes with the last separator; an empty text still has its line.
  Records alone(1, "", "");
  alone.element.function[0] = 0;
  const auto one = BooleanRowsPieces(0, 10, 0, alone.element, alone.graphic);
  ASSERT_EQ(one.size(), 2u);
  EXPECT_EQ(one[0].text, "");
  EXPECT_EQ(one[1].lineAttrib.color, 1);
  BooleanRowsDraw(0, 10, 0, alone.element, alone.graphic);
}

}  // namespace
