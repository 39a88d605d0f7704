// The attribute list fillers: attribute rows appended with the flags that make their
// swatches and samples, and placements that start the list afresh.
#include "attribute_lists.h"
#include "attribute_rows.h"
#include "drawing_settings.h"
#include "work_area.h"
#include "db_elem.h"
#include "record_api.h"
#include "shell_fixture.h"

#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"

namespace {

// Each case runs a filler against a real report list and reads the rows back through Rows(). The
// fillers get the list window and desc_ together: desc_.rowCount carries the number of rows from
// one call to the next, so a case that fills twice shows whether the filler appended or started
// afresh.
class AttributeLists : public ShellResourcesTest {
 protected:
  void SetUp() override {
    ShellResourcesTest::SetUp();
    WriteIni("");
    ASSERT_EQ(GetSystemData(), 0);
    dialog_ = CreateWindowExA(0, "ShellTestMain", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
    list_ = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 300, 200, dialog_,
                            reinterpret_cast<HMENU>(14011), nullptr, nullptr);
    for (int c = 0; c < 2; ++c) {
      LVCOLUMNA col{};
      col.mask = LVCF_WIDTH;
      col.cx = 100;
      SendMessageA(list_, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
    }
    desc_.columnCount = 2;
    desc_.controlId = 14011;
  }
  void TearDown() override {
    // Destroying the popup destroys its child list too, so list_ needs no call of its own.
    DestroyWindow(dialog_);
    ShellResourcesTest::TearDown();
  }
  struct Row {
    std::string label, value;
    int32_t flags;
    // Comparing all three members lets one EXPECT_EQ on the vectors check order, texts and flags
    // together.
    bool operator==(const Row&) const = default;
  };
  // Reads the first two columns and the item's lParam, where the row flags are kept. A text longer
  // than 259 characters would come back cut, since the buffer holds 260 with the terminator.
  std::vector<Row> Rows() {
    std::vector<Row> rows;
    const int n = static_cast<int>(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char texts[2][260] = {};
      for (int c = 0; c < 2; ++c) {
        LVITEMA sub{};
        sub.iSubItem = c;
        sub.pszText = texts[c];
        sub.cchTextMax = 260;
        // This message takes the row in wParam and only the column from the structure, while
        // LVM_GETITEMA below takes the row from iItem.
        SendMessageA(list_, LVM_GETITEMTEXTA, i, reinterpret_cast<LPARAM>(&sub));
      }
      LVITEMA item{};
      item.mask = LVIF_PARAM;
      item.iItem = i;
      SendMessageA(list_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
      rows.push_back({texts[0], texts[1], static_cast<int32_t>(item.lParam)});
    }
    return rows;
  }
  // The ANSI list messages hand back single-byte text, so expected labels with accents must be
  // converted from the UTF-8 of the source before they are compared.
  static std::string S(const char* utf8) { return cp1250::FromUtf8(utf8); }
  HWND dialog_ = nullptr, list_ = nullptr;
  ListControlDesc desc_{};
};

// The placement filler replaces the stale count of 9 with its own 5 rows, the fill attributes then
// add 3 to make 8, and a null list leaves both the rows and the count alone.
TEST_F(AttributeLists, PlacementsStartAfreshAndAttributesAppend) {
  SymbolAttrib symbol{};
  symbol.kind = 2;
  symbol.number = 7;
  symbol.color = 4;
  symbol.width = 1;
  symbol.sizeX = 5;
  symbol.sizeY = 2.5;
  const double position[2] = {120.5, -3};
  // The symbol's angle is shown with its sign turned: 30 becomes -30.00, with no full turn added,
  // unlike the group rotation, which is brought to a positive angle.
  const double angle = 30;
  SetSymbol(&symbol, position, &angle);
  SetDrawingUnit("mm");
  desc_.rowCount = 9;   // whatever was there goes
  SetSymbolReferenciaListItems(list_, &desc_);
  const std::string unit = " [mm]";
  // Numbers are padded on the left, so 120.50 has one leading space and 5.00 has two; the exact
  // comparison depends on these spaces.
  const std::vector<Row> placement = {
      {S("Hely X:"), " 120.50" + unit, 0},
      {S("Hely Y:"), " -3.00" + unit, ATTRIB_ROW_LINE_BOTTOM},
      {S("Elforgatás:"), " -30.00 [fok]", ATTRIB_ROW_LINE_TOP},
      {S("Szélesség:"), "  5.00" + unit, 0},
      {S("Magasság:"), "  2.50" + unit, 0},
  };
  EXPECT_EQ(Rows(), placement);
  EXPECT_EQ(desc_.rowCount, 5);
  EXPECT_EQ(desc_.currentRow, -1);

  BrushAttrib fill{};
  fill.kind = 1;
  // Colours are stored from zero but shown from one, so index 0 reads "(1.)".
  fill.color = 0;
  SetFillAtribbListItems(list_, &desc_, fill);
  // Starting from a copy of the placement rows also proves that appending changes neither the
  // texts nor the flags of the rows already there.
  std::vector<Row> appended = placement;
  appended.push_back({S("Szín"), " - (1.)", ATTRIB_ROW_FILL_COLOUR});
  appended.push_back({S("Típus"), S("Vonalkázott"), 0});
  appended.push_back({S("Minta"), "", ATTRIB_ROW_FILL_SAMPLE});
  EXPECT_EQ(Rows(), appended);
  EXPECT_EQ(desc_.rowCount, 8);

  SetSymbolAtribbListItems(nullptr, &desc_, symbol);   // no list: nothing
  EXPECT_EQ(desc_.rowCount, 8);
}

// An arc is given as eight numbers: two box corners, then the start and the end point. The box
// from 0,0 to 20,20 gives centre 10,10 and radius 10, and equal end points mean a whole circle,
// not an empty arc.
TEST_F(AttributeLists, ArcsWithCoincidingEndsAreFullCircles) {
  SetDrawingUnit("mm");
  const double full[8] = {0, 0, 20, 20, 20, 10, 20, 10};   // box, start and end at one point
  SetArc(nullptr, full);
  SetCircGeometriaListItems(list_, &desc_);
  std::vector<Row> rows = Rows();
  // The size is asserted, not just expected, because the indexing below would run past the vector
  // if rows were missing.
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[2].value, S(" Teljes kör"));
  EXPECT_EQ(rows[3], (Row{S("Sugár:"), " 10.00 [mm]", 0}));
  EXPECT_EQ(rows[5].label, S("Kerület:"));
  // The area for radius 10 is 10 * 10 * pi = 314.159, shown rounded to two decimals.
  EXPECT_EQ(rows[6].value, " 314.16 [mm2]");

  // Seen from the centre 10,10 the start 20,10 lies at 0 degrees and the end 10,20 at 90.
  const double quarter[8] = {0, 0, 20, 20, 20, 10, 10, 20};   // from 0 to 90 degrees
  SetArc(nullptr, quarter);
  SetCircGeometriaListItems(list_, &desc_);
  rows = Rows();
  // Twelve rows and not 7 + 12 show that the geometry filler empties the list first.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[2].value, S(" Körív"));
  EXPECT_EQ(rows[7].value, " 90.00 [fok]");   // the sweep
  EXPECT_EQ(rows[10], (Row{S("Végpont X:"), " 10.00 [mm]", 0}));
}

// The points 0,0 and 3,4 are 5 apart, and the third point 3,10 adds 6, so the total is 11. With
// two points the total would only repeat the single segment's length, and the first row's cell
// stays empty.
TEST_F(AttributeLists, PolylinePointsShowTheTotalLengthOnlyFromThreePoints) {
  const LineAttrib attrib{};
  const double two[4] = {0, 0, 3, 4};
  SetLine(&attrib, 2, two);
  SetLinePointsListItems(list_, &desc_);
  std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], (Row{"1.", "0.00", 0}));
  EXPECT_EQ(rows[1], (Row{"2.", "3.00", 0}));
  // Rows() stops after the second column, so the length and the coordinate differences are read
  // cell by cell.
  auto cell = [this](int row, int column) {
    char text[64] = {};
    LVITEMA sub{};
    sub.iSubItem = column;
    sub.pszText = text;
    sub.cchTextMax = 64;
    SendMessageA(list_, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&sub));
    return std::string(text);
  };
  EXPECT_EQ(cell(0, 3), "");   // two points: no total
  EXPECT_EQ(cell(1, 3), "5.00");

  const double three[6] = {0, 0, 3, 4, 3, 10};
  SetLine(&attrib, 3, three);
  SetLinePointsListItems(list_, &desc_);
  rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  // The flag belongs to the first row alone, whose fourth column (index 3) holds the total.
  EXPECT_EQ(rows[0].flags, ATTRIB_ROW_FOURTH_RED);
  EXPECT_EQ(rows[2].flags, 0);
  EXPECT_EQ(cell(0, 3), "11.00");
  EXPECT_EQ(cell(2, 4), " -");   // no change in X
  EXPECT_EQ(cell(2, 5), "6.00");
  EXPECT_EQ(desc_.rowCount, 3);
}

