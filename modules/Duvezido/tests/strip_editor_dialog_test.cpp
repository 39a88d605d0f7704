// The terminal strip placement window of +H01 and the terminal strip editor it opens on
// the place's strips, driven through their real messages with the module's resource
// library: the rails in the window's combo, the parts of strip X2, the editor's caption,
// lengths and rail switch, a row operation, OK handing the changed strip back to the
// window and Cancel keeping it; the dialog's picture against its reviewed golden.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../../host/tests/golden_png.h"
#include "../../../modulelib/cableentry/tests/layout_resources.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/duvezido_frame.h"
#include "frame/module_log.h"
#include "frame/module_shell.h"
#include "platform_paths.h"
#include "pointfiles/field_settings.h"
#include "pointfiles/point_records.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/project_records.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/strip_list_dialog.h"
#include "terminalcatalogue/strip_list_model.h"
#include "strips/strip_place_lists.h"
#include "strips/strip_placement_window.h"
#include "temp_drive.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "terminalcatalogue/terminal_data_state.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"
#include "win32_gdi_shell.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using Act = std::function<void(HWND)>;
int Answer(HWND dialog, const char*, void* context) {
  (*static_cast<Act*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

constexpr int kX2 = 1;  // strip X2 on the place's second rail

// The ids of the module's boxes shown, answered with their default.
std::vector<int32_t>& BoxesShown() {
  static std::vector<int32_t> shown;
  return shown;
}
int32_t& BoxAnswer() {
  static int32_t answer = IDOK;
  return answer;
}
int32_t BoxShown(HWND, HINSTANCE, int32_t id, const char*, int32_t, int32_t) {
  BoxesShown().push_back(id);
  return BoxAnswer();
}
// The logs the log viewer was asked to show.
std::vector<std::string>& ViewedLogs() {
  static std::vector<std::string> logs;
  return logs;
}
int32_t LogViewed(const char* path) {
  ViewedLogs().push_back(path ? path : "");
  return 1;
}

class StripEditorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::copy_file(TARVO_BUILD_ROOT "/TarvoWin32/SegbaseRc.dll", drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    std::strcpy(FieldProject().projectFolder, "C:\\Proj\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldUnit().currentField = 1;
    std::strcpy(TitleBlockHost()->InstallationRoot, "C:\\");
    ASSERT_NO_FATAL_FAILURE(LayoutResourcesLoad(resources_));
    terminalcatalogue::TerminalCatalogueBind(&host_, resources_, BoxShown);
    BoxesShown().clear();
    terminalcatalogue::StripEditorModuleBind(nullptr, help_, sizeof help_);
    AutomationReset();
    PlaceH01();
    terminalcatalogue::TerminalState().current = terminalcatalogue::TerminalStateDefaults();
    terminalcatalogue::TerminalState().current.errMapWrite = 0;
    // The terminal and device catalogues the window keeps open.
    CatalogueMake(kCatalogueSwitchingPoints, "Sorkapoc", "SwichPointDataBase for TarvoCAD VOLMARK V9.1");
    CatalogueMake(kCatalogueApparatus, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3");
    // The field's connection points and placed apparatus, without entries yet.
    FieldUnitMake("Conection", "Conection points for TarvoCAD VOLMARK V8.4");
    FieldUnitMake("PlaceAparat", "PlaceAparats for TarvoCAD VOLMARK V8.4");
  }
  static void CatalogueMake(int kind, const char* name, const char* identification) {
    constexpr int kUnit = 30;
    std::filesystem::create_directories(std::filesystem::path(PlatformMapPathStr("C:\\TarvoWin32\\Data\\x")).parent_path());
    const int16_t levels[5] = {4, 64, 64, 64, 0};
    Catalogues().requestKind = kind;
    ASSERT_EQ(MsfDataBaseCreate(kUnit, "C:\\TarvoWin32\\Data\\", name, levels, identification), 0);
    DataBaseUnitClose(kUnit);
  }
  // The window opened as a designer sees it: the command, then the preview's first
  // paint, which reads the rails.
  static HWND WindowOpen() {
    TerminalRowCommand();
    HWND window = LayoutModule().stripWindow;
    if (window) {
      InvalidateRect(GetDlgItem(window, 1673), nullptr, TRUE);
      UpdateWindow(GetDlgItem(window, 1673));
    }
    return window;
  }
  void TearDown() override {
    TerminalRowDialogClose();
    DataBaseStop();
    FieldProject() = FieldProjectState{};
    AutomationReset();
    Places() = PlaceStore{};
    terminalcatalogue::StripEditorModuleBind(nullptr, nullptr, 0);
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  // The sample's place +H01 of field H01 with the terminal strip X2.
  static void PlaceH01() {
    Places() = PlaceStore{};
    PlaceRecord place{};
    place.field = 1;
    place.order = 1;
    place.valueA = 1;  // the place's data element
    std::strcpy(place.name, "H01");
    std::strcpy(place.description, "20 kV cella");
    std::strcpy(place.railName[0], "Sorkapocs");
    std::strcpy(place.railName[kX2], "X2");
    std::strcpy(place.stripName[kX2], "X2");
    Places().records.assign(1, place);
    Places().count = 1;
    Places().currentPlace = 1;
    std::strcpy(ProjectFieldNames().designation[0], "H01");
  }
  // X2's list as the field's connection place unit holds it: three terminals, the end
  // of the part and a fourth (the place's data element 1, one segment per rail).
  static void StripX2() {
    auto stored = std::make_unique<connectionplace::TerminalStripRowList>();
    connectionplace::TerminalStripRowList& list = *stored;
    std::memcpy(list.version, connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
    list.count = 0;
    int16_t terminal = 0;
    for (const char* row : {"-X2:1", "-X2:2", "-X2:3", "", "-X2:4"}) {
      connectionplace::TerminalStripRow& r = list.rows[list.count++];
      r = connectionplace::TerminalStripRow{};
      std::strcpy(r.designation, row);
      r.kind = *row ? connectionplace::kRowTerminal : connectionplace::kRowPartEnd;
      // Each terminal row names its connection point, as the list's build numbers them.
      if (*row) r.number = terminal++;
      r.makerNumber = 1;
      r.width = 6.1;
      r.key = static_cast<int16_t>(list.count);
    }
    X2UnitWrite("ConectPlace", "Conection place for TarvoCAD VOLMARK V8.4", &list, 10 + list.count * 190);
  }
  // A new unit of the field with one level of places, left open as unit 8 unless `close`.
  static void FieldUnitMake(const char* name, const char* identification, bool close = true) {
    constexpr int kUnit = 8;
    char path[MAX_PATH] = "";
    FieldFilePathMake(name, ".Inf", path);
    std::filesystem::create_directories(std::filesystem::path(PlatformMapPathStr(path)).parent_path());
    std::filesystem::remove(PlatformMapPathStr(path));
    const int16_t levels[5] = {1, 255, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(kUnit, path, levels), 0);
    ASSERT_EQ(DataBaseNameWrite(kUnit, 0, 1, identification), 0);
    if (close) DataBaseUnitClose(kUnit);
  }
  // A new unit of the field (one level, the place's data element 1) holding `data` as the
  // segment of X2's rail.
  static void X2UnitWrite(const char* name, const char* identification, const void* data, int length) {
    constexpr int kUnit = 8;
    FieldUnitMake(name, identification, false);
    ASSERT_EQ(DataBaseSetSegmens(kUnit, 1, 1, kX2 + 1), 0);
    ASSERT_EQ(DataBaseSegmensWrite(kUnit, 1, 1, kX2 + 1, data, length), 0);
    DataBaseUnitClose(kUnit);
  }
  // X2's terminals in the field's connection points file: per terminal its first
  // level's potential, bridge group marks and identities, jumper run kind and code
  // bridge marks.
  struct PointLevel {
    int16_t potential;
    int8_t markA, markB;
    int16_t groupA, groupB;
    int8_t kind;
    uint8_t codeA, codeB;
  };
  static void PointsX2(const std::vector<PointLevel>& levels) {
    std::vector<uint8_t> table(8 + levels.size() * sizeof(ConnectionPointEntry));
    const auto count = static_cast<int16_t>(levels.size());
    std::memcpy(table.data(), &count, sizeof count);
    std::memcpy(table.data() + 2, "V10.0", 6);
    for (size_t i = 0; i < levels.size(); ++i) {
      ConnectionPointEntry entry{};
      entry.inUse = 2;
      entry.sub[0].potential = levels[i].potential;
      entry.sub[0].sideA = levels[i].markA;
      entry.sub[0].sideB = levels[i].markB;
      entry.sub[0].chainA = levels[i].groupA;
      entry.sub[0].chainB = levels[i].groupB;
      entry.sub[0].kind = levels[i].kind;
      entry.sub[0].thirdSource = levels[i].codeA;
      entry.sub[0].fourthSource = levels[i].codeB;
      std::memcpy(table.data() + 8 + i * sizeof entry, &entry, sizeof entry);
    }
    X2UnitWrite("Conection", "Conection points for TarvoCAD VOLMARK V8.4", table.data(), static_cast<int>(table.size()));
  }
  // The list of X2 the unit holds now (read beside the window's own unit 8).
  static int32_t StoredX2Count() {
    constexpr int kReader = 40;
    char path[MAX_PATH] = "";
    FieldFilePathMake("ConectPlace", ".Inf", path);
    if (DataBaseUnitOpen(kReader, path, 0) < 0) return -1;
    auto list = std::make_unique<connectionplace::TerminalStripRowList>();
    int read = 0;
    const int result = DataBaseSegmensRead(kReader, 1, 1, kX2 + 1, list.get(), sizeof(connectionplace::TerminalStripRowList), &read);
    DataBaseUnitClose(kReader);
    return result == 0 && read >= 10 ? list->count : -1;
  }
  // The separator plate width and the rail length the project settings hold, unchanged.
  static void LengthsStore(double width, double length) {
    ProjectSettingsRecord& settings = CurrentProjectSettings();
    std::memcpy(reinterpret_cast<uint8_t*>(&settings) + 3540, &width, sizeof width);
    std::memcpy(reinterpret_cast<uint8_t*>(&settings) + 3548, &length, sizeof length);
    settings.changed = 0;
  }
  static std::string Text(HWND dialog, int id) {
    char text[400] = {};
    AutomationGetText(dialog, id, text, sizeof text);
    return text;
  }
  static std::string Caption(HWND dialog) {
    char text[400] = {};
    GetWindowTextA(dialog, text, sizeof text);
    return cp1250::ToUtf8(text);
  }
  static int ListRows(HWND dialog, int id) {
    return static_cast<int>(SendMessageA(GetDlgItem(dialog, id), LVM_GETITEMCOUNT, 0, 0));
  }
  static std::string PartItem(HWND window, int index) {
    char text[200] = {};
    SendDlgItemMessageA(window, 1652, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }
  static void DoubleClick(HWND dialog, int row) {
    AutomationSelect(dialog, 1652, row);
    NMHDR n{GetDlgItem(dialog, 1652), 1652, static_cast<UINT>(NM_DBLCLK)};
    SendMessageA(dialog, WM_NOTIFY, 1652, reinterpret_cast<LPARAM>(&n));
  }
  // The placement window opened on X2 and its editor button pressed with `act` on the
  // editor.
  HWND EditorRun(Act act) {
    StripX2();
    return EditorOpen(std::move(act));
  }
  // The same on the units as they are.
  HWND EditorOpen(Act act) {
    WindowOpen();
    HWND window = LayoutModule().stripWindow;
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(AutomationSelect(window, 10207, kX2));
    act_ = std::move(act);
    AutomationAnswerDialog("WeidmullerMainBox", Answer, &act_);
    AutomationClick(window, 1828);
    return window;
  }
  // The placement window opened on X2 and its strip list button pressed with `act` on
  // the strip list dialog.
  HWND StripListRun(Act act) {
    StripX2();
    WindowOpen();
    HWND window = LayoutModule().stripWindow;
    EXPECT_NE(window, nullptr);
    EXPECT_TRUE(AutomationSelect(window, 10207, kX2));
    act_ = std::move(act);
    AutomationAnswerDialog("SorkapocsListaBox", Answer, &act_);
    AutomationClick(window, 1651);
    return window;
  }
  static void ListDoubleClick(HWND dialog, int row) {
    constexpr int kRows = 16019;
    NMITEMACTIVATE n{};
    n.hdr = NMHDR{GetDlgItem(dialog, kRows), kRows, static_cast<UINT>(NM_DBLCLK)};
    n.iItem = row;
    SendMessageA(dialog, WM_NOTIFY, kRows, reinterpret_cast<LPARAM>(&n));
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  ApplDllVezMu host_{};
  char help_[260] = "C:\\TarvoWin32\\Help\\Disposition.chm";
  Act act_;
};

// The rail combo shows which rails carry devices of the place's layout table: a device
// mounted on a rail (at its beginning, its end or a terminal position) counts, a device
// whose position marks it off the rails does not, whatever rail byte it keeps. The table
// is the one the field's file holds, whatever the module's buffer held before.
TEST_F(StripEditorDialogTest, TheRailsCarryingDevicesOfTheLayoutTableSaySo) {
  auto stored = std::make_unique<PlaceAparatTable>();
  PlaceAparatTable& table = *stored;
  std::memset(&table, 0, sizeof table);
  table.count = 6;
  std::memcpy(table.version, "V9.00", 6);
  const struct {
    int16_t number, position;
    uint8_t rail;
  } devices[] = {{1, 0, kX2 + 1}, {2, 9999, kX2 + 1}, {3, -1, 1}, {4, -1, 0}, {5, 4, kX2 + 1}};
  for (size_t i = 0; i < std::size(devices); ++i) {
    table.entries[i + 1].deviceNumber = devices[i].number;
    table.entries[i + 1].railPosition = devices[i].position;
    table.entries[i + 1].railNumber = devices[i].rail;
  }
  constexpr int kUnit = 8;
  FieldUnitMake("PlaceAparat", "PlaceAparats for TarvoCAD VOLMARK V8.4", false);
  ASSERT_EQ(DataBaseSetSegmens(kUnit, 1, 1, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(kUnit, 1, 1, 1, &table, 2147 + table.count * 388), 0);
  DataBaseUnitClose(kUnit);
  std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));
  WindowOpen();
  HWND window = LayoutModule().stripWindow;
  ASSERT_NE(window, nullptr);
  auto item = [&](int rail) {
    char text[200] = {};
    SendDlgItemMessageA(window, 10207, CB_GETLBTEXT, static_cast<WPARAM>(rail), reinterpret_cast<LPARAM>(text));
    return cp1250::ToUtf8(text);
  };
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[kX2].devices, 3);
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[0].devices, 0);
  EXPECT_NE(item(kX2).find("+Készülék..."), std::string::npos) << item(kX2);
  EXPECT_EQ(item(0).find("Készülék"), std::string::npos) << item(0);
  std::memset(&PlaceAparats(), 0, sizeof(PlaceAparatTable));
}

TEST_F(StripEditorDialogTest, TheWindowListsThePlacesRailsAndTheEditorHandsTheChangedStripBackOnOk) {
  bool seen = false;
  HWND window = EditorRun([&](HWND dialog) {
    seen = true;
    EXPECT_EQ(Caption(dialog).find("Sorkapocsléc szerkesztő =H01+H01 (20 kV cella)"), 0u) << Caption(dialog);
    EXPECT_NE(Caption(dialog).find("-X2"), std::string::npos) << Caption(dialog);
    EXPECT_EQ(ListRows(dialog, 1652), 5);
    EXPECT_EQ(Text(dialog, 1633), "Tartósin: -???");
    EXPECT_EQ(Text(dialog, 12024), "560.0 mm");
    // Another rail and back: its strip is empty, X2 comes back whole.
    AutomationLogClear();
    AutomationSelect(dialog, 1651, 0);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1) << "an empty strip's placeholder is no choice";
    EXPECT_EQ(terminalcatalogue::StripEditor().rail, 0);
    EXPECT_NE(Caption(dialog).find("-Sorkapocs"), std::string::npos) << Caption(dialog);
    AutomationSelect(dialog, 1651, kX2);
    EXPECT_EQ(ListRows(dialog, 1652), 5);
    // A separator behind -X2:1 by a double-click with that operation chosen.
    AutomationClick(dialog, 16021);
    AutomationClick(dialog, 16013);
    EXPECT_EQ(Text(dialog, 16013), "Sorkapocs után");
    DoubleClick(dialog, 0);
    EXPECT_EQ(ListRows(dialog, 1652), 6);
    // Its help is topic 299 of the strip editor's own help file.
    ShellLogClear();
    AutomationClick(dialog, 2082);
    char help[300] = {};
    ASSERT_EQ(ShellLogCount(), 1);
    ShellLogGet(0, help, sizeof help);
    EXPECT_NE(std::string(help).find("TerminalManufacturer.chm 15 299"), std::string::npos) << help;
    AutomationClick(dialog, IDOK);
  });
  ASSERT_TRUE(seen);
  const terminalcatalogue::StripPlaceRail& x2 = terminalcatalogue::StripEditorPlaceData().rails[kX2];
  ASSERT_EQ(x2.stored->count, 6);
  EXPECT_EQ(x2.stored->rows[1].kind, connectionplace::kRowSeparator);
  for (int r = 0; r < 6; ++r) EXPECT_EQ(x2.stored->rows[r].key, r + 1) << "renumbered";
  EXPECT_EQ(StoredX2Count(), 6) << "the changed strip is stored in the connection place unit";
  EXPECT_EQ(x2.changed, 0) << "and no longer waits to be written";
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[0].changed, 0);
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rail, kX2) << "the rail handed back";
  EXPECT_EQ(PartItem(window, 0), "-X2:1\t<->  -X2:3");
  EXPECT_EQ(PartItem(window, 1), "-X2:4\t<->  -X2:4");
  EXPECT_STREQ(help_, "C:\\TarvoWin32\\Help\\Disposition.chm") << "the module's help file back";
}

TEST_F(StripEditorDialogTest, CancelKeepsTheStripAndTheLengthsAreHeldToTheirRanges) {
  connectionplace::TerminalStripRowList before{};
  HWND window = EditorRun([&](HWND dialog) {
    before = *terminalcatalogue::StripEditorPlaceData().rails[kX2].stored;
    struct Typed {
      int edit;
      const char* text;
      const char* shown;
      bool beep;
    };
    for (const Typed& t : {Typed{12024, "3000", "2200.0 mm", true}, Typed{12024, "12", " 50.0 mm", true},
                           Typed{12024, "700", "700", false}, Typed{16042, "-3", " 0.0 mm", true},
                           Typed{16042, "2000", "1800.0 mm", true}, Typed{16042, "12.5", "12.5", false}}) {
      AutomationLogClear();
      AutomationSetText(dialog, t.edit, t.text);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(t.edit, EN_KILLFOCUS), 0);
      EXPECT_EQ(Text(dialog, t.edit), t.shown) << t.text;
      EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0, t.beep) << t.text;
    }
    EXPECT_EQ(terminalcatalogue::TerminalState().current.spaceLong, 12.5);
    AutomationClick(dialog, 12025);
    EXPECT_EQ(Text(dialog, 12024), "705.0 mm");
    AutomationClick(dialog, 16020);
    AutomationClick(dialog, 16013);
    DoubleClick(dialog, 1);
    EXPECT_EQ(ListRows(dialog, 1652), 6) << "a part end behind -X2:2";
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
    const std::string png =
        (std::filesystem::temp_directory_path() / ("strip_editor_" + std::to_string(getpid()) + ".png")).string();
    ASSERT_TRUE(GdiSaveWindowPng(dialog, png.c_str()));
    ExpectGoldenPng(png, "strip_editor.png");
    std::filesystem::remove(png);
    AutomationClick(dialog, IDCANCEL);
  });
  const connectionplace::TerminalStripRowList& after = *terminalcatalogue::StripEditorPlaceData().rails[kX2].stored;
  EXPECT_EQ(std::memcmp(&after, &before, sizeof before), 0);
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[kX2].changed, 0);
  EXPECT_EQ(terminalcatalogue::TerminalState().current.terminalLong, 705.0) << "the settings are kept after Cancel too";
  EXPECT_EQ(PartItem(window, 0), "-X2:1\t<->  -X2:3");
}

