// The dBASE text conversion: its two settings, the dialog that edits them over the
// tables of the installation root, and a run's conversion through the settings add-on.
#include "docoutput/dbase_text_convert.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "temp_drive.h"
#include "win32.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

std::string Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class DbaseTextConvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    SettingsFileSet("");
    docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
    AutomationLogClear();
  }
  void TearDown() override {
    docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
  }
  std::string Settings() const { return Text(drive_.Linux("TarvoWin32/UserSettings/User.ini")); }
  void SettingsWrite(const std::string& text) {
    std::ofstream(drive_.Linux("TarvoWin32/UserSettings/User.ini")) << "[DbaseTxtKonvert]\r\n" << text;
  }
  void ShippedTables() {
    for (const char* name : {"1250_852.klp", "852_1250.klp"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name, drive_.Linux(std::string("TarvoWin32/") + name));
  }
  void Resources() {
    const std::string rc = fs::path(DOC_OUTPUT_RC).filename().string();
    fs::copy_file(DOC_OUTPUT_RC, drive_.Linux("TarvoWin32/Volmark/" + rc));
    resources_ = LoadLibraryA(("C:\\TarvoWin32\\Volmark\\" + rc).c_str());
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
  }
  TempDrive drive_;
  HMODULE resources_ = nullptr;
};

TEST_F(DbaseTextConvertTest, SettingsReadWithDefaultsAndLimitsAndAreWrittenOnlyWhenChanged) {
  const struct {
    const char* stored;
    int32_t konvert;
    const char* name;
  } cases[] = {
      {"", 1, "1250_852.klp"},
      {"KonvertIs=0\r\nFileName=852_1250.klp\r\n", 0, "852_1250.klp"},
      {"KonvertIs=7\r\n", 1, "1250_852.klp"},
      {"FileName=egy_nagyon_hosszu_nevu.klp\r\n", 1, "egy_nagyon_hosszu_ne"},
  };
  for (const auto& c : cases) {
    SettingsWrite(c.stored);
    docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
    docoutput::DbaseTextConvertSettingsRead();
    EXPECT_EQ(docoutput::DbaseTextConvert().konvertIs, c.konvert) << c.stored;
    EXPECT_EQ(docoutput::DbaseTextConvert().working, c.konvert) << c.stored;
    EXPECT_STREQ(docoutput::DbaseTextConvert().fileName, c.name) << c.stored;
  }
  // An empty name in memory reads as the default when the file has none.
  SettingsWrite("");
  docoutput::DbaseTextConvert().fileName[0] = 0;
  docoutput::DbaseTextConvertSettingsRead();
  EXPECT_STREQ(docoutput::DbaseTextConvert().fileName, "1250_852.klp");

  docoutput::DbaseTextConvertSettingsWrite();
  EXPECT_EQ(Settings().find("KonvertIs"), std::string::npos) << Settings();
  EXPECT_EQ(Settings().find("FileName"), std::string::npos) << Settings();
  docoutput::DbaseTextConvert().konvertIs = 0;
  std::strcpy(docoutput::DbaseTextConvert().fileName, "852_1250.klp");
  docoutput::DbaseTextConvertSettingsWrite();
  docoutput::DbaseTextConvert() = docoutput::DbaseTextConvertState{};
  docoutput::DbaseTextConvertSettingsRead();
  EXPECT_EQ(docoutput::DbaseTextConvert().konvertIs, 0);
  EXPECT_STREQ(docoutput::DbaseTextConvert().fileName, "852_1250.klp");
}

struct DialogSeen {
  std::vector<std::string> rows;
  int selected = -2;
  bool listEnabledOff = true, listEnabledOn = false;
  int pick = -1;       // the row to choose, -1 none
  bool toggleTwice = false, toggleOnce = false;
  int end = IDOK;
};