// The stored angle is negated and then brought into a full turn: -30 gives 30, while 30 gives -30
// + 360 = 330.
TEST_F(AttributeLists, GroupRotationIsShownNegatedWithinAFullTurn) {
  SetDrawingUnit("mm");
  const double frame[4] = {1, 2, 11, 7};
  for (const auto& [stored, shown] : {std::pair{-30.0, " 30.00 [fok]"}, std::pair{30.0, " 330.00 [fok]"}}) {
    const double reference[3] = {5, 6, stored};
    DbElemFrameSet(frame, reference);
    // The last argument decides whether the final row gets the bottom line: 1 sets
    // ATTRIB_ROW_LINE_BOTTOM on row 6, and 0 below leaves its flags at zero.
    SetGroupReferenciaListItems(list_, &desc_, 1);
    const std::vector<Row> rows = Rows();
    ASSERT_EQ(rows.size(), 7u);
    EXPECT_EQ(rows[2], (Row{S("Elforgatás:"), shown, ATTRIB_ROW_LINE_TOP}));
    EXPECT_EQ(rows[5].value, " 11.00 [mm]");
    EXPECT_EQ(rows[6].flags, ATTRIB_ROW_LINE_BOTTOM);
  }
  SetGroupReferenciaListItems(list_, &desc_, 0);
  EXPECT_EQ(Rows().back().flags, 0);
}

