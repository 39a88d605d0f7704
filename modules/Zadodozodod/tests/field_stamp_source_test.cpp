// The stamp source of a field: what linking to another field's stamps makes of it, own
// copies made from a template folder, and own copies removed with every field that used
// them going back to the project's stamps.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fieldcopy/field_copy_groups.h"
#include "fieldgroups/field_group_edit.h"
#include "fieldcopy/field_stamp_source.h"
#include "plandata/field_groups.h"
#include "project_drive.h"
#include "stores/field_unit.h"
#include "frame/module_shell.h"
#include "win32_user_commctrl.h"
#include "base/manager_state.h"
#include "cp1250.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/record_text.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

constexpr int kNoData = 14907, kOwnLost = 14908;

TEST(StampSourceLinkResolve, FollowsTheListedFieldsOwnSourceAndRefusesWhatWouldLoseStamps) {
  const int d = 5, b = 7;
  const struct {
    int listed;
    bool listedHasData;
    int dSource, bSource;
    int result, source;   // source: what d's becomes when result is 0
  } kCases[] = {
      {d, true, 0, 0, -1, 0},        {d, true, d, 0, -1, 0},          {d, true, 3, 0, 0, 0},
      {b, true, 0, b, 0, b},         {b, true, d, b, 0, b},
      {b, true, 0, 3, 0, 3},         // b uses field 3's stamps: d links to field 3
      {b, true, d, 0, kOwnLost, 0},  {b, true, 0, 0, -1, 0},          {b, true, 3, 0, 0, 0},
      {b, false, 0, 0, kNoData, 0},  {b, false, d, 0, kNoData, 0},    {b, false, 3, 0, 0, 0},
  };
  for (const auto& c : kCases) {
    int16_t sources[255] = {};
    sources[d - 1] = static_cast<int16_t>(c.dSource);
    sources[b - 1] = static_cast<int16_t>(c.bSource);
    int16_t source = -7;
    EXPECT_EQ(StampSourceLinkResolve(d, c.listed, c.listedHasData, sources, source), c.result)
        << c.listed << " " << c.dSource << " " << c.bSource;
    EXPECT_EQ(source, c.result == 0 ? c.source : -7) << c.listed << " " << c.dSource << " " << c.bSource;
  }
}

class FieldStampSourceTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    StampSource() = StampSourceState{};
    for (int f : {4, 6, 8}) ProjectFieldTitles().flag[f - 1] = 2;
  }
  std::string FieldFolder(int field) {
    char folder[kFieldPathSize];
    DataDirectoryGet(2, field, folder);
    std::string path = folder;
    path = path.substr(std::string("C:\\Data\\").size());
    for (char& c : path)
      if (c == '\\') c = '/';
    return Linux(path);
  }
  void Touch(const std::string& path) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path) << "stamp";
  }
  static int StampCount(const std::string& folder) {
    int n = 0;
    if (!fs::exists(folder)) return 0;
    for (const auto& e : fs::directory_iterator(folder)) {
      const std::string name = e.path().filename().string();
      n += name.ends_with(".Emb") || name == "Cegjel.dat";
    }
    return n;
  }
};

