// The save of a mounting place's strip settings on a project and field database the
// test writes: where each scope puts the common part after the user's answer, and the
// job that makes the field's other places follow it on its worker.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "platform_paths.h"
#include "pointfiles/field_settings.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/places.h"
#include "terminalcatalogue/strip_check.h"
#include "terminalcatalogue/strip_settings_save.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

int32_t g_answer = IDYES;
std::vector<int> g_questions;
std::string g_told;  // the text given with the last box
int32_t Question(HWND, HINSTANCE, int32_t id, const char* text, int32_t, int32_t) {
  g_questions.push_back(id);
  g_told = text ? text : "";
  return g_answer;
}
std::vector<std::string> g_dialogs;
int WaitForWorker(HWND, const char* name, void*) {
  g_dialogs.push_back(name);
  return AUTOMATION_DIALOG_WAIT;
}

class StripSettingsSaveTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    SettingsFileSet("");
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    terminalcatalogue::TerminalCatalogueBind(&host_, resources_, Question);
    AutomationReset();
    AutomationAnswerDialog(nullptr, WaitForWorker, nullptr);
    g_questions.clear();
    g_dialogs.clear();
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    FieldUnit().currentField = 1;
    const int16_t project[5] = {4, 4, 0, 0, 0}, field[5] = {13, 8, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(0, "C:\\Data\\Minta.Let", project), 0);
    ASSERT_EQ(DataBaseUnitNewOpen(1, "C:\\Data\\Mezo.Dat", field), 0);
    PlaceStore& places = Places();
    places = PlaceStore{};
    places.count = 3;
    places.records.assign(3, PlaceRecord{});
    const char* names[] = {"H01", "H02", "H03"};
    for (int i = 0; i < 3; ++i) {
      places.records[i].valueA = 3 + i;
      places.records[i].order = i + 1;
      places.records[i].field = 1;
      std::strcpy(places.records[i].name, names[i]);
    }
    places.currentPlace = 1;
    terminalcatalogue::StripSettingsJob().running = 0;
  }
  void TearDown() override {
    AutomationReset();
    terminalcatalogue::TerminalCatalogueBind(nullptr, nullptr);
    ModuleResourceInstance() = nullptr;
    DataBaseUnitClose(0);
    DataBaseUnitClose(1);
    FreeLibrary(resources_);
    SegbaseTest::TearDown();
  }
  static void Put(int unit, int level, int element, int segment, const void* data, int length) {
    int count = 0, lengths[16];
    if (DataBaseGetSegmens(unit, level, element, &count, lengths, 16) != 0 || count < segment) {
      ASSERT_EQ(DataBaseSetSegmens(unit, level, element, segment), 0);
    }
    ASSERT_EQ(DataBaseSegmensWrite(unit, level, element, segment, data, length), 0);
  }
  // The stored length of a segment, -1 when the element has not that many.
  static int Stored(int unit, int level, int element, int segment) {
    int count = 0, lengths[16] = {};
    if (DataBaseGetSegmens(unit, level, element, &count, lengths, 16) != 0 || count < segment) return -1;
    return lengths[segment - 1];
  }
  // The module's record of place 1 changed by the strip dialogs, with scope `scope`.
  static void Changed(uint8_t scope) {
    FieldSettingsRecord& r = CurrentFieldSettings();
    FieldSettingsDefaults(r);
    r.changed = 2;
    r.tailSource = scope;
    r.tail[terminalcatalogue::kOptionB][4] = 1;
  }
  ApplDllVezMu host_{};
  HINSTANCE resources_ = nullptr;
};

