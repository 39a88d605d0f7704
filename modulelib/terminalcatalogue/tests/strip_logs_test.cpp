// The findings logs of the strips of place +H01 (its strip X2 among them) in the field's
// folder: the place's log joined from them against its reviewed golden file, an
// emptied strip's log deleted, a log opened or refused with message 1100; the painters
// of the catalogue source combo and of an attribute list; a level-4 element's segments.
#include "terminalcatalogue/strip_logs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../../../host/tests/golden_png.h"
#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "plans/error_log.h"
#include "platform_paths.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_editor.h"
#include "terminalcatalogue/strip_editor_settings.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "write_faults.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<std::pair<int, std::string>> g_boxes;
int32_t BoxRecord(HWND, HINSTANCE, int32_t id, const char* text, int32_t, int32_t) {
  g_boxes.emplace_back(id, text ? text : "");
  return IDOK;
}
std::vector<std::string> g_viewed;
int32_t Viewer(const char* path) {
  g_viewed.emplace_back(path);
  return 1;
}

// A strip's findings log: the ten header lines of the error log, then its findings.
std::string StripLog(const std::string& strip, int findings) {
  std::string log;
  const char* header[10] = {"Sorkapocsléc ellenőrzése"_cp, "", "Mező: E1"_cp, "Szerelési hely: +H01"_cp,
                            "", "", "", "", "", "----"};
  for (const char* line : header) log += std::string(line) + "\r\n";
  log.replace(log.find("----"), 4, "Sorkapocsléc: -"_cp.c_str() + strip);
  for (int i = 1; i <= findings; ++i) log += "-" + strip + ":" + std::to_string(i) + " hiba\r\n";
  return log;
}

class StripLogsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Minta");
    FieldProject().versionCode = kCurrentProjectVersion;
    FieldUnit().currentField = 1;
    std::strcpy(ProjectFieldNames().designation[0], "E1");
    Places() = PlaceStore{};
    PlaceRecord place{};
    place.field = 1;
    std::strcpy(place.name, "+H01");
    for (int r = 0; r < terminalcatalogue::kStripsOfPlace; ++r) std::snprintf(place.railName[r], 17, "X%i", r + 1);
    Places().records.assign(1, place);
    Places().count = 1;
    terminalcatalogue::StripEditorPlaceData().place = 1;
    char folder[kFieldPathSize] = {};
    FieldFilePathMake("", "", folder);
    CreateDirectoryA((std::string(FieldProject().projectFolder) + "Minta.All").c_str(), nullptr);
    CreateDirectoryA(folder, nullptr);
    terminalcatalogue::TerminalState().current = terminalcatalogue::TerminalStateDefaults();
    terminalcatalogue::TerminalState().current.errMapWrite = 1;
    terminalcatalogue::TerminalCatalogueBind(&host_, nullptr, BoxRecord);
    g_boxes.clear();
    g_viewed.clear();
    ErrorLogContextGet().logViewerOpen = Viewer;
  }
  void TearDown() override {
    ErrorLogContextGet().logViewerOpen = nullptr;
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    Places() = PlaceStore{};
    terminalcatalogue::StripEditorPlaceData() = terminalcatalogue::StripEditorPlace{};
    SegbaseTest::TearDown();
  }
  static std::string LogPath(int strip, int withStrip) {
    char name[260] = {}, path[kFieldPathSize] = {};
    terminalcatalogue::StripLogBaseName(name, strip, withStrip);
    FieldFilePathMake(name, ".Txt", path);
    return path;
  }
  static void Write(const std::string& windowsPath, const std::string& bytes) {
    HANDLE file = CreateFileA(windowsPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << windowsPath;
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
  }
  static std::string Read(const std::string& windowsPath) {
    HANDLE file = CreateFileA(windowsPath.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "(missing)";
    std::string bytes;
    char chunk[4096];
    DWORD read = 0;
    while (ReadFile(file, chunk, sizeof chunk, &read, nullptr) && read > 0) bytes.append(chunk, read);
    CloseHandle(file);
    return bytes;
  }
  ApplDllVezMu host_{};
};

TEST_F(StripLogsTest, ThePlacesLogKeepsTheFirstHeaderAndSeparatesTheOtherStripsFindings) {
  Write(LogPath(0, 1), StripLog("X1", 2));
  Write(LogPath(1, 1), StripLog("X2", 3));
  Write(LogPath(3, 1), "X4: nincs sortörés"_cp.c_str());  // no line break: whole, without separator
  std::string eight;
  for (int i = 1; i <= 8; ++i) eight += "fejléc " + std::to_string(i) + "\r\n";
  Write(LogPath(5, 1), eight);  // eight lines: all of them go, the separator stays
  Write(LogPath(-1, 0), "a place log of an earlier join");
  terminalcatalogue::PlaceErrorLogMerge(nullptr);
  const std::string joined = Read(LogPath(-1, 0));
  const std::string golden = FileBytes(std::string(TARVO_TEST_FIXTURES) + "/place_findings_log.Txt");
  if (joined != golden) {
    std::ofstream("/tmp/place_findings_log.Txt", std::ios::binary) << joined;
    ADD_FAILURE() << "differs from the golden log; the new one is /tmp/place_findings_log.Txt:\n"
                  << cp1250::ToUtf8(joined);
  }
}

// A place's log that cannot be written whole: the log joined before stays byte for
// byte and the box names it.
TEST_F(StripLogsTest, APlacesLogThatCannotBeWrittenKeepsTheLogJoinedBefore) {
  Write(LogPath(0, 1), StripLog("X1", 2));
  Write(LogPath(1, 1), StripLog("X2", 3));
  const std::string place = PlatformMapPathStr(LogPath(-1, 0).c_str());
  const std::string name = place.substr(place.rfind('/') + 1);
  ExpectWriteFaultsKeepTheOldFile(place, name.c_str(), 150, [] { terminalcatalogue::PlaceErrorLogMerge(nullptr); });
}

TEST_F(StripLogsTest, ALongLogIsSearchedForItsHeaderInItsFirstChunkOnly) {
  Write(LogPath(0, 1), StripLog("X1", 0));
  // The first chunk of strip X2's log holds no line break; the second holds ten.
  std::string long2(terminalcatalogue::kStripLogChunk, 'a');
  for (int i = 0; i < 10; ++i) long2 += "b\r\n";
  Write(LogPath(1, 1), long2);
  terminalcatalogue::PlaceErrorLogMerge(nullptr);
  EXPECT_EQ(Read(LogPath(-1, 0)), StripLog("X1", 0) + long2);
}

TEST_F(StripLogsTest, WithoutErrMapWriteThePlacesLogStaysAndAStripWithRowsKeepsItsLog) {
  Write(LogPath(0, 1), StripLog("X1", 1));
  Write(LogPath(-1, 0), "kept");
  terminalcatalogue::TerminalState().current.errMapWrite = 0;
  terminalcatalogue::PlaceErrorLogMerge(nullptr);
  EXPECT_EQ(Read(LogPath(-1, 0)), "kept");

  auto rows = std::make_unique<connectionplace::TerminalStripRowList>();
  std::memset(rows.get(), 0, sizeof *rows);
  connectionplace::TerminalStripRowList* place[terminalcatalogue::kStripsOfPlace] = {};
  place[0] = rows.get();
  rows->count = 1;
  terminalcatalogue::StripErrorLogDelete(0, place);
  EXPECT_NE(Read(LogPath(0, 1)), "(missing)") << "the strip still has rows";
  rows->count = 0;
  terminalcatalogue::StripErrorLogDelete(0, place);
  EXPECT_EQ(Read(LogPath(0, 1)), "(missing)");
  terminalcatalogue::StripErrorLogDelete(1, place);  // a strip without a log: nothing to say
  EXPECT_TRUE(g_boxes.empty());
}

TEST_F(StripLogsTest, AStripsLogOpensInTheViewerAndAMissingOneIsRefusedWithItsName) {
  Write(LogPath(1, 1), StripLog("X2", 1));
  terminalcatalogue::StripErrorLogOpen(nullptr, 1, 1, 1);
  ASSERT_EQ(g_viewed.size(), 1u);
  EXPECT_NE(g_viewed[0].find("Terminal-E1-+H01-X2"), std::string::npos) << g_viewed[0];
  terminalcatalogue::StripErrorLogOpen(nullptr, 1, 2, 1);
  terminalcatalogue::StripErrorLogOpen(nullptr, 1, -1, 1);  // the place's log, not joined yet
  ASSERT_EQ(g_boxes.size(), 2u);
  EXPECT_EQ(g_boxes[0], std::make_pair(1100, std::string("Terminal-E1-+H01-X3")));
  EXPECT_EQ(g_boxes[1], std::make_pair(1100, std::string("Terminal-E1-+H01")));
  EXPECT_EQ(g_viewed.size(), 1u);
}

TEST_F(StripLogsTest, AnElementIsGivenTheSegmentsItLacksAndAFailedReadIsReturned) {
  const int16_t levels[5] = {8, 8, 8, 8, 16};
  ASSERT_EQ(DataBaseUnitNewOpen(21, "C:\\Data\\Lista.Msf", levels), 0);
  ASSERT_EQ(DataBaseSetSegmens(21, 4, 3, 2), 0);
  EXPECT_EQ(terminalcatalogue::ElementSegmentsEnsure(21, 3, 5), 0);
  int count = 0, lengths[8] = {};
  DataBaseGetSegmens(21, 4, 3, &count, lengths, 8);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(terminalcatalogue::ElementSegmentsEnsure(21, 3, 2), 0) << "enough already";
  DataBaseGetSegmens(21, 4, 3, &count, lengths, 8);
  EXPECT_EQ(count, 5);
  DataBaseUnitClose(21);
  AutomationAnswerMessageBox("", IDOK);
  EXPECT_LT(terminalcatalogue::ElementSegmentsEnsure(21, 3, 5), 0) << "a closed unit";
}

// The painters draw into a memory bitmap of one item.
class ItemPainter {
 public:
  ItemPainter(int width, int height) : width_(width), height_(height) {
    HDC screen = GetDC(nullptr);
    dc_ = CreateCompatibleDC(screen);
    bitmap_ = CreateCompatibleBitmap(screen, width, height);
    SelectObject(dc_, bitmap_);
  }
  ~ItemPainter() {
    DeleteDC(dc_);
    DeleteObject(bitmap_);
  }
  DRAWITEMSTRUCT Item(UINT type, UINT id, UINT itemId, ULONG_PTR data, UINT state) const {
    DRAWITEMSTRUCT item{};
    item.CtlType = type;
    item.CtlID = id;
    item.itemID = itemId;
    item.itemData = data;
    item.itemState = state;
    item.hDC = dc_;
    item.rcItem = {0, 0, width_, height_};
    return item;
  }
  COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }
  // Whether anything but `back` was drawn between x0 and x1.
  bool Drawn(int x0, int x1, COLORREF back) const {
    for (int x = x0; x < x1; ++x)
      for (int y = 0; y < height_; ++y)
        if (GetPixel(dc_, x, y) != back) return true;
    return false;
  }
  void Clear() {
    RECT all{0, 0, width_, height_};
    FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }

 private:
  int width_, height_;
  HDC dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
};

