// The chart module as the plan analysis module and the user reach it: its total
// generation entries loaded by path and asked by name (records of another version
// refused with the system's message; a start without device tables and its release),
// and the settings dialog "WirochartBox" through its real window, editing the project
// settings record in place.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "chart_generation.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_words.h"
#include "frame/module_shell.h"
#include "plans/plan_pages.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_services.h"
#include "segbase.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"
#include "wirochart_generation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

namespace fs = std::filesystem;
using GenMain = decltype(&WirochartGenMain);
using FieldRun = WirochartTotalGeneration*;

class ChartEntries : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    const std::string root = std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/";
    for (const char* name : {"Volmark/Wirochart.Dll", "Volmark/WirochartRc.dll", "SegbaseRc.dll"})
      fs::copy_file(root + name, drive_.Linux(std::string("TarvoWin32/") + name));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    host_->RecordLength = 10009;
    std::strcpy(host_->VersionText, "V9.11");
    std::strcpy(host_->InstallationRoot, "C:\\");
    std::strcpy(ell_->VersionText, ELL_VERSION);
    ell_->RecordLength = ELL_LENGTH;
    ell_->SystemPaths = paths_;
    ell_->MainSettings = settings_.data();
  }
  void TearDown() override {
    DataBaseStop();
    AutomationReset();
    // The module keeps the records of the run that bound it; they go with this test.
    ModuleGlobals& g = ModuleGlobalsRecord();
    g.host = nullptr;
    g.ell = nullptr;
    g.settings = nullptr;
    ModuleWordsBind(nullptr, nullptr, nullptr, nullptr);
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_ = std::make_unique<ApplDllVezMu>();
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  std::vector<uint8_t> settings_ = std::vector<uint8_t>(15423);
  uint8_t paths_[ELL_SYSTEM_PATHS_SIZE] = {};
};

TEST_F(ChartEntries, TheGenerationEntriesAnswerAsTheAnalysisCallsThem) {
  HMODULE library = LoadLibraryA("C:\\TarvoWin32\\Volmark\\Wirochart.Dll");
  ASSERT_NE(library, nullptr);
  auto genMain = reinterpret_cast<GenMain>(GetProcAddress(library, "WirochartGenMain"));
  auto fieldRun = reinterpret_cast<FieldRun>(GetProcAddress(library, "TotalisGeneralasVegrehajtas"));
  ASSERT_NE(genMain, nullptr);
  ASSERT_NE(fieldRun, nullptr);
  struct Case {
    const char* hostVersion;
    int32_t hostLength;
    const char* ellVersion;
    int32_t ellLength;
    const char* message;
  };
  const Case refused[] = {
      {"V9.10", 10009, ELL_VERSION, ELL_LENGTH, "System Data version error! ('ApplDllVezMu' structura)"},
      {"V9.11", 10010, ELL_VERSION, ELL_LENGTH, "System Data long error! ('ApplDllVezMu' structura)"},
      {"V9.11", 10009, "V9.0", ELL_LENGTH, "System Data version error! ('Ell' structura)"},
      {"V9.11", 10009, ELL_VERSION, 287374, "System Data long error! ('Ell' structura)"},
  };
  for (const Case& c : refused) {
    AutomationLogClear();
    std::strcpy(host_->VersionText, c.hostVersion);
    host_->RecordLength = c.hostLength;
    std::strcpy(ell_->VersionText, c.ellVersion);
    ell_->RecordLength = c.ellLength;
    EXPECT_EQ(genMain(1, host_.get(), ell_.get(), nullptr, nullptr), 1) << c.message;
    EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, c.message, 0), 0) << c.message;
  }
  // Accepted records with the device tables off: ready, then a field with neither flag
  // set changes nothing, and the release answers 0.
  std::strcpy(host_->VersionText, "V9.11");
  host_->RecordLength = 10009;
  std::strcpy(ell_->VersionText, ELL_VERSION);
  ell_->RecordLength = ELL_LENGTH;
  AutomationLogClear();
  const int32_t ready = genMain(1, host_.get(), ell_.get(), nullptr, nullptr);
  // The project's database is not there: the start is refused without a box of its own
  // beyond the shell's.
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "structura", 0), -1);
  if (ready == 0) fieldRun(0, 0, nullptr, 0, nullptr, nullptr);
  EXPECT_EQ(genMain(0, nullptr, nullptr, nullptr, nullptr), 0);
  EXPECT_TRUE(FreeLibrary(library));
}