TEST_F(StripSettingsSaveTest, EachScopeStoresItsCommonPartAfterTheAnswerAndCancelSavesNothing) {
  struct Case {
    uint8_t scope;
    int32_t answer;
    int question;
    int place, fieldCommon, projectCommon;  // stored lengths, -1 none
  };
  const Case cases[] = {
      {terminalcatalogue::kScopePlace, IDYES, 0, 3358, -1, -1},
      {terminalcatalogue::kScopeProject, IDNO, 515, 2984, 0, 374},
      {terminalcatalogue::kScopeProject, IDCANCEL, 515, -1, -1, -1},
      {terminalcatalogue::kScopeField, IDCANCEL, 516, -1, -1, -1},
      {terminalcatalogue::kScopeField, IDNO, 516, 2984, 374, -1},
  };
  for (const Case& c : cases) {
    DataBaseDeleteElem(1, 1, 3);
    DataBaseDeleteElem(1, 0, 12);
    DataBaseDeleteElem(0, 1, 2);
    g_questions.clear();
    g_answer = c.answer;
    Changed(c.scope);
    terminalcatalogue::SaveStripSettingsRecord(1);
    EXPECT_EQ(g_questions, c.question ? std::vector<int>{c.question} : std::vector<int>{}) << int(c.scope);
    EXPECT_EQ(Stored(1, 1, 3, 1), c.place) << int(c.scope) << " " << c.answer;
    EXPECT_EQ(Stored(1, 0, 12, 2), c.fieldCommon) << int(c.scope) << " " << c.answer;
    EXPECT_EQ(Stored(0, 1, 2, 2), c.projectCommon) << int(c.scope) << " " << c.answer;
    EXPECT_EQ(CurrentFieldSettings().changed, c.place > 0 ? 255 : 2) << "stored counts as unchanged";
  }
  EXPECT_TRUE(g_dialogs.empty()) << "no job without a Yes";
  // An unchanged record writes nothing and asks nothing.
  DataBaseDeleteElem(1, 1, 3);
  FieldSettingsDefaults(CurrentFieldSettings());
  g_questions.clear();
  terminalcatalogue::SaveStripSettingsRecord(1);
  EXPECT_TRUE(g_questions.empty());
  EXPECT_EQ(Stored(1, 1, 3, 1), -1);
}

// A database that cannot take the record (open for reading only, which the database
// itself passes over in silence) is named to the user, and so is a place without its
// element, with a message of its own; nothing is written or asked and the record stays
// changed.
TEST_F(StripSettingsSaveTest, ASaveThatCannotBeWrittenIsToldAndKeepsTheRecordChanged) {
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Minta");
  struct Case {
    const char* what;
    uint8_t scope;
    int readOnlyUnit;  // -1 none
    int place;
    const char* file;
    int told;
  };
  const Case cases[] = {
      {"field read-only, own scope", terminalcatalogue::kScopePlace, 1, 1, "Mezo.Dat", 1396},
      {"field read-only, field scope", terminalcatalogue::kScopeField, 1, 1, "Mezo.Dat", 1396},
      {"project read-only, project scope", terminalcatalogue::kScopeProject, 0, 1, "Minta.Let", 1396},
      {"a place without its element", terminalcatalogue::kScopePlace, -1, 4, "Mezo.Dat", 1394},
      {"a place without its element, field scope", terminalcatalogue::kScopeField, -1, 4, "Mezo.Dat", 1394},
  };
  Places().records.push_back(PlaceRecord{});  // place 4: element 0
  for (const Case& c : cases) {
    if (c.readOnlyUnit >= 0) {
      DataBaseUnitClose(c.readOnlyUnit);
      ASSERT_GE(DataBaseUnitOpen(c.readOnlyUnit, c.readOnlyUnit == 0 ? "C:\\Data\\Minta.Let" : "C:\\Data\\Mezo.Dat", 0), 0);
    }
    g_questions.clear();
    g_told.clear();
    g_answer = IDYES;
    Changed(c.scope);
    terminalcatalogue::SaveStripSettingsRecord(c.place);
    EXPECT_EQ(g_questions, std::vector<int>{c.told}) << c.what;
    EXPECT_NE(g_told.find(c.file), std::string::npos) << c.what << ": " << g_told;
    EXPECT_EQ(CurrentFieldSettings().changed, 2) << c.what;
    EXPECT_EQ(Stored(1, 1, 3, 1), -1) << c.what;
    EXPECT_EQ(Stored(1, 0, 12, 2), -1) << c.what;
    EXPECT_EQ(Stored(0, 1, 2, 2), -1) << c.what;
    EXPECT_TRUE(g_dialogs.empty()) << c.what;
    if (c.readOnlyUnit >= 0) {
      DataBaseUnitClose(c.readOnlyUnit);
      ASSERT_GE(DataBaseUnitOpen(c.readOnlyUnit, c.readOnlyUnit == 0 ? "C:\\Data\\Minta.Let" : "C:\\Data\\Mezo.Dat", 1), 0);
    }
  }
}

