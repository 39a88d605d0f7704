// The connection name dialog as a user leaves it: the name typed and written beside the
// connector on the names layer, which the names layer button creates, and the display
// modes of that layer offered in its combo; the preview of the connector among its
// neighbours as the dialog paints it; the position picker; the tool tip texts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../../host/tests/golden_png.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/combo_history.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "parts_dialog_fixture.h"
#include "raster/connections/connect_names.h"
#include "raster/connections/page_connector.h"
#include "raster/wires/raster_point_labels.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_commctrl.h"
#include "win32_gdi.h"
#include "win32_gdi_capture.h"
#include "win32_ini.h"
#include "work_area.h"

using namespace modulekit;

namespace {

class ConnectNamesDialog : public PartsDialogTest {
 protected:
  void SetUp() override {
    PartsDialogTest::SetUp();
    HostTake();
    ASSERT_NE(ModuleHost(), nullptr);
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    Connector(10, 20, 0);
    DrawingDataAdress(1);
    all_grafik_layers_clear();
  }
  void TearDown() override {
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    logical::LogicalPageFree();
    HostGive();
    PartsDialogTest::TearDown();
  }
  static void Connector(int column, int row, int rotation) {
    *logical::LogicalWordRef(1, column, row) = 1 | (1 << 17) | (rotation << 18);
    *logical::LogicalWordRef(3, column, row) = logical::kKindPageConnector << 1;
  }
  static DrawingSettings* Drawing() { return ModuleHost()->DrawingSettingsRecord; }
};

std::vector<HWND> Trackbars(HWND dialog) {
  std::vector<HWND> bars;
  EnumChildWindows(dialog, [](HWND child, LPARAM found) {
    char name[64] = "";
    GetClassNameA(child, name, sizeof name);
    if (std::string(name) == TRACKBAR_CLASSA) reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
    return TRUE;
  }, reinterpret_cast<LPARAM>(&bars));
  return bars;
}

struct Visit {
  int modes = 0;
  std::string firstMode;
  bool modeEnabled = false;
  std::string layerShown;
  bool bars = false;
};

int NameAndLayer(HWND dialog, const char*, void* context) {
  auto* v = static_cast<Visit*>(context);
  TypeInto(dialog, 1656, "X1-felé"_cp, CBN_EDITCHANGE);
  AutomationClick(dialog, 32019);
  // The offset from the trackbars: all the way right, and the middle of the height.
  const std::vector<HWND> bars = Trackbars(dialog);
  HWND horizontal = bars.size() == 2 ? bars[0] : nullptr, vertical = bars.size() == 2 ? bars[1] : nullptr;
  v->bars = horizontal && vertical;
  if (v->bars) {
    SendMessageA(horizontal, TBM_SETPOS, TRUE, 16);
    SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(horizontal));
    SendMessageA(vertical, TBM_SETPOS, TRUE, 8);
    SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(vertical));
  }
  v->modes = static_cast<int>(SendDlgItemMessageA(dialog, 32020, CB_GETCOUNT, 0, 0));
  char text[64] = "";
  SendDlgItemMessageA(dialog, 32020, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
  v->firstMode = text;
  v->modeEnabled = IsWindowEnabled(GetDlgItem(dialog, 32020)) != 0;
  GetDlgItemTextA(dialog, 32017, text, sizeof text);
  v->layerShown = text;
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ConnectNamesDialog, TheNameIsWrittenOnTheNamesLayerThatTheButtonCreates) {
  DrawingSettings* drawing = Drawing();
  ASSERT_NE(drawing, nullptr);
  for (int i = 0; i < LAYER_COUNT; ++i) drawing->Layers.Names[i][0] = '\0';
  std::snprintf(drawing->Layers.Names[0], LAYER_NAME_SIZE, "%s", "Alap");
  drawing->ActiveLayer = 1;
  SetWriteLayer(5);
  // The display modes come from the base system's resources.
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll",
                             drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
  HINSTANCE base = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
  ASSERT_NE(base, nullptr);
  const HINSTANCE keptBase = ModuleHost()->BaseResourceInstance;
  ModuleHost()->BaseResourceInstance = base;
  Visit v;
  AutomationAnswerDialog("ConnectNameBox", NameAndLayer, &v);
  EXPECT_EQ(raster::ConnectNameEdit(owner_, 10, 20), 1);
  ModuleHost()->BaseResourceInstance = keptBase;
  FreeLibrary(base);
  EXPECT_EQ(std::string(drawing->Layers.Names[1]), std::string("Lap,-mezőkapcsolat nevek..."_cp.c_str()))
      << "the first free layer takes the names";
  EXPECT_EQ(v.modes, 3);
  EXPECT_EQ(v.firstMode, std::string("Rejtett")) << "the base system's own text of the mode";
  EXPECT_TRUE(v.modeEnabled) << "the mode of the names layer may be changed";
  EXPECT_NE(v.layerShown.find("2:"), std::string::npos) << v.layerShown;
  ASSERT_TRUE(v.bars) << "the two offset trackbars beside the preview";
  EXPECT_EQ(GetWriteLayer(), 1) << "the drawing's current layer again after the name";
  double x = 0, y = 0;
  GridCellToPoint(10, 20, &x, &y);
  bool written = false;
  for (const DrawnText& t : DrawnTexts())
    if (t.text == std::string("X1-felé"_cp.c_str()) && t.graphicType == 20004 && t.layer == 2) {
      written = true;
      EXPECT_NEAR(t.x, x + 4.75, 1e-9) << "the right end of the horizontal trackbar";
      EXPECT_NEAR(t.y, y, 1e-9) << "the middle of the vertical one";
    }
  EXPECT_TRUE(written) << "the name beside the connector, on the names layer";
}