// The strip check reads each terminal's potential group, bridges and runs from the
// rail's connection points, which the window reads from the field's file for the editor.
TEST_F(StripEditorDialogTest, TheEditorsStripHoldsTheRailsConnectionPointsFromTheFieldsFile) {
  PointsX2({{3, -1, -1, 0, 0, 0, 0, 0}, {3, 2, -1, 7, 0, 1, 1, 0}, {-1, 2, 4, 7, 9, 3, 2, 20}});
  std::vector<terminalcatalogue::StripConnectionPoint> seen;
  EditorRun([&](HWND dialog) {
    const terminalcatalogue::StripConnectionPoints& points = terminalcatalogue::CurrentStrip().points;
    if (points.points) seen.assign(points.points, points.points + points.count);
    AutomationSelect(dialog, 1651, 0);
    EXPECT_EQ(terminalcatalogue::CurrentStrip().points.count, 0) << "the first rail has no connection points";
    AutomationClick(dialog, IDCANCEL);
  });
  ASSERT_EQ(seen.size(), 3u);
  struct Shown {
    int potential, markA, markB, groupA, groupB, kind, codeA, codeB;
  };
  const Shown expected[] = {{3, 255, 255, 0, 0, 0, 0, 0}, {3, 2, 255, 7, 0, 1, 1, 0}, {-1, 2, 4, 7, 9, 3, 2, 20}};
  for (size_t i = 0; i < seen.size(); ++i) {
    const terminalcatalogue::StripConnectionPoint& p = seen[i];
    const Shown& e = expected[i];
    EXPECT_EQ(p.potentialGroup, e.potential) << i;
    EXPECT_EQ(p.bridgeMark[0], e.markA) << i;
    EXPECT_EQ(p.bridgeMark[1], e.markB) << i;
    EXPECT_EQ(p.bridgeNumber[0], e.groupA) << i;
    EXPECT_EQ(p.bridgeNumber[1], e.groupB) << i;
    EXPECT_EQ(p.connectionKind, e.kind) << i;
    EXPECT_EQ(p.busbarCode[0], e.codeA) << i;
    EXPECT_EQ(p.busbarCode[1], e.codeB) << i;
  }
}