TEST_F(StripSettingsSaveTest, AYesForTheFieldRunsTheJobThatDropsTheOtherPlacesOwnCommonParts) {
  // Place 2 keeps its own common part; place 3 an older record of the oldest layout
  // but one: both follow the field, place 1 (the one saved) is left to the save.
  FieldSettingsRecord own;
  FieldSettingsDefaults(own);
  own.tailSource = terminalcatalogue::kScopePlace;
  own.value7 = 42;
  Put(1, 1, 4, 1, &own, kFieldSettingsSize);
  std::vector<uint8_t> v800(640, 0);
  std::memcpy(v800.data() + 1, "V8.00", 6);
  v800[7] = 17;  // value7 of the older layout
  Put(1, 1, 5, 1, v800.data(), static_cast<int>(v800.size()));
  g_answer = IDYES;
  Changed(terminalcatalogue::kScopeField);
  terminalcatalogue::SaveStripSettingsRecord(1);
  EXPECT_EQ(g_dialogs, std::vector<std::string>{"ThreadBoxField"});
  EXPECT_EQ(terminalcatalogue::StripSettingsJob().running, 0);
  EXPECT_EQ(terminalcatalogue::StripSettingsJob().placesCounted, 3);
  EXPECT_EQ(terminalcatalogue::StripSettingsJob().placesDone, 3);
  EXPECT_EQ(Stored(1, 1, 3, 1), 2984);
  EXPECT_EQ(Stored(1, 1, 4, 1), 2984);
  EXPECT_EQ(Stored(1, 1, 5, 1), 2984);
  FieldSettingsRecord back{};
  int read = 0;
  DataBaseSegmensRead(1, 1, 4, 1, &back, sizeof back, &read);
  EXPECT_EQ(back.value7, 42);
  DataBaseSegmensRead(1, 1, 5, 1, &back, sizeof back, &read);
  EXPECT_EQ(std::string(back.version), "V10.0");
  EXPECT_EQ(back.value7, 17);
  EXPECT_EQ(Stored(1, 0, 12, 2), 374);

  // While a job runs another one is refused with a beep.
  terminalcatalogue::StripSettingsJob().running = 1;
  AutomationLogClear();
  terminalcatalogue::SaveTerminalStateThread();
  EXPECT_EQ(g_dialogs.size(), 1u);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  terminalcatalogue::StripSettingsJob().running = 0;
}

// A field's database with two places that keep their own common parts, and its own
// shared common part.
void FieldWithPlaces(int field, int unit) {
  FieldUnit().currentField = field;
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Dat", path);
  std::string folder = path;
  folder.resize(folder.rfind('\\'));
  CreateDirectoryA(folder.c_str(), nullptr);
  const int16_t levels[5] = {13, 8, 0, 0, 0};
  ASSERT_EQ(DataBaseUnitNewOpen(unit, path, levels), 0);
  DataBaseSetSegmens(unit, 0, 1, 1);
  DataBaseNameWrite(unit, 0, 1, kFieldDataIdentifications[0]);
  PlaceHeader header{2, {'V', '1', '0', '.', '0', 0}};
  PlaceRecord records[2] = {};
  for (int i = 0; i < 2; ++i) {
    records[i].valueA = 3 + i;
    records[i].order = i + 1;
    records[i].field = static_cast<uint8_t>(field);
  }
  DataBaseSetSegmens(unit, 0, 2, 2);
  DataBaseSegmensWrite(unit, 0, 2, 1, &header, sizeof header);
  DataBaseSegmensWrite(unit, 0, 2, 2, records, sizeof records);
  FieldSettingsRecord own;
  FieldSettingsDefaults(own);
  own.tailSource = terminalcatalogue::kScopePlace;
  for (int element : {3, 4}) {
    DataBaseSetSegmens(unit, 1, element, 1);
    DataBaseSegmensWrite(unit, 1, element, 1, &own, kFieldSettingsSize);
  }
  DataBaseSetSegmens(unit, 0, 12, 2);
  DataBaseSegmensWrite(unit, 0, 12, 2, &own.tailSource, kFieldSettingsTail);
}

