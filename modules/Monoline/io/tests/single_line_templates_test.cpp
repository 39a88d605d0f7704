// The entry templates: the file read and written byte for byte as the generator writes
// it, the match rule of the device dialogs with and without a voltage-level colour, the
// controls that show it, and the two uses of the list's answer.
#include "single_line_templates.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "frame/ell.h"
#include "frame/module_globals.h"
#include "stores/field_unit.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class TemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    SingleLineTemplates() = SingleLineTemplateState{};
    FieldUnit().currentField = 3;
    ModuleGlobalsRecord().ell = nullptr;
  }
  void TearDown() override {
    if (dialog_) DestroyWindow(dialog_);
    ModuleGlobalsRecord().ell = nullptr;
  }
  void Install(const char* fixture) {
    std::filesystem::copy_file(std::string(TARVO_TEST_FIXTURES "/") + fixture, File(),
                               std::filesystem::copy_options::overwrite_existing);
  }
  std::string File() const { return drive_.Linux("TarvoWin32/UserSettings/MonolineSablon.Sta"); }
  // The settings of a slot of the golden table.
  SingleLineTemplateEdit EditOfSlot(int slot) const {
    const SingleLineTemplateEntry& e = SingleLineTemplates().loaded.slots[slot];
    SingleLineTemplateEdit edit;
    edit.offsetX = e.offsetX;
    edit.offsetY = e.offsetY;
    edit.text = e.text;
    return edit;
  }
  HWND Dialog() {
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    for (int id : {kTemplateStoreButton, kTemplateApplyButton, kTemplateNoneRadio, kTemplateSetRadio})
      CreateWindowExA(0, "Button", "", WS_CHILD | BS_AUTORADIOBUTTON, 0, 0, 20, 20, dialog_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    for (int id : {kTemplateLetterText, kTemplateOffsetXEdit, kTemplateOffsetYEdit, kTemplateExample})
      CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 20, 20, dialog_,
                      reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    return dialog_;
  }
  std::string Text(int id) const {
    char text[64] = "";
    GetDlgItemTextA(dialog_, id, text, sizeof text);
    return text;
  }
  bool Enabled(int id) const { return IsWindowEnabled(GetDlgItem(dialog_, id)) != 0; }

  TempDrive drive_;
  HWND dialog_ = nullptr;
};

TEST_F(TemplatesTest, FileIsReadAndWrittenByteForByte) {
  LoadSingleLineTemplates();   // no file: the table stays empty
  EXPECT_EQ(+SingleLineTemplates().loaded.count, 0);
  Install("MonolineSablon.Sta");
  LoadSingleLineTemplates();
  const SingleLineTemplateTable& t = SingleLineTemplates().loaded;
  EXPECT_EQ(+t.count, 3);
  EXPECT_EQ(+t.current, 1);
  EXPECT_EQ(+t.slots[1].offsetX, -7.5);
  EXPECT_EQ(+t.slots[1].text.alignment, 5);
  EXPECT_EQ(+t.slots[1].text.angle, 90.0);
  EXPECT_EQ(+t.slots[2].text.color, 7);

  SingleLineTemplates().working = SingleLineTemplates().loaded;
  std::filesystem::remove(File());
  ASSERT_EQ(SaveSingleLineTemplates(), 0);
  EXPECT_EQ(Bytes(File()), Bytes(TARVO_TEST_FIXTURES "/MonolineSablon.Sta"));
  EXPECT_FALSE(std::filesystem::exists(File() + ".new"));

  // An older build's header is read all the same; a short file changes nothing.
  SingleLineTemplates().loaded = SingleLineTemplateTable{0, -1, {}};
  Install("MonolineSablon_old.Sta");
  LoadSingleLineTemplates();
  EXPECT_EQ(std::memcmp(&SingleLineTemplates().loaded, &SingleLineTemplates().working,
                        sizeof(SingleLineTemplateTable)), 0);
  std::filesystem::resize_file(File(), 2000);
  SingleLineTemplates().loaded.count = 1;
  LoadSingleLineTemplates();
  EXPECT_EQ(+SingleLineTemplates().loaded.count, 1);
}

