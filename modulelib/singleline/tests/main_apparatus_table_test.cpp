// The main apparatus tables over the sample's field 1 (Q1 and Q2 of group A, F1 of group
// B): the apparatus list read from the field, the table drawn from it as the reviewed
// picture, the table placed on a page, read back from the page byte for byte and
// refreshed in place; the table settings in the user settings file; and what is not a
// table, or not a device, refused.
#include "singleline/main_apparatus_table.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "../../../host/tests/golden_png.h"
#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "base_state.h"
#include "block_dialogs.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "paths.h"
#include "stores/catalogues.h"
#include "frame/module_globals.h"
#include "frame/user_settings.h"
#include "stores/apparatus.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/record_text.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"
#include "win32_ini.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kPicture = 100;

class MainApparatusTableTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    CatalogueWrite();
    ASSERT_EQ(PlacesRead(1, 0), 2);
    RecordTextSet(ProjectFieldNames().designation[0], "J01");
    SettingsFileSet("C:\\Data\\User.ini");
    std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
    singleline::MainAparat() = singleline::MainAparatData{};
    // The designer's grouping: the switching devices in A, the protection in B.
    Group(1, 1);
    Group(2, 1);
    Group(3, 2);
    ASSERT_EQ(singleline::MainAparatGroupsAlloc(), 0);
    singleline::MainAparatSettingsRead();
    std::strcpy(singleline::MainAparat().headLines[0], "Főkészülékek"_cp.c_str());
  }
  void TearDown() override {
    singleline::MainAparatListFree();
    singleline::MainAparatGroupsFree();
    SettingsDefaultFile();
    FieldPagesTest::TearDown();
  }
  // The device catalogue, numbered as the sample's: the breaker type (item 1) of the
  // group "Megszakító" with its three data labels, the disconnector type (item 3) with
  // only the first one; item 2 has no group.
  static void CatalogueWrite() {
    const int16_t levels[5] = {4, 8, 8, 8, 8};
    Catalogues().requestKind = kCatalogueApparatus;
    ASSERT_EQ(MsfDataBaseCreate(2, "C:\\TarvoWin32\\Data\\", "Keszulek", levels,
                                "AparatDataBase for TarvoCAD VOLMARK V9.3"), 0);
    const char* groups[2][4] = {{"Megszakító"_cp.c_str(), "In", "Un", "Ik"}, {"Szakaszoló"_cp.c_str(), "In", "?", ""}};
    for (int16_t g = 1; g <= 2; ++g) {
      ASSERT_EQ(DataBaseSetSegmens(2, 2, g, 3), 0);
      ASSERT_EQ(DataBaseNameWrite(2, 2, g, groups[g - 1][0]), 0);
      uint8_t attributes[79] = {};
      std::memcpy(attributes, "Attribute_V10.0", 16);
      for (int k = 0; k < 3; ++k) std::strcpy(reinterpret_cast<char*>(attributes) + 16 + 21 * k, groups[g - 1][k + 1]);
      ASSERT_EQ(DataBaseSegmensWrite(2, 2, g, 3, attributes, sizeof attributes), 0);
      const int16_t item = g == 1 ? 1 : 3;
      ASSERT_EQ(DataBaseSetSegmens(2, 3, item, 2), 0);
      ASSERT_EQ(DataBaseSegmensWrite(2, 3, item, 2, &g, sizeof g), 0);
    }
    ASSERT_EQ(DataBaseUnitClose(2), 0);
  }
  static void Group(int apparatus, uint8_t letter) {
    ASSERT_EQ(ApparatusRecordRead(1, apparatus, 1, 1), 0);
    Apparatus().record.mainTableFlag = letter;
    ASSERT_EQ(ApparatusRecordWrite(1, apparatus, 1, 1, 1), 0);
  }
  static const singleline::MainAparatEntry* Entry(const char* device) {
    const singleline::MainAparatData& d = singleline::MainAparat();
    for (int i = 0; i < d.count; ++i)
      if (std::strcmp(d.list[i].deviceText, device) == 0) return &d.list[i];
    return nullptr;
  }
  // The current group's table in the paste buffer, painted over its frame.
  void ExpectPicture(const std::string& name, int width = 600, int height = 220) {
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    singleline::MainAparatTableBuild();
    DrawingDataAdress(1);
    HWND window =
        CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, width + 20, height + 20, nullptr, nullptr, nullptr, nullptr);
    CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, width, height, window,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(kPicture)), nullptr, nullptr);
    BaseState& base = *TitleBlockHost()->BaseStateRecord;
    base.PasteFrame[0] -= 4;
    base.PasteFrame[1] -= 4;
    base.PasteFrame[2] += 4;
    base.PasteFrame[3] += 4;
    PasteFrameExamplePaint(window, kPicture);
    const std::filesystem::path picture =
        std::filesystem::temp_directory_path() / (name + "_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(GdiSaveWindowPng(GetDlgItem(window, kPicture), picture.string().c_str()));
    ExpectGoldenPng(picture, name + ".png");
    std::filesystem::remove(picture);
    DestroyWindow(window);
  }
  // The group's table drawn from its state, wrapped and pasted at (x, y).
  static void PasteGroup(int group, double x, double y, int32_t screen, int32_t layer) {
    singleline::MainAparatData& d = singleline::MainAparat();
    d.currentGroup = group;
    singleline::MainAparatStateSelect(group);
    DrawingDataAdress(0);
    all_grafik_layers_clear();
    singleline::MainAparatTableBuild();
    singleline::MainAparatTableWrap(d.tableWidth, d.tableHeight, group);
    singleline::MainAparatTablePaste(x, y, screen, layer);
  }
  // The live table groups of the page shown: their codes.
  static std::vector<std::string> TableCodes() {
    std::vector<std::string> codes;
    std::vector<int32_t> starts;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t == REC_GROUP_START) starts.push_back(get_record_adress(1002));
    for (int32_t at : starts) {
      char name[51] = {}, code[51] = {};
      DbElemReadAt(at);
      DbElemNamesGet(name, code, nullptr);
      if (std::strcmp(name, singleline::kMainAparatTableName) == 0) codes.push_back(code);
    }
    return codes;
  }
  // A group of one line that looks like a table to its name.
  static void Impostor(const char* code, const std::vector<uint8_t>& state) {
    DrawLine(150);
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemNamesSet(singleline::kMainAparatTableName, code, "");
    JellDataAppend(singleline::kMainAparatTableStateName, state.data(), static_cast<int32_t>(state.size()));
    RecordsToDbElem(0);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
  }
};

