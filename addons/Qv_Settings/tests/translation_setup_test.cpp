// The translation set-up of Qv_Settings, loaded by path as the graphic base loads it, on
// a started base: what the box hands back into the host's 552-byte translation block,
// the drawing's changed word and the window told, what it refuses, and the host records
// it does not take.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "dictionary_state.h"
#include "drawing_settings_record.h"
#include "shell_startup.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

namespace fs = std::filesystem;
using SetUpEntry = int32_t (*)(HWND, HWND, ApplDllVezMu*);
using Answer = std::function<void(HWND)>;

int RunAnswer(HWND dialog, const char*, void* context) {
  (*static_cast<Answer*>(context))(dialog);
  return AUTOMATION_DIALOG_DONE;
}

std::string Text(HWND dialog, int id) {
  char text[300] = "";
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

class TranslationSetUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    fs::create_directories(drive_.Linux("Szotar"));
    for (const char* name : {"Qv_Settings.dll", "Qv_SettingsRc.dll"})
      fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + name, drive_.Linux(std::string("TarvoWin32/") + name));
    ASSERT_TRUE(StartBaseOnDrive(drive_, host_));
    ASSERT_NE(host_->TranslationSettingsRecord, nullptr);
    ASSERT_NE(host_->DrawingSettingsRecord, nullptr);
    library_ = LoadLibraryA("C:\\TarvoWin32\\Qv_Settings.dll");
    ASSERT_NE(library_, nullptr);
    entry_ = reinterpret_cast<SetUpEntry>(GetProcAddress(library_, "TranslationSetUp"));
    ASSERT_NE(entry_, nullptr);
    TranslationSettings& block = *host_->TranslationSettingsRecord;
    std::memset(&block, 0, sizeof block);
    std::strcpy(block.DictionaryFolder, "C:\\Szotar\\");
    block.ColourA = RGB(255, 0, 0);
    block.Mode = 4;
    host_->DrawingSettingsRecord->Modified = 0;
  }
  void TearDown() override {
    if (library_) FreeLibrary(library_);
    SystemShutdown();
  }
  // Runs the box with `answer` acting on it; the entry's result.
  int32_t Run(Answer answer, HWND notify = nullptr) {
    AutomationAnswerDialog("TranslationSetUpBox", RunAnswer, &answer);
    return entry_(nullptr, notify, host_.get());
  }
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
  HMODULE library_ = nullptr;
  SetUpEntry entry_ = nullptr;
};

// Switched on, carried out under the source text with an offset typed beyond the range,
// stepped at the end of it: the block comes back with the offset held at 10 and stepped
// down once, the drawing is marked changed and the window told.
TEST_F(TranslationSetUpTest, OkHandsTheEditedBlockBackMarksTheDrawingChangedAndTellsTheWindow) {
  HWND notify = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  std::string held, stepped;
  const int32_t result = Run(
      [&](HWND dialog) {
        AutomationClick(dialog, 4201);
        AutomationClick(dialog, 4209);
        AutomationClick(dialog, 4212);
        AutomationSetText(dialog, 4214, "10.5");
        SetFocus(GetDlgItem(dialog, 4214));
        SetFocus(GetDlgItem(dialog, 4201));
        held = Text(dialog, 4214);
        AutomationClick(dialog, 4215);  // at 10: beeps
        AutomationClick(dialog, 4216);
        stepped = Text(dialog, 4214);
        AutomationClick(dialog, IDOK);
      },
      notify);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(held, "10.00 [mm]");
  EXPECT_EQ(stepped, "9.50 [mm]");
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  const TranslationSettings& block = *host_->TranslationSettingsRecord;
  EXPECT_EQ(block.On, 1);
  EXPECT_EQ(block.Mode, 1 | 4);
  EXPECT_DOUBLE_EQ(block.Gap, 9.5);
  EXPECT_EQ(block.ColourA, RGB(255, 0, 0));
  EXPECT_EQ(host_->DrawingSettingsRecord->Modified, 1);
  MSG msg;
  bool told = false;
  while (PeekMessageA(&msg, notify, 0, 0, PM_REMOVE)) told |= msg.message == WM_COMMAND && LOWORD(msg.wParam) == 29007;
  EXPECT_TRUE(told);
  DestroyWindow(notify);
}

