// Mounting place areas on the raster, drawn as small pictures of the cells: '.' the
// page's own place, a letter another place's cell (lower case inside its area, upper
// case on its border). A name window frames itself, takes or leaves the foreign cells
// as answered and keeps the foreign area closed; the border pass gives narrow strips
// back to the page; identifiers go only on free cells; the panel change moves every
// cell's panel and names the panels it brings into use.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "terminals/panel_change_dialog.h"
#include "terminals/place_areas.h"
#include "logical/logical_output.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

class PlaceAreasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    ASSERT_TRUE(logical::LogicalPageAllocate());
    PlaceStore& places = Places();
    places.count = 3;
    places.records.assign(3, PlaceRecord{});
    for (int i = 0; i < 3; ++i) {
      places.records[i].name[0] = static_cast<char>('P' + i);
      for (int j = 0; j < 62; ++j) places.records[i].railName[j][0] = '.';
    }
    logical::LogicalPage().pagePlace = 1;
    logical::LogicalPage().pageRail = 0;
    logical::ClearLogicalPage();
  }
  void TearDown() override {
    logical::LogicalPageFree();
    AutomationReset();
  }
  // Columns x1-x2 and rows y1-y2 given to a place (panel 0), framed on their edge.
  static void Area(int place, int x1, int y1, int x2, int y2) {
    for (int row = y1; row <= y2; ++row)
      for (int column = x1; column <= x2; ++column) {
        const bool edge = row == y1 || row == y2 || column == x1 || column == x2;
        SetLogicalCellAddress(100, place, 0, column, row, edge ? 1 : 0);
      }
  }
  static std::string Picture(int x1, int y1, int x2, int y2) {
    std::string out;
    for (int row = y1; row <= y2; ++row) {
      for (int column = x1; column <= x2; ++column) {
        const int address = LogicalCellAddress(column, row);
        const bool border = (logical::LogicalWord(1, column, row) & 2) != 0;
        if (address == PageOwnAddress() && !border)
          out += '.';
        else
          out += static_cast<char>((border ? 'A' : 'a') + address / 100 - 2);
      }
      out += '\n';
    }
    return out;
  }
};

TEST_F(PlaceAreasTest, ANewWindowFramesItself) {
  MountingPlaceNameWindow(2, 0, 3, 2, 7, 5, kNameWindowTakeOver);
  EXPECT_EQ(Picture(2, 1, 8, 6),
            ".......\n"
            ".AAAAA.\n"
            ".AaaaA.\n"
            ".AaaaA.\n"
            ".AAAAA.\n"
            ".......\n");
}

TEST_F(PlaceAreasTest, AWindowFromTheFirstCellStartsAtColumnOne) {
  int x1 = 4, y1 = 3, x2 = 0, y2 = 0;
  NameWindowCellsOrder(&x1, &y1, &x2, &y2);
  EXPECT_EQ(x1, 1);
  EXPECT_EQ(y1, 0);
  EXPECT_EQ(x2, 4);
  EXPECT_EQ(y2, 3);
}