// The start of a total generation takes the project the shell names with the age of its
// field folders and makes the module's page store the project's: the module was never
// started, and without them its pages would go nowhere, or into a folder of another name.
TEST_F(ChartEntries, TheGenerationStartTakesTheProjectsFieldFoldersAndPageStore) {
  std::strcpy(reinterpret_cast<char*>(paths_) + 146, "C:\\Projektek\\");
  std::strcpy(reinterpret_cast<char*>(paths_) + 848, "Minta");
  ell_->ProjectDataVersion = 39;
  WirochartGenMain(1, host_.get(), ell_.get(), nullptr, nullptr);
  EXPECT_EQ(ProjectServices().savePageDrawing, &SavePageDrawing);
  FieldUnit().currentField = 1;
  char folder[260] = "";
  FieldDirectoryGet(folder);
  EXPECT_STREQ(folder, "C:\\Projektek\\Minta.All\\MEZO__1");
  EXPECT_EQ(WirochartGenMain(0, nullptr, nullptr, nullptr, nullptr), 0);
}

// A field run takes the caller's field title block in place of the module's own, and
// keeps its own when the caller hands none.
TEST_F(ChartEntries, AFieldRunTakesTheCallersFieldTitleBlock) {
  auto titles = std::make_unique<FieldTitleTable>();
  std::memset(titles.get(), 0, sizeof *titles);
  std::memcpy(titles->version, "V8.40", 6);
  titles->flag[2] = 2;
  std::strcpy(titles->title[2], "=H03");
  std::memset(&ProjectFieldTitles(), 0, sizeof(FieldTitleTable));
  TotalisGeneralasVegrehajtas(0, 0, nullptr, 0, nullptr, reinterpret_cast<uint8_t*>(titles.get()));
  EXPECT_EQ(std::memcmp(&ProjectFieldTitles(), titles.get(), sizeof *titles), 0);
  TotalisGeneralasVegrehajtas(0, 0, nullptr, 0, nullptr, nullptr);
  EXPECT_STREQ(ProjectFieldTitles().title[2], "=H03");
}