TEST_F(StripLogsTest, TheSourceComboPaintsTheManufacturerSlotOfItsItemData) {
  auto table = std::make_unique<QualifiedDatabaseTable>();
  std::memset(table.get(), 0, sizeof *table);
  const int kind = 8;  // the terminal catalogues
  std::strcpy(table->Manufacturer[kind - QUALIFIED_SYMBOL_KINDS][38].Name, "Harmincnyolc");
  std::strcpy(table->Manufacturer[kind - QUALIFIED_SYMBOL_KINDS][47].Name, "Negyvenhet");
  auto ell = std::make_unique<Ell>();
  ell->QualifiedTable = reinterpret_cast<uint8_t*>(table.get());
  ModuleGlobalsRecord().ell = ell.get();
  terminalcatalogue::CatalogueSource() = terminalcatalogue::CatalogueSourceState{};
  terminalcatalogue::CatalogueSource().qualifiedKind = kind;
  terminalcatalogue::CatalogueSource().items[5] = 2;  // the first manufacturer list
  ItemPainter painter(400, 16);
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  struct Case {
    ULONG_PTR data;
    bool named;
  };
  for (const Case& c : {Case{40, true}, Case{60, true}, Case{41, false}}) {
    painter.Clear();
    const DRAWITEMSTRUCT item = painter.Item(ODT_COMBOBOX, 1111, 0, c.data, 0);
    terminalcatalogue::DatabaseSourceItemDraw(&item);
    EXPECT_EQ(painter.Drawn(0, 88, window), c.named) << c.data;
    EXPECT_TRUE(painter.Drawn(198, 220, window)) << "the bar before the second text";
  }
  painter.Clear();
  const DRAWITEMSTRUCT selected = painter.Item(ODT_COMBOBOX, 1111, 0, 40, ODS_SELECTED);
  terminalcatalogue::DatabaseSourceItemDraw(&selected);
  EXPECT_EQ(painter.At(399, 15), RGB(0, 0, 127));
  painter.Clear();
  const DRAWITEMSTRUCT other = painter.Item(ODT_COMBOBOX, 1112, 0, 40, ODS_SELECTED);
  terminalcatalogue::DatabaseSourceItemDraw(&other);
  EXPECT_EQ(painter.At(399, 15), RGB(255, 255, 255)) << "another control is not painted";
  ModuleGlobalsRecord().ell = nullptr;
}