TEST_F(PlaceAreasTest, AWindowOverAnotherAreaTakesOrLeavesItsCells) {
  struct Case {
    int mode;
    const char* picture;
  } const cases[] = {
      {kNameWindowKeepForeign,
       "............\n"
       ".AAAABBBBBB.\n"
       ".AaaABbbbbB.\n"
       ".AaaABbbbbB.\n"
       ".AAAABBBBBB.\n"
       "............\n"},
      {kNameWindowTakeOver,
       "............\n"
       ".AAAAAAABBB.\n"
       ".AaaaaaABbB.\n"
       ".AaaaaaABbB.\n"
       ".AAAAAAABBB.\n"
       "............\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    logical::ClearLogicalPage();
    Area(3, 6, 2, 11, 5);
    EXPECT_EQ(NameWindowForeignRuns(2, 0, 2, 2, 8, 5), 4);
    MountingPlaceNameWindow(2, 0, 2, 2, 8, 5, c.mode);
    EXPECT_EQ(Picture(1, 1, 12, 6), c.picture);
  }
}

TEST_F(PlaceAreasTest, TheQuestionIsAskedOnlyOverForeignCells) {
  EXPECT_EQ(NameWindowOverlapQuestion(2, 0, 2, 2, 8, 5), 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "", 0), -1);
  Area(3, 6, 2, 11, 5);
  AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDNO; }, nullptr);
  EXPECT_EQ(NameWindowOverlapQuestion(2, 0, 2, 2, 8, 5), 2);
  AutomationSetMessageBoxPolicy([](const char*, const char*, UINT, void*) { return IDCANCEL; }, nullptr);
  EXPECT_EQ(NameWindowOverlapQuestion(2, 0, 2, 2, 8, 5), -1);
}

TEST_F(PlaceAreasTest, NarrowStripsGoBackToThePageAndThePageEdgeIsClosed) {
  Area(2, 2, 2, 3, 6);      // two cells wide: nothing fits inside
  Area(3, 6, 2, 10, 6);
  SetLogicalCellAddress(100, 3, 0, 0, 9, 0);  // a cell of place 3 on the page's edge
  // A terminal on strip 1 of its place is no area of panel 1.
  SetLogicalCellAddress(100, 1, 1, 20, 8, 0);
  *logical::LogicalWordRef(1, 20, 8) |= 1 << 16;
  AreaBordersRecompute(true);
  EXPECT_EQ(LogicalCellAddress(20, 8), 101);
  EXPECT_EQ(Picture(0, 1, 11, 9),
            "............\n"
            "......BBBBB.\n"
            "......BbbbB.\n"
            "......BbbbB.\n"
            "......BbbbB.\n"
            "......BBBBB.\n"
            "............\n"
            "............\n"
            "B...........\n");
}

TEST_F(PlaceAreasTest, ADeviceSymbolOnTheEdgeRefusesTheWindow) {
  *logical::LogicalWordRef(1, 5, 5) |= 1;
  *logical::LogicalWordRef(3, 5, 5) = 3 << 1;
  EXPECT_TRUE(NameWindowBorderCheck(2, 2, 5, 8));
  EXPECT_TRUE(NameWindowBorderCheck(1, 5, 9, 8));
  EXPECT_FALSE(NameWindowBorderCheck(2, 2, 8, 8));
  // A cable mark is no device symbol.
  *logical::LogicalWordRef(3, 5, 5) = logical::kKindCableMark1 << 1;
  EXPECT_FALSE(NameWindowBorderCheck(2, 2, 5, 8));
}

TEST_F(PlaceAreasTest, IdentifiersGoOnlyOnFreeCellsAndTurnBack) {
  EXPECT_EQ(PlaceIdentifierToggle(4, 4), 0);
  EXPECT_TRUE(IsPlaceIdentifierCell(4, 4));
  const int32_t flags = logical::LogicalWord(1, 4, 4);
  PlaceIdentifierTurn(4, 4);
  EXPECT_EQ(logical::IsLogicalCellTurned(4, 4), 1);
  PlaceIdentifierTurn(4, 4);
  EXPECT_EQ(logical::LogicalWord(1, 4, 4), flags);
  EXPECT_EQ(PlaceIdentifierToggle(4, 4), 1);
  EXPECT_FALSE(IsPlaceIdentifierCell(4, 4));
  EXPECT_EQ(logical::LogicalWord(1, 4, 4) & 1, 0);

  *logical::LogicalWordRef(1, 6, 6) |= 1 << 16;  // a terminal
  EXPECT_EQ(PlaceIdentifierToggle(6, 6), -1);
  EXPECT_EQ(logical::LogicalWord(3, 6, 6), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0);
}

int g_identifierTexts = 0;