TEST_F(TemplatesTest, SettingsMatchTheFirstEqualTemplate) {
  Install("MonolineSablon.Sta");
  LoadSingleLineTemplates();
  const SingleLineTemplateTable golden = SingleLineTemplates().loaded;
  struct Case {
    const char* what;
    int slot;
    int32_t colour;   // -1 the slot's own
    bool voltageColour;
    double offsetX;   // added to the slot's
    int32_t expected;
  };
  const Case cases[] = {
      {"equal to slot 2", 2, -1, false, 0, 2},
      {"slot 2 in another colour under a voltage colour", 2, 5, true, 0, 2},
      {"slot 2 in another colour", 2, 5, false, 0, -1},
      {"slot 0 moved a little", 0, -1, false, 0.01, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SingleLineTemplates().loaded = golden;
    SingleLineTemplateEdit edit = EditOfSlot(c.slot);
    if (c.colour >= 0) edit.text.color = c.colour;
    edit.voltageColour = c.voltageColour;
    edit.offsetX += c.offsetX;
    EXPECT_EQ(SingleLineTemplateMatch(edit), c.expected);
    EXPECT_EQ(edit.templateLetter, c.expected + 1);
    // The loaded table keeps its own colours.
    EXPECT_EQ(+SingleLineTemplates().loaded.slots[2].text.color, 7);
  }
  // Two equal slots: the lower one is the match.
  SingleLineTemplates().loaded = golden;
  SingleLineTemplates().loaded.slots[0] = golden.slots[2];
  SingleLineTemplateEdit edit = EditOfSlot(2);
  EXPECT_EQ(SingleLineTemplateMatch(edit), 0);
  // A damaged count is brought into range before it is used.
  SingleLineTemplates().loaded.count = -3;
  EXPECT_EQ(SingleLineTemplateMatch(edit), -1);
  EXPECT_EQ(+SingleLineTemplates().loaded.count, 0);
  SingleLineTemplates().loaded = golden;
  SingleLineTemplates().loaded.count = 40;
  SingleLineTemplates().loaded.current = 30;
  SingleLineTemplateMatch(edit);
  EXPECT_EQ(+SingleLineTemplates().loaded.count, 26);
}

TEST_F(TemplatesTest, DialogShowsTheMatch) {
  Dialog();
  SingleLineTemplateEdit edit;
  edit.templateLetter = 4;
  SingleLineTemplateStateShow(dialog_, edit);   // no templates
  EXPECT_FALSE(Enabled(kTemplateApplyButton));
  EXPECT_TRUE(Enabled(kTemplateStoreButton));
  EXPECT_EQ(Text(kTemplateLetterText), "-");
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kTemplateNoneRadio), BST_CHECKED);
  EXPECT_FALSE(Enabled(kTemplateSetRadio));
  EXPECT_EQ(edit.templateLetter, 0);

  Install("MonolineSablon.Sta");
  LoadSingleLineTemplates();
  edit = EditOfSlot(2);
  SingleLineTemplateStateShow(dialog_, edit);
  EXPECT_TRUE(Enabled(kTemplateApplyButton));
  EXPECT_FALSE(Enabled(kTemplateStoreButton));
  EXPECT_EQ(Text(kTemplateLetterText), "C");
  EXPECT_EQ(IsDlgButtonChecked(dialog_, kTemplateSetRadio), BST_CHECKED);
  EXPECT_TRUE(Enabled(kTemplateSetRadio));
  EXPECT_EQ(edit.templateLetter, 3);
  SingleLineTemplateRadio(dialog_, kTemplateNoneRadio, edit);
  EXPECT_EQ(edit.templateLetter, 0);
  SingleLineTemplateRadio(dialog_, kTemplateSetRadio, edit);
  EXPECT_EQ(edit.templateLetter, 3);
}