TEST_F(StripSettingsSaveTest, TheProjectJobWalksEveryFieldInUseAndComesBackToItsOwnField) {
  DataBaseUnitClose(1);
  FieldProject() = FieldProjectState{};
  std::strcpy(FieldProject().projectFolder, "C:\\Data\\");
  std::strcpy(FieldProject().projectName, "Minta");
  FieldProject().versionCode = kCurrentProjectVersion;
  std::filesystem::create_directories(Linux("Minta.All"));
  for (int field : {1, 5, 7}) {
    FieldWithPlaces(field, 30);
    DataBaseUnitClose(30);
  }
  FieldWithPlaces(3, 1);  // the current field, open as unit 1
  ProjectFieldTitles().flag[0] = ProjectFieldTitles().flag[2] = ProjectFieldTitles().flag[6] = 2;
  ProjectFieldTitles().flag[4] = 1;  // field 5 is not in use
  Places().count = 2;
  Places().currentPlace = 1;

  terminalcatalogue::StripSettingsJob().scope = terminalcatalogue::kScopeProject;
  FieldUnit().fieldWritable = 0;  // its own field read-only; the others are opened for writing
  terminalcatalogue::SaveTerminalStateThread();
  EXPECT_EQ(g_dialogs, std::vector<std::string>{"ThreadBoxProject"});
  EXPECT_EQ(terminalcatalogue::StripSettingsJob().fieldOpenError, 0);
  // Back on its own field, place and places, with its own permission.
  EXPECT_EQ(FieldUnit().fieldWritable, 0);
  EXPECT_EQ(FieldUnit().unit, 1);
  EXPECT_EQ(FieldUnit().currentField, 3);
  EXPECT_EQ(Places().count, 2);
  EXPECT_EQ(Places().records[0].valueA, 3);
  // The current field: its current place left to the save, the other place follows,
  // the field's common part emptied.
  EXPECT_EQ(Stored(1, 1, 3, 1), 3358);
  EXPECT_EQ(Stored(1, 1, 4, 1), 2984);
  EXPECT_EQ(Stored(1, 0, 12, 2), 0);
  // Fields 1 and 7 every place, their common parts emptied; field 5 untouched.
  for (int field : {1, 5, 7}) {
    ASSERT_EQ(FieldDataUnitOpenAs(field, 30, 0), 0) << field;
    const int expected = field == 5 ? 3358 : 2984;
    EXPECT_EQ(Stored(30, 1, 3, 1), expected) << field;
    EXPECT_EQ(Stored(30, 1, 4, 1), expected) << field;
    EXPECT_EQ(Stored(30, 0, 12, 2), field == 5 ? 374 : 0) << field;
    DataBaseUnitClose(30);
  }

  // A field whose database cannot be opened stops the walk, raising the flag; the
  // module is back on its own field all the same.
  FieldUnit().currentField = 7;
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Dat", path);
  FieldUnit().currentField = 3;
  DeleteFileA(path);
  FieldUnit().fieldWritable = 1;
  terminalcatalogue::SaveTerminalStateThread();
  EXPECT_EQ(terminalcatalogue::StripSettingsJob().fieldOpenError, 1);
  EXPECT_EQ(FieldUnit().fieldWritable, 1);
  EXPECT_EQ(FieldUnit().unit, 1);
  EXPECT_EQ(FieldUnit().currentField, 3);
  EXPECT_EQ(Places().count, 2);
}

TEST_F(StripSettingsSaveTest, AStripsOptionsComeFromTheCommonPart) {
  FieldSettingsRecord& r = CurrentFieldSettings();
  FieldSettingsDefaults(r);
  for (int j = 0; j < terminalcatalogue::kStripOptions; ++j) r.tail[j][7] = static_cast<uint8_t>(j % 2);
  terminalcatalogue::StripOptionsLoad(7);
  const uint8_t expected[terminalcatalogue::kStripOptions] = {0, 1, 0, 1, 0, 1};
  EXPECT_EQ(std::memcmp(terminalcatalogue::CurrentStrip().options, expected, terminalcatalogue::kStripOptions), 0);
  terminalcatalogue::StripOptionsLoad(62);  // out of the place's rails: unchanged
  EXPECT_EQ(std::memcmp(terminalcatalogue::CurrentStrip().options, expected, terminalcatalogue::kStripOptions), 0);
}

}  // namespace