int DialogAct(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<DialogSeen*>(context);
  MSG message;
  while (PeekMessageA(&message, dialog, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  HWND list = GetDlgItem(dialog, 393);
  const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char row[64] = "";
    SendMessageA(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(row));
    seen->rows.push_back(row);
  }
  seen->selected = static_cast<int>(SendMessageA(list, LB_GETCURSEL, 0, 0));
  if (seen->toggleTwice || seen->toggleOnce) {
    AutomationClick(dialog, 1425);
    seen->listEnabledOff = IsWindowEnabled(list) != 0;
  }
  if (seen->toggleTwice) {
    AutomationClick(dialog, 1425);
    seen->listEnabledOn = IsWindowEnabled(list) != 0;
  }
  if (seen->pick >= 0) AutomationSelect(dialog, 393, seen->pick);
  AutomationClick(dialog, seen->end);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DbaseTextConvertTest, TheDialogListsTheTablesOfTheRootAndOkTakesTheChoiceWhileCancelKeepsAll) {
  Resources();
  ShippedTables();
  fs::create_directories(drive_.Linux("TarvoWin32/mappa.klp"));
  std::ofstream(drive_.Linux("TarvoWin32/olvass.txt")) << "x";

  // Off and on again keeps the table; another row chosen with OK becomes the name.
  DialogSeen seen;
  seen.toggleTwice = true;
  seen.pick = 1;
  AutomationAnswerDialog("DbaseTextBox", DialogAct, &seen);
  int32_t changed = 0;
  docoutput::ShowDbaseTextConvertDialog(nullptr, &changed, 0);
  EXPECT_EQ(seen.rows, (std::vector<std::string>{"1250_852.klp", "852_1250.klp"}));
  EXPECT_EQ(seen.selected, 0);
  EXPECT_FALSE(seen.listEnabledOff);
  EXPECT_TRUE(seen.listEnabledOn);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(docoutput::DbaseTextConvert().konvertIs, 1);
  EXPECT_STREQ(docoutput::DbaseTextConvert().fileName, "852_1250.klp");

  // Cancel after switching off and choosing another table changes nothing.
  DialogSeen cancelled;
  cancelled.toggleOnce = true;
  cancelled.pick = 0;
  cancelled.end = IDCANCEL;
  AutomationAnswerDialog("DbaseTextBox", DialogAct, &cancelled);
  changed = 0;
  docoutput::ShowDbaseTextConvertDialog(nullptr, &changed, 0);
  EXPECT_EQ(cancelled.selected, 1);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(docoutput::DbaseTextConvert().konvertIs, 1);
  EXPECT_EQ(docoutput::DbaseTextConvert().working, 1);
  EXPECT_STREQ(docoutput::DbaseTextConvert().fileName, "852_1250.klp");

  // Switched off with OK: the switch goes off, the name stays for the next time.
  DialogSeen off;
  off.toggleOnce = true;
  AutomationAnswerDialog("DbaseTextBox", DialogAct, &off);
  docoutput::ShowDbaseTextConvertDialog(nullptr, &changed, 0);
  EXPECT_EQ(docoutput::DbaseTextConvert().konvertIs, 0);
  EXPECT_STREQ(docoutput::DbaseTextConvert().fileName, "852_1250.klp");
  AutomationAnswerDialog("DbaseTextBox", nullptr, nullptr);
}

TEST_F(DbaseTextConvertTest, ANameMissingFromTheRootIsKeptWithoutASelection) {
  Resources();
  std::strcpy(docoutput::DbaseTextConvert().fileName, "sajat.klp");
  DialogSeen seen;
  AutomationAnswerDialog("DbaseTextBox", DialogAct, &seen);
  int32_t changed = 0;
  docoutput::ShowDbaseTextConvertDialog(nullptr, &changed, 0);
  AutomationAnswerDialog("DbaseTextBox", nullptr, nullptr);
  EXPECT_TRUE(seen.rows.empty());
  EXPECT_EQ(seen.selected, LB_ERR);
  EXPECT_EQ(changed, 1);
  EXPECT_STREQ(docoutput::DbaseTextConvert().fileName, "sajat.klp");
}

TEST_F(DbaseTextConvertTest, ARunConvertsThroughTheSettingsAddOnOrTellsWhatIsMissing) {
  ShippedTables();
  // Without the add-on the run says so and goes on without conversion.
  EXPECT_FALSE(docoutput::DbaseConvertOpen());
  EXPECT_EQ(docoutput::DbaseTextConvert().working, 1) << "the switch stays the designer's";
  const int first = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Qv_Settings.dll", 0);
  EXPECT_GE(first, 0);
  // The next list of the session tries again and tells it again, once.
  EXPECT_FALSE(docoutput::DbaseConvertOpen());
  const int second = AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Qv_Settings.dll", first + 1);
  EXPECT_GT(second, first);
  EXPECT_LT(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Qv_Settings.dll", second + 1), 0);
  std::string text = cp1250::FromUtf8("Tervjegyzék ő");
  docoutput::DbaseConvertText(text.data());
  EXPECT_EQ(text, cp1250::FromUtf8("Tervjegyzék ő"));
  EXPECT_EQ(docoutput::DbaseTextConvert().konvertIs, 1) << "only the run goes without it";

  fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Qv_Settings.dll", drive_.Linux("TarvoWin32/Qv_Settings.dll"));
  docoutput::DbaseTextConvert().working = 1;
  ASSERT_TRUE(docoutput::DbaseConvertOpen());
  docoutput::DbaseConvertText(text.data());
  EXPECT_EQ(text, std::string("Tervjegyz\x82k \x8B"));
  docoutput::DbaseConvertClose();
  text = cp1250::FromUtf8("ő");
  docoutput::DbaseConvertText(text.data());
  EXPECT_EQ(text, cp1250::FromUtf8("ő"));

  // Switched off, nothing is loaded and nothing converted.
  docoutput::DbaseTextConvert().working = 0;
  EXPECT_FALSE(docoutput::DbaseConvertOpen());
}

}  // namespace
