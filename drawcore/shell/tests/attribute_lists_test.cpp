// The attribute list fillers: attribute rows appended with the flags that make their
// swatches and samples, and placements that start the list afresh.
#include "attribute_lists.h"
#include "attribute_rows.h"
#include "drawing_settings.h"
#include "work_area.h"
#include "shell_fixture.h"

#include <string>
#include <vector>

#include "cp1250.h"

namespace {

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
    DestroyWindow(dialog_);
    ShellResourcesTest::TearDown();
  }
  struct Row {
    std::string label, value;
    int32_t flags;
    bool operator==(const Row&) const = default;
  };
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
  static std::string S(const char* utf8) { return cp1250::FromUtf8(utf8); }
  HWND dialog_ = nullptr, list_ = nullptr;
  ListControlDesc desc_{};
};

TEST_F(AttributeLists, PlacementsStartAfreshAndAttributesAppend) {
  SymbolAttrib symbol{};
  symbol.kind = 2;
  symbol.number = 7;
  symbol.color = 4;
  symbol.width = 1;
  symbol.sizeX = 5;
  symbol.sizeY = 2.5;
  const double position[2] = {120.5, -3};
  const double angle = 30;
  SetSymbol(&symbol, position, &angle);
  SetDrawingUnit("mm");
  desc_.rowCount = 9;   // whatever was there goes
  SetSymbolReferenciaListItems(list_, &desc_);
  const std::string unit = " [mm]";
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
  fill.color = 0;
  SetFillAtribbListItems(list_, &desc_, fill);
  std::vector<Row> appended = placement;
  appended.push_back({S("Szín"), " - (1.)", ATTRIB_ROW_FILL_COLOUR});
  appended.push_back({S("Típus"), S("Vonalkázott"), 0});
  appended.push_back({S("Minta"), "", ATTRIB_ROW_FILL_SAMPLE});
  EXPECT_EQ(Rows(), appended);
  EXPECT_EQ(desc_.rowCount, 8);

  SetSymbolAtribbListItems(nullptr, &desc_, symbol);   // no list: nothing
  EXPECT_EQ(desc_.rowCount, 8);
}

TEST_F(AttributeLists, ArcsWithCoincidingEndsAreFullCircles) {
  SetDrawingUnit("mm");
  const double full[8] = {0, 0, 20, 20, 20, 10, 20, 10};   // box, start and end at one point
  SetArc(nullptr, full);
  SetCircGeometriaListItems(list_, &desc_);
  std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(rows[2].value, " " + S("Teljes kör"));
  EXPECT_EQ(rows[3], (Row{S("Sugár:"), " 10.00 [mm]", 0}));
  EXPECT_EQ(rows[5].label, S("Kerület:"));
  EXPECT_EQ(rows[6].value, " 314.16 [mm2]");

  const double quarter[8] = {0, 0, 20, 20, 20, 10, 10, 20};   // from 0 to 90 degrees
  SetArc(nullptr, quarter);
  SetCircGeometriaListItems(list_, &desc_);
  rows = Rows();
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[2].value, " " + S("Körív"));
  EXPECT_EQ(rows[7].value, " 90.00 [fok]");   // the sweep
  EXPECT_EQ(rows[10], (Row{S("Végpont X:"), " 10.00 [mm]", 0}));
}

}  // namespace