TEST_F(StripLogsTest, AnAttributeListRowTakesTheColourOfWhatItIs) {
  static char names[terminalcatalogue::kAttributeListMost][36] = {};
  static char values[terminalcatalogue::kAttributeListMost][72] = {};
  static int16_t marks[terminalcatalogue::kAttributeListMost] = {};
  std::strcpy(names[0], "Feszültség"_cp);
  std::strcpy(values[0], "230 V");
  marks[1] = 1;
  std::strcpy(names[1], "Áram"_cp);
  const terminalcatalogue::AttributeListSource source{names, values, marks, "Jellemzők"_cp};
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_POPUP | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 300, 200,
                              nullptr, reinterpret_cast<HMENU>(static_cast<intptr_t>(1700)), nullptr, nullptr);
  const auto rows = [&](int count) {
    SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
    for (int i = 0; i < count; ++i) {
      LVITEMA item{};
      item.mask = LVIF_PARAM;
      item.iItem = i;
      item.lParam = i;
      SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
    }
  };
  ListControlDesc desc{};
  desc.controlId = 1700;
  desc.columnCount = 3;
  for (int c = 0; c < 3; ++c) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = c == 1 ? 20 : 100;
    SendMessageA(list, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column));
  }
  ItemPainter painter(220, 14);
  struct Case {
    int count;
    UINT itemId;
    ULONG_PTR data;
    UINT state;
    int newRow, valueColumns;
    COLORREF back;
  };
  const COLORREF window = GetSysColor(COLOR_WINDOW);
  const Case cases[] = {
      {5, 0, 0, ODS_SELECTED, 1, 0, RGB(0, 0, 127)},
      {5, 0, 0, ODS_FOCUS, 1, 0, RGB(127, 127, 127)},
      {5, 0, terminalcatalogue::kAttributeTitleRow, 0, 1, 0, RGB(192, 192, 192)},
      {5, 1, 1, 0, 1, 0, RGB(186, 255, 186)},  // marked
      {5, 4, 4, 0, 1, 0, RGB(196, 196, 196)},  // the new attribute row, last and unnamed
      {5, 4, 4, 0, 1, 1, RGB(224, 224, 224)},
      {5, 4, 4, 0, 0, 0, window},              // without the flag no new row
      {64, 63, 63, 0, 1, 0, RGB(196, 196, 196)},
      {65, 64, 64, 0, 1, 0, window},           // 65 rows have no new attribute row
      {5, 0, 0, 0, 1, 1, RGB(224, 224, 224)},
      {5, 0, 0, 0, 1, 0, window},
  };
  for (const Case& c : cases) {
    rows(c.count);
    painter.Clear();
    DRAWITEMSTRUCT item = painter.Item(ODT_LISTVIEW, 1700, c.itemId, c.data, c.state);
    item.hwndItem = list;
    terminalcatalogue::AttributeListItemDraw(&item, &desc, c.newRow, c.valueColumns, source);
    EXPECT_EQ(painter.At(99, 0), c.back) << c.count << "/" << c.itemId << "/" << c.valueColumns;
    if (c.valueColumns) {
      EXPECT_EQ(painter.At(219, 0), window) << "the value cell";
    }
  }
  // The value columns: "=" in the second column, the value in the third.
  rows(5);
  painter.Clear();
  DRAWITEMSTRUCT item = painter.Item(ODT_LISTVIEW, 1700, 0, 0, 0);
  item.hwndItem = list;
  terminalcatalogue::AttributeListItemDraw(&item, &desc, 0, 1, source);
  EXPECT_TRUE(painter.Drawn(100, 120, RGB(224, 224, 224)));
  EXPECT_TRUE(painter.Drawn(121, 220, window));
  painter.Clear();
  item.CtlID = 1701;
  terminalcatalogue::AttributeListItemDraw(&item, &desc, 0, 1, source);
  EXPECT_EQ(painter.At(99, 0), RGB(255, 255, 255)) << "another list is not painted";
  DestroyWindow(list);
}

}  // namespace
