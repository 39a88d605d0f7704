// The rows of the list of the fields a copied field refers to: their colour and state
// picture by what becomes of them, the per-field number's colour, and their columns.
#include <gtest/gtest.h>

#include "fieldcopy/field_copy_rows.h"

namespace {

TEST(FieldMappingRow, ColoursAndPicturesFollowWhatBecomesOfTheField) {
  const struct {
    bool isSource, missing, created, takeTag;
    int sourceTag, targetTag;
    COLORREF text;
    int image;
    COLORREF tag;
  } kCases[] = {
      {true, false, false, false, 3, 4, 0x008000, 0, 0x008000},    // the copied field: its tags may differ
      {false, true, false, false, 2, 2, 0x000080, 30, 0x000080},   // the target lacks it
      {false, true, true, false, 2, 2, 0x008080, 45, 0x008080},    // it will be made
      {false, true, true, true, 2, 5, 0x008080, 45, 0x800080},     // made with the source's number
      {false, false, false, false, 2, 5, 0x000000, 15, 0x0000FF},  // numbers differ
      {false, false, false, false, 2, 2, 0x000000, 15, 0x000000},
  };
  for (const auto& c : kCases) {
    FieldMappingRow row;
    row.isSource = c.isSource;
    row.missing = c.missing;
    row.created = c.created;
    row.takeTag = c.takeTag;
    row.sourceTag = c.sourceTag;
    row.targetTag = c.targetTag;
    const FieldMappingStyle style = FieldMappingRowStyle(row);
    EXPECT_EQ(style.text, c.text);
    EXPECT_EQ(style.image, c.image);
    EXPECT_EQ(style.tag, c.tag);
  }
}

TEST(FieldMappingRow, AFieldToBeMadeShowsTheSourceNameStarredAndTheTagItTakes) {
  FieldMappingRow row;
  row.source = 4;
  row.target = 9;
  row.missing = row.created = row.takeTag = true;
  row.sourceTag = 4;
  row.targetTag = 9;
  EXPECT_EQ(FieldMappingCells(row, "ME04", "Betap", "20 kV", "ME09"),
            (std::vector<std::string>{"4.", "=ME04", "Betap", "20 kV", "[4.]", "->", "9.", "=ME04*", "[9->4]"}));
  row.created = row.takeTag = false;
  EXPECT_EQ(FieldMappingCells(row, "ME04", "Betap", "20 kV", "ME09")[7], "=ME09");
}

TEST(FieldCopyStatus, EachStatusTextHasItsPicture) {
  EXPECT_STREQ(FieldCopyStatusIconName(151), "IconQuest");
  EXPECT_STREQ(FieldCopyStatusIconName(152), "IconHand");
  EXPECT_STREQ(FieldCopyStatusIconName(153), "IconStop");
  EXPECT_STREQ(FieldCopyStatusIconName(154), "IconStop");
  EXPECT_STREQ(FieldCopyStatusIconName(155), "IconOk");
}

}  // namespace
