// The symbol palette: where the grid starts for the selected symbol, how each scroll code
// moves it, that a move by one row paints only the row that came in, and how a click, a
// name and the mouse select and show symbols.
#include "symbols/symbol_palette.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/module_globals.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<int32_t> g_loaded;

int Load(int32_t symbol, void*) {
  g_loaded.push_back(symbol);
  return 0;
}
void Paint(HWND, int32_t, int32_t) {}

class SymbolPaletteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 700, 600, nullptr, nullptr, nullptr, nullptr);
    auto child = [&](const char* cls, DWORD style, int id) {
      CreateWindowExA(0, cls, "", WS_CHILD | style, 0, 0, 100, 20, dialog_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    };
    child("ScrollBar", SBS_VERT, kSymbolPaletteScrollBar);
    child("Static", 0, kSymbolPaletteNameText);
    child("ComboBox", CBS_DROPDOWNLIST, kSymbolPaletteNameList);
    g_loaded.clear();
  }
  void TearDown() override {
    DestroyWindow(dialog_);
    SymbolPalette() = SymbolPaletteState{};
    ModuleGlobalsRecord() = ModuleGlobals{};
  }
  // Symbols 101, 102, ... named "S1", "S2", ...; `selected` is a symbol number.
  void Open(int count, int32_t selected) {
    entries_.assign(static_cast<size_t>(count), SymbolIndexEntry{});
    values_.assign(static_cast<size_t>(count), 1);
    for (int i = 0; i < count; ++i) {
      entries_[static_cast<size_t>(i)].number = static_cast<int16_t>(101 + i);
      std::snprintf(entries_[static_cast<size_t>(i)].name, sizeof entries_[0].name, "S%d", i + 1);
    }
    SymbolPaletteState& p = SymbolPalette();
    p = SymbolPaletteState{};
    p.list = entries_.data();
    p.count = count;
    p.values = values_.data();
    p.load = Load;
    p.paint = Paint;
    p.selectedSymbol = selected;
    SymbolPaletteLayout(dialog_, 1, 4, 4);
    SymbolPaletteInit();
  }
  std::vector<int32_t> CellSymbols() const {
    std::vector<int32_t> out;
    for (const SymbolPaletteCell& c : SymbolPalette().cells) out.push_back(c.symbol);
    return out;
  }
  void DrawAll() {
    for (int cell = 0; cell < kSymbolPaletteCells; ++cell) {
      DRAWITEMSTRUCT item{};
      item.itemAction = ODA_DRAWENTIRE;
      SymbolPaletteClick(dialog_, kSymbolPaletteFirstButton + cell, &item, CB_SELECTSTRING);
    }
  }
  std::string Text(int id) const {
    char text[64] = {};
    GetDlgItemTextA(dialog_, id, text, sizeof text);
    return text;
  }
  TempDrive drive_;
  HWND dialog_ = nullptr;
  std::vector<SymbolIndexEntry> entries_;
  std::vector<int32_t> values_;
};

TEST_F(SymbolPaletteTest, TheGridStartsSoThatTheSelectedSymbolIsShown) {
  Open(5, 105);
  EXPECT_EQ(SymbolPalette().first, 0);
  EXPECT_EQ(SymbolPalette().rangeMax, 7) << "the range covers whole rows of four";
  std::vector<int32_t> expected(16, -1);
  for (int i = 0; i < 5; ++i) expected[static_cast<size_t>(i)] = 101 + i;
  EXPECT_EQ(CellSymbols(), expected) << "the second row shows one symbol and three empty cells";
  EXPECT_EQ(SymbolPalette().selectedCell, 4);

  struct Case {
    int count;
    int32_t selected;
    int32_t first;
  };
  const Case cases[] = {
      {40, 140, 24},  // the last row: the last page full and the symbol in it
      {40, 121, 20},  // a row in the middle starts the grid
      {41, 141, 28},  // a last row of one: the last full page
      {40, 999, 0},   // a symbol not in the list: from the top
  };
  for (const Case& c : cases) {
    Open(c.count, c.selected);
    EXPECT_EQ(SymbolPalette().first, c.first) << c.count << " symbols, " << c.selected << " selected";
  }
}

