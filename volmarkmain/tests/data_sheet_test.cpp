// Manufacturer logos and the data sheet dialogs from a fixture installation: the logo's
// size in list rows and its refusal when the data sheet announces other bytes than are
// stored, the temporary picture file gone on every path, the element version against the
// database version in the data sheet and in the version list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cp1250.h"
#include "qualified_fixture.h"
#include "volmark_fixture.h"

#define VM(name) Export<decltype(&name)>(#name)

namespace {

class DataSheetTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
  }
  void TearDown() override {
    DataBaseStop();
    VolmarkTest::TearDown();
  }
  void Make(const std::vector<std::pair<std::string, QualifiedFixture>>& files) {
    ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
    for (const auto& [file, fixture] : files)
      ASSERT_EQ(QualifiedFixtureWrite(("C:\\TarvoWin32\\Data\\" + file).c_str(), fixture), 0) << file;
    DataBaseStop();
  }
  void StartWithSegbase() {
    Start();
    ASSERT_EQ(DataBaseStart(window_, "", "C:\\TarvoWin32\\"), 0);
  }
  QualifiedDatabaseTable& table() { return *reinterpret_cast<QualifiedDatabaseTable*>(ell()->QualifiedTable); }
  std::string Log() { return ReadFile("TarvoWin32/Volmark/Config/System.Map"); }
  int LogoFilesLeft() {
    int count = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(drive_.Linux("")))
      if (entry.path().filename().string().rfind("ManufacturerLogo", 0) == 0) ++count;
    return count;
  }
};

QualifiedFixture Maker(const char* name, int32_t version) {
  QualifiedFixture f;
  f.name = name;
  f.versionNumber = version;
  f.date = "2024.03.01";
  f.context = "Új kapcsolók"_cp.c_str();
  f.service = "Gyári szerviz"_cp.c_str();
  for (int32_t i = 0; i < version; ++i)
    f.versions.push_back({"2020.01.0" + std::to_string(i + 1), std::string("Kiadás "_cp.c_str()) + std::to_string(i),
                          "Szerviz " + std::to_string(i)});
  return f;
}

QualifiedFixture WithLogo(const char* name, int32_t width, int32_t height, int32_t extra = 0) {
  QualifiedFixture f = Maker(name, 1);
  f.logo = QualifiedFixtureLogo(width, height, 200, 0, 0);
  f.logoWidth = width;
  f.logoHeight = height;
  f.logoLengthExtra = extra;
  return f;
}

// The extent of the logo's red drawn into a white page.
struct Extent {
  int width = 0, height = 0, left = -1, top = -1;
};
Extent RedExtent(HDC dc, int width, int height) {
  Extent e;
  int right = -1, bottom = -1;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (GetPixel(dc, x, y) != RGB(200, 0, 0)) continue;
      if (e.left < 0 || x < e.left) e.left = x;
      if (e.top < 0 || y < e.top) e.top = y;
      right = std::max(right, x);
      bottom = std::max(bottom, y);
    }
  if (right >= 0) {
    e.width = right - e.left + 1;
    e.height = bottom - e.top + 1;
  }
  return e;
}

