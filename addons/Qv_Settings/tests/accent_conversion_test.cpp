// The interactive accent conversion of Qv_Settings, loaded by path and entered as the
// graphic base enters it (command 390), through its real dialog "EkezetKonvetBox": the
// whole drawing converted from the shipped table, texts that do not change left as
// they are, the table name kept in the base state, and the host record refused.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "record_api.h"
#include "shell_startup.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"
#include "work_area.h"

namespace {

namespace fs = std::filesystem;
using Entry = void (*)(HWND, ApplDllVezMu*);
using Answer = std::function<void(HWND)>;

// The messages the dialog posted itself at its start are handled before the user acts.
int RunAnswer(HWND dialog, const char*, void* context) {
  MSG msg;
  while (PeekMessageA(&msg, dialog, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
  (*static_cast<Answer*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

// The live texts of the drawing, in record order, with their addresses.
struct Text {
  int32_t address;
  std::string characters;
};
std::vector<Text> DrawingTexts() {
  std::vector<Text> out;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t type; (type = next_record(254, 1)) != 0;) {
    if (type != 5) continue;
    record_data_read(5);
    TextAttrib attrib{};
    int32_t count = 0;
    double position[2];
    char characters[128];
    GetText(&attrib, &count, position, characters);
    out.push_back({get_record_adress(1002), std::string(characters, static_cast<size_t>(count))});
  }
  return out;
}

bool Posted(UINT command) {
  MSG msg;
  bool seen = false;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) seen |= msg.message == WM_COMMAND && LOWORD(msg.wParam) == command;
  return seen;
}

class AccentConversionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    for (const char* name : {"Qv_Settings.dll", "Qv_SettingsRc.dll", "1250_852.klp", "852_1250.klp"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name, drive_.Linux(std::string("TarvoWin32/") + name));
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_));
    library_ = LoadLibraryA("C:\\TarvoWin32\\Qv_Settings.dll");
    ASSERT_NE(library_, nullptr);
    entry_ = reinterpret_cast<Entry>(GetProcAddress(library_, "EkezetKonvMain"));
    ASSERT_NE(entry_, nullptr);
    main_ = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    host_->MainWindowHandle = main_;
  }
  void TearDown() override {
    if (library_) FreeLibrary(library_);
    DestroyWindow(main_);
    SystemShutdown();
  }
  void WriteText(const std::string& characters) {
    DrawingDataAdress(1);
    TextAttrib attrib{};
    attrib.height = 3.5;
    attrib.width = 2.0;
    const double position[2] = {10, 20};
    SetText(&attrib, static_cast<int32_t>(characters.size()), position, characters.data());
    record_write(5);
  }
  void Run(Answer answer) {
    AutomationAnswerDialog("EkezetKonvetBox", RunAnswer, &answer);
    entry_(main_, host_.get());
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  HMODULE library_ = nullptr;
  Entry entry_ = nullptr;
  HWND main_ = nullptr;
};

int ListIndexOf(HWND dialog, const char* name) {
  return static_cast<int>(SendMessageA(GetDlgItem(dialog, 393), LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                       reinterpret_cast<LPARAM>(name)));
}

TEST_F(AccentConversionTest, TheWholeDrawingIsConvertedAndUnchangedTextsStayWhereTheyAre) {
  const std::string accented = cp1250::FromUtf8("Főelosztó ÁRAMKÖR");
  WriteText(accented);
  WriteText("Tervjel 12");
  const std::vector<Text> before = DrawingTexts();
  ASSERT_EQ(before.size(), 2u);
  std::string initialName;
  bool picked = false;
  Run([&](HWND dialog) {
    initialName = host_->BaseStateRecord->AccentTableName;
    picked = IsDlgButtonChecked(dialog, 392) == BST_CHECKED;
    AutomationClick(dialog, 391);
    AutomationSelect(dialog, 393, ListIndexOf(dialog, "1250_852.klp"));
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(initialName, "CWI_1250.klp");
  EXPECT_TRUE(picked);
  EXPECT_STREQ(host_->BaseStateRecord->AccentTableName, "1250_852.klp");
  EXPECT_TRUE(Posted(29050));
  const std::vector<Text> after = DrawingTexts();
  ASSERT_EQ(after.size(), 2u);
  // The unchanged text keeps its record; the converted one is written anew after it.
  EXPECT_EQ(after[0].address, before[1].address);
  EXPECT_EQ(after[0].characters, "Tervjel 12");
  EXPECT_EQ(after[1].characters, "F\x8B" "eloszt\xA2 \xB5RAMK\x99R");
}

// A stored name the list does not hold leaves the list without a choice; OK stores the
// empty name and the next opening offers the default table again. Cancel converts
// nothing and still ends the module's work.
TEST_F(AccentConversionTest, AStoredNameNotInTheListIsDroppedAndCancelConvertsNothing) {
  WriteText(cp1250::FromUtf8("Főelosztó"));
  std::strcpy(host_->BaseStateRecord->AccentTableName, "regi.klp");
  int selection = 0;
  Run([&](HWND dialog) {
    selection = static_cast<int>(SendMessageA(GetDlgItem(dialog, 393), LB_GETCURSEL, 0, 0));
    AutomationClick(dialog, 391);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(selection, LB_ERR);
  EXPECT_STREQ(host_->BaseStateRecord->AccentTableName, "");
  EXPECT_EQ(DrawingTexts()[0].characters, cp1250::FromUtf8("Főelosztó"));
  Posted(29050);
  std::string offered;
  Run([&](HWND dialog) {
    offered = host_->BaseStateRecord->AccentTableName;
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(offered, "CWI_1250.klp");
  EXPECT_TRUE(Posted(29050));
  EXPECT_EQ(DrawingTexts()[0].characters, cp1250::FromUtf8("Főelosztó"));
}

// The dialog opens on picked texts, and its OK picks texts, even when an earlier run of
// the loaded library chose the whole drawing: the picking command starts, nothing is
// converted yet and the module stays loaded.
TEST_F(AccentConversionTest, EachOpeningPicksTextsAsItsRadioShowsWhateverTheLastRunChose) {
  const std::string accented = cp1250::FromUtf8("Főelosztó");
  WriteText(accented);
  Run([](HWND dialog) {
    AutomationClick(dialog, 391);
    AutomationClick(dialog, IDCANCEL);
  });
  ASSERT_TRUE(Posted(29050));
  bool picked = false;
  Run([&](HWND dialog) {
    picked = IsDlgButtonChecked(dialog, 392) == BST_CHECKED;
    AutomationSelect(dialog, 393, ListIndexOf(dialog, "1250_852.klp"));
    AutomationClick(dialog, IDOK);
  });
  EXPECT_TRUE(picked);
  EXPECT_FALSE(Posted(29050));
  EXPECT_EQ(DrawingTexts()[0].characters, accented);
}

TEST_F(AccentConversionTest, AHostRecordOfAnotherVersionIsRefusedWithQuestion142) {
  std::strcpy(host_->VersionText, "V9.10");
  Run([](HWND dialog) { AutomationClick(dialog, IDOK); });
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "EkezetKonvetBox", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "EkezetKonvMain", 0), 0);
  EXPECT_TRUE(Posted(104));
}

// The resource library the dialog loaded goes when Qv_Settings itself is freed.
TEST_F(AccentConversionTest, FreeingTheLibraryFreesItsResources) {
  Run([](HWND dialog) { AutomationClick(dialog, IDCANCEL); });
  ASSERT_GE(AutomationLogFind(AUTOMATION_DIALOG, "EkezetKonvetBox", 0), 0);
  EXPECT_NE(GetModuleHandleA("Qv_SettingsRc.dll"), nullptr);
  FreeLibrary(library_);
  library_ = nullptr;
  EXPECT_EQ(GetModuleHandleA("Qv_SettingsRc.dll"), nullptr);
}

}  // namespace