// A strip stored by an older version ("V8.00", rows of 136 bytes) reaches the editor
// converted to the current rows, with its kinds, widths and numbers.
TEST_F(StripEditorDialogTest, AnOlderStripListIsHandedToTheEditorConverted) {
  std::vector<uint8_t> v800(10 + 3 * 136);
  std::memcpy(v800.data(), "V8.00", 6);
  const int32_t rows = 3;
  std::memcpy(v800.data() + 6, &rows, sizeof rows);
  const char* names[] = {"-X2:1", "", "-X2:2"};
  for (int r = 0; r < rows; ++r) {
    uint8_t* row = v800.data() + 10 + r * 136;
    std::memcpy(row, names[r], std::strlen(names[r]));
    row[93] = static_cast<uint8_t>(r == 1 ? connectionplace::kRowSeparator : connectionplace::kRowTerminal);
    const double width = r == 1 ? 1.5 : 6.1;
    std::memcpy(row + 67, &width, sizeof width);
    const int16_t number = static_cast<int16_t>(r == 2 ? 1 : 0);
    std::memcpy(row + 91, &number, sizeof number);
  }
  X2UnitWrite("ConectPlace", "Conection place for TarvoCAD VOLMARK V8.4", v800.data(), static_cast<int>(v800.size()));
  StripPlaceListsLoad(1);
  const connectionplace::TerminalStripRowList* list = terminalcatalogue::StripEditorPlaceData().rails[kX2].stored;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(std::string(list->version), "V10.0");
  ASSERT_EQ(list->count, 3);
  std::string kinds;
  for (int r = 0; r < rows; ++r) kinds += list->rows[r].kind;
  EXPECT_EQ(kinds, "dhd");
  EXPECT_EQ(std::string(list->rows[2].designation), "-X2:2");
  EXPECT_EQ(list->rows[2].number, 1);
  EXPECT_DOUBLE_EQ(list->rows[1].width, 1.5);
  StripPlaceListsRelease();
}