TEST_F(DataSheetTest, LogosAreDrawnAtMost104WideAndTallOnesAsAStripAWrongLengthIsRefused) {
  QualifiedFixture garbage = WithLogo("Hibas", 30, 20);
  garbage.logo = std::string(64, 'x');
  Make({{"Hibas-Keszulek.Msf", garbage},
        {"Szeles-Keszulek.Msf", WithLogo("Szeles", 120, 40)},
        {"Magas-Keszulek.Msf", WithLogo("Magas", 120, 200)},
        {"Csonka-Keszulek.Msf", WithLogo("Csonka", 30, 20, 16)}});
  StartWithSegbase();
  HDC screen = GetDC(window_);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP page = CreateCompatibleBitmap(screen, 200, 260);
  SelectObject(dc, page);
  struct Case {
    const char* name;
    int width, height;
  } cases[] = {{"Szeles", 104, 40}, {"Magas", 104, 18}, {"Csonka", 0, 0}, {"Hibas", 0, 0}};
  for (const Case& c : cases) {
    ASSERT_GE(VM(OpenQualifiedDataBase_Manufacturer)(nullptr, 5, c.name, 1), 17) << c.name;
    const int32_t slot = VM(GetQualifiedDataBase_Manufacturer_ListaNumber)(nullptr, 5, c.name);
    ASSERT_GE(slot, 0) << c.name;
    RECT all{0, 0, 200, 260};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    VM(ManufacturerDLGListBMPDraw)(dc, 10, 12, 0, 0, 0, 2, slot);
    const Extent e = RedExtent(dc, 200, 260);
    EXPECT_EQ(e.width, c.width) << c.name;
    EXPECT_EQ(e.height, c.height) << c.name;
    if (c.width) {
      EXPECT_EQ(e.left, 10) << c.name;
      EXPECT_EQ(e.top, 10) << c.name;
    }
  }
  EXPECT_EQ(+table().Manufacturer[2][VM(GetQualifiedDataBase_Manufacturer_ListaNumber)(nullptr, 5, "Csonka")].LogoWidth, 0);
  EXPECT_NE(Log().find("[S0035]"), std::string::npos) << Log();
  EXPECT_EQ(LogoFilesLeft(), 0) << "the temporary picture files are removed";
  DeleteDC(dc);
  DeleteObject(page);
  ReleaseDC(window_, screen);
}

// What the data sheet and version list dialogs showed.
struct Shown {
  std::string elementVersion, elementContext, databaseVersion, current;
  bool red = false, listButton = true, elementButton = true;
  std::vector<std::vector<std::string>> rows;
  int selected = -1;
};

