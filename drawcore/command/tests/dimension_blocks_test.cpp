// Dimension blocks: the value texts, the records the generators write, and a block
// that goes through a saved and reloaded drawing with its style and data items whole.
#include "command_fixture.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "db_elem.h"
#include "dialog_actions.h"
#include "dimension_blocks.h"
#include "drawing_file.h"
#include "paste_buffer.h"
#include "plan_page_file.h"
#include "user_transform.h"
#include "work_area.h"

namespace {

// Fixture for tests that build dimension blocks, write them to a drawing file and read them back.
// It gives the host a drawing path, one active layer and a style whose numbers the expected values
// are worked out from, so changing a style value here shifts results in several tests.
class DimensionBlocksTest : public CommandTest {
 protected:
  void SetUp() override {
    // The base comes first because the lines below write through host_.
    CommandTest::SetUp();
    // The drawing is named in two forms: the Windows path set here for the host, and Rajz/m.RAJ
    // through drive_ in FileBytes. A change of name or folder has to be made in both.
    std::filesystem::create_directories(drive_.Linux("Rajz"));
    std::strcpy(host_->DrawingFolder, "C:\\Rajz\\");
    std::strcpy(host_->DrawingFileName, "m.RAJ");
    std::strcpy(host_->DrawingPath, "C:\\Rajz\\m.RAJ");
    // The record and the page below are members of the fixture, lent to the host by pointer, so
    // they last only as long as the test object.
    if (!host_->TranslationSettingsRecord)
      host_->TranslationSettingsRecord = reinterpret_cast<TranslationSettings*>(translation_);
    host_->DrawingDataPage = &page_;
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    d.ActiveLayer = 1;
    d.Layers.States[0] = 1;
    d.DrawingScale = 1;
    // The tests compare whole styles with memcmp, so a field not set below counts too and keeps
    // the initial value it gets here.
    style_ = DimensionStyle{};
    style_.dimensionLine = LineAttrib{0, 3, 0};
    style_.extensionLine = LineAttrib{0, 5, 0};
    style_.text.height = 3.5;
    style_.text.width = 2.5;
    style_.arrow.kind = 0;
    style_.arrow.number = 3;
    style_.arrow.sizeX = 3;
    style_.arrow.sizeY = 1;
    style_.decimals = 2;
    style_.textDistance = 1;
    style_.rowSpacing = 8;
    style_.extensionOffset = 2;
    style_.overrun = 1.5;
    style_.flag148 = 1;
    style_.keepMeasuredPoints = 1;
    style_.flags151 = 1;
  }

  // The live records of the current buffer: type and the count of each.
  std::vector<int> Types() {
    // One entry per record in the order of the walk, so comparing two of these lists checks the
    // order of the records as well as their number.
    std::vector<int> out;
    for (int32_t address : Walk()) out.push_back(get_record_type(address));
    return out;
  }