// With the translation off only the switch, Cancel and help answer and the path says
// none is named.
TEST_F(TranslationSetUpTest, OffEverythingButTheSwitchIsDisabled) {
  bool othersDisabled = true;
  std::string path;
  const int32_t result = Run([&](HWND dialog) {
    for (int id : {IDOK, 4206, 4207, 4209, 4211, 4212, 4214, 4215, 4216, 4218, 4221, 4225, 4227, 4228, 4231, 4235,
                   4237, 4238, 4241, 4242, 4246, 2001, 2002})
      if (Enabled(dialog, id)) othersDisabled = false, ADD_FAILURE() << "enabled while off: " << id;
    EXPECT_TRUE(Enabled(dialog, 4201) && Enabled(dialog, IDCANCEL) && Enabled(dialog, 2082));
    path = Text(dialog, 4205);
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(othersDisabled);
  EXPECT_EQ(path, "<Nincs megadva>....");
}

// Bits changed and changed back leave OK disabled: nothing comes back and the drawing
// stays unchanged.
TEST_F(TranslationSetUpTest, ChangesUndoneKeepOkDisabled) {
  host_->TranslationSettingsRecord->On = 1;
  const TranslationSettings before = *host_->TranslationSettingsRecord;
  bool okChanged = false, okUndone = true;
  const int32_t result = Run([&](HWND dialog) {
    AutomationClick(dialog, 4209);
    AutomationClick(dialog, 4237);
    okChanged = Enabled(dialog, IDOK);
    AutomationClick(dialog, 4237);
    AutomationClick(dialog, 4209);
    okUndone = Enabled(dialog, IDOK);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(okChanged);
  EXPECT_FALSE(okUndone);
  EXPECT_EQ(std::memcmp(&before, host_->TranslationSettingsRecord, sizeof before), 0);
  EXPECT_EQ(host_->DrawingSettingsRecord->Modified, 0);
}

// The second direction carried out without being enabled is undone as the box opens,
// and the first then carries the translation: the box offers that as a change.
TEST_F(TranslationSetUpTest, ASecondDirectionWithoutItsSwitchIsUndoneAndTheFirstTakesOver) {
  host_->TranslationSettingsRecord->On = 1;
  host_->TranslationSettingsRecord->Mode = 1 | 16;
  bool okOffered = false;
  EXPECT_EQ(Run([&](HWND dialog) {
              okOffered = Enabled(dialog, IDOK);
              AutomationClick(dialog, IDOK);
            }),
            1);
  EXPECT_TRUE(okOffered);
  EXPECT_EQ(host_->TranslationSettingsRecord->Mode, 1 | 4);
}

// A dictionary chosen that does not exist is named in the box's message and the names
// stay as they were; a dictionary path of the block longer than a path may be (as a
// drawing file may bring it) keeps the translation off with its message.
TEST_F(TranslationSetUpTest, AMissingOrOverLongDictionaryIsRefusedAndTheNamesStay) {
  std::string path;
  Run([&](HWND dialog) {
    AutomationClick(dialog, 4201);
    AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Szotar\\Nincs.Dic");
    AutomationClick(dialog, 4206);
    path = Text(dialog, 4205);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nem található", 0), 0);
  EXPECT_STREQ(host_->TranslationSettingsRecord->DictionaryName, "");
  EXPECT_EQ(path.find("Nincs.Dic"), std::string::npos) << path;

  TranslationSettings& block = *host_->TranslationSettingsRecord;
  std::memset(&block, 0, sizeof block);
  std::memset(block.DictionaryFolder, 'a', 200);
  std::memset(block.DictionaryName, 'b', sizeof block.DictionaryName);  // unterminated
  block.Mode = 4;
  const TranslationSettings before = block;
  bool on = true;
  EXPECT_EQ(Run([&](HWND dialog) {
              AutomationClick(dialog, 4201);
              on = IsDlgButtonChecked(dialog, 4201) == BST_CHECKED;
              AutomationClick(dialog, IDOK);
            }),
            0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "túl hosszú", 0), 0);
  EXPECT_FALSE(on);
  EXPECT_EQ(std::memcmp(&before, &block, sizeof before), 0);
}

// A host record of another version or length is refused with the stop box that says
// which, and no box opens.
TEST_F(TranslationSetUpTest, AForeignHostRecordIsRefusedWithItsMessage) {
  ApplDllVezMu version = *host_;
  std::strcpy(version.VersionText, "V9.10");
  ApplDllVezMu length = *host_;
  length.RecordLength = 10008;
  EXPECT_EQ(entry_(nullptr, nullptr, &version), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "System Data version error!", 0), 0);
  EXPECT_EQ(entry_(nullptr, nullptr, &length), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "System Data long error!", 0), 0);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "TranslationSetUpBox", 0), -1);
}

}  // namespace