std::string Text(HWND dialog, int id) {
  char text[300] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

int ReadVersions(HWND dialog, const char*, void* context) {
  auto* shown = static_cast<Shown*>(context);
  HWND list = GetDlgItem(dialog, 4105);
  const int rows = ListView_GetItemCount(list);
  for (int row = 0; row < rows; ++row) {
    std::vector<std::string> cells;
    for (int column = 0; column < 4; ++column) {
      char text[300] = {};
      ListView_GetItemText(list, row, column, text, sizeof text);
      cells.push_back(text);
    }
    shown->rows.push_back(cells);
  }
  shown->selected = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  return AUTOMATION_DIALOG_DONE;
}

int ReadDataSheet(HWND dialog, const char*, void* context) {
  auto* shown = static_cast<Shown*>(context);
  shown->elementVersion = Text(dialog, 32121);
  shown->elementContext = Text(dialog, 32123);
  shown->databaseVersion = Text(dialog, 32112);
  shown->current = Text(dialog, 32117);
  shown->listButton = IsWindowEnabled(GetDlgItem(dialog, 32114));
  shown->elementButton = IsWindowEnabled(GetDlgItem(dialog, 32122));
  HDC dc = CreateCompatibleDC(nullptr);
  SendMessageA(dialog, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
               reinterpret_cast<LPARAM>(GetDlgItem(dialog, 32121)));
  shown->red = GetTextColor(dc) == RGB(255, 0, 0);
  DeleteDC(dc);
  AutomationAnswerDialog("QualifiedDataBaseVersionsBox", ReadVersions, shown);
  if (shown->listButton) AutomationClick(dialog, 32122);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DataSheetTest, TheElementVersionIsComparedWithTheDatabaseVersion) {
  Make({{"Ketes-Keszulek.Msf", Maker("Ketes", 2)}, {"Nullas-Keszulek.Msf", Maker("Nullas", 0)}});
  StartWithSegbase();
  auto show = [&](const char* name, int32_t element) {
    Shown shown;
    AutomationAnswerDialog("QualifiedDataBaseBoxProperty", ReadDataSheet, &shown);
    ManufacturerReference reference{};
    std::strcpy(reference.Name, name);
    reference.ElementVersion = element;
    VM(GetQualifiedDataBase_Property)(window_, reference, 5, 0);
    return shown;
  };
  const std::string unknown = "Ismeretlen!"_cp.c_str();

  Shown newer = show("Ketes", 3);
  EXPECT_EQ(newer.elementVersion, "V-0003 - !!!");
  EXPECT_EQ(newer.elementContext, "Az elem változata újabb, mint az adatbázisé! Ez hibát okozhat! Frissíteni kell!"_cp.c_str());
  EXPECT_TRUE(newer.red);
  EXPECT_EQ(newer.databaseVersion, "V-0002");
  ASSERT_EQ(newer.rows.size(), 4u);
  EXPECT_EQ(newer.rows[0], (std::vector<std::string>{"V-0000", "2020.01.01", "Kiadás 0"_cp.c_str(), "Szerviz 0"}));
  EXPECT_EQ(newer.rows[2], (std::vector<std::string>{"V-0002", "2024.03.01", "Új kapcsolók"_cp.c_str(),
                                                     "Gyári szerviz"_cp.c_str()}));
  EXPECT_EQ(newer.rows[3], (std::vector<std::string>{
                              "V-0003", unknown,
                              "Ez változat nincs az adatbázisban! Az adatbázist frissíteni kell!"_cp.c_str(), unknown}));
  EXPECT_EQ(newer.selected, 3);

  // The element of the current version sees the current row, which the list carries.
  Shown same = show("Ketes", 2);
  EXPECT_EQ(same.elementVersion, "V-0002");
  EXPECT_EQ(same.elementContext, "Új kapcsolók"_cp.c_str());
  EXPECT_FALSE(same.red);
  ASSERT_EQ(same.rows.size(), 3u);
  EXPECT_EQ(same.selected, 2);

  Shown older = show("Ketes", 1);
  EXPECT_EQ(older.elementContext, "Kiadás 1"_cp.c_str());

  Shown none = show("Nullas", 0);
  EXPECT_EQ(none.databaseVersion, "V-0000");
  EXPECT_FALSE(none.listButton);
  EXPECT_FALSE(none.elementButton);
  EXPECT_TRUE(none.rows.empty());
  EXPECT_EQ(LogoFilesLeft(), 0);
}

// Both version buttons of the data sheet open the version list beside the button pressed.
struct AnchorCheck {
  int button = 0;
  RECT anchor{}, list{};
  int rows = -1;
};
int ReadAnchoredList(HWND dialog, const char*, void* context) {
  auto* check = static_cast<AnchorCheck*>(context);
  GetWindowRect(dialog, &check->list);
  check->rows = ListView_GetItemCount(GetDlgItem(dialog, 4105));
  return AUTOMATION_DIALOG_DONE;
}
int PressVersionButton(HWND dialog, const char*, void* context) {
  auto* check = static_cast<AnchorCheck*>(context);
  GetWindowRect(GetDlgItem(dialog, check->button), &check->anchor);
  AutomationAnswerDialog("QualifiedDataBaseVersionsBox", ReadAnchoredList, check);
  AutomationClick(dialog, check->button);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DataSheetTest, EachVersionButtonOpensTheVersionListAtItsRight) {
  Make({{"Ketes-Keszulek.Msf", Maker("Ketes", 2)}});
  StartWithSegbase();
  for (int button : {32114, 32122}) {
    AnchorCheck check;
    check.button = button;
    AutomationAnswerDialog("QualifiedDataBaseBoxProperty", PressVersionButton, &check);
    ManufacturerReference reference{};
    std::strcpy(reference.Name, "Ketes");
    reference.ElementVersion = 1;
    VM(GetQualifiedDataBase_Property)(window_, reference, 5, 0);
    EXPECT_EQ(check.rows, 3) << button;
    EXPECT_EQ(check.list.left, check.anchor.right) << button;
    EXPECT_EQ(check.list.top, check.anchor.top) << button;
  }
}

TEST_F(DataSheetTest, AMissingDatabaseIsReportedAndNoDialogOpens) {
  StartWithSegbase();
  AnswerBox(IDOK);
  ManufacturerReference reference{};
  std::strcpy(reference.Name, "Nincsilyen");
  VM(GetQualifiedDataBase_Property)(window_, reference, 5, 0);
  EXPECT_NE(Log().find("[S0055]"), std::string::npos) << Log();
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "QualifiedDataBaseBoxProperty", 0), -1);
}

}  // namespace