// The editor keeps the strips' accessory records beside their lists: the connection
// place unit is given its level for them (and marked so) before the editor opens, and a
// record written on OK lands there. A unit that may only be read is used as it stands; one
// that is not a connection place unit keeps the editor closed.
TEST_F(StripEditorDialogTest, TheAccessoryRecordsGoIntoTheConnectionPlaceUnitsOwnLevel) {
  EditorRun([&](HWND dialog) {
    AutomationClick(dialog, 16021);
    DoubleClick(dialog, 0);
    AutomationClick(dialog, IDOK);
  });
  TerminalRowDialogClose();
  char path[MAX_PATH] = "";
  FieldFilePathMake("ConectPlace", ".Inf", path);
  ASSERT_GE(DataBaseUnitOpen(8, path, 0), 0);
  char marker[16] = {};
  int read = 0;
  EXPECT_EQ(DataBaseSegmensRead(8, 0, 1, 2, marker, sizeof marker, &read), 0);
  EXPECT_EQ(std::string(marker, 15), "Weidmüller 1.00"_cp.c_str());
  int elements = 0;
  EXPECT_EQ(GetHiearcElems(8, 2, &elements), 0);
  EXPECT_EQ(elements, 255);
  std::vector<char> record(4096);
  ASSERT_EQ(DataBaseSegmensRead(8, 2, 1, kX2 + 1, record.data(), static_cast<int>(record.size()), &read), 0);
  EXPECT_STREQ(record.data(), "Terminals- V3.0");
  DataBaseUnitClose(8);
  EXPECT_EQ(StoredX2Count(), 6) << "the lists stay readable in the rebuilt unit";

  // A unit that may only be read is shown as it stands, without its level for the records.
  TerminalRowDialogClose();
  StripX2();
  const std::filesystem::path file = PlatformMapPathStr(path);
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  const uintmax_t size = std::filesystem::file_size(file);
  bool opened = false;
  const auto cancel = [&](HWND dialog) {
    opened = true;
    EXPECT_EQ(ListRows(dialog, 1652), 5);
    AutomationClick(dialog, IDCANCEL);
  };
  EditorOpen(cancel);
  EXPECT_TRUE(opened);
  EXPECT_EQ(std::filesystem::file_size(file), size);
  TerminalRowDialogClose();
  std::filesystem::permissions(file, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);

  X2UnitWrite("ConectPlace", "Conection place of another program", "", 0);
  opened = false;
  EXPECT_EQ(WindowOpen(), nullptr) << "not a connection place unit: the window itself stays shut";
  EXPECT_FALSE(opened);
}