TEST_F(PlaceAreasTest, AnIdentifierIsDrawnWhenSetAndErasedBeforeItChanges) {
  logical::LogicalPage().display.fieldNames = 1;
  g_identifierTexts = 0;
  logical::LogicalOutput().text = [](int32_t) { ++g_identifierTexts; };
  PlaceIdentifierSet(4, 4);
  EXPECT_GE(g_identifierTexts, 1) << "the place name is drawn at the new identifier";
  const int drawn = g_identifierTexts;
  PlaceIdentifierTurn(4, 4);
  EXPECT_EQ(g_identifierTexts, 3 * drawn) << "erased and drawn again turned";
  PlaceIdentifierClear(4, 4);
  EXPECT_EQ(g_identifierTexts, 4 * drawn) << "erased before it goes";
  logical::LogicalOutput().text = nullptr;
}


int g_identifierSymbols = 0;

// The settings' identifier symbol goes with every identifier while its switch is on; the
// marker symbol stands at every identifier of the page, shown and hidden inverting.
TEST_F(PlaceAreasTest, TheSettingsSymbolsGoWithTheIdentifiersWhileSwitchedOn) {
  uint8_t* settings = reinterpret_cast<uint8_t*>(&CurrentProjectSettings());
  uint8_t* const kept = ModuleGlobalsRecord().settings;
  ModuleGlobalsRecord().settings = settings;  // as the module's start binds it
  const SymbolAttrib identifier{2, 7, 0, 1, 0, 3.0, 3.0}, marker{1, 12, 0, 4, 0, 5.0, 5.0};
  std::memcpy(settings + kSettingsIdentifierSymbol + 4, &identifier, sizeof identifier);
  std::memcpy(settings + kSettingsMarkerSymbol + 4, &marker, sizeof marker);
  auto switchOn = [&](size_t at, int32_t on) { std::memcpy(settings + at, &on, sizeof on); };
  g_identifierSymbols = 0;
  logical::LogicalOutput().symbol = [](int32_t) { ++g_identifierSymbols; };
  switchOn(kSettingsIdentifierSymbol, 0);
  switchOn(kSettingsMarkerSymbol, 0);
  PlaceIdentifierSet(4, 4);
  PlaceIdentifierSet(9, 9);
  PlaceIdentifierMarkersDraw(2);
  EXPECT_EQ(g_identifierSymbols, 0) << "both switches off: no symbol";

  switchOn(kSettingsIdentifierSymbol, 1);
  PlaceIdentifierClear(9, 9);
  EXPECT_EQ(g_identifierSymbols, 1) << "the symbol is erased with the identifier";
  PlaceIdentifierSet(9, 9);
  EXPECT_EQ(g_identifierSymbols, 2);

  switchOn(kSettingsMarkerSymbol, 1);
  g_identifierSymbols = 0;
  PlaceIdentifierMarkersDraw(2);
  int identifiers = 0;
  for (int row = 0; row < 50; ++row)
    for (int column = 0; column < 80; ++column) identifiers += IsPlaceIdentifierCell(column, row) ? 1 : 0;
  EXPECT_GE(identifiers, 2);
  EXPECT_EQ(g_identifierSymbols, identifiers) << "a marker at each identifier of the page";
  logical::LogicalOutput().symbol = nullptr;
  switchOn(kSettingsIdentifierSymbol, 0);
  switchOn(kSettingsMarkerSymbol, 0);
  ModuleGlobalsRecord().settings = kept;
}

TEST(PanelLetters, PanelsAreLetteredPastTheAlphabet) {
  EXPECT_EQ(PanelAutoLetters(1), "A");
  EXPECT_EQ(PanelAutoLetters(26), "Z");
  EXPECT_EQ(PanelAutoLetters(27), "AA");
  EXPECT_EQ(PanelAutoLetters(52), "AZ");
  EXPECT_EQ(PanelAutoLetters(53), "BA");
}

