// The element information window: the rows it shows for catalogue symbols, cabinets and
// terminal rows, and the window itself opened for a single-line text of the drawing and
// closed by its keys.
#include "plans/element_info_window.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "frame/elem_tool_window.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "appl_dll_vez_mu.h"
#include "db_elem_group.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "module_dialog_fixture.h"
#include "platform_paths.h"
#include "record_api.h"
#include "selection_lists.h"
#include "symbols/symbol_place.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::string Value(const std::vector<ElemToolRow>& rows, const char* label) {
  for (const ElemToolRow& row : rows)
    if (row.label == cp1250::FromUtf8(label)) return row.value;
  return "(none)";
}

TEST(ElemToolRowsTest, ASymbolShowsItsKindNumberAndName) {
  ElemToolElement e;
  e.recordKind = REC_GROUP_START;
  e.graphicType = kElemToolCircuitSymbols;
  e.symbolKind = kSymbolCircuit;
  e.number = 2060;
  e.layer = 3;
  e.layerName = "Jelek";
  const std::vector<ElemToolRow> rows = ElemToolRows(e);
  EXPECT_EQ(Value(rows, "Típus:"), cp1250::FromUtf8("Minősített áramutas szimbólum"));
  EXPECT_EQ(Value(rows, "Szimbólum száma:"), "12.") << "the qualified database's own number";
  EXPECT_EQ(Value(rows, "Szimbólumnév:"), " -") << "a group without a selection name";
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back().value, "Jelek") << "the layer's name comes last";
  e.number = 12;
  EXPECT_EQ(Value(ElemToolRows(e), "Szimbólum száma:"), "12.");
}

TEST(ElemToolRowsTest, OnlyALaterViewOfACabinetIsShownAndAnUnknownTerminalRowIsMarked) {
  ElemToolElement cabinet;
  cabinet.recordKind = REC_GROUP_START;
  cabinet.graphicType = kElemToolCatalogueSymbols;
  cabinet.symbolKind = kSymbolCabinet;
  cabinet.number = 4;
  cabinet.manufacturer = "Gyarto Kft";
  struct Case {
    uint8_t view;
    const char* shown;
  };
  for (const Case& c : {Case{1, "(none)"}, Case{3, "2."}}) {
    cabinet.view = c.view;
    const std::vector<ElemToolRow> rows = ElemToolRows(cabinet);
    EXPECT_EQ(Value(rows, "Nézet:"), c.shown) << +c.view;
    EXPECT_EQ(Value(rows, "Gyártó:"), "Gyarto Kft");
  }
  ElemToolElement row;
  row.recordKind = kElemToolTerminalRow;
  row.rowNumbers[0] = 61;
  row.rowNumbers[1] = 35;
  row.rowText = " X1";
  EXPECT_EQ(Value(ElemToolRows(row), "Sorkapocsléc"), "-62. /36. X1");
  row.rowNumbers[0] = 62;
  EXPECT_EQ(Value(ElemToolRows(row), "Sorkapocsléc"), " -???");
}