// The filler does two things: it appends the rows and it leaves the attributes in the current text
// element, where GetText finds them afterwards. The upside-down row shows the opposite of the
// stored member, so 1 appears as not ticked.
TEST_F(AttributeLists, TextAttributesAppendChecksColourAndPosition) {
  TextAttrib a{};
  a.color = 2;
  a.italic = 1;
  a.keepUpsideDown = 1;
  a.alignment = 4;
  a.height = 3.5;
  a.width = 2;
  a.angle = 45;
  SetTextAtribbListItems(list_, &desc_, a, "ABC");
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 13u);   // no translation rows while translation is off
  EXPECT_EQ(rows[0].value, "ABC");
  EXPECT_EQ(rows[0].flags, ATTRIB_ROW_FONT0);
  EXPECT_EQ(rows[1].flags, ATTRIB_ROW_LINE_BOTTOM);
  EXPECT_EQ(rows[2], (Row{S("Szín"), " - (3.)", ATTRIB_ROW_TEXT_COLOUR | ATTRIB_ROW_LINE_TOP}));
  EXPECT_EQ(rows[3].value, " 3.50");
  EXPECT_EQ(rows[5].value, " 45.00 [fok]");
  EXPECT_EQ(rows[6].flags, ATTRIB_ROW_CHECK_BOX | ATTRIB_ROW_CHECKED);   // italic
  EXPECT_EQ(rows[7], (Row{rows[7].label, " -", ATTRIB_ROW_CHECK_BOX}));   // underline
  EXPECT_EQ(rows[10].value, " -");   // kept upside down: not ticked
  EXPECT_EQ(rows[12].flags, ATTRIB_ROW_TEXT_POSITION);
  TextAttrib element{};
  int32_t count = 0;
  GetText(&element, &count, nullptr, nullptr);
  EXPECT_EQ(element.color, 2);
  EXPECT_EQ(element.alignment, 4);

  SetTextAtribbListItems(list_, &desc_, a, nullptr);   // without a text: no text row
  // The second call appends to the first 13 rows, and only the text row is left out of its own 12.
  EXPECT_EQ(desc_.rowCount, 13 + 12);
}