TEST_F(MainApparatusTableTest, TheListHoldsTheFieldsDevicesInSignCodeOrder) {
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  const singleline::MainAparatData& d = singleline::MainAparat();
  // The field's five devices and the six that its circuit pages place.
  const char* const order[] = {"-F1", "-F15", "-H1", "-H2", "-Q1", "-Q2", "-Q8", "-S1", "-S2", "-T11", "-T15"};
  ASSERT_EQ(d.count, 11);
  for (int i = 0; i < 11; ++i) EXPECT_STREQ(d.list[i].deviceText, order[i]) << i;
  const singleline::MainAparatEntry& q1 = *Entry("-Q1");
  EXPECT_EQ(q1.apparatus, 1);
  EXPECT_EQ(q1.group, 1);
  EXPECT_EQ(q1.groupRead, 1);
  EXPECT_EQ(q1.field, 1);
  EXPECT_EQ(q1.place, 1);
  EXPECT_EQ(q1.rail, 1);
  EXPECT_STREQ(q1.fieldText, "=J01");
  EXPECT_EQ(std::string(q1.placeText).rfind("+J01", 0), 0u) << q1.placeText;
  EXPECT_STREQ(q1.typeText, "VD4 24.06.16");
  EXPECT_STREQ(q1.catalogueName, "Megszakító"_cp.c_str());
  EXPECT_STREQ(q1.attrName[0], "In");
  EXPECT_STREQ(q1.attrName[2], "Ik");
  EXPECT_STREQ(q1.attrValue[0], "630 A");
  EXPECT_STREQ(q1.attrValue[1], "24 kV");
  EXPECT_STREQ(q1.attrValue[2], "16 kA");
  // A label that is empty or "?" takes its value away.
  const singleline::MainAparatEntry& q2 = *Entry("-Q2");
  EXPECT_STREQ(q2.attrName[0], "In");
  EXPECT_STREQ(q2.attrName[1], "");
  EXPECT_STREQ(q2.attrValue[0], "630 A");
  EXPECT_STREQ(q2.attrValue[1], "");
  EXPECT_STREQ(q2.attrValue[2], "");
  singleline::MainAparatGroupCount();
  EXPECT_EQ(d.groups[0].apparatusCount, 2);
  EXPECT_EQ(d.groups[1].apparatusCount, 1);
  EXPECT_EQ(d.groups[2].apparatusCount, 0);
}

// A number list that names an element without a device record: the entry stays, marked
// unreadable, in no group.
TEST_F(MainApparatusTableTest, ADeviceThatCannotBeReadIsListedInNoGroup) {
  LetterListStore& letters = LetterLists();
  ASSERT_GE(SignCodesRead(1), 0);
  const int16_t group = letters.codes[0].group;
  ASSERT_GE(SignNumbersRead(1, group), 0);
  SignNumberEntry& extra = letters.numbers[letters.numberCount++];
  extra = SignNumberEntry{};
  extra.apparatus = 40;
  ASSERT_EQ(SignNumbersWrite(1, group), 0);
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  const singleline::MainAparatEntry* broken = Entry("-?");
  ASSERT_NE(broken, nullptr);
  EXPECT_EQ(broken->apparatus, 40);
  EXPECT_EQ(broken->group, singleline::kMainAparatUnreadable);
  EXPECT_STREQ(broken->placeText, "+?");
  EXPECT_STREQ(broken->text, "?");
  singleline::MainAparatGroupCount();
  int listed = 0;
  for (int g = 0; g < singleline::kMainAparatGroups; ++g) listed += singleline::MainAparat().groups[g].apparatusCount;
  EXPECT_EQ(listed, 3);
}

