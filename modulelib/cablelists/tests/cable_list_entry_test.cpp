// The cable list entry's pieces: the document's name by the list format, the label that
// tells where it goes, and the project's "UserSettings.ini" read over the user's
// settings for the processing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cablelists/cable_list.h"
#include "cablelists/cable_list_editor.h"
#include "../dialogs/cable_list_jobs.h"
#include "cablelists/cable_list_settings.h"
#include "docfiles/plan_kinds.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "stores/field_database.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "volmarkmain.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

TEST(CableListDocumentName, TheListNameTakesTheExtensionOfTheListFormat) {
  const struct {
    int32_t format;
    size_t size;
    const char* name;
  } cases[] = {{0, 32, "Kabelok.Txt"}, {1, 32, "Kabelok.Dbf"}, {2, 32, "Kabelok.Csv"}, {3, 32, "Kabelok.Xls"},
               {4, 32, "Kabelok.Html"}, {7, 32, "Kabelok.Txt"}, {4, 10, "Kabelok.H"}};
  cablelists::CableListStateRecord& state = cablelists::CableListState();
  const cablelists::CableListStateRecord kept = state;
  std::memset(state.listName, 0, sizeof state.listName);
  std::strcpy(state.listName, "Kabelok");
  for (const auto& c : cases) {
    cablelists::CableListSet().ListFormat = c.format;
    char name[64];
    std::memset(name, 'x', sizeof name);
    cablelists::CableListFileName(name, c.size);
    EXPECT_STREQ(name, c.name) << c.format << " " << c.size;
  }
  cablelists::CableListSet().ListFormat = 0;
  state = kept;
}

// The processing dialog's label names the folder the document is written to, and the
// document looked for by the editor's open button is the same file.
TEST(CableListDocumentPlace, TheLabelShowsTheFolderTheDocumentGoesTo) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("Data/Projects"));
  const std::string folder = cablelists::CableListDataFolder();
  const cablelists::CableListStateRecord kept = cablelists::CableListState();
  std::snprintf(cablelists::CableListDataFolder(), 261, "%s", "C:\\Data\\Projects\\");
  std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", "Minta");
  cablelists::CableListSet().ListFormat = 4;
  HWND dialog = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "static", "", WS_CHILD, 0, 0, 200, 20, dialog, reinterpret_cast<HMENU>(32101), nullptr, nullptr);
  const struct {
    const char* listName;
    const char* label;
    const char* file;
  } cases[] = {{"Lista", "...\\Projects\\Lista.Html", "Data/Projects/Lista.Html"},
               {"", "...\\Projects\\Kabelok.Html", "Data/Projects/Kabelok.Html"}};
  for (const auto& c : cases) {
    std::memset(cablelists::CableListState().listName, 0, sizeof cablelists::CableListState().listName);
    std::strcpy(cablelists::CableListState().listName, c.listName);
    cablelists::CableListDocumentPathShow(dialog);
    char label[128] = "";
    GetDlgItemTextA(dialog, 32101, label, sizeof label);
    EXPECT_STREQ(label, c.label);
    EXPECT_EQ(cablelists::CableListDocumentExists(), 0) << c.file;
    std::ofstream(drive.Linux(c.file), std::ios::binary) << "x";
    EXPECT_EQ(cablelists::CableListDocumentExists(), 1) << c.file;
  }
  DestroyWindow(dialog);
  cablelists::CableListSet().ListFormat = 0;
  cablelists::CableListState() = kept;
  FieldProject() = FieldProjectState{};
  std::snprintf(cablelists::CableListDataFolder(), 261, "%s", folder.c_str());
}

TEST(CableListProcessingSettings, AValueInTheProjectsFileWinsOverTheUsersAndTheOthersStay) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  std::filesystem::create_directories(drive.Linux("Data/P.All"));
  ModuleInstallRootSet("C:\\");
  SettingsFileSet("");
  cablelists::ReadCableListSettings(0);
  std::ofstream(drive.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary)
      << "[CableListSet]\r\nListFormat=2\r\nPageRow=40\r\n";
  std::ofstream(drive.Linux("Data/P.All/UserSettings.ini"), std::ios::binary) << "[CableListSet]\r\nListFormat=4\r\n";
  cablelists::ReadCableListSettings(0);
  cablelists::ReadCableListSettingsFrom("C:\\Data\\P.All\\UserSettings.ini");
  EXPECT_EQ(cablelists::CableListSet().ListFormat, 4);
  EXPECT_EQ(cablelists::CableListSet().PageRow, 40);
  // The user's file is the selected one again.
  EXPECT_NE(std::string(SettingsFilePath()).find("User.ini"), std::string::npos) << SettingsFilePath();
  SettingsFileSet("");
}