// A place whose field has no connection place unit yet: the unit is made as the editor
// opens, and the strips the editor hands back on OK are stored in it.
TEST_F(StripEditorDialogTest, APlaceWithoutItsConnectionPlaceUnitKeepsWhatTheEditorDid) {
  char path[MAX_PATH] = "";
  FieldFilePathMake("ConectPlace", ".Inf", path);
  ASSERT_FALSE(std::filesystem::exists(PlatformMapPathStr(path)));
  std::filesystem::create_directories(std::filesystem::path(PlatformMapPathStr(path)).parent_path());
  bool opened = false;
  EditorOpen([&](HWND dialog) {
    opened = true;
    EXPECT_NE(terminalcatalogue::StripEditorPlaceData().rails[kX2].stored, nullptr) << "the rail is handed over with its empty list";
    // A terminal in the empty strip, as the rebuild from the connection points puts it.
    connectionplace::TerminalStripRowList& rows = *terminalcatalogue::StripEditor().rows[kX2];
    rows.rows[0] = connectionplace::TerminalStripRow{};
    std::strcpy(rows.rows[0].designation, "-X2:1");
    rows.rows[0].kind = connectionplace::kRowTerminal;
    rows.count = 1;
    AutomationClick(dialog, IDOK);
  });
  ASSERT_TRUE(opened);
  EXPECT_EQ(StoredX2Count(), 1) << "the strip is stored in the new unit";
  TerminalRowDialogClose();
  ASSERT_GE(DataBaseUnitOpen(8, path, 0), 0);
  std::vector<char> record(4096);
  int read = 0;
  EXPECT_EQ(DataBaseSegmensRead(8, 2, 1, kX2 + 1, record.data(), static_cast<int>(record.size()), &read), 0);
  EXPECT_STREQ(record.data(), "Terminals- V3.0") << "with its accessory record";
  DataBaseUnitClose(8);
}

// A rail whose stored list cannot be read (here the place's element lies beyond the
// unit's places) is shown empty and its stored data left alone; what the user does to it
// cannot be kept, and OK says so (and only then).
TEST_F(StripEditorDialogTest, ChangesToARailWhoseListCouldNotBeReadAreNotDroppedWithoutAWord) {
  for (const bool change : {false, true}) {
    StripX2();
    Places().records[0].valueA = 300;
    BoxesShown().clear();
    EditorOpen([&](HWND dialog) {
      EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[kX2].stored, nullptr);
      if (change) {  // a terminal in the empty strip, as the rebuild puts it
        connectionplace::TerminalStripRowList& rows = *terminalcatalogue::StripEditor().rows[kX2];
        rows.rows[0] = connectionplace::TerminalStripRow{};
        rows.rows[0].kind = connectionplace::kRowTerminal;
        rows.count = 1;
      }
      AutomationClick(dialog, IDOK);
    });
    EXPECT_EQ(std::count(BoxesShown().begin(), BoxesShown().end(), 1398), change ? 1 : 0) << change;
    TerminalRowDialogClose();
  }
}

// After the check of every rail the place's log is offered as the options say: always,
// with findings (X2's terminals have no catalogue here, which the check reports), never,
// and not at all without the log.
TEST_F(StripEditorDialogTest, TheLogIsOfferedAfterTheCheckOfEveryRailAsTheOptionsSay) {
  struct Case {
    int32_t write, mode;
    bool offered;
  };
  for (const Case c : {Case{1, 0, true}, Case{1, 1, true}, Case{1, 2, false}, Case{0, 0, false}}) {
    bool offered = false;
    const auto keptViewer = ErrorLogContextGet().logViewerOpen;
    ErrorLogContextGet().logViewerOpen = LogViewed;
    EditorRun([&](HWND dialog) {
      terminalcatalogue::TerminalState().current.errMapWrite = c.write;
      terminalcatalogue::TerminalState().current.errMapMod = c.mode;
      BoxesShown().clear();
      ViewedLogs().clear();
      AutomationClick(dialog, 502);
      // The place's log, written into the field's folder, goes to the log viewer.
      offered = ViewedLogs().size() == 1 && ViewedLogs()[0].find("Terminal-") != std::string::npos;
      EXPECT_EQ(std::count(BoxesShown().begin(), BoxesShown().end(), 1100), 0);
      EXPECT_EQ(terminalcatalogue::StripEditor().rail, kX2) << "back on the rail it started from";
      AutomationClick(dialog, IDCANCEL);
    });
    ErrorLogContextGet().logViewerOpen = keptViewer;
    EXPECT_EQ(offered, c.offered) << c.write << " " << c.mode;
    TerminalRowDialogClose();
  }
}

// The rebuilds ask question 501 first: No leaves the strips, Yes rebuilds the rail (503)
// or every rail (504) from the field's connection points before their checks: X2's
// stored rows give way to its three terminals in the file and the rail's five reserve
// terminals, a separator plate between the two bus wires and one before the reserve.
TEST_F(StripEditorDialogTest, TheRebuildsAskFirstAndRebuildTheRailOrEveryRail) {
  struct Case {
    int32_t button, answer;
    bool rebuilt;
  };
  PointsX2({{3, -1, -1, 0, 0, 0, 0, 0}, {3, -1, -1, 0, 0, 0, 0, 0}, {4, -1, -1, 0, 0, 0, 0, 0}});
  for (const Case c : {Case{503, IDNO, false}, Case{503, IDYES, true}, Case{504, IDNO, false}, Case{504, IDYES, true}}) {
    std::vector<std::string> terminals;
    EditorRun([&](HWND dialog) {
      terminalcatalogue::TerminalState().current.errMapWrite = 0;
      BoxAnswer() = c.answer;
      BoxesShown().clear();
      AutomationClick(dialog, c.button);
      BoxAnswer() = IDOK;
      EXPECT_EQ(BoxesShown(), std::vector<int32_t>{501}) << c.button;
      const connectionplace::TerminalStripRowList& rows = *terminalcatalogue::StripEditor().rows[kX2];
      for (int32_t r = 0; r < rows.count; ++r)
        if (rows.rows[r].kind == connectionplace::kRowTerminal) terminals.emplace_back(rows.rows[r].designation);
        else if (rows.rows[r].kind == connectionplace::kRowSeparator) terminals.emplace_back("|");
      AutomationClick(dialog, IDCANCEL);
    });
    const std::vector<std::string> expected =
        c.rebuilt ? std::vector<std::string>{"-X2:1", "-X2:2", "|", "-X2:3", "|", "-X2:4", "-X2:5", "-X2:6", "-X2:7",
                                             "-X2:8"}
                  : std::vector<std::string>{"-X2:1", "-X2:2", "-X2:3", "-X2:4"};
    EXPECT_EQ(terminals, expected) << c.button << " " << c.answer;
    TerminalRowDialogClose();
  }
}