TEST_F(MainApparatusTableTest, TheTableOfGroupAIsTheReviewedPicture) {
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  singleline::MainAparatGroupCount();
  singleline::MainAparatData& d = singleline::MainAparat();
  d.currentGroup = 0;
  singleline::MainAparatStateSelect(0);
  const double scale = TitleBlockHost()->DrawingSettingsRecord->DrawingScale;
  // By itself a block takes the rows that fit on the page: (240 - 5) / (3 x 3.5) = 22.
  DrawingDataAdress(0);
  singleline::MainAparatTableBuild();
  DrawingDataAdress(1);
  EXPECT_DOUBLE_EQ(d.tableHeight, -(22 * 3 * 3.5 + 5.0) / scale);
  // One fixed block: two rows of three stacked data lines under the header.
  d.work.autoColumnCount = 0;
  ExpectPicture("main_apparatus_table_a");
  EXPECT_DOUBLE_EQ(d.tableHeight, -(2 * 3 * 3.5 + 5.0) / scale);
  EXPECT_GT(d.tableWidth, 0.0);
}

// Three fixed blocks for two devices: the third block is empty and its closing line lies
// on the header line.
TEST_F(MainApparatusTableTest, AFixedColumnCountLeavesTheLastBlockEmpty) {
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  singleline::MainAparatData& d = singleline::MainAparat();
  d.currentGroup = 0;
  singleline::MainAparatStateSelect(0);
  d.work.autoColumnCount = 0;
  d.work.columnCount = 3;
  d.work.dataOneColumn = 0;
  ExpectPicture("main_apparatus_table_three_blocks", 1000, 120);
  EXPECT_DOUBLE_EQ(d.tableHeight, -(3.5 + 5.0) / TitleBlockHost()->DrawingSettingsRecord->DrawingScale);
}

TEST_F(MainApparatusTableTest, APlacedTableIsReadBackByteForByte) {
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  singleline::MainAparatGroupCount();
  singleline::MainAparatData& d = singleline::MainAparat();
  d.currentGroup = 0;
  singleline::MainAparatStateSelect(0);
  d.work.fieldNameIs = 2;
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  singleline::MainAparatTableBuild();
  singleline::MainAparatTableWrap(d.tableWidth, d.tableHeight, 0);
  singleline::MainAparatTablePaste(40.0, 250.0, 0, 3);
  const singleline::MainAparatTableState placed = d.work;
  EXPECT_EQ(placed.apparatusCount, 2);
  EXPECT_EQ(TableCodes(), std::vector<std::string>{"0"});

  singleline::MainAparatGroupsFree();
  ASSERT_EQ(singleline::MainAparatGroupsAlloc(), 0);
  singleline::MainAparatPageTablesRead(nullptr);
  const singleline::MainAparatGroup& a = d.groups[0];
  EXPECT_EQ(std::memcmp(&a.state, &placed, sizeof placed), 0);
  EXPECT_EQ(a.page, 1);
  EXPECT_GT(a.recordPosition, 0);
  EXPECT_EQ(a.layer, 3);
  EXPECT_DOUBLE_EQ(a.reference[0], 40.0);
  EXPECT_DOUBLE_EQ(a.reference[1], 250.0);
  EXPECT_NEAR(a.opposite[0], 40.0 + d.tableWidth, 1e-9);
  EXPECT_NEAR(a.opposite[1], 250.0 + d.tableHeight, 1e-9);
  // Group A takes the template: its table says so.
  EXPECT_EQ(a.ownSettings, 0);
  EXPECT_EQ(a.stateInitialised, 1);
  EXPECT_EQ(d.groups[1].page, 0);
  // The layout's fixed places in the item as stored.
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&a.state);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes)), "V7.20");
  int16_t count = 0;
  int32_t fieldName = 0;
  double header = 0;
  std::memcpy(&count, bytes + 6, 2);
  std::memcpy(&fieldName, bytes + 104, 4);
  std::memcpy(&header, bytes + 24, 8);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(fieldName, 2);
  EXPECT_EQ(header, 5.0);
}

// Another code than 0..25, another version or size of the state item: not a table.
TEST_F(MainApparatusTableTest, WhatOnlyLooksLikeATableIsPassedOver) {
  singleline::MainAparatTableState state{};
  singleline::MainAparatBuiltInState(state);
  const uint8_t* s = reinterpret_cast<const uint8_t*>(&state);
  std::vector<uint8_t> whole(s, s + sizeof state), older = whole, shorter(s, s + sizeof state - 1), longer = whole;
  std::memcpy(older.data(), "V7.10", 6);
  longer.push_back(0);
  Impostor("26", whole);
  Impostor("-1", whole);
  Impostor("2x", whole);
  Impostor("3", older);
  Impostor("4", shorter);
  Impostor("6", longer);
  singleline::MainAparatPageTablesRead(nullptr);
  for (int g = 0; g < singleline::kMainAparatGroups; ++g) EXPECT_EQ(singleline::MainAparat().groups[g].page, 0) << g;
  Impostor("5", whole);
  singleline::MainAparatPageTablesRead(nullptr);
  EXPECT_EQ(singleline::MainAparat().groups[5].page, 1);
}