TEST_F(SymbolPaletteTest, EachScrollCodeMovesByRowsAndRefusesAtTheEnds) {
  struct Case {
    int32_t first, count, code, position, target;
  };
  const Case cases[] = {
      {0, 40, SB_LINEUP, 0, -1},        {8, 40, SB_LINEUP, 0, 4},
      {20, 40, SB_LINEDOWN, 0, 24},     {24, 40, SB_LINEDOWN, 0, -1},
      {0, 40, SB_PAGEUP, 0, -1},        {8, 40, SB_PAGEUP, 0, 0},
      {0, 40, SB_PAGEDOWN, 0, 16},      {16, 40, SB_PAGEDOWN, 0, 24},
      {24, 40, SB_PAGEDOWN, 0, -1},     {8, 40, SB_THUMBTRACK, 10, 8},
      {8, 40, SB_THUMBPOSITION, 13, 12}, {8, 40, SB_THUMBTRACK, 5, 4},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SymbolPaletteScrollTarget(c.first, c.count, c.code, c.position), c.target)
        << "code " << c.code << " from " << c.first;

  Open(40, 140);
  AutomationReset();
  SymbolPaletteScrollCommand(SB_PAGEDOWN, dialog_);
  EXPECT_NE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1) << "already on the last full page";
  EXPECT_EQ(SymbolPalette().first, 24);
}

TEST_F(SymbolPaletteTest, AMoveByOneRowPaintsOnlyTheRowThatCameIn) {
  Open(40, 101);
  DrawAll();
  g_loaded.clear();
  SymbolPaletteScrollCommand(SB_LINEDOWN, dialog_);
  EXPECT_EQ(SymbolPalette().first, 4);
  EXPECT_EQ(g_loaded, (std::vector<int32_t>{117, 118, 119, 120}));
  g_loaded.clear();
  SymbolPaletteScrollTo(dialog_, 16);
  EXPECT_EQ(g_loaded.size(), 16u) << "a longer move paints all four rows";
}

TEST_F(SymbolPaletteTest, AClickANameAndTheMouseSelectAndShowSymbols) {
  Open(20, 101);
  DrawAll();
  DRAWITEMSTRUCT item{};
  item.itemAction = ODA_SELECT;
  item.itemState = ODS_SELECTED;
  SymbolPaletteClick(dialog_, kSymbolPaletteFirstButton + 6, &item, CB_SELECTSTRING);
  EXPECT_EQ(SymbolPalette().selectedSymbol, 107);
  EXPECT_EQ(SymbolPalette().selectedCell, 6);
  EXPECT_EQ(SendDlgItemMessageA(dialog_, kSymbolPaletteNameList, CB_GETCURSEL, 0, 0), 6);

  EXPECT_EQ(SymbolPaletteSelectName("nincs", dialog_), 0);
  EXPECT_EQ(SymbolPaletteSelectName("S20", dialog_), 1);
  EXPECT_EQ(SymbolPalette().selectedSymbol, 120);
  EXPECT_EQ(SymbolPalette().first, 4) << "a name out of sight brings its row in";

  SymbolPaletteNameShow(SymbolPalette().cells[0].button, dialog_);
  EXPECT_EQ(Text(kSymbolPaletteNameText), "S5");
  SymbolPaletteNameShow(SymbolPalette().cells[9].button, dialog_);
  EXPECT_EQ(Text(kSymbolPaletteNameText), "S14");
  Open(5, 101);
  SymbolPaletteNameShow(SymbolPalette().cells[4].button, dialog_);
  EXPECT_EQ(Text(kSymbolPaletteNameText), "S5");
  SymbolPaletteNameShow(SymbolPalette().cells[9].button, dialog_);
  EXPECT_EQ(Text(kSymbolPaletteNameText), "") << "an empty cell clears the name";
  EXPECT_EQ(SymbolPalette().lastNameShown, -1);
}

}  // namespace
