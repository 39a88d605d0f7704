// The total generation entries of the dBASE list module, called as the plan analysis
// module calls them: the library loaded by path, its entries asked by name, the start
// with the two records, one call per field and the stop; records of another version
// refused with the system's message.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>
#include <algorithm>

#include "appl_dll_vez_mu.h"
#include "dbflister_generation.h"
#include "dbflister_state.h"
#include "frame/ell.h"
#include "segbase.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;
using GenMain = decltype(&DbflisterGenMain);
using FieldRun = DbflisterTotalGeneration*;

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class DbflisterGeneration : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    for (const char* folder : {"TarvoWin32/Volmark", "Data", "Projektek/Minta.All"})
      fs::create_directories(drive_.Linux(folder));
    const std::string root = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/";
    for (const char* name : {"Volmark/Dbflister.Dll", "Volmark/DbflisterRc.dll", "SegbaseRc.dll", "Qv_Settings.dll",
                             "Qv_SettingsRc.dll", "1250_852.klp"})
      fs::copy_file(root + name, drive_.Linux(std::string("TarvoWin32/") + name));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    host_->RecordLength = 10009;
    std::strcpy(host_->VersionText, "V9.11");
    std::strcpy(host_->InstallationRoot, "C:\\");
    std::strcpy(ell_->VersionText, ELL_VERSION);
    ell_->RecordLength = ELL_LENGTH;
    ell_->SystemPaths = paths_;
    ell_->MainSettings = settings_.get();
    ell_->KeepRunning = 1;
    std::strcpy(reinterpret_cast<char*>(paths_) + 146, "C:\\Projektek\\");
    std::strcpy(reinterpret_cast<char*>(paths_) + 848, "Minta");
    library_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\Dbflister.Dll");
    ASSERT_NE(library_, nullptr);
    genMain_ = reinterpret_cast<GenMain>(GetProcAddress(library_, "DbflisterGenMain"));
    fieldRun_ = reinterpret_cast<FieldRun>(GetProcAddress(library_, "TotalisGeneralasVegrehajtas"));
    ASSERT_NE(genMain_, nullptr);
    ASSERT_NE(fieldRun_, nullptr);
  }
  void TearDown() override {
    if (library_) FreeLibrary(library_);
    DataBaseStop();
    AutomationReset();
  }
  // The state file the module starts from: every list on, into the project's folder.
  void StateWrite(int32_t target, const char* device = "Keszulek", const char* cable = "Kabel",
                  const char* terminal = "Sorkapocs") {
    DbflisterStateRecord s{};
    s.changed = 2;
    s.devicesOn = s.cablesOn = s.terminalsOn = 1;
    s.target = target;
    std::strcpy(s.deviceName, device);
    std::strcpy(s.cableName, cable);
    std::strcpy(s.terminalName, terminal);
    std::ofstream(drive_.Linux("TarvoWin32/Volmark/Dbflister.Sta"), std::ios::binary)
        .write(reinterpret_cast<const char*>(&s), sizeof s);
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_ = std::make_unique<ApplDllVezMu>();
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  std::unique_ptr<uint8_t[]> settings_ = std::make_unique<uint8_t[]>(15423);
  uint8_t paths_[ELL_SYSTEM_PATHS_SIZE] = {};
  HMODULE library_ = nullptr;
  GenMain genMain_ = nullptr;
  FieldRun fieldRun_ = nullptr;
};

TEST_F(DbflisterGeneration, RecordsOfAnotherVersionAreRefusedWithTheSystemMessage) {
  struct Case {
    const char* hostVersion;
    int32_t hostLength;
    const char* ellVersion;
    const char* message;
  };
  const Case cases[] = {
      {"V9.10", 10009, ELL_VERSION, "System Data version error! ('ApplDllVezMu' structura)"},
      {"V9.11", 10008, ELL_VERSION, "System Data long error! ('ApplDllVezMu' structura)"},
      {"V9.11", 10009, "V9.99", "System Data version error! ('Ell' structura)"},
  };
  for (const Case& c : cases) {
    AutomationLogClear();
    std::strcpy(host_->VersionText, c.hostVersion);
    host_->RecordLength = c.hostLength;
    std::strcpy(ell_->VersionText, c.ellVersion);
    int32_t target = -1;
    EXPECT_EQ(genMain_(1, host_.get(), ell_.get(), nullptr, &target), 1) << c.message;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, c.message, 0), 0) << c.message;
    EXPECT_EQ(target, -1) << c.message;
  }
}

