// The layout picture of a device over a small device catalogue and field written by the
// test and the installation's own layout symbol database: the device data a popup shows
// for each kind of picture code, and the view "DuvezidoesWiewBox" opened through its
// template in the library's resource library, with the graphic base given back after it.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/name_lists.h"
#include "layoutpicture/layout_picture.h"
#include "layout_symbols.h"
#include "platform_paths.h"
#include "record_api.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_gdi_capture.h"

using namespace modulekit;

namespace {

constexpr int kField = 1, kCatalogue = 2, kLayoutUnit = 6;
constexpr int16_t kGroup = 1;
// Catalogue types and nominal elements, by the picture they carry.
constexpr int16_t kTypeDrawn = 1, kTypeSymbol = 2, kTypeNone = 3, kTypeLeftOutline = 4;
constexpr int16_t kNominalDrawn = 1, kNominalSymbol = 2;

std::string U(const char* cp) { return cp1250::ToUtf8(cp); }

std::string Text(HWND window, int id) {
  char text[512] = {};
  AutomationGetText(window, id, text, sizeof text);
  return text;
}

bool Visible(HWND dialog, int id) { return IsWindowVisible(GetDlgItem(dialog, id)) != 0; }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != 0; }

// A drawing record of `points` outline corners, the extent over them and its sizes.
PlaceSymbolRecord Record(std::vector<std::array<double, 2>> points, float sizeX, float sizeY, float sizeZ) {
  PlaceSymbolRecord r{};
  r.extent[0] = r.extent[2] = 1e9f;
  r.extent[1] = r.extent[3] = -1e9f;
  for (const auto& p : points) {
    r.extent[0] = std::min(r.extent[0], static_cast<float>(p[0]));
    r.extent[1] = std::max(r.extent[1], static_cast<float>(p[0]));
    r.extent[2] = std::min(r.extent[2], static_cast<float>(p[1]));
    r.extent[3] = std::max(r.extent[3], static_cast<float>(p[1]));
  }
  r.sizeX = sizeX;
  r.sizeY = sizeY;
  r.sizeZ = sizeZ;
  r.outlineCount = static_cast<int16_t>(points.size());
  for (size_t i = 0; i < points.size(); ++i) {
    r.outline[i][0] = points[i][0];
    r.outline[i][1] = points[i][1];
  }
  return r;
}