// The refresh of action 2 puts the table anew at its place with the settings of now; a
// group that lost its devices loses its table with action 5.
TEST_F(MainApparatusTableTest, ARefreshRedrawsTheTableInPlace) {
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  singleline::MainAparatGroupCount();
  singleline::MainAparatData& d = singleline::MainAparat();
  PasteGroup(1, 20.0, 100.0, 0, 2);
  singleline::MainAparatPageTablesRead(nullptr);
  ASSERT_EQ(d.groups[1].page, 1);
  // Group B takes the template, which the dialog changed.
  d.work.headerHeight = 9.0;
  d.placeMod = 2;
  singleline::MainAparatTableUpdate();
  EXPECT_EQ(TableCodes(), std::vector<std::string>{"1"});
  singleline::MainAparatGroupsFree();
  ASSERT_EQ(singleline::MainAparatGroupsAlloc(), 0);
  singleline::MainAparatPageTablesRead(nullptr);
  EXPECT_EQ(d.groups[1].state.headerHeight, 9.0);
  EXPECT_DOUBLE_EQ(d.groups[1].reference[0], 20.0);
  EXPECT_DOUBLE_EQ(d.groups[1].reference[1], 100.0);
  EXPECT_EQ(d.groups[1].layer, 2);

  singleline::MainAparatGroupCount();
  d.groups[1].apparatusCount = 0;
  d.currentGroup = 1;
  d.placeMod = 5;
  singleline::MainAparatTableUpdate();
  EXPECT_TRUE(TableCodes().empty());
  EXPECT_EQ(d.groups[1].page, 0);
}

// The pixels of a window that are not the background's.
int InkedPixels(HWND window) {
  HDC dc = GetDC(window);
  RECT r{};
  GetClientRect(window, &r);
  int inked = 0;
  const COLORREF background = GetPixel(dc, 0, 0);
  for (int y = 0; y < r.bottom; y += 2)
    for (int x = 0; x < r.right; x += 2)
      if (GetPixel(dc, x, y) != background) ++inked;
  ReleaseDC(window, dc);
  return inked;
}

// A table pasted with screen drawing shows on the page's window at once; one of another
// page, pasted without, leaves the window as it is.
TEST_F(MainApparatusTableTest, APastedTableShowsOnTheScreenOnlyWhenItIsToBeSeen) {
  ApplDllVezMu* host = TitleBlockHost();
  HWND main = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr, nullptr, nullptr);
  const HWND keptMain = host->MainWindowHandle;
  const RECT keptArea = host->WorkAreaRect;
  host->MainWindowHandle = main;
  host->WorkAreaRect = RECT{0, 0, 800, 600};
  for (int i = 0; i < LAYER_COUNT; ++i) host->DrawingSettingsRecord->Layers.States[i] = 1;
  // The page from (0, 0) to (400, 300) over the window, at two pixels a unit.
  BaseState& view = *host->BaseStateRecord;
  const BaseState keptView = view;
  view.XScale = view.YScale = 0.5;
  view.YXScaleRatio = 1;
  const double shown[4] = {0, 0, 400, 300};
  std::memcpy(view.ViewRect, shown, sizeof shown);
  SetOrtho(view, OrthoFrame{});
  view.WindowRect[0] = view.WindowRect[1] = 0;
  view.WindowRect[2] = 800;
  view.WindowRect[3] = 600;
  view.DrawMode = R2_COPYPEN;
  for (int i = 0; i < 32; ++i) view.ColorsInUse[i] = RGB(0, 0, 0);
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  singleline::MainAparatGroupCount();
  HDC dc = GetDC(main);
  const RECT all{0, 0, 800, 600};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ReleaseDC(main, dc);
  const int before = InkedPixels(main);
  for (int screen : {0, 1}) {
    PasteGroup(1, 20.0, 280.0, screen, 2);
    if (screen) EXPECT_GT(InkedPixels(main), before + 20);
    else EXPECT_EQ(InkedPixels(main), before);
  }
  host->MainWindowHandle = keptMain;
  host->WorkAreaRect = keptArea;
  view = keptView;
  DestroyWindow(main);
}

// The user's answer to the placement's point input.
void PointAnswer(uint8_t status, double x, double y) {
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.PointStatus = status;
  base.PointHistory[0] = x;
  base.PointHistory[1] = y;
  CommandProcessing();
}