// The titles, kinds, labels and values of the window are the shell's texts at their byte
// offsets of the electrical text block, whatever the module's own strings of those
// numbers say: the materials module, which installs the window, has messages there.
TEST(ElemToolRowsTest, TheTextsAreTheShellsTextBlockNotTheModulesStrings) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MATERIALS_RC, windows, sizeof windows), 0u);
  HINSTANCE materials = LoadLibraryA(windows);
  ASSERT_NE(materials, nullptr);
  char own[128] = {};
  ASSERT_GT(LoadStringA(materials, 721, own, sizeof own), 0) << "the module words 721 itself";
  HINSTANCE keptResources = ModuleResourceInstance();
  ModuleResourceInstance() = materials;
  std::vector<uint8_t> block(ELL_TEXT_BLOCK_SIZE, 0);
  const std::pair<int, const char*> texts[] = {
      {643, "T-szöveg"}, {677, "T-készülék"}, {696, "T-csoport"}, {721, "T-hely"}, {740, "T-szekrény"},
      {782, "T-áramutas"}, {811, "T-egyvonalas"}, {842, "T-helyszimbólum"}, {999, "T-nincs adat"},
      {1070, "T-részletek"}, {1090, "T-eszköz"}};
  for (const auto& [offset, utf8] : texts) {
    const std::string text = cp1250::FromUtf8(utf8);
    std::memcpy(block.data() + offset, text.data(), text.size());
  }
  Ell ell{};
  ell.TextBlock = block.data();
  Ell* keptEll = ModuleGlobalsRecord().ell;
  ModuleGlobalsRecord().ell = &ell;
  const auto cp = [](const char* utf8) { return cp1250::FromUtf8(utf8); };

  ElemToolElement e;
  e.recordKind = REC_GROUP_START;
  const struct {
    int32_t type;
    const char* title;
  } titles[] = {{kElemToolSingleLineText, "T-szöveg"},
                {kElemToolCircuitSymbols, "T-csoport"},
                {kElemToolCatalogueSymbols, "T-készülék"},
                {kElemToolPlaceGroup, "T-hely:"},
                {kElemToolPlaceKindGroup, "T-készülék:"},
                {kElemToolCabinetGroup, "T-hely (T-szekrény):"},
                {kElemToolCabinetKindGroup, "T-készülék (T-szekrény):"}};
  for (const auto& t : titles) {
    e.graphicType = t.type;
    EXPECT_EQ(ElemToolTitle(e), cp(t.title)) << t.type;
  }
  e.graphicType = kElemToolPlaceGroup;
  std::vector<ElemToolRow> rows = ElemToolRows(e);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().label, cp("T-hely:"));
  EXPECT_EQ(rows.front().value, cp("T-nincs adat"));
  EXPECT_EQ(Value(rows, "T-részletek"), "");
  e.graphicType = kElemToolPlaceKindGroup;
  EXPECT_EQ(Value(ElemToolRows(e), "T-eszköz"), cp("T-nincs adat"));
  e.graphicType = kElemToolCatalogueSymbols;
  const struct {
    int32_t kind;
    const char* shown;
  } kinds[] = {{kSymbolCircuit, "T-áramutas"}, {kSymbolSingleLine, "T-egyvonalas"}, {kSymbolPlace, "T-helyszimbólum"}};
  for (const auto& k : kinds) {
    e.symbolKind = k.kind;
    e.number = 12;
    EXPECT_EQ(Value(ElemToolRows(e), "Típus:"), cp(k.shown)) << k.kind;
  }
  e.graphicType = kElemToolSingleLineText;
  e.recordKind = REC_TEXT;
  rows = ElemToolRows(e);
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front().label, cp("T-szöveg"));

  ModuleGlobalsRecord().ell = keptEll;
  ModuleResourceInstance() = keptResources;
  FreeLibrary(materials);
}

class ElemToolWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogs_.Load();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    // The window's template is the graphic base's.
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath((std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll").c_str(), windows,
                                  sizeof windows),
              0u);
    base_ = LoadLibraryA(windows);
    ASSERT_NE(base_, nullptr);
    TitleBlockHost()->BaseResourceInstance = base_;
  }
  void TearDown() override {
    if (ElemToolWindowHandle()) DestroyWindow(ElemToolWindowHandle());
    TitleBlockHost()->BaseResourceInstance = nullptr;
    if (base_) FreeLibrary(base_);
    ModuleGlobalsRecord().host = nullptr;
    grafik_layers_clear();
    dialogs_.Free();
  }
  // A text of the drawing of graphic type `type`, made the current record.
  // With `appended` the drawing keeps what it holds and the text comes after it.
  static void Text(int32_t type, bool appended = false) {
    if (!appended) grafik_layers_clear();
    SetWriteGrafikType(type);
    TextAttrib attrib{};
    attrib.width = 2;
    attrib.height = 3;
    const double at[2] = {10, 20};
    SetText(&attrib, 5, at, "Cím 1");
    ASSERT_EQ(record_write(REC_TEXT), 1);
    SetWriteGrafikType(0);
    ASSERT_GT(CurrentAt(REC_TEXT), 0);
  }
  // A group of graphic type `type` holding one line, with the symbol item `item`, added
  // to the drawing.
  static void Group(int32_t type, const SymbolGroupItem& item) { NamedGroup(type, "Q1", "", &item); }
  // A group of graphic type `type` holding one line, named `name` with the first code
  // `code` and an empty second code, carrying the symbol item when one is given.
  static void NamedGroup(int32_t type, const char* name, const char* code, const SymbolGroupItem* item) {
    const LineAttrib line{0, 7, 1};
    const double points[4] = {10, 10, 20, 10};
    SetLine(&line, 2, points);
    record_write(REC_POLYLINE);
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemNamesSet(name, code, "");
    const double frame[4] = {10, 10, 20, 20};
    const double reference[3] = {10, 10, 0};
    DbElemFrameSet(frame, reference);
    if (item) JellDataAppend(kSymbolItemName, reinterpret_cast<const uint8_t*>(item), sizeof *item);
    RecordsToDbElem(type);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
  }
  // The first record of `kind` of the drawing made the current record: its address, 0
  // when the drawing has none.
  static int32_t CurrentAt(uint8_t kind) {
    rewind_record();
    for (uint8_t k = next_record(254, 1); k != 0; k = next_record(254, 1)) {
      if (k != kind) continue;
      record_data_read(kind);
      return get_record_adress(1002);
    }
    return 0;
  }
  TempDrive drive_;
  ModuleDialogResources dialogs_;
  HINSTANCE base_ = nullptr;
};