// The cable list command over the real editor template: its state file is rewritten
// only when the editor changed the state record, and whatever the editor's end the
// cable plans are left the current plan kind with no page.
class CableListEntryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("Data"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    std::filesystem::copy_file(CABLERUN_RC, drive_.Linux("TarvoWin32/Volmark/CablerunRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\CablerunRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    folder_ = cablelists::CableListDataFolder();
    std::snprintf(cablelists::CableListDataFolder(), 261, "%s", "C:\\Data\\");
    // A project database of the current version: the editor's OK is enabled.
    std::memset(&ell_, 0, sizeof ell_);
    ell_.ProjectDataVersion = 39;
    ModuleGlobalsRecord().ell = &ell_;
  }
  // A state file as a former run left it, and a page of the technical plans current.
  void Prepare() {
    AutomationReset();
    cablelists::CableListStateDefaults();
    cablelists::CableListState().state = 1;
    std::strcpy(cablelists::CableListState().listName, "Kabelok");
    SaveDataState("C:\\Data\\Cableroll.Sta", &cablelists::CableListState(), sizeof(cablelists::CableListStateRecord));
    kept_ = Bytes();
    CurrentFieldState().pageKind = 12;
    CurrentFieldState().pageNumber = 3;
    PageList().currentCount = 5;
  }
  void TearDown() override {
    AutomationReset();
    cablelists::CableListEntryBind().afterEditor = nullptr;
    cablelists::CableListMemoryFree();
    cablelists::CableListState() = cablelists::CableListStateRecord{};
    CurrentFieldState() = FieldStateRecord{};
    PageList().currentCount = 0;
    std::snprintf(cablelists::CableListDataFolder(), 261, "%s", folder_.c_str());
    ModuleGlobalsRecord().ell = nullptr;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  std::string Bytes() const {
    std::ifstream in(drive_.Linux("Data/Cableroll.Sta"), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  TempDrive drive_;
  Ell ell_;
  HMODULE resources_ = nullptr;
  std::string folder_, kept_;
};

struct EntryCase {
  int button;
  bool change;
  bool written;
};

TEST_F(CableListEntryTest, TheStateFileIsWrittenOnlyWhenTheEditorChangedItsRecord) {
  const EntryCase cases[] = {{IDOK, false, false}, {IDOK, true, true}, {IDCANCEL, true, false}};
  for (const EntryCase& c : cases) {
    Prepare();
    static EntryCase current;
    current = c;
    AutomationAnswerDialog("KabelListDialogBox", [](HWND dialog, const char*, void*) {
      // A change the editor makes without marking the record itself.
      if (current.change) cablelists::CableListState().followPageConnections = 1;
      AutomationClick(dialog, current.button);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    static int32_t kindSeen, pageSeen;
    cablelists::CableListEntryBind().afterEditor = [] {
      kindSeen = CurrentFieldState().pageKind;
      pageSeen = CurrentFieldState().pageNumber;
    };
    cablelists::CableListEntry(nullptr);
    ASSERT_GE(AutomationLogFind(AUTOMATION_DIALOG, "KabelListDialogBox", 0), 0);
    const std::string bytes = Bytes();
    ASSERT_EQ(bytes.size(), sizeof(cablelists::CableListStateRecord));
    if (c.written) {
      cablelists::CableListStateRecord read{};
      std::memcpy(&read, bytes.data(), sizeof read);
      EXPECT_EQ(read.followPageConnections, 1);
    } else {
      EXPECT_EQ(bytes, kept_) << c.button;
      if (c.button == IDOK) {
        EXPECT_EQ(cablelists::CableListState().state, 255);
      }
    }
    // The cable plans are current with no page, and the module's hook sees them so.
    EXPECT_EQ(CurrentFieldState().pageKind, kPlanKindCablePlan);
    EXPECT_EQ(CurrentFieldState().pageNumber, -1);
    EXPECT_EQ(PageList().currentCount, 0);
    EXPECT_EQ(kindSeen, kPlanKindCablePlan);
    EXPECT_EQ(pageSeen, -1);
    cablelists::CableListMemoryFree();
  }
}

// A first run has no state file: the state the editor saves keeps the editor's rows at
// the next regeneration, so nothing typed into the list is lost.
TEST_F(CableListEntryTest, WithoutAStateFileTheSavedStateKeepsTheEditorsRows) {
  AutomationReset();
  std::filesystem::remove(drive_.Linux("Data/Cableroll.Sta"));
  cablelists::CableListState() = cablelists::CableListStateRecord{};
  AutomationAnswerDialog("KabelListDialogBox", [](HWND dialog, const char*, void*) {
    cablelists::CableListState().followPageConnections = 1;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  cablelists::CableListEntry(nullptr);
  const std::string bytes = Bytes();
  ASSERT_EQ(bytes.size(), sizeof(cablelists::CableListStateRecord));
  cablelists::CableListStateRecord read{};
  std::memcpy(&read, bytes.data(), sizeof read);
  EXPECT_EQ(read.keepEditorRows, 1);
  cablelists::CableListMemoryFree();
}

}  // namespace