// Action 6 puts group A's table at the point given; action 4 takes it away to place it
// anew, and Escape at the point brings it back where it was.
TEST_F(MainApparatusTableTest, ThePlacementPutsTheTableAtThePointAndEscapeKeepsTheOldOne) {
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  singleline::MainAparatGroupCount();
  singleline::MainAparatData& d = singleline::MainAparat();
  d.currentGroup = 0;
  singleline::MainAparatStateSelect(0);
  d.placeMod = 6;
  ASSERT_TRUE(singleline::MainAparatActionAllowed(6));
  EXPECT_FALSE(singleline::MainAparatActionAllowed(4));
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  singleline::MainAparatTableBuild();
  DrawingDataAdress(1);
  singleline::MainAparatTableRun();
  PointAnswer(1, 30.0, 200.0);
  EXPECT_EQ(TableCodes(), std::vector<std::string>{"0"});
  EXPECT_EQ(d.groups, nullptr);

  ASSERT_EQ(singleline::MainAparatGroupsAlloc(), 0);
  singleline::MainAparatTablesScan(nullptr);
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  singleline::MainAparatGroupCount();
  ASSERT_EQ(d.groups[0].page, 1);
  d.currentGroup = 0;
  singleline::MainAparatStateSelect(0);
  d.placeMod = 4;
  ASSERT_TRUE(singleline::MainAparatActionAllowed(4));
  EXPECT_FALSE(singleline::MainAparatActionAllowed(6));
  DrawingDataAdress(0);
  all_grafik_layers_clear();
  singleline::MainAparatTableBuild();
  DrawingDataAdress(1);
  singleline::MainAparatTableRun();
  EXPECT_TRUE(TableCodes().empty());
  PointAnswer(3, 0, 0);
  EXPECT_EQ(TableCodes(), std::vector<std::string>{"0"});
  ASSERT_EQ(singleline::MainAparatGroupsAlloc(), 0);
  singleline::MainAparatPageTablesRead(nullptr);
  EXPECT_DOUBLE_EQ(d.groups[0].reference[0], 30.0);
  EXPECT_DOUBLE_EQ(d.groups[0].reference[1], 200.0);
}

TEST_F(MainApparatusTableTest, WithoutSettingsTheTableTakesTheBuiltInState) {
  singleline::MainAparatTableState built{};
  singleline::MainAparatBuiltInState(built);
  const singleline::MainAparatTableState& t = singleline::MainAparat().templ;
  // The head line alone may differ: the plan texts give it when they are there.
  EXPECT_EQ(std::memcmp(&t, &built, offsetof(singleline::MainAparatTableState, headLine)), 0);
  EXPECT_EQ(t.headerText.bold, 1);
  EXPECT_EQ(t.headerText.alignment, 4);
  EXPECT_EQ(t.attrText.color, 7);
  EXPECT_EQ(t.frameLine.width, 4);
  EXPECT_EQ(singleline::MainAparat().placeMod, 0);
  EXPECT_EQ(singleline::MainAparat().noTextColor, 11984127);
}

// Present values are clamped, a column count of 0 stays for the generator to take as
// one, and what the designer set survives a save and a new start of the module.
TEST_F(MainApparatusTableTest, TheSettingsAreReadClampedAndWrittenBack) {
  const std::string ini = "C:\\Data\\User.ini";
  WritePrivateProfileStringA("AparatTable", "ColumnNumber", "0", ini.c_str());
  WritePrivateProfileStringA("AparatTable", "DataHeight", "900", ini.c_str());
  WritePrivateProfileStringA("AparatTable", "FieldNameIs", "7", ini.c_str());
  WritePrivateProfileStringA("AparatTable", "HeadLine", "Főkészülékek listája"_cp.c_str(), ini.c_str());
  WritePrivateProfileStringA("AparatTableMod", "PlaceMod", "4", ini.c_str());
  singleline::MainAparat() = singleline::MainAparatData{};
  ASSERT_EQ(singleline::MainAparatGroupsAlloc(), 0);
  singleline::MainAparatSettingsRead();
  singleline::MainAparatData& d = singleline::MainAparat();
  EXPECT_EQ(d.work.columnCount, 0);
  EXPECT_EQ(d.work.dataHeight, 200.0);
  EXPECT_EQ(d.work.fieldNameIs, 2);
  EXPECT_STREQ(d.work.headLine, "Főkészülékek listája"_cp.c_str());
  EXPECT_STREQ(d.headLines[0], "Főkészülékek listája"_cp.c_str());
  EXPECT_EQ(d.placeMod, 4);

  d.work.fieldNameIs = 1;
  d.work.headerHeight = 7.5;
  d.work.separatorLine.color = 3;
  d.currentGroup = 4;
  singleline::MainAparatSettingsWrite();
  singleline::MainAparatModSettingsWrite();
  char text[64] = {};
  GetPrivateProfileStringA("AparatTable", "HeaderHeight", "", text, sizeof text, ini.c_str());
  EXPECT_EQ(std::atof(text), 7.5);
  singleline::MainAparatGroupsFree();
  singleline::MainAparat() = singleline::MainAparatData{};
  ASSERT_EQ(singleline::MainAparatGroupsAlloc(), 0);
  singleline::MainAparatSettingsRead();
  EXPECT_EQ(d.work.fieldNameIs, 1);
  EXPECT_EQ(d.work.headerHeight, 7.5);
  EXPECT_EQ(d.work.separatorLine.color, 3);
  EXPECT_EQ(d.placeMod, 4);
}