TEST_F(ElemToolWindowTest, ASingleLineTextOpensTheWindowAndEndClosesIt) {
  Text(kElemToolCircuitSymbols);
  EXPECT_EQ(DesignationCallback(10, REC_TEXT, 0, 0), 0) << "a text of another graphic type opens nothing";
  Text(kElemToolSingleLineText);
  ASSERT_EQ(DesignationCallback(9, REC_TEXT, 0, 0), 1);
  HWND window = ElemToolWindowHandle();
  ASSERT_NE(window, nullptr);
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Egyvonalas szöveg"_cp);
  HWND list = GetDlgItem(window, 14001);
  EXPECT_GT(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1) << "the kind row, the layer and the text attributes";
  SendMessageA(window, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(ElemToolWindowHandle(), nullptr);
  EXPECT_FALSE(IsWindow(window));
}

// The rows of a list as "label|value".
std::vector<std::string> Rows(HWND list) {
  std::vector<std::string> rows;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    std::string row;
    for (int column : {0, 1}) {
      char text[260] = {};
      LVITEMA item{};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      row += column ? std::string("|") + text : std::string(text);
    }
    rows.push_back(row);
  }
  return rows;
}

// Layers are numbered from 1 and their names kept from the first: the last row names
// the element's own layer, not the next one.
TEST_F(ElemToolWindowTest, TheLayerRowNamesTheElementsOwnLayer) {
  DrawingSettings* settings = TitleBlockHost()->DrawingSettingsRecord;
  ASSERT_NE(settings, nullptr);
  std::snprintf(settings->Layers.Names[2], LAYER_NAME_SIZE, "%s", "Jelek");
  std::snprintf(settings->Layers.Names[3], LAYER_NAME_SIZE, "%s", "Vezetékek"_cp.c_str());
  settings->Layers.States[2] = 1;
  SetWriteLayer(3);
  Text(kElemToolSingleLineText);
  SetWriteLayer(1);
  ASSERT_EQ(get_record_layer(), 3);
  EXPECT_EQ(ElemToolElementRead(REC_TEXT).layerName, "Jelek");
  ASSERT_EQ(DesignationCallback(9, REC_TEXT, 0, 0), 1);
  const std::vector<std::string> rows = Rows(GetDlgItem(ElemToolWindowHandle(), 14001));
  const std::string layerRow = "Réteg:|Jelek"_cp.c_str();
  EXPECT_NE(std::find(rows.begin(), rows.end(), layerRow), rows.end()) << ::testing::PrintToString(rows);
}

// A single-line symbol placed without a device: its own colour (index 3) in the colour
// row, and its mirror row after the group's references.
TEST_F(ElemToolWindowTest, ASingleLineSymbolShowsItsColourAndItsMirrorRow) {
  grafik_layers_clear();
  // Mirrored about one axis, with a colour of its own.
  Group(kElemToolCircuitSymbols, SymbolGroupItem{kSymbolSingleLine, 12, 0, 0, 1, 1, 0, 3, 4});
  ASSERT_GT(CurrentAt(REC_GROUP_START), 0);
  ASSERT_EQ(DesignationCallback(9, REC_GROUP_START, 0, 0), 1);
  HWND window = ElemToolWindowHandle();
  const std::vector<std::string> rows = Rows(GetDlgItem(window, 14001));
  const std::string colourRow = "Szín:| - Van (4.)"_cp.c_str();
  EXPECT_NE(std::find(rows.begin(), rows.end(), colourRow), rows.end())
      << ::testing::PrintToString(rows);
  const std::vector<std::string> references = Rows(GetDlgItem(window, 14011));
  ASSERT_FALSE(references.empty());
  EXPECT_NE(references.back().find("|'Y' "), std::string::npos) << references.back();
}