// Into the project's folder: the start creates one file per list, each field's call
// appends to them, and the stop closes them with valid headers dated with the system
// date in UTC (the run is in a zone 12 hours off, where the local date is another day).
TEST_F(DbflisterGeneration, TheProjectFolderModeKeepsOneFilePerListFromStartToStop) {
  SYSTEMTIME utc{};
  GetSystemTime(&utc);
  const char* oldZone = std::getenv("TZ");
  const std::string keptZone = oldZone ? oldZone : "";
  setenv("TZ", utc.wHour < 12 ? "<M12>12" : "<P12>-12", 1);
  StateWrite(0);
  int32_t target = -1;
  ASSERT_EQ(genMain_(1, host_.get(), ell_.get(), nullptr, &target), 0);
  EXPECT_EQ(target, 0);
  for (int field = 0; field < 2; ++field) fieldRun_(nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(genMain_(0, nullptr, nullptr, nullptr, nullptr), 0);
  struct File {
    const char* name;
    size_t header;
  };
  for (const File f : {File{"Keszulek.Dbf", 545}, File{"Kabel.Dbf", 641}, File{"Sorkapocs.Dbf", 737}}) {
    const std::string bytes = Read(drive_.Linux(std::string("Projektek/Minta.All/") + f.name));
    ASSERT_EQ(bytes.size(), f.header + 1) << f.name;
    EXPECT_EQ(bytes[0], 3) << f.name;
    EXPECT_EQ(bytes.substr(1, 3), std::string({static_cast<char>(utc.wYear - 1900), static_cast<char>(utc.wMonth),
                                                static_cast<char>(utc.wDay)}))
        << f.name;
    EXPECT_EQ(bytes.back(), '\x19') << f.name;
  }
  if (oldZone) setenv("TZ", keptZone.c_str(), 1);
  else unsetenv("TZ");
}

// The module's lines go into the log of the analysis that runs it: the log named by the
// settings record (text at 78) in the folder of its field (byte 13).
TEST_F(DbflisterGeneration, TheFieldsLinesGoIntoTheAnalysissLog) {
  StateWrite(0);
  settings_[13] = 1;
  std::strcpy(reinterpret_cast<char*>(settings_.get()) + 78, "Elemzes");
  int32_t target = -1;
  ASSERT_EQ(genMain_(1, host_.get(), ell_.get(), nullptr, &target), 0);
  // The field's folder, in the two- and three-digit forms of the folder names.
  for (const char* folder : {"Projektek/Minta.All/MEZO_1", "Projektek/Minta.All/MEZO__1"})
    fs::create_directories(drive_.Linux(folder));
  fieldRun_(nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(genMain_(0, nullptr, nullptr, nullptr, nullptr), 0);
  std::string log;
  for (const auto& entry : fs::recursive_directory_iterator(drive_.Linux("Projektek")))
    if (entry.path().filename() == "Elemzes.txt") log = Read(entry.path().string());
  EXPECT_NE(log.find("dBASE"), std::string::npos) << log;
}

// In the field folder mode each field's lists go into the field's own folder of the
// project the shell names, under the folder name of the project's data version (three
// digits for a current project), though the module itself was never started.
TEST_F(DbflisterGeneration, TheFieldFolderModeWritesIntoTheFieldsFolderOfTheProject) {
  StateWrite(1);
  settings_[13] = 1;
  ell_->ProjectDataVersion = 39;
  fs::create_directories(drive_.Linux("Projektek/Minta.All/MEZO__1"));
  int32_t target = -1;
  ASSERT_EQ(genMain_(1, host_.get(), ell_.get(), nullptr, &target), 0);
  EXPECT_EQ(target, 1);
  fieldRun_(nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(genMain_(0, nullptr, nullptr, nullptr, nullptr), 0);
  for (const char* name : {"Keszulek.Dbf", "Kabel.Dbf", "Sorkapocs.Dbf"}) {
    const std::string bytes = Read(drive_.Linux(std::string("Projektek/Minta.All/MEZO__1/") + name));
    ASSERT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(bytes[0], 3) << name;
  }
}

// The names typed in the dialog stay file names in the project's folder: a separator,
// "..", a drive or an empty name never lead a list anywhere else.
TEST_F(DbflisterGeneration, TypedListNamesNeverLeadOutOfTheProjectsFolder) {
  StateWrite(0, "..\\..\\Kivul", "C:\\Data\\x", "");
  int32_t target = -1;
  ASSERT_EQ(genMain_(1, host_.get(), ell_.get(), nullptr, &target), 0);
  EXPECT_EQ(genMain_(0, nullptr, nullptr, nullptr, nullptr), 0);
  std::vector<std::string> outside, inside;
  for (const auto& entry : fs::recursive_directory_iterator(drive_.Linux("")))
    if (entry.path().extension() == ".Dbf" || entry.path().extension() == ".dbf") {
      const std::string folder = entry.path().parent_path().filename().string();
      (folder == "Minta.All" ? inside : outside).push_back(entry.path().filename().string());
    }
  EXPECT_TRUE(outside.empty()) << outside.front();
  std::sort(inside.begin(), inside.end());
  EXPECT_EQ(inside, (std::vector<std::string>{".._.._Kivul.Dbf", "C__Data_x.Dbf", "Sorkapocs.Dbf"}));
}

}  // namespace