  // The "<Grafik_Data>" section of a drawing file: tag, length and records.
  static std::vector<uint8_t> RecordSection(const std::vector<uint8_t>& file) {
    const std::string bytes(file.begin(), file.end());
    // The tag has 13 characters; the explicit length of 14 keeps the zero after it, which a plain
    // C string constructor would drop.
    const size_t tag = bytes.find(std::string("<Grafik_Data>\0", 14));
    if (tag == std::string::npos) return {};
    return std::vector<uint8_t>(file.begin() + static_cast<long>(tag), file.end());
  }
  // A file that cannot be opened gives an empty vector, not an error.
  std::vector<uint8_t> FileBytes() {
    std::ifstream in(drive_.Linux("Rajz/m.RAJ"), std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  uint8_t translation_[552] = {};
  DrawingDataPage page_{};
  DimensionStyle style_{};
};

TEST_F(DimensionBlocksTest, ValuesAreRoundedHalfUpAndCutToTheDecimals) {
  EXPECT_DOUBLE_EQ(QuantizeToDecimals(12.345, 2), 12.35);
  EXPECT_DOUBLE_EQ(QuantizeToDecimals(12.345, 0), 12);
  // An exact half tells the rounding rule: half up gives 1, while rounding to even would give 0.
  EXPECT_DOUBLE_EQ(QuantizeToDecimals(0.5, 0), 1);
}

TEST_F(DimensionBlocksTest, ShortSegmentsPutArrowsOutsideAndAlternateTheirTexts) {
  UseArialFont();
  style_.keepMeasuredPoints = 0;
  // Buffer 0 takes the generated records, and buffer 1 is made current again at the end.
  DrawingDataAdress(0);
  grafik_layers_clear();
  // The first number is the start and the rest are segment lengths, so this is one segment of 2
  // units, shorter than a single arrow of 3.
  const double single[2] = {0, 2};
  LineMeretHaloGeneral(style_, 2, single, nullptr);
  std::vector<double> arrows, lineEnds;
  for (int32_t address : Walk()) {
    set_record_adress(address);
    const uint8_t type = get_record_type(address);
    if (type == REC_POINT_SYMBOL) {
      record_data_read(type);
      SymbolAttrib a{};
      double at[2], angle = 0;
      GetSymbol(&a, at, &angle);
      arrows.push_back(at[0]), arrows.push_back(angle);
    } else if (type == REC_POLYLINE) {
      record_data_read(type);
      // The unary plus passes a temporary copy of the value instead of a reference to the state's
      // field.
      lineEnds.push_back(+state().PointList[0][0]);
    }
  }
  // Outside arrows pointing in, and the dimension line longer on the left by half an
  // arrow beyond the overrun.
  EXPECT_EQ(arrows, (std::vector<double>{0, 0, 2, 180}));
  ASSERT_FALSE(lineEnds.empty());
  // The last polyline walked is taken as the dimension line. It starts at 0, less the overrun of
  // 1.5 and half the arrow's 3, which gives -3.
  EXPECT_DOUBLE_EQ(lineEnds.back(), -(1.5 + 1.5));

  // The first dimension's records are still in the buffer and would add their own text to the
  // heights.
  grafik_layers_clear();
  const double chain[6] = {0, 20, 1, 1, 1, 20};
  LineMeretHaloGeneral(style_, 6, chain, nullptr);
  std::vector<double> heights;
  for (int32_t address : Walk()) {
    if (get_record_type(address) != REC_TEXT) continue;
    set_record_adress(address);
    record_data_read(REC_TEXT);
    heights.push_back(+state().TextPosition[1]);
  }
  const double h = style_.text.height, gap = style_.textDistance;
  // With h 3.5 and gap 1 this is 1, 4.5, -5.5, 4.5, 1: the two segments of 20 keep their text just
  // above the line, and the three of 1 go up, down and up.
  EXPECT_EQ(heights, (std::vector<double>{gap, gap + h, -h - 2 * gap, gap + h, gap}));
  DrawingDataAdress(1);
}

TEST_F(DimensionBlocksTest, ALinearBlockGoesThroughASavedDrawingWhole) {
  const double positions[3] = {0, 40, 25};
  const double pairs[6] = {90, 10, 90, 12, 270, 8};
  // The first call sets the kind, style and measured data, and the second generates from them.
  // Kind 1 is the linear block, with one pair of numbers for each of the three positions; the
  // circle and angle arguments stay null.
  SetDimensionBlockData(1, &style_, 3, positions, pairs, nullptr, nullptr);
  MakeDimensionBlock();
  DrawingDataAdress(0);
  const std::vector<int> built = Types();
  ASSERT_FALSE(built.empty());
  EXPECT_EQ(built.front(), REC_GROUP_START);
  DrawingDataAdress(1);
  const double zero = 0, at[2] = {10, 20};
  // The block is placed using 10 and 20, yet the data items compared further down must still equal
  // the numbers given at the start.
  SetTranszform(0, &at[0], &at[1], &zero);
  ASSERT_EQ(PastePlaceDraw(1, 2, 1), 0);
  const std::vector<int> placed = Types();
  ASSERT_EQ(SaveDrawingData(), 0);
  const std::vector<uint8_t> firstFile = FileBytes();

  DrawingDataAdress(1);
  // Emptied before the load, so that the records compared next can only have come from the file.
  grafik_layers_clear();
  LoadDrawingData();
  DrawingDataAdress(1);
  EXPECT_EQ(Types(), placed);
  // Saved again, the records' section is the same byte for byte.
  ASSERT_EQ(SaveDrawingData(), 0);
  const std::vector<uint8_t> firstRecords = RecordSection(firstFile);
  // Two missing sections would both be empty and compare equal, so the size is checked first.
  ASSERT_GT(firstRecords.size(), 18u);
  EXPECT_EQ(RecordSection(FileBytes()), firstRecords);
  int32_t group = -1;
  rewind_record();
  // The step runs once more after the group is found, before the condition stops the loop. The
  // cursor is then past the group start, which is why its address is kept and its graphic type is
  // checked inside the body.
  for (uint8_t t = next_record(252, 1); t != 0 && group < 0; t = next_record(252, 1)) {
    if (t != REC_GROUP_START) continue;
    group = get_record_adress(1002);
    EXPECT_EQ(GetGrafikType(), DIMENSION_BLOCK_GRAPHIC_TYPE);
  }
  ASSERT_GE(group, 0);
  ASSERT_EQ(DbElemReadAt(group), 1);
  char name[51] = {}, c1[10] = {}, c2[10] = {};
  DbElemNamesGet(name, c1, c2);
  EXPECT_STREQ(name, "DimensionBlokk-Line");
  uint8_t styleBytes[152] = {};
  ASSERT_EQ(JellOlvAdat_Nev("DimensionBlokkAttributumV8.20", styleBytes, sizeof styleBytes), 152);
  EXPECT_EQ(std::memcmp(styleBytes, &style_, 152), 0);
  double readPositions[3] = {};
  // Three positions of 8 bytes make 24; the six numbers of the pairs below make 48.
  EXPECT_EQ(JellOlvAdat_Nev("DimensionBlokk-Line-DestinationV8.20", reinterpret_cast<uint8_t*>(readPositions), 24), 24);
  EXPECT_EQ(std::memcmp(readPositions, positions, 24), 0);
  double readPairs[6] = {};
  EXPECT_EQ(JellOlvAdat_Nev("DimensionBlokk-Line-PointV8.20", reinterpret_cast<uint8_t*>(readPairs), 48), 48);
  EXPECT_EQ(std::memcmp(readPairs, pairs, 48), 0);
  int32_t count = 0;
  EXPECT_EQ(JellOlvAdat_Nev("DimensionBlokk-Line-LengV8.20", reinterpret_cast<uint8_t*>(&count), 4), 4);
  EXPECT_EQ(count, 3);

  ASSERT_EQ(ReadDimensionBlock(), 1);
  DimensionStyle read{};
  EXPECT_EQ(GetDimensionBlockKind(&read), 1);
  EXPECT_EQ(std::memcmp(&read, &style_, sizeof read), 0);
  // Regenerated from what was read, the block's records are the same again.
  MakeDimensionBlock();
  DrawingDataAdress(0);
  // Compared with the list from the first generation in buffer 0, not with the placed records.
  EXPECT_EQ(Types(), built);
  DrawingDataAdress(1);
}

// The frame of a block is the extent of its records; a generation that gave no visible
// record keeps the search's presets of 200 units either side of the origin.
TEST_F(DimensionBlocksTest, TheBlockFrameIsTheExtentOfItsRecordsOrThePresets) {
  struct Case {
    int32_t count;
    bool empty;
  };
  const double positions[2] = {0, 40};
  const double pairs[4] = {90, 10, 90, 12};
  for (const Case c : {Case{0, true}, Case{2, false}}) {
    SCOPED_TRACE(c.count);
    SetDimensionBlockData(1, &style_, c.count, positions, pairs, nullptr, nullptr);
    MakeDimensionBlock();
    DrawingDataAdress(0);
    rewind_record();
    int32_t group = -1;
    for (uint8_t t = next_record(252, 1); t != 0 && group < 0; t = next_record(252, 1))
      if (t == REC_GROUP_START) group = get_record_adress(1002);
    ASSERT_GE(group, 0);
    // The search loop has already stepped to the record after the group start, so the cursor is
    // set back and the record read again before its frame is taken.
    set_record_adress(group);
    record_data_read(REC_GROUP_START);
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    DrawingDataAdress(1);
    if (c.empty) {
      EXPECT_EQ(frame[0], -200);
      EXPECT_EQ(frame[1], -200);
      EXPECT_EQ(frame[2], 200);
      EXPECT_EQ(frame[3], 200);
    } else {
      EXPECT_LE(frame[0], 0);
      EXPECT_GE(frame[2], 40);
      // The presets of -200 and 200 would pass both checks above; only the width tells them apart,
      // being 400 for the presets.
      EXPECT_LT(frame[2] - frame[0], 100) << "the records' extent, not the presets";
    }
  }
}

TEST_F(DimensionBlocksTest, ACircleAndAnAngleBlockKeepTheirSizeItems) {
  const DimensionCircleData circle{0, 3, 4, 10};
  // Kind 2 takes its data from the circle argument and kind 3, further down, from the angle
  // argument. Neither uses positions, so the count is 0 and the other pointers are null.
  SetDimensionBlockData(2, &style_, 0, nullptr, nullptr, &circle, nullptr);
  MakeDimensionBlock();
  DrawingDataAdress(0);
  rewind_record();
  ASSERT_EQ(next_record(252, 1), REC_GROUP_START);
  DimensionCircleData read{};
  EXPECT_EQ(JellOlvAdat_Nev("DimensionBlokk-Circ-SizeV8.20", reinterpret_cast<uint8_t*>(&read), 28), 28);
  EXPECT_EQ(std::memcmp(&read, &circle, 28), 0);
  // A diameter with its leader inside the circle has arrows at both ends.
  int arrows = 0;
  // Buffer 0 is still current, so only the generated block's symbols are counted.
  for (int t : Types()) arrows += t == REC_POINT_SYMBOL;
  EXPECT_EQ(arrows, 2);

  const DimensionAngleData angle{{20, 0}, {10, -1.7632698}, {10, 1.7632698}};
  SetDimensionBlockData(3, &style_, 0, nullptr, nullptr, nullptr, &angle);
  MakeDimensionBlock();
  DrawingDataAdress(0);
  rewind_record();
  ASSERT_EQ(next_record(252, 1), REC_GROUP_START);
  char name[51] = {}, c1[10] = {}, c2[10] = {};
  DbElemNamesGet(name, c1, c2);
  EXPECT_STREQ(name, "DimensionBlokk-Angle");
  ASSERT_EQ(ReadDimensionBlock(), 1);
  DrawingDataAdress(1);
}

TEST_F(DimensionBlocksTest, TheSettingsCommitOnlyOnOkAndFollowTheStandards) {
  BaseState& s = state();
  for (int k = 0; k < 6; ++k) {
    s.DimensionStandards[k] = style_;
    // Decimals and colour differ in each standard, so taking the wrong one would show in the byte
    // comparison at the end.
    s.DimensionStandards[k].decimals = k % 6;
    s.DimensionStandards[k].dimensionLine.color = k;
  }
  s.DimensionStyleSetting = s.DimensionStandards[1];
  // The number counts from one: 2 goes with DimensionStandards[1] and with button 2102, which the
  // dialog must show checked.
  s.DimensionStandard = 2;
  const DimensionStyle before = s.DimensionStyleSetting;
  std::vector<int> checked;
  DialogAction cancelled = [&checked](HWND dialog) {
    checked.push_back(IsDlgButtonChecked(dialog, 2102));
    AutomationClick(dialog, 32009);  // one more decimal: no standard any more
    checked.push_back(IsDlgButtonChecked(dialog, 2102));
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("BoxSetDimension", cancelled);
  EXPECT_EQ(SetDimensioning(host_->MainWindowHandle, 0), 0);
  EXPECT_EQ(checked, (std::vector<int>{BST_CHECKED, BST_UNCHECKED}));
  // The extra decimal was clicked before Cancel, so this shows that the edit stayed in the dialog.
  EXPECT_EQ(std::memcmp(&s.DimensionStyleSetting, &before, sizeof before), 0);
  EXPECT_EQ(+s.DimensionStandard, 2);

  DialogAction taken = [](HWND dialog) {
    AutomationClick(dialog, 2104);
    AutomationSetText(dialog, 32005, "4");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("BoxSetDimension", taken);
  EXPECT_EQ(SetDimensioning(host_->MainWindowHandle, 0), 1);
  DimensionStyle expected = s.DimensionStandards[3];
  expected.textDistance = 4;
  EXPECT_EQ(std::memcmp(&s.DimensionStyleSetting, &expected, sizeof expected), 0);
  // Button 2104 picks standard 4, which is DimensionStandards[3]. Changing its text distance from
  // 1 to 4 leaves the number negated: based on standard 4, but no longer equal to it.
  EXPECT_EQ(+s.DimensionStandard, -4);
}

TEST_F(DimensionBlocksTest, AGroupThatIsNoDimensionBlockOrLacksItsDataIsRefused) {
  DrawingDataAdress(0);
  grafik_layers_clear();
  DbElemHeaderReset();
  DbElemNamesSet("TextBlokk", nullptr, nullptr);
  EXPECT_EQ(ReadDimensionBlock(), 0);
  // Null is passed for the style because only the kind is asked for; 0 means that no block was
  // taken.
  EXPECT_EQ(GetDimensionBlockKind(nullptr), 0);
  // A linear block whose count promises more positions than its item holds.
  DbElemHeaderReset();
  DbElemNamesSet("DimensionBlokk-Line", nullptr, nullptr);
  // The name is right but the data is incomplete: 1000 positions would need 8000 bytes and the
  // item holds 24, and no style or pairs item is appended.
  const int32_t count = 1000;
  const double positions[3] = {0, 10, 10};
  JellDataAppend("DimensionBlokk-Line-LengV8.20", reinterpret_cast<const uint8_t*>(&count), 4);
  JellDataAppend("DimensionBlokk-Line-DestinationV8.20", reinterpret_cast<const uint8_t*>(positions), 24);
  EXPECT_EQ(ReadDimensionBlock(), 0);
  EXPECT_EQ(GetDimensionBlockKind(nullptr), 0);
  DrawingDataAdress(1);
}

}  // namespace