using Answer = std::function<void(HWND)>;
int RunAnswer(HWND dialog, const char*, void* context) {
  (*static_cast<Answer*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

int32_t Word(const std::vector<uint8_t>& s, int offset) {
  int32_t v = 0;
  std::memcpy(&v, s.data() + offset, sizeof v);
  return v;
}

// The check boxes edit their words of the settings record and mark it changed; the
// item switches follow the accessory switch, the placement radios and the sub-settings
// buttons their switches; OK ends with 1.
TEST_F(ChartEntries, TheSettingsDialogEditsTheSettingsRecordInPlace) {
  ModuleGlobalsRecord().host = host_.get();
  ModuleGlobalsRecord().ell = ell_.get();
  HINSTANCE resources = LoadLibraryA("C:\\TarvoWin32\\Volmark\\WirochartRc.dll");
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  bool itemsOffDisabled = false, itemsOnEnabled = false, markingButtonOff = false;
  INT_PTR result = -1;
  Answer answer = [&](HWND dialog) {
    itemsOffDisabled = !IsWindowEnabled(GetDlgItem(dialog, 12003));
    AutomationClick(dialog, 1108);   // device tables
    AutomationClick(dialog, 1514);   // catalogue order
    AutomationClick(dialog, 12002);  // accessory items
    itemsOnEnabled = IsWindowEnabled(GetDlgItem(dialog, 12003)) != FALSE;
    markingButtonOff = !IsWindowEnabled(GetDlgItem(dialog, 32107));
    AutomationClick(dialog, 32101);  // field connection cables, then after the last field
    AutomationClick(dialog, 32103);
    AutomationClick(dialog, IDOK);
  };
  AutomationAnswerDialog("WirochartBox", RunAnswer, &answer);
  result = DialogBoxParamA(resources, "WirochartBox", nullptr, ChartSettingsDlgProc, 0);
  EXPECT_EQ(result, 1);
  EXPECT_TRUE(itemsOffDisabled);
  EXPECT_TRUE(itemsOnEnabled);
  EXPECT_EQ(Word(settings_, 246), 1);
  EXPECT_EQ(Word(settings_, 262), 1);
  EXPECT_EQ(Word(settings_, 3913), 1);
  EXPECT_EQ(Word(settings_, 4901), 1);
  EXPECT_EQ(Word(settings_, 250), 0);
  EXPECT_EQ(settings_[0], 1);
  EXPECT_TRUE(markingButtonOff) << "the new-device marking settings wait for their switch";
  EXPECT_EQ(Word(settings_, 4897), 1);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
  ModuleGlobalsRecord().host = nullptr;
  ModuleGlobalsRecord().ell = nullptr;
}

// The error log switch 1813 takes the error list options with it: the summary check box
// and the options control are enabled, and the summary button shown, only while the log
// is on.
TEST_F(ChartEntries, TheLogSwitchTakesTheErrorListOptionsWithIt) {
  ModuleGlobalsRecord().host = host_.get();
  ModuleGlobalsRecord().ell = ell_.get();
  HINSTANCE resources = LoadLibraryA("C:\\TarvoWin32\\Volmark\\WirochartRc.dll");
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  ModuleGlobalsRecord().settings = ell_->MainSettings;  // as the module's entry binds it
  const bool writable = FieldUnit().fieldWritable;
  FieldUnit().fieldWritable = true;
  const int32_t on = 1;
  std::memcpy(settings_.data() + 66, &on, sizeof on);
  struct Seen {
    bool summary, options, button;
  };
  std::vector<Seen> seen;
  Answer answer = [&](HWND dialog) {
    auto look = [&] {
      seen.push_back({IsWindowEnabled(GetDlgItem(dialog, 11801)) != FALSE,
                      IsWindowEnabled(GetDlgItem(dialog, 11802)) != FALSE,
                      IsWindowVisible(GetDlgItem(dialog, 11803)) != FALSE});
    };
    look();
    AutomationClick(dialog, 1813);
    look();
    AutomationClick(dialog, 1813);
    look();
    AutomationClick(dialog, IDCANCEL);
  };
  AutomationAnswerDialog("WirochartBox", RunAnswer, &answer);
  DialogBoxParamA(resources, "WirochartBox", nullptr, ChartSettingsDlgProc, 0);
  ASSERT_EQ(seen.size(), 3u);
  const bool expected[] = {true, false, true};
  for (size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].summary, expected[i]) << i;
    EXPECT_EQ(seen[i].options, expected[i]) << i;
    EXPECT_EQ(seen[i].button, expected[i]) << i;
  }
  FieldUnit().fieldWritable = writable;
  ModuleGlobalsRecord().settings = nullptr;
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
  ModuleGlobalsRecord().host = nullptr;
  ModuleGlobalsRecord().ell = nullptr;
}

// Which table kinds a choice runs, and the end sound by the error count.
TEST_F(ChartEntries, TheChoiceAndTheErrorCountPickTheTablesAndTheSound) {
  ModuleGlobalsRecord().ell = ell_.get();
  struct Case {
    int32_t choice, devicesOn, cablesOn;
    bool devices, cables;
  };
  for (const Case c : {Case{100, 0, 0, false, false}, Case{100, 1, 0, true, false}, Case{100, 1, 1, true, true},
                       Case{101, 0, 0, true, false}, Case{103, 0, 0, false, true}}) {
    std::memcpy(settings_.data() + 246, &c.devicesOn, 4);
    std::memcpy(settings_.data() + 250, &c.cablesOn, 4);
    EXPECT_EQ(ChartRunsDeviceTables(c.choice), c.devices) << c.choice << c.devicesOn;
    EXPECT_EQ(ChartRunsCableTables(c.choice), c.cables) << c.choice << c.cablesOn;
  }
  char path[260];
  ChartEndSoundPath(0, path, sizeof path);
  EXPECT_NE(std::string(path).find("DiradarKesz.Wav"), std::string::npos);
  ChartEndSoundPath(1, path, sizeof path);
  EXPECT_NE(std::string(path).find("DiradarHiba.Wav"), std::string::npos);
  ModuleGlobalsRecord().ell = nullptr;
}

}  // namespace