// A rail whose stored list is empty but which has terminals is built from them when the
// window opens, without a question, and stored as the window closes.
TEST_F(StripEditorDialogTest, ARailWithTerminalsButNoRowsIsBuiltWhenTheWindowOpens) {
  PointsX2({{3, -1, -1, 0, 0, 0, 0, 0}, {3, -1, -1, 0, 0, 0, 0, 0}, {3, -1, -1, 0, 0, 0, 0, 0}});
  auto empty = std::make_unique<connectionplace::TerminalStripRowList>();
  std::memcpy(empty->version, connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
  empty->count = 0;
  X2UnitWrite("ConectPlace", "Conection place for TarvoCAD VOLMARK V8.4", empty.get(), 10);
  BoxesShown().clear();
  WindowOpen();
  const connectionplace::TerminalStripRowList* rows = terminalcatalogue::StripEditorPlaceData().rails[kX2].stored;
  ASSERT_NE(rows, nullptr);
  std::vector<std::string> terminals;
  for (int32_t r = 0; r < rows->count; ++r)
    if (rows->rows[r].kind == connectionplace::kRowTerminal) terminals.emplace_back(rows->rows[r].designation);
  EXPECT_EQ(terminals, (std::vector<std::string>{"-X2:1", "-X2:2", "-X2:3", "-X2:4", "-X2:5", "-X2:6", "-X2:7",
                                                 "-X2:8"}));
  EXPECT_TRUE(BoxesShown().empty());
  const int32_t built = rows->count;
  TerminalRowDialogClose();
  EXPECT_EQ(StoredX2Count(), built);
}

// A place whose field has no connection place unit yet: the unit is made as the window
// reads the rails, so a rail with terminals is built from them (no "Nincs
// sorkapocsléc.." in its part list) and stored as the window closes.
TEST_F(StripEditorDialogTest, ARailWithTerminalsIsBuiltOnAPlaceWithoutItsConnectionPlaceUnit) {
  PointsX2({{3, -1, -1, 0, 0, 0, 0, 0}, {3, -1, -1, 0, 0, 0, 0, 0}, {3, -1, -1, 0, 0, 0, 0, 0}});
  char path[MAX_PATH] = "";
  FieldFilePathMake("ConectPlace", ".Inf", path);
  ASSERT_FALSE(std::filesystem::exists(PlatformMapPathStr(path)));
  BoxesShown().clear();
  HWND window = WindowOpen();
  ASSERT_NE(window, nullptr);
  const connectionplace::TerminalStripRowList* rows = terminalcatalogue::StripEditorPlaceData().rails[kX2].stored;
  ASSERT_NE(rows, nullptr);
  int terminals = 0;
  for (int32_t r = 0; r < rows->count; ++r) terminals += rows->rows[r].kind == connectionplace::kRowTerminal;
  EXPECT_EQ(terminals, 8) << "the three terminals and the rail's five reserve ones";
  EXPECT_EQ(SendDlgItemMessageA(window, 10207, CB_GETCURSEL, 0, 0), kX2);
  EXPECT_EQ(cp1250::ToUtf8(PartItem(window, 0).c_str()).find("Nincs"), std::string::npos) << PartItem(window, 0);
  EXPECT_TRUE(IsWindowEnabled(GetDlgItem(window, 1652)));
  EXPECT_TRUE(BoxesShown().empty());
  const int32_t built = rows->count;
  TerminalRowDialogClose();
  EXPECT_EQ(StoredX2Count(), built);
}

// A field file the window reads its rails from that is not of this program (here the
// connection points) keeps the window shut with every unit it opened closed again, so
// that the stored lists are not checked against no terminals and rebuilt empty.
TEST_F(StripEditorDialogTest, AnUnreadableFieldFileKeepsTheWindowShutAndTheListsAsStored) {
  StripX2();
  for (const char* name : {"Conection", "PlaceAparat"}) {
    SCOPED_TRACE(name);
    FieldUnitMake(name, "Not a file of this program");
    EXPECT_EQ(WindowOpen(), nullptr);
    EXPECT_EQ(LayoutModule().stripWindow, nullptr);
    EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[kX2].stored, nullptr);
    // Every unit of the opening is free again.
    char path[MAX_PATH] = "";
    FieldFilePathMake("ConectPlace", ".Inf", path);
    for (int unit : {8, 10, 13, 15, 9, 2}) {
      EXPECT_EQ(DataBaseUnitOpen(unit, path, 0), 0) << unit;
      DataBaseUnitClose(unit);
    }
    EXPECT_EQ(StoredX2Count(), 5);
    FieldUnitMake("Conection", "Conection points for TarvoCAD VOLMARK V8.4");
    FieldUnitMake("PlaceAparat", "PlaceAparats for TarvoCAD VOLMARK V8.4");
  }
  // A field whose plans were never analysed has no placed apparatus: its rails are read.
  char aparats[MAX_PATH] = "";
  FieldFilePathMake("PlaceAparat", ".Inf", aparats);
  std::filesystem::remove(PlatformMapPathStr(aparats));
  ASSERT_NE(WindowOpen(), nullptr);
  EXPECT_NE(terminalcatalogue::StripEditorPlaceData().rails[kX2].stored, nullptr);
  TerminalRowDialogClose();
  FieldUnitMake("PlaceAparat", "PlaceAparats for TarvoCAD VOLMARK V8.4");
  // With the files readable again the window opens and holds them until it closes.
  ASSERT_NE(WindowOpen(), nullptr);
  char path[MAX_PATH] = "";
  FieldFilePathMake("Conection", ".Inf", path);
  EXPECT_LT(DataBaseUnitOpen(13, path, 0), 0) << "the window holds the connection points";
  TerminalRowDialogClose();
  EXPECT_EQ(DataBaseUnitOpen(13, path, 0), 0);
  DataBaseUnitClose(13);
}