TEST_F(ConnectNamesDialog, EveryToolTipHasItsText) {
  for (int id : {4645, 4646, 4647, 4648, 4650, 4652}) {
    char text[128] = "";
    EXPECT_GT(LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text), 0) << id;
  }
}

// What the dialog shows on opening, and the name it then writes.
struct Opened {
  int kind = 0;
  std::string firstHistoryEntry;
  std::string typed;
};

int OpenedRead(HWND dialog, const char*, void* context) {
  auto* o = static_cast<Opened*>(context);
  o->kind = IsDlgButtonChecked(dialog, 32102) == BST_CHECKED ? 32102 : IsDlgButtonChecked(dialog, 32101) == BST_CHECKED ? 32101 : 0;
  char entry[128] = "";
  if (SendDlgItemMessageA(dialog, 1656, CB_GETCOUNT, 0, 0) > 0)
    SendDlgItemMessageA(dialog, 1656, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(entry));
  o->firstHistoryEntry = entry;
  if (!o->typed.empty()) TypeInto(dialog, 1656, o->typed.c_str(), CBN_EDITCHANGE);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ConnectNamesDialog, AConnectorToAnotherFieldTakesTheFieldNamesTemplateAndHistory) {
  WritePrivateProfileStringA("PageConnectNames", "Modul0", "LAP-1", UserSettingsPath("PageConnectName.Ini").c_str());
  WritePrivateProfileStringA("FieldConnectNames", "Modul0", "MEZO-1", UserSettingsPath("PageConnectName.Ini").c_str());
  raster::ConnectNameTemplate page{}, field{};
  page.attrib.width = field.attrib.width = 1.5;
  page.attrib.height = field.attrib.height = 2.5;
  page.dx = 1.0;
  field.dx = -2.0;
  field.dy = 1.5;
  const raster::ConnectNameTemplate keptPage = raster::ConnectNameTemplateRead(raster::kPageNameKind);
  const raster::ConnectNameTemplate keptField = raster::ConnectNameTemplateRead(raster::kFieldNameKind);
  raster::ConnectNameTemplateWrite(raster::kPageNameKind, page);
  raster::ConnectNameTemplateWrite(raster::kFieldNameKind, field);
  const int keptCurrent = FieldUnit().currentField;
  FieldUnit().currentField = 2;
  struct Case {
    int targetField;
    int kind;
    const char* history;
    double dx, dy;
  };
  for (const Case& c : {Case{5, 32102, "MEZO-1", -2.0, 1.5}, Case{2, 32101, "LAP-1", 1.0, 0.0}}) {
    SCOPED_TRACE(c.targetField);
    // No name yet: the template gives the offset.
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    *logical::LogicalWordRef(4, 10, 20) = static_cast<int32_t>(raster::PageConnectTargetWord(c.targetField, 3, 25, 10));
    Opened o;
    o.typed = "N";
    AutomationAnswerDialog("ConnectNameBox", OpenedRead, &o);
    EXPECT_EQ(raster::ConnectNameEdit(owner_, 10, 20), 1);
    EXPECT_EQ(o.kind, c.kind);
    EXPECT_EQ(o.firstHistoryEntry, c.history);
    double x = 0, y = 0;
    GridCellToPoint(10, 20, &x, &y);
    int found = 0;
    for (const DrawnText& t : DrawnTexts()) {
      if (t.graphicType != 20004) continue;
      ++found;
      EXPECT_NEAR(t.x, x + c.dx, 1e-9);
      EXPECT_NEAR(t.y, y + c.dy, 1e-9);
    }
    EXPECT_EQ(found, 1);
  }
  FieldUnit().currentField = keptCurrent;
  raster::ConnectNameTemplateWrite(raster::kPageNameKind, keptPage);
  raster::ConnectNameTemplateWrite(raster::kFieldNameKind, keptField);
}