using Act = std::function<void(HWND)>;
int Answer(HWND dialog, const char*, void* context) {
  (*static_cast<Act*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

class LayoutPictureTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    ModuleInstallRootSet("C:\\");
    namespace fs = std::filesystem;
    fs::create_directories(drive_.Linux("TarvoWin32/Data"));
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Duvezido.Msf",
                  drive_.Linux("TarvoWin32/Data/Duvezido.Msf"));
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    layoutpicture::LayoutPicture() = layoutpicture::LayoutPictureState{};
    layoutpicture::LayoutPictureBind(TitleBlockHost(), resources_);
    CatalogueWrite();
    FieldWrite();
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    for (int id : {32101, 32102, 32103, 32104, 32105, 32106, 32107, 32108, 32114, 32115, 32116, 1414, 1415, 1416,
                   1104, 1220, 4102, 4103, 4105})
      CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE | WS_DISABLED, 0, 0, 50, 10, owner_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    DataBaseUnitClose(kCatalogue);
    DataBaseUnitClose(kField);
    layoutpicture::LayoutPicture() = layoutpicture::LayoutPictureState{};
    FreeLibrary(resources_);
    ModuleGlobalsRecord().host = nullptr;
    SegbaseTest::TearDown();
  }

  // The device catalogue: a type group with two nominal characteristics, types drawn for
  // themselves, with a layout symbol, without a picture and with an outline left of the
  // origin; nominal elements drawn for themselves and with a layout symbol.
  void CatalogueWrite() {
    const int16_t levels[5] = {4, 16, 16, 16, 16};
    ASSERT_EQ(DataBaseUnitNewOpen(kCatalogue, "C:\\Data\\Keszulek.Msf", levels), 0);
    ASSERT_EQ(DataBaseUnitOpen(kLayoutUnit, "C:\\TarvoWin32\\Data\\Duvezido.Msf", 0), 0);
    std::vector<uint8_t> drawing(128000);
    int read = 0;
    ASSERT_EQ(DataBaseSegmensRead(kLayoutUnit, 1, kLayoutBreaker, 1, drawing.data(), 128000, &read), 0);
    drawing.resize(static_cast<size_t>(read));
    DataBaseUnitClose(kLayoutUnit);

    ASSERT_EQ(DataBaseSetSegmens(kCatalogue, 2, kGroup, 3), 0);
    DataBaseNameWrite(kCatalogue, 2, kGroup, "Megszakítók"_cp.c_str());
    uint8_t header[79] = "Attribute_V10.0";
    std::strcpy(reinterpret_cast<char*>(header + 16), "Névleges áram"_cp.c_str());
    std::strcpy(reinterpret_cast<char*>(header + 37), "Zárlati áram"_cp.c_str());
    ASSERT_EQ(DataBaseSegmensWrite(kCatalogue, 2, kGroup, 3, header, sizeof header), 0);

    auto element = [&](int level, int16_t n, int16_t symbol, int recordSegment, const PlaceSymbolRecord* record,
                       int drawingSegment) {
      ASSERT_EQ(DataBaseSetSegmens(kCatalogue, level, n, 10), 0);
      if (level == 3) {
        ASSERT_EQ(DataBaseSegmensWrite(kCatalogue, 3, n, 2, &kGroup, 2), 0);
      }
      ASSERT_EQ(DataBaseSegmensWrite(kCatalogue, level, n, 6, &symbol, 2), 0);
      if (record) {
        ASSERT_EQ(DataBaseSegmensWrite(kCatalogue, level, n, recordSegment, record, sizeof *record), 0);
      }
      if (drawingSegment) {
        ASSERT_EQ(DataBaseSegmensWrite(kCatalogue, level, n, drawingSegment, drawing.data(),
                                       static_cast<int>(drawing.size())), 0);
      }
    };
    const PlaceSymbolRecord typeRecord = Record({{0, 0}, {40, 0}, {40, 30}, {0, 30}, {0, 0}}, 400, 300, 250);
    const PlaceSymbolRecord leftRecord = Record({{-9, 0}, {-5, 0}, {-5, 8}, {-9, 8}}, 40, 80, 0);
    // Three outline points are no outline.
    const PlaceSymbolRecord nominalRecord = Record({{-3, -2}, {3, -2}, {3, 2}}, 60, 40, 80);
    element(3, kTypeDrawn, 5000, 9, &typeRecord, 10);
    element(3, kTypeSymbol, kLayoutBreaker, 0, nullptr, 0);
    element(3, kTypeNone, -1, 0, nullptr, 0);
    element(3, kTypeLeftOutline, 5000, 9, &leftRecord, 0);
    element(4, kNominalDrawn, 10000, 7, &nominalRecord, 8);
    // A nominal element stores its layout symbol as 1..2048.
    element(4, kNominalSymbol, kLayoutRelay, 0, nullptr, 0);
  }

  struct Device {
    int16_t type, nominal;
    const char* manufacturer;
  };
  static constexpr Device kDevices[] = {{kTypeDrawn, 0, ""},        {kTypeSymbol, 0, ""},
                                        {kTypeDrawn, kNominalSymbol, ""}, {kTypeDrawn, kNominalDrawn, ""},
                                        {kTypeNone, 0, ""},         {kTypeLeftOutline, 0, ""},
                                        {kTypeDrawn, 0, "NincsIlyenGyarto"}};

  // The field's apparatus 1..7, one for each device above, "Q1".."Q7".
  void FieldWrite() {
    const int16_t levels[5] = {4, 16, 16, 16, 16};
    ASSERT_EQ(DataBaseUnitNewOpen(kField, "C:\\Data\\Mezo.Dat", levels), 0);
    FieldUnit() = FieldUnitState{};
    for (int i = 0; i < 7; ++i) {
      std::memset(&Apparatus().record, 0, sizeof(ApparatusRecord));
      ApparatusRecordDefaults(1, 0, 0);
      ApparatusRecord& r = Apparatus().record;
      std::snprintf(r.designation, sizeof r.designation, "Q%d", i + 1);
      std::snprintf(r.typeText, sizeof r.typeText, "%s", "NZMN2-630");
      std::snprintf(r.nominal, sizeof r.nominal, "%s", "630 A\t50 kA\t");
      std::snprintf(r.comment, sizeof r.comment, "%s", "Betáp"_cp.c_str());
      r.typeNumber = kDevices[i].type;
      r.secondNumber = kDevices[i].nominal;
      std::snprintf(reinterpret_cast<char*>(r.manufacturer), sizeof r.manufacturer, "%s", kDevices[i].manufacturer);
      ASSERT_EQ(ApparatusRecordWrite(kField, i + 1, 1, 0, 0), 0);
    }
  }

  // Fills the owner's controls for the apparatus with the layout symbol database open,
  // as the strip placement keeps it while its popups run; the device catalogue unit.
  int32_t Fill(int apparatus) {
    int16_t type = 0, code = 0;
    char name[24] = {};
    int32_t noSize = 0, noDepth = 0;
    EXPECT_GE(DataBaseUnitOpen(kLayoutUnit, "C:\\TarvoWin32\\Data\\Duvezido.Msf", 0), 0);
    const int32_t unit = layoutpicture::FillDeviceTypeInfo(owner_, apparatus, &type, &code, name, sizeof name, &noSize, &noDepth);
    DataBaseUnitClose(kLayoutUnit);
    return unit;
  }

  // Opens the view for `code` on the device the last fill made current; `act` looks at
  // it before it is closed with OK.
  bool View(int16_t code, int32_t open, const Act& act) {
    bool opened = false;
    act_ = [&](HWND dialog) {
      opened = true;
      act(dialog);
      AutomationClick(dialog, IDOK);
    };
    AutomationAnswerDialog("DuvezidoesWiewBox", Answer, &act_);
    layoutpicture::ShowLayoutPicture(owner_, code, "Q1", open);
    return opened;
  }

  HINSTANCE resources_ = nullptr;
  HWND owner_ = nullptr;
  Act act_;
};