// The module's current terminal record is the one it was once the window closes, though
// the window read every rail into it; and the part list shows the parts the window
// places: a strip divided more often than a rail has parts lists only those.
TEST_F(StripEditorDialogTest, TheWindowGivesTheTerminalRecordBackAndListsThePartsItPlaces) {
  auto stored = std::make_unique<connectionplace::TerminalStripRowList>();
  std::memcpy(stored->version, connectionplace::kStripRowListVersion, sizeof connectionplace::kStripRowListVersion);
  stored->count = 0;
  for (int16_t terminal = 0; terminal < 41; ++terminal) {
    connectionplace::TerminalStripRow& r = stored->rows[stored->count++];
    r = connectionplace::TerminalStripRow{};
    std::snprintf(r.designation, sizeof r.designation, "-X2:%d", terminal + 1);
    r.kind = connectionplace::kRowTerminal;
    r.number = terminal;
    r.width = 6.1;
    if (terminal == 40) break;
    connectionplace::TerminalStripRow& end = stored->rows[stored->count++];
    end = connectionplace::TerminalStripRow{};
    end.kind = connectionplace::kRowPartEnd;
  }
  X2UnitWrite("ConectPlace", "Conection place for TarvoCAD VOLMARK V8.4", stored.get(), 10 + stored->count * 190);
  ConnectionPointTable& current = ConnectionPoints();
  current = ConnectionPointTable{};
  current.count = 2;
  std::memcpy(current.version, "V10.0", 6);
  current.entries[1].inUse = 7;

  HWND window = WindowOpen();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(AutomationSelect(window, 10207, kX2));
  EXPECT_EQ(SendDlgItemMessageA(window, 1652, LB_GETCOUNT, 0, 0), terminalcatalogue::kStripPartsMost);
  EXPECT_EQ(PartItem(window, 0), "-X2:1\t<->  -X2:1");
  EXPECT_EQ(PartItem(window, terminalcatalogue::kStripPartsMost - 1), "-X2:36\t<->  -X2:41") << "the last part takes the rest";
  TerminalRowDialogClose();
  EXPECT_EQ(ConnectionPoints().count, 2);
  EXPECT_EQ(ConnectionPoints().entries[1].inUse, 7);
}

// The rails are read as the window's preview is first painted, not before; a stored
// list that no longer matches its rail is not built anew without the user's Yes (no
// answer here), and a later paint only draws.
TEST_F(StripEditorDialogTest, TheRailsAreReadAtTheFirstPaintAndAnOutdatedListIsKeptWithoutYes) {
  StripX2();
  PointsX2({{3, -1, -1, 0, 0, 0, 0, 0}, {3, -1, -1, 0, 0, 0, 0, 0}, {3, -1, -1, 0, 0, 0, 0, 0}});
  TerminalRowCommand();
  HWND window = LayoutModule().stripWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[kX2].stored, nullptr) << "nothing is read before the preview is painted";
  EXPECT_EQ(SendDlgItemMessageA(window, 10207, CB_GETCOUNT, 0, 0), 0);
  InvalidateRect(GetDlgItem(window, 1673), nullptr, TRUE);
  UpdateWindow(GetDlgItem(window, 1673));
  const connectionplace::TerminalStripRowList* rows = terminalcatalogue::StripEditorPlaceData().rails[kX2].stored;
  ASSERT_NE(rows, nullptr);
  EXPECT_EQ(SendDlgItemMessageA(window, 10207, CB_GETCOUNT, 0, 0), terminalcatalogue::kStripsOfPlace);
  int terminals = 0;
  for (int32_t r = 0; r < rows->count; ++r) terminals += rows->rows[r].kind == connectionplace::kRowTerminal;
  EXPECT_EQ(terminals, 4);
  InvalidateRect(GetDlgItem(window, 1673), nullptr, TRUE);
  UpdateWindow(GetDlgItem(window, 1673));
  EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[kX2].stored, rows) << "a later paint reads nothing";
  TerminalRowDialogClose();
  EXPECT_EQ(StoredX2Count(), 5) << "the stored list keeps its rows";
}

TEST_F(StripEditorDialogTest, TheWindowOpensOnceHoldsTheToolbarAndGoesAtTheModulesEnd) {
  WindowOpen();
  HWND window = LayoutModule().stripWindow;
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(LayoutModule().openWindowCommand, -13705);
  AutomationLogClear();
  TerminalRowCommand();
  EXPECT_EQ(LayoutModule().stripWindow, window);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0) << "a second opening beeps";
  HMENU bar = CreateMenu();
  for (UINT id : {13705u, 13702u, 13403u}) AppendMenuA(bar, MF_STRING, id, "x");
  LayoutInitMenu(bar);
  EXPECT_TRUE(GetMenuState(bar, 13705, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_TRUE(GetMenuState(bar, 13702, MF_BYCOMMAND) & MF_GRAYED);
  // An empty rail shows the placeholder in a disabled list.
  AutomationSelect(window, 10207, 5);
  EXPECT_EQ(PartItem(window, 0), "Nincs sorkapocsléc.."_cp.c_str());
  EXPECT_FALSE(IsWindowEnabled(GetDlgItem(window, 1652)));
  // A maker's state file the editor opened: the module's end closes it and forgets it.
  std::filesystem::create_directories(drive_.Linux("Proj/Minta.All"));
  const int32_t unit = terminalcatalogue::TerminalDataStateOpen("Weidmuller", 1);
  ASSERT_GT(unit, 16);
  terminalcatalogue::StripTables().makers[1].stateUnit = unit;
  terminalcatalogue::StripTables().catalogues[0].stateUnit = unit;
  LayoutModuleClose();
  EXPECT_EQ(terminalcatalogue::StripTables().makers[1].stateUnit, -1);
  EXPECT_EQ(terminalcatalogue::StripTables().catalogues[0].stateUnit, -1);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(LayoutModule().stripWindow, nullptr);
  EXPECT_EQ(LayoutModule().openWindowCommand, 0);
  LayoutInitMenu(bar);
  EXPECT_FALSE(GetMenuState(bar, 13705, MF_BYCOMMAND) & MF_CHECKED);
  EXPECT_FALSE(GetMenuState(bar, 13702, MF_BYCOMMAND) & MF_GRAYED);
  DestroyMenu(bar);
  LayoutModule() = LayoutModuleState{};
}

}  // namespace