TEST_F(ConnectNamesDialog, ANameIsCutToSixtyThreeCharacters) {
  Opened o;
  o.typed = std::string(70, 'A');
  AutomationAnswerDialog("ConnectNameBox", OpenedRead, &o);
  EXPECT_EQ(raster::ConnectNameEdit(owner_, 10, 20), 1);
  const std::vector<DrawnText> texts = DrawnTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, std::string(63, 'A'));
}

// A template stored on a connector of rotation 1 holds the offset turned back by a
// quarter turn; the name on the connector keeps the offset it was given.
TEST_F(ConnectNamesDialog, ATemplateStoredOnATurnedConnectorIsTurnedBack) {
  *logical::LogicalWordRef(1, 10, 20) |= 1 << 18;
  const raster::ConnectNameTemplate kept = raster::ConnectNameTemplateRead(raster::kPageNameKind);
  raster::ConnectNameTemplate page{};
  page.attrib.width = 1.5;
  page.attrib.height = 2.5;
  raster::ConnectNameTemplateWrite(raster::kPageNameKind, page);
  AutomationAnswerDialog("ConnectNameBox", [](HWND dialog, const char*, void*) {
    TypeInto(dialog, 1656, "T", CBN_EDITCHANGE);
    const std::vector<HWND> bars = Trackbars(dialog);
    if (bars.size() == 2) {
      SendMessageA(bars[0], TBM_SETPOS, TRUE, 16);
      SendMessageA(dialog, WM_HSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(bars[0]));
      SendMessageA(bars[1], TBM_SETPOS, TRUE, 4);
      SendMessageA(dialog, WM_VSCROLL, MAKEWPARAM(TB_ENDTRACK, 0), reinterpret_cast<LPARAM>(bars[1]));
    }
    AutomationClick(dialog, 2051 + 2);
    AutomationClick(dialog, 2073);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(raster::ConnectNameEdit(owner_, 10, 20), 1);
  const raster::ConnectNameTemplate stored = raster::ConnectNameTemplateRead(raster::kPageNameKind);
  raster::ConnectNameTemplateWrite(raster::kPageNameKind, kept);
  // (4.75, 2.375) on the turned connector is (2.375, -4.75) on an upright one.
  EXPECT_DOUBLE_EQ(stored.dx, 2.375);
  EXPECT_DOUBLE_EQ(stored.dy, -4.75);
  EXPECT_EQ(stored.attrib.alignment, 6);
  double x = 0, y = 0;
  GridCellToPoint(10, 20, &x, &y);
  const std::vector<DrawnText> texts = DrawnTexts();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NEAR(texts[0].x, x + 4.75, 1e-9);
  EXPECT_NEAR(texts[0].y, y + 2.375, 1e-9);
}

// The picker's squares as they show: the chosen one black, the others white.
struct Picker {
  std::vector<COLORREF> squares;
  bool frameWhite = false;
};

Picker PickerRead(HWND dialog) {
  Picker p;
  for (int id = 2051; id <= 2059; ++id) {
    HWND square = GetDlgItem(dialog, id);
    HDC dc = square ? GetDC(square) : nullptr;
    RECT r{};
    GetClientRect(square, &r);
    p.squares.push_back(dc ? GetPixel(dc, r.right / 2, r.bottom / 2) : CLR_INVALID);
    if (dc) ReleaseDC(square, dc);
  }
  HWND frame = GetDlgItem(dialog, 2050);
  if (HDC dc = frame ? GetDC(frame) : nullptr) {
    p.frameWhite = GetPixel(dc, 3, 3) == RGB(255, 255, 255);
    ReleaseDC(frame, dc);
  }
  return p;
}

TEST_F(ConnectNamesDialog, ThePickerShowsTheChosenAlignmentAndTakesAClick) {
  raster::ConnectNameTemplate page = raster::ConnectNameTemplateRead(raster::kPageNameKind);
  const raster::ConnectNameTemplate kept = page;
  page.attrib.alignment = 4;
  raster::ConnectNameTemplateWrite(raster::kPageNameKind, page);
  struct Seen {
    Picker opened, clicked;
  } seen;
  AutomationAnswerDialog("ConnectNameBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    UpdateWindow(dialog);
    s->opened = PickerRead(dialog);
    AutomationClick(dialog, 2053);
    UpdateWindow(dialog);
    s->clicked = PickerRead(dialog);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(raster::ConnectNameEdit(owner_, 10, 20), 0);
  raster::ConnectNameTemplateWrite(raster::kPageNameKind, kept);
  ASSERT_EQ(seen.opened.squares.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(seen.opened.squares[i], i == 4 ? RGB(0, 0, 0) : RGB(255, 255, 255)) << "opened, square " << i;
    EXPECT_EQ(seen.clicked.squares[i], i == 2 ? RGB(0, 0, 0) : RGB(255, 255, 255)) << "clicked, square " << i;
  }
  EXPECT_TRUE(seen.opened.frameWhite);
}

// A neighbourhood to show: the connector at (10, 20) turned to rotation 1 with its two
// labels and a leader line ending at it, a wire coming from the left and going down, and
// a second connector two cells right and up, named, with its label.
void NeighbourhoodWrite() {
  *logical::LogicalWordRef(1, 10, 20) |= 1 << 18;
  *logical::LogicalWordRef(2, 8, 20) = 2;
  *logical::LogicalWordRef(2, 9, 20) = 2;
  *logical::LogicalWordRef(2, 10, 20) = 1;
  *logical::LogicalWordRef(2, 10, 21) = 1;
  *logical::LogicalWordRef(4, 10, 20) = static_cast<int32_t>(raster::PageConnectTargetWord(0, 3, 25, 10));
  // A label write replaces the labels found last: each cell is searched first.
  raster::RasterPointLabels(10, 20, nullptr, nullptr, 0, 0, 0, 0, 0);
  raster::RasterPointLabels(10, 20, const_cast<char*>("L1"), const_cast<char*>("L2"), 1, 0, 0, 0, 0);
  *logical::LogicalWordRef(1, 12, 18) = 1 | (1 << 17);
  *logical::LogicalWordRef(3, 12, 18) = logical::kKindPageConnector << 1;
  *logical::LogicalWordRef(4, 12, 18) = static_cast<int32_t>(raster::PageConnectTargetWord(0, 7, 40, 30));
  raster::RasterPointLabels(12, 18, nullptr, nullptr, 0, 0, 0, 0, 0);
  raster::RasterPointLabels(12, 18, const_cast<char*>("N1"), nullptr, 1, 0, 0, 0, 0);
  TextAttrib name{};
  name.color = 1;
  name.width = 1.2;
  name.height = 2.0;
  name.alignment = 3;
  raster::ConnectNameTextPlace(12, 18, "SZOMSZED", 1, 1.0, -3.0, name);
  double x = 0, y = 0;
  GridCellToPoint(10, 20, &x, &y);
  const LineAttrib leader{0, 2, 0};
  const double points[6] = {x, y, x - 7, y + 7, x - 14, y + 7};
  SetLine(&leader, 3, points);
  SetWriteGrafikType(800003);
  DrawingDataAdress(1);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(0);
}

TEST_F(ConnectNamesDialog, ThePreviewShowsTheConnectorAmongItsGreyedNeighbours) {
  // The module's settings record, as the page drawing reads it too.
  auto settingsRecord = std::make_unique<ProjectSettingsRecord>(CurrentProjectSettings());
  uint8_t* const bound = ModuleGlobalsRecord().settings;
  ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(settingsRecord.get());
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  // The wire pen of the settings: red and wide, so that the links show it.
  const LineAttrib wire{0, 3, 4};
  std::memcpy(reinterpret_cast<uint8_t*>(&settings) + 446, &wire, sizeof wire);
  // The labels' and the connectors' target texts in a size to read.
  settings.wireText = TextAttrib{};
  settings.wireText.color = 1;
  settings.wireText.width = 1.5;
  settings.wireText.height = 2.5;
  TextAttrib target{};
  target.color = 6;
  target.width = 1.0;
  target.height = 1.8;
  std::memcpy(reinterpret_cast<uint8_t*>(&settings) + 738, &target, sizeof target);
  raster::ConnectNameTemplate page{};
  page.attrib.color = 5;
  page.attrib.width = 1.5;
  page.attrib.height = 2.5;
  page.attrib.alignment = 3;
  page.dx = 2.0;
  page.dy = 3.0;
  raster::ConnectNameTemplateWrite(raster::kPageNameKind, page);
  NeighbourhoodWrite();
  struct Shot {
    std::filesystem::path file;
    bool saved = false;
    int grey = 0;
    int painted = 0;
  } shot;
  shot.file = std::filesystem::temp_directory_path() / ("connect_name_preview_" + std::to_string(getpid()) + ".png");
  AutomationAnswerDialog("ConnectNameBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Shot*>(context);
    TypeInto(dialog, 1656, "K12", CBN_EDITCHANGE);
    HWND preview = GetDlgItem(dialog, 1616);
    UpdateWindow(preview);
    s->saved = GdiSaveWindowPng(preview, s->file.string().c_str()) != 0;
    HDC dc = GetDC(preview);
    RECT r{};
    GetClientRect(preview, &r);
    const COLORREF background = GetPixel(dc, 3, 3);
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) {
        const COLORREF pixel = GetPixel(dc, x, y);
        if (pixel == RGB(180, 180, 180)) ++s->grey;
        if (pixel != background) ++s->painted;
      }
    ReleaseDC(preview, dc);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &shot);
  EXPECT_EQ(raster::ConnectNameEdit(owner_, 10, 20), 0);
  ModuleGlobalsRecord().settings = bound;
  ASSERT_TRUE(shot.saved);
  EXPECT_GT(shot.painted, 0);
  EXPECT_GT(shot.grey, 0) << "the other connector, its label and its name in grey";
  ExpectGoldenPng(shot.file, "connect_name_preview.png");
  std::filesystem::remove(shot.file);
}

}  // namespace