// Own settings taken for the first time start from the working state; a group without
// its own goes back to the template.
TEST_F(MainApparatusTableTest, AGroupsOwnSettingsStartFromTheWorkingState) {
  singleline::MainAparatData& d = singleline::MainAparat();
  d.work.headerHeight = 12.0;
  d.groups[2].ownSettings = 1;
  singleline::MainAparatStateSelect(2);
  EXPECT_EQ(d.workOwner, 2);
  EXPECT_EQ(d.groups[2].stateInitialised, 1);
  EXPECT_EQ(d.groups[2].state.headerHeight, 12.0);
  d.work.headerHeight = 14.0;
  singleline::MainAparatStateSelect(3);
  EXPECT_EQ(d.workOwner, -1);
  EXPECT_EQ(d.groups[2].state.headerHeight, 14.0);
  EXPECT_EQ(d.work.headerHeight, 12.0);
  singleline::MainAparatStateSelect(26);
  EXPECT_EQ(d.workOwner, -1);
}

}  // namespace

namespace {

// The table of a group as the page holds it: its reference point, or none.
std::vector<double> PlacedAt(int group) {
  singleline::MainAparatData& d = singleline::MainAparat();
  singleline::MainAparatGroupsFree();
  EXPECT_EQ(singleline::MainAparatGroupsAlloc(), 0);
  singleline::MainAparatPageTablesRead(nullptr);
  const singleline::MainAparatGroup& g = d.groups[group];
  return g.page > 0 ? std::vector<double>{g.reference[0], g.reference[1]} : std::vector<double>{};
}

// Action 3 places the groups with devices and no table one after the other, A before B;
// action 1 takes both anew, and Escape at the second point leaves B where it was while A
// stays at its new place.
TEST_F(MainApparatusTableTest, TheGroupsArePlacedOneAfterTheOtherAndEscapeKeepsTheRest) {
  singleline::MainAparatData& d = singleline::MainAparat();
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  singleline::MainAparatGroupCount();
  d.placeMod = 3;
  ASSERT_TRUE(singleline::MainAparatActionAllowed(3));
  singleline::MainAparatTableRun();
  PointAnswer(1, 30.0, 200.0);
  EXPECT_EQ(TableCodes(), std::vector<std::string>{"0"});
  ASSERT_NE(d.groups, nullptr) << "group B is still to be placed";
  PointAnswer(1, 200.0, 200.0);
  EXPECT_EQ(TableCodes(), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(d.groups, nullptr) << "the command ended after the last group";

  ASSERT_EQ(singleline::MainAparatGroupsAlloc(), 0);
  singleline::MainAparatTablesScan(nullptr);
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  singleline::MainAparatGroupCount();
  d.placeMod = 1;
  singleline::MainAparatTableRun();
  EXPECT_EQ(TableCodes(), std::vector<std::string>{"1"}) << "A is taken for its new place";
  PointAnswer(1, 50.0, 150.0);
  EXPECT_EQ(TableCodes(), std::vector<std::string>{"0"}) << "then B";
  PointAnswer(3, 0, 0);
  EXPECT_EQ(d.groups, nullptr);
  EXPECT_EQ(PlacedAt(0), (std::vector<double>{50.0, 150.0}));
  EXPECT_EQ(PlacedAt(1), (std::vector<double>{200.0, 200.0}));
}

}  // namespace

namespace {

struct CommandSeen {
  int groupRows = -1;
  std::string rowA, rowB, title, count;
  bool okEnabled = false, pageShown = false;
};

void MessagesRun() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

std::string Utf8Text(HWND window, int control) {
  char text[256] = {};
  AutomationGetText(window, control, text, sizeof text);
  return text;
}

// The dialog once it has read the field: the group page and the action rule of OK.
int CommandLooked(HWND dialog, const char*, void* context) {
  CommandSeen& seen = *static_cast<CommandSeen*>(context);
  MessagesRun();
  // The open page lies in the tab control.
  HWND page = nullptr;
  for (HWND child = GetWindow(GetDlgItem(dialog, 1651), GW_CHILD); child && !page; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgItem(child, 1611)) page = child;
  if (!page) return AUTOMATION_DIALOG_DONE;
  seen.pageShown = IsWindowVisible(page) != FALSE;
  HWND list = GetDlgItem(page, 1611);
  seen.groupRows = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  char row[256] = {};
  SendMessageA(list, LB_GETTEXT, 0, reinterpret_cast<LPARAM>(row));
  seen.rowA = cp1250::ToUtf8(row);
  SendMessageA(list, LB_GETTEXT, 1, reinterpret_cast<LPARAM>(row));
  seen.rowB = cp1250::ToUtf8(row);
  seen.title = Utf8Text(page, 32101);
  seen.count = Utf8Text(page, 32103);
  seen.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The table command over the sample field: its dialog lists the groups with their
// devices, OK follows the action rule, and Cancel gives the groups and the list back.
TEST_F(MainApparatusTableTest, TheCommandsDialogListsTheGroupsOfTheField) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  ModuleGlobalsRecord().resource = LoadLibraryA(windows);
  ASSERT_NE(+ModuleGlobalsRecord().resource, nullptr);
  singleline::MainAparatGroupsFree();
  CommandSeen seen;
  AutomationAnswerDialog("MainAparatBox", CommandLooked, &seen);
  singleline::MainAparatTableCommand();
  FreeLibrary(ModuleGlobalsRecord().resource);
  ModuleGlobalsRecord().resource = nullptr;
  EXPECT_TRUE(seen.pageShown);
  EXPECT_EQ(seen.groupRows, singleline::kMainAparatGroups);
  EXPECT_NE(seen.rowA.find("[2]"), std::string::npos) << seen.rowA;
  EXPECT_NE(seen.rowB.find("[1]"), std::string::npos) << seen.rowB;
  EXPECT_NE(seen.title.find("'A'"), std::string::npos) << seen.title;
  EXPECT_EQ(seen.count, " 2.");
  EXPECT_TRUE(seen.okEnabled) << "action 0: groups with devices wait for their tables";
  EXPECT_EQ(singleline::MainAparat().groups, nullptr);
  EXPECT_EQ(singleline::MainAparat().list, nullptr);
}

}  // namespace

namespace {

// Action 1 with tables on two pages: both are placed anew on the page shown, and the one
// of the other page leaves that page.
TEST_F(MainApparatusTableTest, ATableOfAnotherPageIsPlacedAnewOnThePageShown) {
  singleline::MainAparatData& d = singleline::MainAparat();
  ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  singleline::MainAparatGroupCount();
  const auto put = [](int group, double x, double y) { PasteGroup(group, x, y, 0, 1); };
  put(0, 40.0, 250.0);
  ASSERT_EQ(PageNumberRegister(1), 1);
  AppendNewPage();
  ASSERT_EQ(+CurrentFieldState().pageNumber, 2);
  put(1, 20.0, 100.0);
  GoToPage(1);
  ASSERT_EQ(PageList().currentCount, 2);

  singleline::MainAparatGroupsFree();
  ASSERT_EQ(singleline::MainAparatGroupsAlloc(), 0);
  singleline::MainAparatTablesScan(nullptr);
  ASSERT_EQ(+CurrentFieldState().pageNumber, 1) << "the scan comes back to the page shown";
  ASSERT_EQ(d.groups[0].page, 1);
  ASSERT_EQ(d.groups[1].page, 2);
  singleline::MainAparatGroupCount();
  d.placeMod = 1;
  singleline::MainAparatTableRun();
  PointAnswer(1, 50.0, 150.0);
  PointAnswer(1, 200.0, 200.0);
  EXPECT_EQ(d.groups, nullptr);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(TableCodes(), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(PlacedAt(1), (std::vector<double>{200.0, 200.0}));
  singleline::MainAparatGroupsFree();
  GoToPage(2);
  EXPECT_TRUE(TableCodes().empty()) << "B left page 2";
}

}  // namespace

namespace {

// The apparatus list dialog of page A over the field's list (F1 taken out of its group
// here): what a row click, the text box and the filter group do, seen through the
// dialog's own list, and what OK and Cancel leave in the records.
class ApparatusListDialogTest : public MainApparatusTableTest {
 protected:
  void SetUp() override {
    MainApparatusTableTest::SetUp();
    Group(3, 0);
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(+ModuleGlobalsRecord().resource, nullptr);
    ASSERT_EQ(singleline::MainAparatListBuild(nullptr), 0);
  }
  void TearDown() override {
    FreeLibrary(ModuleGlobalsRecord().resource);
    ModuleGlobalsRecord().resource = nullptr;
    MainApparatusTableTest::TearDown();
  }
  static uint8_t StoredGroup(int apparatus) {
    EXPECT_EQ(ApparatusRecordRead(1, apparatus, 0, 0), 0);
    return Apparatus().record.mainTableFlag;
  }
  static std::string StoredText(int apparatus) {
    EXPECT_EQ(ApparatusRecordRead(1, apparatus, 0, 0), 0);
    const ApparatusRecord& r = Apparatus().record;
    return std::string(r.comment, strnlen(r.comment, sizeof r.comment));
  }
};

// A click on a row as the list control reports it.
void RowClick(HWND dialog, int row, int column) {
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = GetDlgItem(dialog, 1651);
  click.hdr.idFrom = 1651;
  click.hdr.code = NM_CLICK;
  click.iItem = row;
  click.iSubItem = column;
  SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&click));
}

const singleline::MainAparatEntry* EntryOf(const char* device) {
  const singleline::MainAparatData& d = singleline::MainAparat();
  for (int i = 0; i < d.count; ++i)
    if (std::strcmp(d.list[i].deviceText, device) == 0) return &d.list[i];
  return nullptr;
}

struct ListSeen {
  int filter = 0;          // the filter group chosen first (0: all)
  int button = IDOK;
  const char* text = nullptr;
  int rows = -1;
  uint8_t afterClick = 99, afterSecondClick = 99;
  bool clickTwice = false;
  std::string shownText;
};

int ListAnswer(HWND dialog, const char*, void* context) {
  auto* s = static_cast<ListSeen*>(context);
  if (s->filter) AutomationSelect(dialog, 1612, s->filter);
  s->rows = 0;
  for (int i = 0; i < singleline::MainAparat().count; ++i)
    if (singleline::MainAparatListFilter(singleline::MainAparat().list[i], -1, 0)) ++s->rows;
  // F1, without a letter, is the first row of every filter here.
  RowClick(dialog, 0, 2);
  s->afterClick = EntryOf("-F1")->group;
  if (s->clickTwice) {
    RowClick(dialog, 0, 2);
    s->afterSecondClick = EntryOf("-F1")->group;
  }
  if (s->text) AutomationSetText(dialog, 10409, s->text);
  char shown[64] = {};
  AutomationGetText(dialog, 10409, shown, sizeof shown);
  s->shownText = shown;
  AutomationClick(dialog, s->button);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ApparatusListDialogTest, WithAFilterGroupAClickGivesARowTheGroupAndASecondTakesItAway) {
  ListSeen seen;
  seen.filter = 3;
  seen.clickTwice = true;
  seen.button = IDCANCEL;
  AutomationAnswerDialog("MainAparatListBox", ListAnswer, &seen);
  EXPECT_EQ(singleline::MainAparatListDialog(nullptr), 0);
  // F1, Q8 and T11 of the field, and F15, H1, H2, S1, S2 and T15 of its circuit pages.
  EXPECT_EQ(seen.rows, 9) << "group C lists only the devices without a letter";
  EXPECT_EQ(seen.afterClick, 3);
  EXPECT_EQ(seen.afterSecondClick, 0);
  EXPECT_EQ(singleline::MainAparat().filterGroup, 3) << "kept while the module is loaded";
}

TEST_F(ApparatusListDialogTest, OkWritesTheChangedRecordsAndCancelPutsTheListBack) {
  ListSeen cancel;
  cancel.filter = 26;
  cancel.text = "Tartalék";
  cancel.button = IDCANCEL;
  AutomationAnswerDialog("MainAparatListBox", ListAnswer, &cancel);
  singleline::MainAparatListDialog(nullptr);
  EXPECT_EQ(cancel.rows, 9) << "Z lists its own group and the nine apparatus without a letter";
  EXPECT_EQ(cancel.afterClick, 26);
  EXPECT_EQ(Entry("-F1")->group, 0) << "Cancel puts the list back";
  EXPECT_EQ(StoredGroup(3), 0);
  EXPECT_NE(StoredText(3), "Tartalék"_cp.c_str());

  const std::string q1Text = StoredText(1);
  ListSeen ok;
  ok.filter = 2;
  ok.text = "Tartalék";
  AutomationAnswerDialog("MainAparatListBox", ListAnswer, &ok);
  EXPECT_EQ(singleline::MainAparatListDialog(nullptr), 1);
  EXPECT_EQ(ok.rows, 9) << "B has no member left: the nine without a letter alone";
  EXPECT_EQ(StoredGroup(3), 2);
  EXPECT_EQ(StoredText(3), "Tartalék"_cp.c_str());
  EXPECT_EQ(StoredGroup(1), 1);
  EXPECT_EQ(StoredText(1), q1Text);
  EXPECT_EQ(Entry("-F1")->groupRead, 2) << "what was written counts as read";
}

TEST_F(ApparatusListDialogTest, OnlyTextedApparatusAreListedWhenAsked) {
  singleline::MainAparat().isListNoText = 1;
  singleline::MainAparat().filterGroup = 0;
  int listed = 0;
  for (int i = 0; i < singleline::MainAparat().count; ++i) listed += singleline::MainAparatListFilter(singleline::MainAparat().list[i], -1, 0) ? 1 : 0;
  int texted = 0;
  for (int i = 0; i < singleline::MainAparat().count; ++i) {
    const char* t = singleline::MainAparat().list[i].text;
    texted += t[0] && t[0] != '?' ? 1 : 0;
  }
  EXPECT_EQ(listed, texted);
  const singleline::MainAparatEntry& q1 = *Entry("-Q1");
  EXPECT_EQ(singleline::MainAparatRowState(q1, 0), 4);
  EXPECT_EQ(singleline::MainAparatRowState(q1, 1), 1);
  EXPECT_EQ(singleline::MainAparatRowState(*Entry("-F1"), 0), 3);
  EXPECT_EQ(singleline::MainAparatListRowText(q1, 6), "In=630 A");
}

}  // namespace
