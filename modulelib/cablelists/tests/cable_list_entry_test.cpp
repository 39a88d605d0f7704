// The cable list entry's pieces: the document's name by the list format, the label that
// tells where it goes, and the project's "UserSettings.ini" read over the user's
// settings for the processing.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "cable_list.h"
#include "cable_list_editor.h"
#include "cable_list_jobs.h"
#include "cable_list_settings.h"
#include "frame/module_root.h"
#include "frame/user_settings.h"
#include "stores/field_database.h"
#include "temp_drive.h"

namespace {

TEST(CableListDocumentName, TheListNameTakesTheExtensionOfTheListFormat) {
  const struct {
    int32_t format;
    size_t size;
    const char* name;
  } cases[] = {{0, 32, "Kabelok.Txt"}, {1, 32, "Kabelok.Dbf"}, {2, 32, "Kabelok.Csv"}, {3, 32, "Kabelok.Xls"},
               {4, 32, "Kabelok.Html"}, {7, 32, "Kabelok.Txt"}, {4, 10, "Kabelok.H"}};
  CableListStateRecord& state = CableListState();
  const CableListStateRecord kept = state;
  std::memset(state.listName, 0, sizeof state.listName);
  std::strcpy(state.listName, "Kabelok");
  for (const auto& c : cases) {
    CableListSet().ListFormat = c.format;
    char name[64];
    std::memset(name, 'x', sizeof name);
    CableListFileName(name, c.size);
    EXPECT_STREQ(name, c.name) << c.format << " " << c.size;
  }
  CableListSet().ListFormat = 0;
  state = kept;
}

// The processing dialog's label names the folder the document is written to, and the
// document looked for by the editor's open button is the same file.
TEST(CableListDocumentPlace, TheLabelShowsTheFolderTheDocumentGoesTo) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("Data/Projects"));
  const std::string folder = CableListDataFolder();
  const CableListStateRecord kept = CableListState();
  std::snprintf(CableListDataFolder(), 261, "%s", "C:\\Data\\Projects\\");
  std::snprintf(FieldProject().projectName, sizeof FieldProject().projectName, "%s", "Minta");
  CableListSet().ListFormat = 4;
  HWND dialog = CreateWindowExA(0, "static", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
  CreateWindowExA(0, "static", "", WS_CHILD, 0, 0, 200, 20, dialog, reinterpret_cast<HMENU>(32101), nullptr, nullptr);
  const struct {
    const char* listName;
    const char* label;
    const char* file;
  } cases[] = {{"Lista", "...\\Projects\\Lista.Html", "Data/Projects/Lista.Html"},
               {"", "...\\Projects\\Kabelok.Html", "Data/Projects/Kabelok.Html"}};
  for (const auto& c : cases) {
    std::memset(CableListState().listName, 0, sizeof CableListState().listName);
    std::strcpy(CableListState().listName, c.listName);
    CableListDocumentPathShow(dialog);
    char label[128] = "";
    GetDlgItemTextA(dialog, 32101, label, sizeof label);
    EXPECT_STREQ(label, c.label);
    EXPECT_EQ(CableListDocumentExists(), 0) << c.file;
    std::ofstream(drive.Linux(c.file), std::ios::binary) << "x";
    EXPECT_EQ(CableListDocumentExists(), 1) << c.file;
  }
  DestroyWindow(dialog);
  CableListSet().ListFormat = 0;
  CableListState() = kept;
  FieldProject() = FieldProjectState{};
  std::snprintf(CableListDataFolder(), 261, "%s", folder.c_str());
}

TEST(CableListProcessingSettings, AValueInTheProjectsFileWinsOverTheUsersAndTheOthersStay) {
  TempDrive drive;
  std::filesystem::create_directories(drive.Linux("TarvoWin32/UserSettings"));
  std::filesystem::create_directories(drive.Linux("Data/P.All"));
  ModuleInstallRootSet("C:\\");
  SettingsFileSet("");
  ReadCableListSettings(0);
  std::ofstream(drive.Linux("TarvoWin32/UserSettings/User.ini"), std::ios::binary)
      << "[CableListSet]\r\nListFormat=2\r\nPageRow=40\r\n";
  std::ofstream(drive.Linux("Data/P.All/UserSettings.ini"), std::ios::binary) << "[CableListSet]\r\nListFormat=4\r\n";
  ReadCableListSettings(0);
  ReadCableListSettingsFrom("C:\\Data\\P.All\\UserSettings.ini");
  EXPECT_EQ(CableListSet().ListFormat, 4);
  EXPECT_EQ(CableListSet().PageRow, 40);
  // The user's file is the selected one again.
  EXPECT_NE(std::string(SettingsFilePath()).find("User.ini"), std::string::npos) << SettingsFilePath();
  SettingsFileSet("");
}

}  // namespace