// A terminal row drawing as the cabinet layout places it: its rail and strip part both
// in its first code ("%3i, %3i"), its second code empty. The window is named by the
// shell's terminal row word and its row shows both numbers from 1 with the shell's word
// after the part.
TEST_F(ElemToolWindowTest, ATerminalRowShowsTheRailAndPartOfItsFirstCode) {
  grafik_layers_clear();
  // The drawing's group takes the graphic type being written, none here.
  SetWriteGrafikType(0);
  NamedGroup(0, "TerminalRowDraw", "  3,   7", nullptr);
  ASSERT_GT(CurrentAt(REC_GROUP_START), 0);
  ASSERT_EQ(DesignationCallback(9, REC_GROUP_START, 0, 0), 1);
  HWND window = ElemToolWindowHandle();
  char title[64] = {};
  GetWindowTextA(window, title, sizeof title);
  EXPECT_STREQ(title, "Sorkapocsléc"_cp);
  const std::vector<std::string> rows = Rows(GetDlgItem(window, 14001));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows[0], "Sorkapocsléc|-4. /8.Elhelyezés"_cp.c_str()) << ::testing::PrintToString(rows);
}

// The mirror row names the mirror and never takes another row's text: without a mirror
// it shows the dash alone.
TEST_F(ElemToolWindowTest, TheMirrorRowSaysWhetherTheSymbolIsMirrored) {
  struct Case {
    uint8_t mirror;
    const char* row;
  } cases[] = {{0, "Tükrözés:|- "}, {1, "Tükrözés:|'Y' tükrözve"}, {3, "Tükrözés:|'X', 'Y' tükrözve"}};
  for (const Case& c : cases) {
    grafik_layers_clear();
    Group(kElemToolCircuitSymbols, SymbolGroupItem{kSymbolSingleLine, 12, 0, 0, c.mirror, 0, 0, 0, 0});
    ASSERT_GT(CurrentAt(REC_GROUP_START), 0);
    HWND list = CreateWindowExA(0, "SysListView32", "", LVS_REPORT, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    ListControlDesc record = ListCtrlRecordMake("GeometriaTools", 2, 14011, 14011, std::array<int32_t, 2>{130, 170}.data());
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 100;
    for (int i = 0; i < 2; ++i) SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    AddAxisFlagsRow(list, &record);
    const std::vector<std::string> rows = Rows(list);
    ASSERT_EQ(rows.size(), 1u) << +c.mirror;
    EXPECT_EQ(rows[0], cp1250::FromUtf8(c.row)) << +c.mirror;
    EXPECT_EQ(record.rowCount, 1);
    DestroyWindow(list);
  }
  // The shell's own table words the row alike when the shell is running.
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(TARVO_BUILD_ROOT "/TarvoWin32/Volmark/VolmarkMainRc.dll", windows, sizeof windows), 0u);
  HMODULE shell = LoadLibraryA(windows);
  ASSERT_NE(shell, nullptr);
  for (const auto& [id, text] : {std::pair<UINT, const char*>{335, "Tükrözés"}, {336, "tükrözve"}}) {
    char loaded[64] = {};
    EXPECT_GT(LoadStringA(shell, id, loaded, sizeof loaded), 0) << id;
    EXPECT_EQ(std::string(loaded), cp1250::FromUtf8(text)) << id;
  }
  FreeLibrary(shell);
}

// The information window refuses the delete and the cut of a selection that is one
// group of graphic type 642000: the selected element decides, not the record the work
// area stands on.
TEST_F(ElemToolWindowTest, TheGuardRefusesByTheSelectedElement) {
  grafik_layers_clear();
  Group(kElemToolGuardedGroup, SymbolGroupItem{});
  Text(kElemToolSingleLineText, true);
  const int32_t text = CurrentAt(REC_TEXT);
  const int32_t group = CurrentAt(REC_GROUP_START);
  ASSERT_GT(group, 0);
  ASSERT_GT(text, 0);
  for (int32_t command : {1101, 8008}) {
    DesignationElemListaReset();
    ASSERT_EQ(DesignationElemListaAdd(REC_GROUP_START, group, 0), 1);
    CurrentAt(REC_TEXT);
    const int before = AutomationLogCount();
    EXPECT_EQ(DesignationCallback(7, 0, reinterpret_cast<intptr_t>(&command), 1), 1) << command;
    EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", before), 0) << command;
    EXPECT_EQ(get_record_adress(1002), text) << "the work area stays where it stood";
    DesignationElemListaReset();
    ASSERT_EQ(DesignationElemListaAdd(REC_TEXT, text, 0), 1);
    CurrentAt(REC_GROUP_START);
    EXPECT_EQ(DesignationCallback(7, 0, reinterpret_cast<intptr_t>(&command), 1), 0) << command;
  }
  int32_t other = 1105;
  DesignationElemListaReset();
  DesignationElemListaAdd(REC_GROUP_START, group, 0);
  EXPECT_EQ(DesignationCallback(7, 0, reinterpret_cast<intptr_t>(&other), 1), 0) << "another command";
  DesignationElemListaReset();
}

}  // namespace