TEST_F(PlaceAreasTest, ExchangedPanelsMoveTheirCells) {
  PlaceRecord& place = Places().records[1];
  place.kind = 2;
  std::strcpy(place.railName[0], "A");
  std::strcpy(place.railName[1], "B");
  SetLogicalCellAddress(100, 2, 1, 3, 3, 0);
  SetLogicalCellAddress(100, 2, 2, 4, 3, 0);
  SetLogicalCellAddress(100, 2, 3, 5, 3, 0);
  std::vector<PanelChangeRecord> records = PanelChangeRecordsMake();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_FALSE(PanelChangePlaceChanged(records[1]));
  records[1].newNumber[0] = 2;
  records[1].newNumber[1] = 1;
  EXPECT_TRUE(PanelChangePlaceChanged(records[1]));
  const std::vector<std::string> pairs = PanelChangeCellsRewrite(records);
  EXPECT_EQ(LogicalCellAddress(3, 3), 202);
  EXPECT_EQ(LogicalCellAddress(4, 3), 201);
  EXPECT_EQ(LogicalCellAddress(5, 3), 203);  // an unnamed panel stays
  EXPECT_EQ(pairs.size(), 2u);
  PanelChangePlacesApply(records);
  EXPECT_STREQ(place.railName[0], "A");
  EXPECT_STREQ(place.railName[1], "B");
}

TEST_F(PlaceAreasTest, APlaceBecomingPanelledNamesThePanelItsCellsGoTo) {
  SetLogicalCellAddress(100, 3, 0, 7, 7, 0);
  std::vector<PanelChangeRecord> records = PanelChangeRecordsMake();
  records[2].newKind = 4;
  records[2].newNumber[0] = 3;
  PanelChangeCellsRewrite(records);
  EXPECT_EQ(LogicalCellAddress(7, 7), 303);
  PanelChangePlacesApply(records);
  EXPECT_EQ(Places().records[2].kind, 4);
  EXPECT_STREQ(Places().records[2].railName[2], "C");

  // And back: without panels every panel keeps only its placeholder.
  records = PanelChangeRecordsMake();
  records[2].newKind = 0;
  PanelChangeCellsRewrite(records);
  EXPECT_EQ(LogicalCellAddress(7, 7), 300);
  PanelChangePlacesApply(records);
  EXPECT_EQ(Places().records[2].kind, 0);
  EXPECT_STREQ(Places().records[2].railName[2], "./C");
}

TEST_F(PlaceAreasTest, TheChangeTextsTellWhereAPlaceAndItsPanelsGo) {
  PlaceRecord& place = Places().records[1];
  place.kind = 2;
  std::strcpy(place.railName[0], "Tap");
  std::strcpy(place.railName[1], "Vez");
  std::vector<PanelChangeRecord> records = PanelChangeRecordsMake();
  PanelChangeRecord& record = records[1];
  EXPECT_EQ(PanelChangePlaceText(record), "");
  EXPECT_EQ(PanelChangePanelText(place, record, 0), "Tap\t");
  record.newNumber[0] = 2;
  record.newNumber[1] = 28;
  EXPECT_EQ(PanelChangePlaceText(record), "-->" + std::string("Csere........"));
  EXPECT_EQ(PanelChangePanelText(place, record, 0), "Tap\t--> Vez panel");
  EXPECT_EQ(PanelChangePanelText(place, record, 1), "Vez\t--> AB panel");
  record.newKind = 0;
  EXPECT_EQ(PanelChangePanelText(place, record, 0), "Tap\t-->" + std::string("Nem paneles......."_cp));
  EXPECT_EQ(PanelChangePanelText(place, record, 2), ".\t");
  // A place without panels tells the kind it takes.
  records[2].newKind = 4;
  EXPECT_EQ(PanelChangePlaceText(records[2]), "-->Kispaneles........");
}

}  // namespace
