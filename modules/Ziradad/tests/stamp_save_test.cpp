// The stamp's save before another stamp is loaded: a title block file that cannot be
// written keeps the current kind and its edited drawing (the designer told, naming the
// file), and a scale changed in the drawing settings counts as a change of the stamp.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "datasources/data_sources.h"
#include "drawing_settings_record.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "plandata/stamp.h"
#include "platform_paths.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "stamp/stamp_dialog.h"
#include "stamp/stamp_fields.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_services.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "win32.h"
#include "win32_automation.h"
#include "work_area.h"
#include "ziradad_frame.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

class StampSaveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    keptIsDifferent_ = ProjectServices().isDifferent;
    ProjectServices().isDifferent = [](int32_t) -> int32_t { return 0; };  // no comparison drawings
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    fs::create_directories(drive_.Linux("Gen"));
    ASSERT_EQ(TitleBlocksWrite("C:\\Gen\\"), 0);
    std::strcpy(FieldProject().dataDirectory, "C:\\Gen\\");
    FieldUnit() = FieldUnitState{};
    FieldUnit().fieldWritable = 1;
    keptHost_ = ModuleGlobalsRecord().host;
    ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(ZIRADAD_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    LoadStampFieldTexts();
    std::strcpy(datasources::DataSources().stampFolder, "C:\\Gen\\");
    datasources::DataSources().editFlag = 1;
    ZiradadSourceSet(datasources::kDataSourceWorkplace);
    StampKindSelect(1);
    ASSERT_EQ(TitleBlockHost()->EditAllowed, 1);
  }
  void TearDown() override {
    ProjectServices().isDifferent = keptIsDifferent_;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    ModuleGlobalsRecord().host = keptHost_;
  }
  // A text placed on the title block, as the drawing commands place one.
  static void TextPlaced() {
    const TextAttrib attrib{};
    const double at[2] = {40.0, 40.0};
    SetText(&attrib, 5, at, "Próba"_cp);
    ASSERT_NE(record_write(REC_TEXT), 0);
  }
  static bool DrawingChanged() {
    const RecordBufferDesc* d = DrawingDataAdressExt(nullptr, 0);
    return d && d->position && d->position->changed;
  }

  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  ApplDllVezMu* keptHost_ = nullptr;
  int32_t (*keptIsDifferent_)(int32_t) = nullptr;
};

// The next kind's or source's load would replace the drawing whose edits are in no file:
// the save says it failed, naming the file, and keeps the edits; once the file can be
// written the same save goes through.
TEST_F(StampSaveTest, AFailedWriteIsToldAndKeepsTheEdits) {
  TextPlaced();
  ASSERT_TRUE(DrawingChanged());
  fs::remove_all(drive_.Linux("Gen"));
  AutomationLogClear();
  EXPECT_FALSE(StampSaveIfChanged(nullptr, 0));
  EXPECT_EQ(ZiradadKind(), 1);
  EXPECT_TRUE(DrawingChanged()) << "the edits are still there to save";
  const int told = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "emblémafájl írása nem sikerült", 0);
  ASSERT_GE(told, 0);
  AutomationEvent event{};
  ASSERT_TRUE(AutomationLogGet(told, &event));
  EXPECT_NE(std::string(event.text).find("AramElso_1.Emb"), std::string::npos) << event.text;

  fs::create_directories(drive_.Linux("Gen"));
  EXPECT_TRUE(StampSaveIfChanged(nullptr, 0));
  EXPECT_TRUE(fs::exists(drive_.Linux("Gen/AramElso_1.Emb")));
  EXPECT_FALSE(DrawingChanged());
}

// Save (1003) and the switches call the same check: a new scale alone is a change, and a
// settings change the base counted as well; an unchanged stamp writes nothing.
TEST_F(StampSaveTest, ANewScaleOrSettingsChangeIsSaved) {
  DrawingSettings* settings = TitleBlockHost()->DrawingSettingsRecord;
  ASSERT_NE(settings, nullptr);
  const fs::path file = drive_.Linux("Gen/AramElso_1.Emb");
  fs::remove(file);
  EXPECT_TRUE(StampSaveIfChanged(nullptr, 0));
  EXPECT_FALSE(fs::exists(file));
  settings->DrawingScale *= 2.0;
  EXPECT_TRUE(StampSaveIfChanged(nullptr, 0));
  EXPECT_TRUE(fs::exists(file)) << "the scale change was saved";
  fs::remove(file);
  EXPECT_TRUE(StampSaveIfChanged(nullptr, 0));
  EXPECT_FALSE(fs::exists(file)) << "the saved scale is no change any more";
  settings->Modified = 1;
  EXPECT_TRUE(StampSaveIfChanged(nullptr, 0));
  EXPECT_TRUE(fs::exists(file)) << "the settings change was saved";
}