TEST_F(LayoutPictureTest, TheDeviceDataShowWhereItsPictureComesFromWithItsSizes) {
  // The strip placement keeps the layout symbol database open while its popups run.
  ASSERT_GE(DataBaseUnitOpen(kLayoutUnit, "C:\\TarvoWin32\\Data\\Duvezido.Msf", 0), 0);
  struct Case {
    int apparatus;
    int16_t code;
    const char* source;
    const char* width;
    const char* height;
    const char* depth;
    int32_t noSize, noDepth;
  } cases[] = {
      {1, 5000, "[Típus képe]", "40.00[mm]", "30.00[mm]", "250.00[mm]", 0, 0},
      {2, 1, "[T->1.] Megszakító 630 A előlap", "21.00[mm]", "24.00[mm]", "340.00[mm]", 0, 0},
      {3, 5003, "[A->3.] Védelmi relé előlap", "17.70[mm]", "17.70[mm]", "229.00[mm]", 0, 0},
      {4, 10000, "[ Névleges adat képe]", " <Nincs>...", " <Nincs>...", "80.00[mm]", 1, 0},
      {5, -1, " <Nincs>...", " <Nincs>...", " <Nincs>...", " <Nincs>...", 1, 1},
      // The largest x of an outline left of the origin is its width, and no size.
      {6, 5000, "[Típus képe]", "-5.00[mm]", "8.00[mm]", " <Nincs>...", 1, 1},
  };
  char prefix[4] = {};
  AppendDevicePrefix(prefix);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.apparatus);
    int16_t type = 0, code = 0;
    char name[24] = "x";
    int32_t noSize = -1, noDepth = -1;
    EXPECT_EQ(layoutpicture::FillDeviceTypeInfo(owner_, c.apparatus, &type, &code, name, sizeof name, &noSize, &noDepth), kCatalogue);
    EXPECT_EQ(type, kDevices[c.apparatus - 1].type);
    EXPECT_EQ(code, c.code);
    char designation[16];
    std::snprintf(designation, sizeof designation, "Q%d", c.apparatus);
    EXPECT_STREQ(name, designation);
    char shown[24];
    std::snprintf(shown, sizeof shown, "%s%s", prefix, designation);
    EXPECT_EQ(Text(owner_, 32101), shown);
    EXPECT_EQ(Text(owner_, 32102), "Megszakítók");
    EXPECT_EQ(Text(owner_, 32103), "NZMN2-630");
    EXPECT_EQ(Text(owner_, 32104), "630 A");
    EXPECT_EQ(Text(owner_, 32105), "50 kA");
    EXPECT_EQ(Text(owner_, 32108), "Betáp");
    EXPECT_EQ(Text(owner_, 32114), "Névleges áram");
    EXPECT_EQ(Text(owner_, 32116), "");
    EXPECT_EQ(Text(owner_, 32107), c.source);
    EXPECT_EQ(Text(owner_, 1414), c.width);
    EXPECT_EQ(Text(owner_, 1415), c.height);
    EXPECT_EQ(Text(owner_, 1416), c.depth);
    EXPECT_EQ(noSize, c.noSize);
    EXPECT_EQ(noDepth, c.noDepth);
    EXPECT_TRUE(Enabled(owner_, 1220));
    EXPECT_FALSE(Enabled(owner_, 4103));  // no manufacturer database, no data sheet
    EXPECT_EQ(layoutpicture::LayoutPicture().source, layoutpicture::kLayoutSourceProject);
  }
  DataBaseUnitClose(kLayoutUnit);

  // No apparatus, one that is not stored, and one naming a manufacturer database the
  // installation does not have: refused, with the outputs at their start values.
  for (int apparatus : {0, 12, 7}) {
    SCOPED_TRACE(apparatus);
    int16_t type = 9, code = 9;
    char name[24] = "x";
    int32_t noSize = 9, noDepth = 9;
    EXPECT_EQ(layoutpicture::FillDeviceTypeInfo(owner_, apparatus, &type, &code, name, sizeof name, &noSize, &noDepth), -1);
    EXPECT_EQ(code, -1);
    EXPECT_EQ(noSize, 0);
    EXPECT_EQ(noDepth, 0);
    // The designation and type filled before the manufacturer's unit was refused stay.
    if (apparatus == 7) {
      EXPECT_EQ(type, kTypeDrawn);
      EXPECT_STREQ(name, "Q7");
    } else {
      EXPECT_EQ(name[0], 0);
    }
  }
}