// With semi-axis 10 and ratio 0.5 the second semi-axis is 5. A sweep from 0 to a quarter turn then
// starts at 10,0 and ends at 0,5, which are the values checked in the last rows.
TEST_F(AttributeLists, EllipseWithoutAxisShowsNothingAndArcsShowEnds) {
  SetDrawingUnit("mm");
  BaseState& s = state();
  s.Ellipse = EllipseBlock{};
  SetEllipseGeometriaListItems(list_, &desc_);
  EXPECT_TRUE(Rows().empty());
  s.Ellipse.flags = 1;
  s.Ellipse.semiAxisA = 10;
  s.Ellipse.axisRatio = 0.5;
  s.Ellipse.startAngle = 0;
  // Angles are held in radians here and shown in degrees; the shortened pi is close enough to
  // print as 90.00.
  s.Ellipse.endAngle = 3.1415925 / 2;
  SetEllipseGeometriaListItems(list_, &desc_);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 14u);
  EXPECT_EQ(rows[3].value, " 5.00 [mm]");   // the second semi-axis
  EXPECT_EQ(rows[8].value, " 90.00 [fok]");
  EXPECT_EQ(rows[10].value, " 10.00 [mm]");   // start point x
  EXPECT_EQ(rows[13].value, " 5.00 [mm]");    // end point y
}

TEST_F(AttributeLists, ElementAttributesStartWithTheStampOnlyWhenTheRecordHasOne) {
  OriginalDrawingData();
  DrawingDataAdress(1);
  // Layers are numbered from one and their names stored from zero, so Names[2] belongs to layer 3,
  // which the lambda below writes to.
  std::strcpy(host_->DrawingSettingsRecord->Layers.Names[2], "Falak");
  const double points[4] = {0, 0, 10, 5};
  const LineAttrib line{0, 2, 1};
  // An ASSERT that fails in here leaves only the lambda; the case itself goes on to its own
  // checks.
  auto writeAndRead = [&]() {
    SetLine(&line, 2, points);
    SetWriteLayer(3);
    ASSERT_EQ(record_write(REC_POLYLINE), 1);
    rewind_record();
    int32_t last = -1;
    // The walk runs to the end and keeps the last polyline's address, so the second call reads the
    // record it has just written and not the one from the first call.
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t == REC_POLYLINE) last = get_record_adress(1002);
    ASSERT_GE(last, 0);
    // The walk has moved the read position past the record, so it is set back before the data is
    // read.
    set_record_adress(last);
    record_data_read(REC_POLYLINE);
    SetAtribbListItems(list_, &desc_);
  };
  writeAndRead();
  std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 5u);   // layer, then the line attributes
  EXPECT_EQ(rows[0], (Row{S("Réteg"), " Falak", 0}));
  EXPECT_EQ(rows[1].flags, ATTRIB_ROW_LINE_COLOUR);

  // The block starts with a 4-byte switch, followed at offset 4 by the user's name.
  uint8_t user[40] = {};
  const int32_t on = 1;
  std::memcpy(user, &on, 4);
  std::strcpy(reinterpret_cast<char*>(user + 4), "tervezo");
  host_->RecordWriteBlock = user;
  writeAndRead();
  // The block is a local array, so the host's pointer to it is cleared as soon as the record is
  // written.
  host_->RecordWriteBlock = nullptr;
  rows = Rows();
  ASSERT_EQ(rows.size(), 7u);   // never modified: two stamp rows
  EXPECT_EQ(rows[0], (Row{S("Létrehozta:"), "tervezo", 0}));
  EXPECT_EQ(rows[1].label, S("Létrehozás időpontja:"));
  EXPECT_EQ(rows[1].flags, ATTRIB_ROW_LINE_BOTTOM);
  // The same layer row had no flags without a stamp; below one it takes a top line to match the
  // bottom line of the stamp.
  EXPECT_EQ(rows[2], (Row{S("Réteg"), " Falak", ATTRIB_ROW_LINE_TOP}));
}

}  // namespace