namespace {

// The font slot of a direction is picked from the drawing's defined slots.
TEST_F(TranslationSetUpTest, TheFontSlotOfADirectionIsPickedFromTheDrawingsSlots) {
  host_->TranslationSettingsRecord->On = 1;
  FontSlot* fonts = host_->DrawingSettingsRecord->Fonts;
  std::memset(fonts, 0, 8 * sizeof(FontSlot));
  std::strcpy(fonts[0].Name, "Arial");
  std::strcpy(fonts[1].Name, "Courier New");
  Answer pick = [](HWND d) {
    EXPECT_EQ(SendDlgItemMessageA(d, 4232, LB_GETCOUNT, 0, 0), 2);
    AutomationSelect(d, 4232, 1);
    AutomationClick(d, IDOK);
  };
  AutomationAnswerDialog("TranslationSetFontBox", RunAnswer, &pick);
  std::string shown;
  EXPECT_EQ(Run([&](HWND dialog) {
              AutomationClick(dialog, 4225);
              shown = Text(dialog, 4223);
              AutomationClick(dialog, IDOK);
            }),
            1);
  EXPECT_EQ(shown, "Courier New");
  EXPECT_EQ(host_->TranslationSettingsRecord->FontSlotA, 1);
}

// A new dictionary made from the dictionary box, and languages added to it in the
// language list, one moved and one taken out by dragging: the host's language record
// and the file get the list as it was left.
TEST_F(TranslationSetUpTest, ANewDictionaryGetsALanguageFromTheLanguageList) {
  host_->TranslationSettingsRecord->On = 1;
  Answer languages = [](HWND d) {
    EXPECT_EQ(SendDlgItemMessageA(d, 4232, LB_GETCOUNT, 0, 0), 2);  // Angol and the new row
    EXPECT_FALSE(Enabled(d, 4228));                                 // the first cannot go
    for (const char* name : {"Német", "Francia", "Olasz"}) {
      AutomationSelect(d, 4232, static_cast<int>(SendDlgItemMessageA(d, 4232, LB_GETCOUNT, 0, 0)) - 1);
      AutomationSetText(d, 4230, name);
      SendMessageA(d, WM_COMMAND, MAKEWPARAM(4230, EN_KILLFOCUS), 0);
    }
    // Four languages leave no new-language row.
    EXPECT_EQ(SendDlgItemMessageA(d, 4232, LB_GETCOUNT, 0, 0), 4);
    // A row dragged onto another moves there; one dragged out of the list goes.
    HWND list = GetDlgItem(d, 4232);
    auto row = [](int r) { return MAKELPARAM(20, r * 16 + 8); };
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, row(3));
    SendMessageA(list, WM_LBUTTONUP, 0, row(1));
    SendMessageA(list, WM_LBUTTONDOWN, MK_LBUTTON, row(2));
    SendMessageA(list, WM_LBUTTONUP, 0, MAKELPARAM(20, 2000));
    EXPECT_EQ(SendDlgItemMessageA(d, 4232, LB_GETCOUNT, 0, 0), 4);  // the new-language row is back
    AutomationClick(d, IDOK);
  };
  AutomationAnswerDialog("SetLanguageDlgBox", RunAnswer, &languages);
  Answer dictionary = [](HWND d) {
    AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Szotar\\Uj.Dic");
    AutomationClick(d, 1001);
    AutomationClick(d, 4218);
    AutomationClick(d, IDOK);
  };
  AutomationAnswerDialog("DictionarySetBox", RunAnswer, &dictionary);
  EXPECT_EQ(Run([](HWND dialog) {
              AutomationClick(dialog, 4207);
              AutomationClick(dialog, IDOK);
            }),
            1);
  EXPECT_TRUE(fs::exists(drive_.Linux("Szotar/Uj.Dic")));
  EXPECT_STREQ(host_->TranslationSettingsRecord->DictionaryName, "Uj.Dic");
  const auto* record = static_cast<const DictionaryState*>(host_->DictionaryState);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->ForeignCount, 3);
  EXPECT_STREQ(record->ForeignName[0], "Angol");
  EXPECT_STREQ(record->ForeignName[1], "Olasz");
  EXPECT_STREQ(record->ForeignName[2], "Francia");
}

}  // namespace
