// The project list: every project folder of the projects folder with its version label
// (the project named by the part of the folder name before the first dot), the current
// project selected, folders without a readable project left out, and the colours of the
// version classes.
#include "plans/project_list.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/list_ctrl.h"
#include "frame/module_log.h"
#include "plans/plan_copy.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;

TEST(ProjectVersionTest, LabelsAndClasses) {
  EXPECT_STREQ(ProjectVersionLabel(0), "Vx.xz");
  EXPECT_STREQ(ProjectVersionLabel(5), "V7.10L.Demo");
  EXPECT_STREQ(ProjectVersionLabel(11), "V8.10L");
  EXPECT_STREQ(ProjectVersionLabel(14), "V8.10.Demo");
  EXPECT_STREQ(ProjectVersionLabel(37), "V10.1");
  EXPECT_STREQ(ProjectVersionLabel(39), "V10.1");
  EXPECT_STREQ(ProjectVersionLabel(40), "Vx.xz");
  // The first label that matches gives the code.
  EXPECT_EQ(ProjectVersionCodeOfLabel("V10.1"), 37);
  EXPECT_EQ(ProjectVersionCodeOfLabel("V9.00L"), 27);
  EXPECT_EQ(ProjectVersionCodeOfLabel("nincs"), 0);
  const int classes[][2] = {{0, 0}, {1, 1}, {3, 5}, {5, 3}, {8, 1}, {10, 3}, {11, 5}, {12, 3},
                            {13, 1}, {14, 3}, {35, 5}, {36, 3}, {37, 2}, {38, 3}, {39, 2}};
  for (const auto& [code, expected] : classes) EXPECT_EQ(ProjectVersionClass(code), expected) << code;
  COLORREF text = 0, back = 0;
  ProjectRowColours(0, false, false, false, &text, &back);
  EXPECT_EQ(text, 0x0000FFu);
  EXPECT_EQ(back, 0xE6E6FFu);
  ProjectRowColours(0, true, false, true, &text, &back);
  EXPECT_EQ(text, 0xFFFFFFu);
  EXPECT_EQ(back, 0x7F0000u);
  ProjectRowColours(2, false, false, true, &text, &back);
  EXPECT_EQ(back, 0xC0C0C0u);
}

class ProjectListTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ModuleSystemLogSet([](const char*, const char*) {});
    fs::copy(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Mintaprojekt.All", Linux("Mintaprojekt.All"),
             fs::copy_options::recursive);
    fs::create_directories(Linux("Ures.Regi.All"));
    std::ofstream(Linux("Ures.Regi.All/Ures.Let"), std::ios::binary) << "nem projekt";
    FieldProject() = FieldProjectState{};
    std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
    std::strcpy(FieldProject().projectName, "Mintaprojekt");
    std::strcpy(ProjectHeader().designation, "sajat");
    list_ = CreateWindowExA(0, "SysListView32", "", WS_POPUP | LVS_REPORT, 0, 0, 400, 200, nullptr, nullptr,
                            nullptr, nullptr);
    for (int c = 0; c < 5; ++c) {
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      column.cx = 60;
      SendMessageA(list_, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&column));
    }
  }
  void TearDown() override {
    DestroyWindow(list_);
    ModuleSystemLogSet(nullptr);
    SegbaseTest::TearDown();
  }
  std::string Cell(int row, int column) {
    char text[128] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessageA(list_, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
    return text;
  }
  HWND list_ = nullptr;
};

TEST_F(ProjectListTest, ListsReadableProjectsAndSelectsTheCurrentOne) {
  ListControlDesc record{};
  record.columnCount = 5;
  ProjectListFill(list_, nullptr, &record, nullptr, 0);
  ASSERT_EQ(SendMessageA(list_, LVM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(Cell(0, 0), "Mintaprojekt");
  EXPECT_EQ(Cell(0, 4), "V10.1");
  EXPECT_EQ(record.currentRow, 0);
  EXPECT_EQ(SendMessageA(list_, LVM_GETITEMSTATE, 0, LVIS_SELECTED) & LVIS_SELECTED, LVIS_SELECTED);
  // The module's own project header is as it was.
  EXPECT_STREQ(ProjectHeader().designation, "sajat");
}

TEST_F(ProjectListTest, AMissingCurrentProjectShowsThatNoSourceIsOpen) {
  HWND dialog = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 600, 400, nullptr, nullptr, nullptr, nullptr);
  for (int id : {2001, 2003, 2004, 2005, 2007, 2021, 2032}) {
    CreateWindowExA(0, "Static", "x", WS_CHILD, 0, 0, 50, 10, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)),
                    nullptr, nullptr);
  }
  const auto text = [dialog](int id) {
    char buffer[64] = {};
    GetDlgItemTextA(dialog, id, buffer, sizeof buffer);
    return std::string(buffer);
  };
  std::strcpy(FieldProject().projectName, "Hianyzo");
  CurrentProjectSettings().currentField = 3;
  ListControlDesc record{};
  record.columnCount = 5;
  ProjectListFill(list_, dialog, &record, nullptr, 0);
  EXPECT_EQ(record.currentRow, -1);
  EXPECT_EQ(text(2001), "Nincs...  ");
  EXPECT_EQ(text(2003), cp1250::FromUtf8("Nincs elnevezve..."));
  EXPECT_EQ(text(2005), "Nincs...  ");
  EXPECT_EQ(text(2007), "Vx.xz");
  EXPECT_EQ(text(2021), "?");
  EXPECT_EQ(text(2032), "ME???");
  EXPECT_EQ(CurrentProjectSettings().currentField, 0);
  DestroyWindow(dialog);
}

TEST_F(ProjectListTest, TheSourceProjectOpensByItsName) {
  const struct {
    const char* name;
    bool opens;
  } cases[] = {{"", false}, {".rejtett", false}, {"Nincsilyen", false}, {"Mintaprojekt", true}};
  for (const auto& c : cases) {
    std::strcpy(FieldProject().projectName, c.name);
    const int result = CopySourceProjectOpen(nullptr);
    EXPECT_EQ(result == 0, c.opens) << c.name;
    EXPECT_EQ(PlanCopy().sourceOpen, c.opens ? 1 : 0) << c.name;
  }
  EXPECT_EQ(FieldProject().versionCode, kCurrentProjectVersion);
  EXPECT_STREQ(FieldProject().dataDirectory, "C:\\Data\\Mintaprojekt.All\\");
  // A project that does not open leaves no name behind that could be taken for it.
  std::strcpy(FieldProject().projectName, "Nincsilyen");
  CopySourceProjectOpen(nullptr);
  EXPECT_STREQ(FieldProject().projectName, "................");
  DataBaseUnitClose(0);
}

}  // namespace