TEST_F(FieldStampSourceTest, OwnCopiesComeFromTheTemplateFolderAndTheirRemovalResetsEveryFieldUsingThem) {
  // A template folder with the sixteen stamp files and the firm's mark.
  const char* stems[] = {"AramElso_1", "Aram_2",   "AramKesz_2",  "AramKabel_2",  "Monoline_1", "Monoline_2",
                         "Szerel_1",   "Szerel_2", "Duvezido_1",  "Duvezido_2",   "Vuderav_1",  "Vuderav_2",
                         "AdatLista_1", "AdatLista_2", "Lista_1", "Lista_2"};
  for (const char* stem : stems) Touch(Linux(std::string("Sablon/") + stem + ".Emb"));
  Touch(Linux("Sablon/Cegjel.dat"));
  Touch(Linux("Sablon/Keszulek.Msf"));

  StampSource().field = 4;
  CurrentFieldSet(4);
  ASSERT_EQ(FieldStampFilesRefresh(nullptr, "C:\\Data\\Sablon\\"), 0);
  EXPECT_EQ(StampSource().sources[3], 4);
  EXPECT_EQ(StampCount(FieldFolder(4)), 17);
  EXPECT_FALSE(fs::exists(FieldFolder(4) + "Keszulek.Msf"));

  StampSource().sources[5] = 4;   // field 6 uses field 4's stamps
  StampSource().sources[7] = 6;   // field 8 its own field 6's, which stay
  FieldOwnStampsDrop();
  EXPECT_EQ(StampSource().sources[3], 0);
  EXPECT_EQ(StampSource().sources[5], 0);
  EXPECT_EQ(StampSource().sources[7], 6);
  EXPECT_EQ(StampCount(FieldFolder(4)), 0);

  // A field that uses another's stamps only goes back to the project's; nothing is deleted.
  ASSERT_EQ(FieldStampFilesRefresh(nullptr, "C:\\Data\\Sablon\\"), 0);
  StampSource().field = 6;
  StampSource().sources[5] = 4;
  FieldOwnStampsRemove(nullptr);
  EXPECT_EQ(StampSource().sources[5], 0);
  EXPECT_EQ(StampCount(FieldFolder(4)), 17);
}

TEST_F(FieldStampSourceTest, TheWorkingCopyGoesBackIntoTheNameTableOnlyWhenItChanged) {
  ProjectFieldNames().titleBlockField[5] = 4;
  StampSource().field = 6;
  StampSourcesTake();
  EXPECT_EQ(StampSource().sources[5], 4);
  EXPECT_FALSE(StampSourcesPutBack());
  StampSource().sources[5] = 0;
  EXPECT_TRUE(StampSourcesPutBack());
  EXPECT_EQ(+ProjectFieldNames().titleBlockField[5], 0);
  EXPECT_EQ(Manager().namesChanged, 1);
}

// "FieldZiradadBox": the stamp dialog's field above the list from its header, the field
// chosen in the list beside it from the project's tables, and the panel's tip by where
// the stamps come from.
TEST_F(FieldStampSourceTest, TheListDialogShowsBothFieldsAndThePanelTipFollowsTheSource) {
  fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
  fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/ZadodozododRc.dll",
                drive_.Linux("TarvoWin32/Volmark/ZadodozododRc.dll"));
  HMODULE resources = LoadLibraryA("C:\\TarvoWin32\\Volmark\\ZadodozododRc.dll");
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  RecordTextSet(ProjectFieldNames().designation[3], "BETAP");
  RecordTextSet(ProjectFieldTitles().title[3], cp1250::FromUtf8("Betáplálás").c_str());
  RecordTextSet(ProjectFieldTitles().text3[3], "Kiss Anna");
  CurrentFieldSet(6);
  CurrentFieldHeader() = FieldHeaderRecord{};
  RecordTextSet(CurrentFieldHeader().designation, "KIMENO");
  RecordTextSet(CurrentFieldHeader().title, cp1250::FromUtf8("Kimenő leágazás").c_str());
  CurrentFieldHeader().state = 1;
  StampSourceState& s = StampSource();
  s.field = 6;
  s.sources[5] = 0;
  EXPECT_EQ(StampSourceTipText(), 4501);

  HWND dialog = CreateDialogParamA(resources, "FieldZiradadBox", nullptr, FieldZiradadDlgProc, 0);
  ASSERT_NE(dialog, nullptr);
  auto text = [dialog](int id) {
    char t[128] = "";
    GetDlgItemTextA(dialog, id, t, sizeof t);
    return std::string(t);
  };
  EXPECT_EQ(text(32101), "6.");
  EXPECT_EQ(text(32103), "KIMENO");
  EXPECT_EQ(text(32104), cp1250::FromUtf8("Kimenő leágazás"));
  EXPECT_EQ(text(32107), " -") << "a field without data shows no owner";
  // The list's row of field 4 (its row data the field's index) chosen.
  HWND list = GetDlgItem(dialog, 2025);
  const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  int row = -1;
  for (int r = 0; r < rows && row < 0; ++r) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = r;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
    if (item.lParam == 3) row = r;
  }
  ASSERT_GE(row, 0) << "field 4 is listed";
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
  EXPECT_EQ(s.listed, 4);
  EXPECT_EQ(text(2021), "4.");
  EXPECT_EQ(text(2032), "BETAP");
  EXPECT_EQ(text(2022), cp1250::FromUtf8("Betáplálás"));
  EXPECT_EQ(text(2008), "Kiss Anna");
  // Linked to field 4, which has its own stamps.
  s.sources[3] = 4;
  SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(32112, BN_CLICKED), 0);
  EXPECT_EQ(s.sources[5], 4);
  EXPECT_EQ(StampSourceTipText(), 4503);
  s.sources[5] = 6;
  EXPECT_EQ(StampSourceTipText(), 4502);
  // The system menu's command 1006 puts the column widths back to their defaults.
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(37, 0));
  SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
  EXPECT_EQ(SendMessageA(list, LVM_GETCOLUMNWIDTH, 2, 0), 150);
  // The rows paint with their source column.
  ShowWindow(dialog, SW_SHOW);
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  DestroyWindow(dialog);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