TEST_F(LayoutPictureTest, TheViewShowsEachCodesPictureAndGivesTheGraphicBaseBack) {
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  DrawingSettings& settings = *TitleBlockHost()->DrawingSettingsRecord;
  const double view[4] = {0, 0, 420, 297};
  std::memcpy(base.ViewRect, view, sizeof view);
  settings.DrawingScale = 1.0;
  struct Case {
    int apparatus;
    int16_t code;
    const char* source;
    int radio;         // checked, 0 none
    int nameControl;   // the assigned symbol's name, 0 none
    const char* name;
    const char* sizes[3];
    bool hook;
    bool nominalRows;  // shown and enabled
    double frame[4];
  } cases[] = {
      {1, 5000, "Az elrendezési kép a készülék típushoz szerkesztett kép", 32101, 0, "",
       {"400.00[mm]", "300.00[mm]", "250.00[mm]"}, true, false, {0, 0, 40, 30}},
      {2, 1, "Típushoz rendelt elrendezési szimbólum: Megszakító 630 A előlap [1]", 32102, 32211,
       "Megszakító 630 A előlap", {"210.00[mm]", "240.00[mm]", "340.00[mm]"}, true, false, {0, 0, 21, 24}},
      {3, 5003, "Névleges adathoz rendelt szimbólum: Védelmi relé előlap [3]", 32104, 32215, "Védelmi relé előlap",
       {"177.00[mm]", "177.00[mm]", "229.00[mm]"}, true, true, {0, 0, 17.7, 17.7}},
      {4, 10000, "Az elrendezési kép a névleges adathoz szerkesztett kép", 32103, 0, "",
       {"60.00[mm]", "40.00[mm]", "80.00[mm]"}, true, true, {-3, -2, 3, 2}},
      {5, -1, "Nincs elrendezési kép megadva!", 0, 0, "", {"0.00[mm]", "0.00[mm]", "0.00[mm]"}, false, false,
       {-2.5, -2.5, 2.5, 2.5}},
      // A code no catalogue gives.
      {1, 3000, "Nincs elrendezési kép megadva!", 0, 0, "", {"0.00[mm]", "0.00[mm]", "0.00[mm]"}, true, false,
       {-2.5, -2.5, 2.5, 2.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ASSERT_EQ(Fill(c.apparatus), kCatalogue);
    const bool opened = View(c.code, 1, [&](HWND dialog) {
      char title[200] = {};
      GetWindowTextA(dialog, title, sizeof title);
      EXPECT_EQ(U(title), "Elrendezési kép: NZMN2-630");
      EXPECT_EQ(Text(dialog, 32210), "NZMN2-630");
      EXPECT_EQ(Enabled(dialog, 32210), c.code == 5000);
      EXPECT_EQ(Text(dialog, 1668), c.source);
      for (int id = 32101; id <= 32104; ++id)
        EXPECT_EQ(IsDlgButtonChecked(dialog, id) == BST_CHECKED, id == c.radio) << id;
      for (int id : {32211, 32215}) {
        EXPECT_EQ(Visible(dialog, id), id == c.nameControl) << id;
        if (id == c.nameControl) {
          EXPECT_EQ(Text(dialog, id), c.name);
        }
      }
      for (int i = 0; i < 3; ++i) EXPECT_EQ(Text(dialog, 20120 + i), c.sizes[i]) << i;
      // The nominal rows: the third characteristic has no name, so its row stays hidden.
      const bool nominal = kDevices[c.apparatus - 1].nominal > 0;
      for (int row : {32212, 32312, 32412}) {
        EXPECT_EQ(Visible(dialog, row), nominal) << row;
        EXPECT_EQ(Enabled(dialog, row), c.nominalRows) << row;
        EXPECT_FALSE(Visible(dialog, row + 2)) << row + 2;
      }
      if (nominal) {
        EXPECT_EQ(Text(dialog, 32212), "Névleges áram");
        EXPECT_EQ(Text(dialog, 32413), "50 kA");
      }
      EXPECT_EQ(Enabled(dialog, 32109), nominal);
      EXPECT_EQ(Enabled(dialog, 32103), nominal);
      // The preview draws the symbol record with the drawing, over the record's extent.
      EXPECT_EQ(TitleBlockHost()->PreviewPrePaintHook != nullptr, c.hook);
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(base.PasteFrame[i], c.frame[i], 1e-4) << i;
      EXPECT_DOUBLE_EQ(settings.DrawingScale, 0.1);
      EXPECT_EQ(DataBaseCheck(kLayoutUnit, 1, 1), 0);
    });
    EXPECT_TRUE(opened);
    EXPECT_EQ(TitleBlockHost()->PreviewPrePaintHook, nullptr);
    for (int i = 0; i < 4; ++i) EXPECT_DOUBLE_EQ(base.ViewRect[i], view[i]) << i;
    EXPECT_DOUBLE_EQ(settings.DrawingScale, 1.0);
    EXPECT_NE(DataBaseCheck(kLayoutUnit, 1, 1), 0);  // opened for the view only
  }
}

TEST_F(LayoutPictureTest, ADrawnPictureIsLaidIntoThePasteBufferAndThePreviewPaintsIt) {
  ASSERT_EQ(Fill(2), kCatalogue);
  int records = 0;
  int colours = 0;
  ASSERT_TRUE(View(1, 1, [&](HWND dialog) {
    DrawingDataAdress(0);
    rewind_record();
    while (next_record(252, 1) != 0) ++records;
    DrawingDataAdress(1);
    // The owner-drawn preview is painted through the graphic base's example painter.
    DRAWITEMSTRUCT item{};
    item.CtlID = 1670;
    item.hwndItem = GetDlgItem(dialog, 1670);
    SendMessageA(dialog, WM_DRAWITEM, 1670, reinterpret_cast<LPARAM>(&item));
    HWND preview = GetDlgItem(dialog, 1670);
    RECT client{};
    GetClientRect(preview, &client);
    HDC dc = GetDC(preview);
    std::vector<COLORREF> seen;
    for (int y = 0; y < client.bottom; y += 2)
      for (int x = 0; x < client.right; x += 2) {
        const COLORREF colour = GetPixel(dc, x, y);
        if (std::find(seen.begin(), seen.end(), colour) == seen.end()) seen.push_back(colour);
      }
    ReleaseDC(preview, dc);
    colours = static_cast<int>(seen.size());
    if (const char* keep = std::getenv("LAYOUT_PICTURE_PNG")) GdiSaveWindowPng(preview, keep);
  }));
  EXPECT_GT(records, 0);
  // Background, the symbol's drawing and its record's outline.
  EXPECT_GE(colours, 3);
}

TEST_F(LayoutPictureTest, WithoutItsDatabaseTheViewIsNotShownAndAMissingQualifiedOneNamesNothing) {
  ASSERT_EQ(Fill(2), kCatalogue);
  const int16_t code = 1;
  std::filesystem::rename(drive_.Linux("TarvoWin32/Data/Duvezido.Msf"), drive_.Linux("TarvoWin32/Data/Masik.Msf"));
  EXPECT_FALSE(View(code, 1, [](HWND) {}));
  EXPECT_EQ(TitleBlockHost()->PreviewPrePaintHook, nullptr);

  // A qualified source whose layout database the installation lacks: no symbol, no
  // record drawn.
  layoutpicture::LayoutPictureSourceSet(layoutpicture::kLayoutSourceQualified, "NincsIlyenGyarto");
  EXPECT_TRUE(View(code, 1, [](HWND dialog) {
    EXPECT_EQ(Text(dialog, 32211), "Nincs elnevezve...");
    EXPECT_EQ(Text(dialog, 1668), "Típushoz rendelt elrendezési szimbólum: Nincs elnevezve... [1]");
    EXPECT_EQ(TitleBlockHost()->PreviewPrePaintHook, nullptr);
  }));
}

// The nominal data list behind the view's button: one row per nominal entry of the type,
// the values as far as the type names its characteristics, and the symbol each row uses.
TEST_F(LayoutPictureTest, TheNominalDataListShowsEveryRowWithTheSymbolItUses) {
  std::vector<uint8_t> list(18 + 3 * sizeof(NominalListEntry));
  const struct {
    int16_t element;
    const char* values;
  } rows[] = {{kNominalDrawn, "630 A\t50 kA\t"}, {kNominalSymbol, "400 A\t36 kA\t"}, {9, "250 A\t25 kA\t"}};
  for (int i = 0; i < 3; ++i) {
    NominalListEntry e{};
    e.element = rows[i].element;
    std::snprintf(e.text, sizeof e.text, "%s", rows[i].values);
    std::memcpy(list.data() + 18 + i * sizeof e, &e, sizeof e);
  }
  ASSERT_EQ(DataNameListKI_Version(kCatalogue, 3, sizeof(NominalListEntry), list.data(), kTypeDrawn, 3,
                                   "NominalList_V10.0", 18), 0);
  ASSERT_EQ(Fill(4), kCatalogue);
  std::vector<std::vector<std::string>> seen;
  std::vector<std::string> titles;
  int selected = -1;
  Act listAct = [&](HWND dialog) {
    HWND control = GetDlgItem(dialog, 1828);
    for (int row = 0; row < ListView_GetItemCount(control); ++row) {
      std::vector<std::string> cells;
      for (int c = 0; c < 4; ++c) {
        char text[200] = {};
        ListView_GetItemText(control, row, c, text, sizeof text);
        cells.push_back(U(text));
      }
      seen.push_back(cells);
    }
    selected = static_cast<int>(ListView_GetNextItem(control, -1, LVNI_SELECTED));
    for (int c = 0; c < 3; ++c) {
      char text[64] = {};
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT;
      column.pszText = text;
      column.cchTextMax = sizeof text;
      SendMessageA(control, LVM_GETCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
      titles.push_back(U(text));
    }
    AutomationClick(dialog, IDOK);
  };
  AutomationAnswerDialog("NominalDataWiewBox", Answer, &listAct);
  ASSERT_TRUE(View(10000, 1, [](HWND dialog) { AutomationClick(dialog, 32109); }));
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(titles, (std::vector<std::string>{"Névleges áram", "Zárlati áram", "-"}));
  const std::vector<std::vector<std::string>> expected = {
      {"630 A", "50 kA", "", "Névleges adathoz szerkesztve!"},
      {"400 A", "36 kA", "", "Névleges adathoz rendelt szimbólum: Védelmi relé előlap [3]"},
      {"250 A", "25 kA", "", "Típushoz szerkesztve!"}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(selected, 0);
}

TEST(NominalSymbolText, EachCodeOfARowOrItsTypeHasItsText) {
  const struct {
    int16_t own, type;
    const char* text;
  } cases[] = {
      {10000, 1, "Névleges adathoz szerkesztve!"},
      {5007, 5000, "Névleges adathoz rendelt szimbólum: Saját [7]"},
      {-1, 12, "Típushoz rendelt szimbólum: Típusé [12]"},
      {10012, 5000, "Névleges adathoz rendelt szimbólum: Saját [12]"},
      {12049, 5000, "Típushoz szerkesztve!"},
      {-1, -1, "Nincs elrendezési kép megadva!"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(cp1250::ToUtf8(layoutpicture::NominalSymbolText(c.own, c.type, "Saját"_cp.c_str(), "Típusé"_cp.c_str())), c.text)
        << c.own << " " << c.type;
}

}  // namespace