TEST_F(TemplatesTest, ApplyingATemplateKeepsTheVoltageColour) {
  Install("MonolineSablon.Sta");
  Dialog();
  SingleLineTemplateEdit edit;
  edit.text.color = 4;
  edit.voltageColour = true;
  const int32_t colour = SingleLineTemplateListPrepare(dialog_, 1, edit);
  EXPECT_EQ(SingleLineTemplates().listMode, 1);
  SingleLineTemplates().working.current = 0;   // the list's OK on row A
  EXPECT_EQ(SingleLineTemplateListTake(dialog_, 1, edit, colour), 1);
  EXPECT_EQ(edit.offsetX, 5.0);
  EXPECT_EQ(edit.offsetY, 2.5);
  EXPECT_EQ(+edit.text.height, 3.5);
  EXPECT_EQ(+edit.text.color, 4);
  EXPECT_EQ(Text(kTemplateOffsetXEdit), "5.00mm");
  EXPECT_EQ(Text(kTemplateOffsetYEdit), "2.50mm");
  EXPECT_EQ(Text(kTemplateLetterText), "A");
  EXPECT_EQ(edit.templateLetter, 1);
  EXPECT_EQ(SingleLineTemplates().lastUsed, 0);
  // Nothing changed in the table, so the file is as it was.
  EXPECT_EQ(Bytes(File()), Bytes(TARVO_TEST_FIXTURES "/MonolineSablon.Sta"));
}

TEST_F(TemplatesTest, StoringWritesTheChangedTableOnly) {
  Install("MonolineSablon.Sta");
  Dialog();
  SingleLineTemplateEdit edit;
  edit.offsetX = 1.25;
  edit.text.height = 4.0;
  const int32_t colour = SingleLineTemplateListPrepare(dialog_, 0, edit);
  SingleLineTemplateTable& w = SingleLineTemplates().working;
  // The list inserted the current settings as the fourth template.
  w.count = 4;
  w.current = 3;
  EXPECT_EQ(SingleLineTemplateListTake(dialog_, 0, edit, colour), 0);
  EXPECT_EQ(+SingleLineTemplates().loaded.count, 4);
  EXPECT_EQ(+SingleLineTemplates().loaded.slots[3].offsetX, 1.25);
  EXPECT_EQ(Text(kTemplateLetterText), "D");
  const std::string bytes = Bytes(File());
  ASSERT_EQ(bytes.size(), 2623u);
  EXPECT_EQ(bytes.substr(0, 15), std::string("TarvoCAD V8.23\0", 15));
  EXPECT_EQ(bytes[15], 4);

  // A file that cannot be created: message 25 with the path, the loaded table kept.
  std::filesystem::remove(File());
  std::filesystem::create_directories(File());   // a folder in the file's place
  AutomationLogClear();
  SingleLineTemplateListPrepare(dialog_, 0, edit);
  w.slots[0].offsetX = 9.0;
  w.current = 0;
  EXPECT_EQ(SingleLineTemplateListTake(dialog_, 0, edit, colour), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "MonolineSablon.Sta", 0), 0);
  EXPECT_EQ(+SingleLineTemplates().loaded.slots[0].offsetX, 5.0);
}

TEST_F(TemplatesTest, AQxvProjectKeepsItsOwnTemplates) {
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  ModuleGlobalsRecord().ell = ell.get();
  EXPECT_EQ(SingleLineTemplateFilePath(), "C:\\TarvoWin32\\UserSettings\\MonolineSablon.Sta");
  SingleLineTemplates().utilityMode = 2;
  EXPECT_EQ(SingleLineTemplateFilePath(), "C:\\TarvoWin32\\UserSettings\\MonolineSablon.Sta");
  FieldUnit().currentField = 255;
  std::strcpy(ell->UtilityCentreFolder, "C:\\Pelo\\Kozpont\\");
  EXPECT_EQ(SingleLineTemplateFilePath(), "C:\\Pelo\\Kozpont\\MonolineSablon.Sta");
  // The project's utility indent alone is no QXV mode: the module started without one.
  SingleLineTemplates().utilityMode = 0;
  ell->SingleLineProjectKind = 2;
  EXPECT_EQ(SingleLineTemplateFilePath(), "C:\\TarvoWin32\\UserSettings\\MonolineSablon.Sta");
  SingleLineTemplates().utilityMode = 2;
  ell->UtilityCentreFolder[0] = 0;
  uint8_t paths[881] = {};
  std::strcpy(reinterpret_cast<char*>(paths) + 18, "C:\\TarvoWin32\\Kozpont");
  ell->SystemPaths = paths;
  EXPECT_EQ(SingleLineTemplateFilePath(), "C:\\TarvoWin32\\Kozpont\\MonolineSablon.Sta");
  SingleLineTemplates().utilityMode = 1;
  EXPECT_EQ(SingleLineTemplateFilePath(), "C:\\TarvoWin32\\UserSettings\\MonolineSablon.Sta");
  SingleLineTemplates().utilityMode = 0;
}

}  // namespace