// The strip list dialog of the window's button works on a copy of X2: a separator put
// behind its first terminal reaches the rail only on OK, and then waits to be stored
// with the window; Cancel leaves the rail, its mark and both lengths as they were.
TEST_F(StripEditorDialogTest, TheStripListDialogHandsBackItsCopyOnlyOnOk) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  LengthsStore(6.5, 560.0);
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    bool seen = false;
    connectionplace::TerminalStripRowList before{};
    StripListRun([&](HWND dialog) {
      seen = true;
      before = *terminalcatalogue::StripEditorPlaceData().rails[kX2].stored;
      EXPECT_EQ(terminalcatalogue::TerminalStripListView().rail, kX2);
      EXPECT_EQ(ListRows(dialog, 16019), 5);
      EXPECT_EQ(Text(dialog, 12024), "560.00 mm");
      EXPECT_EQ(Text(dialog, 12027), "  6.50 mm");
      AutomationClick(dialog, 16021);
      ListDoubleClick(dialog, 0);
      EXPECT_EQ(ListRows(dialog, 16019), 6) << "a separator plate behind -X2:1";
      EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[kX2].stored->count, 5) << "the rail waits for OK";
      AutomationClick(dialog, ok ? IDOK : IDCANCEL);
    });
    ASSERT_TRUE(seen);
    const terminalcatalogue::StripPlaceRail& x2 = terminalcatalogue::StripEditorPlaceData().rails[kX2];
    if (ok) {
      ASSERT_EQ(x2.stored->count, 6);
      EXPECT_EQ(x2.stored->rows[1].kind, connectionplace::kRowSeparator);
      EXPECT_EQ(x2.changed, 1);
    } else {
      EXPECT_EQ(std::memcmp(x2.stored, &before, sizeof before), 0);
      EXPECT_EQ(x2.changed, 0);
    }
    EXPECT_EQ(terminalcatalogue::StripEditorPlaceData().rails[0].changed, 0) << "an unchanged rail keeps no mark";
    EXPECT_EQ(settings.changed, 0) << "the lengths were not changed";
    EXPECT_EQ(terminalcatalogue::TerminalStripListView().rail, -1) << "the copies are gone";
    TerminalRowDialogClose();
  }
  EXPECT_EQ(StoredX2Count(), 6) << "closing the window stored the changed strip";
}

// Typed lengths are held to their ranges with a beep and shown with the drawing's unit;
// the spin buttons stop at the bounds; a changed length reaches the project settings on
// OK; the same rail chosen again keeps the selection.
TEST_F(StripEditorDialogTest, TheStripListDialogsLengthsAreHeldToTheirRanges) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  LengthsStore(49.5, 560.0);
  bool seen = false;
  StripListRun([&](HWND dialog) {
    seen = true;
    struct Typed {
      int edit;
      const char* text;
      const char* shown;
      bool beep;
    };
    for (const Typed& t : {Typed{12024, "2500", "2200.00 mm", true}, Typed{12024, "20", " 50.00 mm", true},
                           Typed{12024, "700", "700.00 mm", false}, Typed{12027, "0.1", "  0.50 mm", true},
                           Typed{12027, "60", " 50.00 mm", true}, Typed{12027, "49.5", " 49.50 mm", false}}) {
      AutomationLogClear();
      AutomationSetText(dialog, t.edit, t.text);
      SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(t.edit, EN_KILLFOCUS), 0);
      EXPECT_EQ(Text(dialog, t.edit), t.shown) << t.text;
      EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0) >= 0, t.beep) << t.text;
    }
    AutomationLogClear();
    AutomationClick(dialog, 12028);
    EXPECT_EQ(Text(dialog, 12027), " 50.00 mm");
    EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1);
    AutomationClick(dialog, 12028);
    EXPECT_EQ(Text(dialog, 12027), " 50.00 mm");
    EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0) << "the bound";
    ListDoubleClick(dialog, 0);
    const int rows = ListRows(dialog, 16019);
    AutomationSelect(dialog, 1651, kX2);
    EXPECT_EQ(ListRows(dialog, 16019), rows) << "the same rail: nothing switched";
    AutomationClick(dialog, IDOK);
  });
  ASSERT_TRUE(seen);
  double stored = 0;
  std::memcpy(&stored, reinterpret_cast<const uint8_t*>(&settings) + 3548, sizeof stored);
  EXPECT_EQ(stored, 700.0);
  std::memcpy(&stored, reinterpret_cast<const uint8_t*>(&settings) + 3540, sizeof stored);
  EXPECT_EQ(stored, 50.0);
  EXPECT_EQ(settings.changed, 1);
}

// OK stores only the length the designer changed: a stored value out of its range is
// shown held to the range but stays as it is while nobody touches it.
TEST_F(StripEditorDialogTest, TheStripListDialogStoresOnlyTheLengthThatWasChanged) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const auto value = [&](size_t at) {
    double v = 0;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(&settings) + at, sizeof v);
    return v;
  };
  const struct {
    const char* typed;  // into the rail length, or nothing
    double length;
    uint8_t changed;
  } cases[] = {{nullptr, 560.0, 0}, {"700", 700.0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed ? c.typed : "nothing typed");
    LengthsStore(0.1, 560.0);
    bool seen = false;
    StripListRun([&](HWND dialog) {
      seen = true;
      EXPECT_EQ(Text(dialog, 12027), "  0.50 mm");
      if (c.typed) {
        AutomationSetText(dialog, 12024, c.typed);
        SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(12024, EN_KILLFOCUS), 0);
      }
      AutomationClick(dialog, IDOK);
    });
    ASSERT_TRUE(seen);
    EXPECT_EQ(value(3540), 0.1) << "the width was not touched";
    EXPECT_EQ(value(3548), c.length);
    EXPECT_EQ(settings.changed, c.changed);
    TerminalRowDialogClose();
  }
}

// The rail set-up of the strip list dialog: separators by rail, X2's bus-wire flag
// switched on; OK stores the copy into the place's terminal settings and marks them.
TEST_F(StripEditorDialogTest, TheRailSetupStoresTheChosenRailsSeparatorFlag) {
  static Act setup;
  bool seen = false;
  setup = [&](HWND box) {
    seen = true;
    AutomationClick(box, 32123);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(box, 1651))) << "the rails can be chosen one by one";
    EXPECT_EQ(SendDlgItemMessageA(box, 1651, CB_GETCURSEL, 0, 0), 0) << "every rail, until one is chosen";
    AutomationSelect(box, 1651, kX2 + 1);
    char item[64] = "";
    const auto at = SendDlgItemMessageA(box, 1651, CB_GETCURSEL, 0, 0);
    SendDlgItemMessageA(box, 1651, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(item));
    EXPECT_NE(std::string(item).find("X2"), std::string::npos) << item;
    AutomationClick(box, 32111);
    AutomationClick(box, IDOK);
  };
  StripListRun([&](HWND dialog) {
    CurrentFieldSettings().changed = 255;
    std::memset(CurrentFieldSettings().tail[0], 0, sizeof CurrentFieldSettings().tail[0]);
    AutomationAnswerDialog("TerminalSetupBox", Answer, &setup);
    AutomationClick(dialog, 32105);
    AutomationClick(dialog, IDCANCEL);
  });
  ASSERT_TRUE(seen);
  EXPECT_EQ(CurrentFieldSettings().tailSource, 2) << "separators by rail";
  EXPECT_EQ(CurrentFieldSettings().tail[0][kX2], 1);
  EXPECT_EQ(CurrentFieldSettings().tail[0][0], 0) << "the other rails keep theirs";
  EXPECT_EQ(CurrentFieldSettings().changed, 2);
}