// Beside the list the field group window of its own: a group picked there lists only the
// group's fields; the window goes with the dialog, and the group window mode 2 never
// opens it.
TEST_F(FieldStampSourceTest, TheListsFieldGroupWindowNarrowsItsFields) {
  fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
  fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/ZadodozododRc.dll",
                drive_.Linux("TarvoWin32/Volmark/ZadodozododRc.dll"));
  HMODULE resources = LoadLibraryA("C:\\TarvoWin32\\Volmark\\ZadodozododRc.dll");
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  CurrentFieldGroupSet(0);
  ASSERT_EQ(FieldGroupNew("BETAP", "Betáplálások"), 1);
  CurrentFieldGroupSet(1);
  ASSERT_EQ(FieldsLinkToGroup({5}, false), 1);   // field 6 in group BETAP
  CurrentFieldGroupSet(0);
  CurrentFieldSet(4);
  StampSource().field = 4;
  auto listed = [](HWND dialog) {
    HWND list = GetDlgItem(dialog, 2025);
    std::vector<intptr_t> rows;
    for (int r = 0; r < SendMessageA(list, LVM_GETITEMCOUNT, 0, 0); ++r) {
      LVITEMA item{};
      item.mask = LVIF_PARAM;
      item.iItem = r;
      SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
      rows.push_back(item.lParam);
    }
    return rows;
  };

  FieldGroups().localMode = 0;
  HWND dialog = CreateDialogParamA(resources, "FieldZiradadBox", nullptr, FieldZiradadDlgProc, 0);
  ASSERT_NE(dialog, nullptr);
  HWND groups = FieldGroupCopyWindow();
  ASSERT_NE(groups, nullptr) << "the group window beside the list";
  EXPECT_EQ(GetParent(groups), dialog);
  const std::vector<intptr_t> all = listed(dialog);
  EXPECT_GT(all.size(), 2u) << "every group and field before a group is picked";
  // The group's row in the group window: the rows are all fields, then the groups.
  HWND groupList = GetDlgItem(groups, 2025);
  ASSERT_GE(SendMessageA(groupList, LVM_GETITEMCOUNT, 0, 0), 2);
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = groupList;
  click.hdr.idFrom = 2025;
  click.hdr.code = NM_CLICK;
  click.iItem = 1;
  SendMessageA(groups, WM_NOTIFY, 2025, reinterpret_cast<LPARAM>(&click));
  EXPECT_EQ(CurrentFieldGroup(), 1);
  EXPECT_EQ(listed(dialog), (std::vector<intptr_t>{5}));
  DestroyWindow(dialog);
  EXPECT_EQ(FieldGroupCopyWindow(), nullptr);

  FieldGroups().localMode = 2;
  dialog = CreateDialogParamA(resources, "FieldZiradadBox", nullptr, FieldZiradadDlgProc, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(FieldGroupCopyWindow(), nullptr);
  DestroyWindow(dialog);
  FieldGroups().localMode = 0;
  CurrentFieldGroupSet(0);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