// The kinds are named by the plan kind names of the electrical text block, as the page
// captions are: a name changed there is the one the title shows once the kind is chosen.
TEST_F(StampSaveTest, TheTitleNamesTheKindAsTheElectricalTextBlockDoes) {
  std::vector<uint8_t> block(ELL_TEXT_BLOCK_SIZE, 0);
  const std::string name = "Saját készüléklap"_cp.c_str();
  std::memcpy(block.data() + 5061 + 21 * 2, name.data(), name.size());  // plan kind 3
  std::memcpy(block.data() + 5061 + 21 * 3, std::string(24, 'K').data(), 21);  // a full slot
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  ell->TextBlock = block.data();
  Ell* keptEll = ModuleGlobalsRecord().ell;
  ModuleGlobalsRecord().ell = ell.get();
  HWND main = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
  HWND keptMain = TitleBlockHost()->MainWindowHandle;
  TitleBlockHost()->MainWindowHandle = main;
  StampKindSelect(3);
  char title[256] = {};
  GetWindowTextA(main, title, sizeof title);
  const std::string shown = title;
  EXPECT_EQ(shown.substr(shown.size() - name.size() - 3), " - " + name) << shown;
  EXPECT_EQ(std::string(StampKindName(4)), std::string(20, 'K')) << "cut to the slot's 20 characters";
  TitleBlockHost()->MainWindowHandle = keptMain;
  DestroyWindow(main);
  ModuleGlobalsRecord().ell = keptEll;
}

// The editor's end names again what was open before it (the project and its field, as
// the project's title named them), not a title of empty places.
TEST_F(StampSaveTest, TheEndOfTheEditorNamesWhatWasOpenBeforeIt) {
  const std::string before(
      "TarvoCAD VOLMARK V10.1 - Projekt: [Minta] MP-1 Minta, Mező:...(1.) =J01, Bejövő, - - - "_cp.c_str());
  HWND main = CreateWindowExA(0, "STATIC", before.c_str(), WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(main, nullptr);
  HWND keptMain = TitleBlockHost()->MainWindowHandle;
  TitleBlockHost()->MainWindowHandle = main;
  fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll", drive_.Linux("TarvoWin32/SegbaseRc.dll"),
                fs::copy_options::overwrite_existing);
  ZiradadStart();
  char title[512] = {};
  GetWindowTextA(main, title, sizeof title);
  EXPECT_NE(std::string(title).find("Embléma"_cp), std::string::npos) << cp1250::ToUtf8(title);
  ZiradadStop();
  GetWindowTextA(main, title, sizeof title);
  EXPECT_EQ(std::string(title), before) << cp1250::ToUtf8(title);
  TitleBlockHost()->MainWindowHandle = keptMain;
  DestroyWindow(main);
}

// The stop writes both state files, each whole; one that cannot be written stays marked
// changed for the next save, and the other is written all the same. The designer is told
// by the shell's state file message (its host test), not by a box of the module's own.
TEST_F(StampSaveTest, AStateFileTheStopCannotWriteStaysToBeWritten) {
  fs::create_directories(drive_.Linux("TarvoWin32/Volmark/ZiradadSys.Sta"));  // a folder in its place
  ZiradadModule().source.changed = 1;
  ZiradadModule().sys.changed = 1;
  AutomationLogClear();
  ZiradadStop();
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "ZiradadSys.Sta", 0), 0) << "no box of the module's own";
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Segbase.Sta", 0), 0);
  EXPECT_TRUE(fs::is_regular_file(drive_.Linux("TarvoWin32/Volmark/Segbase.Sta")));
  EXPECT_NE(ZiradadModule().sys.changed, 255) << "still to be written";
}

}  // namespace
