// The translation set-up of Qv_Settings, loaded by path as the graphic base loads it, on
// a started base: what the box hands back into the host's 552-byte translation block,
// the drawing's changed word and the window told, what it refuses, and the host records
// it does not take.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>

#include "../../testing/base_on_drive.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "dictionary.h"
#include "dictionary_entry.h"
#include "dictionary_state.h"
#include "drawing_settings_record.h"
#include "selection_lists.h"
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

int Rows(HWND dialog) { return static_cast<int>(SendDlgItemMessageA(dialog, 4232, LVM_GETITEMCOUNT, 0, 0)); }

std::string Cell(HWND dialog, int row, int column) {
  char text[128] = "";
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = sizeof text;
  SendDlgItemMessageA(dialog, 4232, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

std::string ColumnTitle(HWND dialog, int column) {
  char text[64] = "";
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT;
  c.pszText = text;
  c.cchTextMax = sizeof text;
  SendDlgItemMessageA(dialog, 4232, LVM_GETCOLUMNA, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&c));
  return text;
}

// A row of the list dragged as the mouse drags it: chosen, the drag begun, the mouse
// moved over row `to` (-1: far out of the list) and let go there.
void RowDrag(HWND dialog, int from, int to) {
  HWND list = GetDlgItem(dialog, 4232);
  AutomationSelect(dialog, 4232, from);
  NMLISTVIEW begin{};
  begin.hdr.hwndFrom = list;
  begin.hdr.idFrom = 4232;
  begin.hdr.code = static_cast<UINT>(LVN_BEGINDRAG);
  begin.iItem = from;
  SendMessageA(dialog, WM_NOTIFY, 4232, reinterpret_cast<LPARAM>(&begin));
  POINT at{2000, 2000};
  if (to >= 0) {
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(to), reinterpret_cast<LPARAM>(&row));
    at = POINT{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    ClientToScreen(list, &at);
    ScreenToClient(dialog, &at);
  }
  SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

// A double click on a cell with the mouse over it; the editor that opens in place over
// the cell is given the text and Enter once it has the focus.
std::string g_CellTyped;
void CALLBACK CellEditorAnswer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  HWND edit = GetFocus();
  SetWindowTextA(edit, g_CellTyped.c_str());
  PostMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
}
void CellDoubleClicked(HWND dialog, int row, int column, const std::string& typed) {
  HWND list = GetDlgItem(dialog, 4232);
  AutomationSelect(dialog, 4232, row);
  RECT cell{};
  cell.top = column;
  // The first column's bounds are the whole row's; its label is the cell.
  cell.left = column == 0 ? LVIR_LABEL : LVIR_BOUNDS;
  SendMessageA(list, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&cell));
  POINT at{(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2};
  ClientToScreen(list, &at);
  SetCursorPos(at.x, at.y);
  g_CellTyped = typed;
  SetTimer(nullptr, 0, 10, CellEditorAnswer);
  NMHDR click{list, 4232, static_cast<UINT>(NM_DBLCLK)};
  SendMessageA(dialog, WM_NOTIFY, 4232, reinterpret_cast<LPARAM>(&click));
}

class TranslationSetUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    fs::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    fs::create_directories(drive_.Linux("Szotar"));
    fs::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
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
    EXPECT_EQ(Rows(d), 2);
    EXPECT_EQ(ColumnTitle(d, 0), "Rajzi betűtípus"_cp.c_str());
    EXPECT_EQ(ColumnTitle(d, 1), "Írásrendszer"_cp.c_str());
    EXPECT_EQ(Cell(d, 1, 0), "2. Courier New");
    // A column made wider is kept for the user.
    SendDlgItemMessageA(d, 4232, LVM_SETCOLUMNWIDTH, 0, 222);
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
  char width[16] = "";
  GetPrivateProfileStringA("TranslationFontsSet", "Button0", "", width, sizeof width,
                           "C:\\TarvoWin32\\UserSettings\\BaseUserList.ini");
  EXPECT_STREQ(width, "222");
}

// A new dictionary made from the dictionary box, and languages added to it in the
// language list, one moved and one taken out by dragging: the host's language record
// and the file get the list as it was left.
TEST_F(TranslationSetUpTest, ANewDictionaryGetsALanguageFromTheLanguageList) {
  host_->TranslationSettingsRecord->On = 1;
  Answer languages = [](HWND d) {
    EXPECT_EQ(Rows(d), 2);           // Angol and the new row
    EXPECT_FALSE(Enabled(d, 4228));  // the first cannot go
    EXPECT_EQ(ColumnTitle(d, 0), "Nyelv");
    EXPECT_EQ(ColumnTitle(d, 2), "Írásrendszer"_cp.c_str());
    // A name typed on the new-language row makes the language at once.
    for (const char* name : {"Német", "Francia"}) {
      const int rows = Rows(d);
      AutomationSelect(d, 4232, rows - 1);
      AutomationSetText(d, 4230, name);
      EXPECT_EQ(Rows(d), rows + 1) << name;
    }
    // The last one typed into the editor that a double click on the new row's name
    // opens over its cell.
    CellDoubleClicked(d, Rows(d) - 1, 0, "Olasz");
    // Four languages leave no new-language row.
    EXPECT_EQ(Rows(d), 4);
    // A row dragged onto another moves there; one dragged out of the list goes.
    RowDrag(d, 3, 1);
    RowDrag(d, 2, -1);
    EXPECT_EQ(Rows(d), 4);  // the new-language row is back
    // A language added and taken out again by the row's context menu, another by the
    // Delete key; the first language's menu entry is greyed.
    HWND list = GetDlgItem(d, 4232);
    for (bool byMenu : {true, false}) {
      AutomationSelect(d, 4232, Rows(d) - 1);
      AutomationSetText(d, 4230, "Spanyol");
      SendMessageA(d, WM_COMMAND, MAKEWPARAM(4230, EN_KILLFOCUS), 0);
      ASSERT_EQ(Rows(d), 4);
      AutomationSelect(d, 4232, 3);
      if (byMenu) {
        AutomationAnswerPopupMenu(4228);
        NMHDR click{list, 4232, static_cast<UINT>(NM_RCLICK)};
        SendMessageA(d, WM_NOTIFY, 4232, reinterpret_cast<LPARAM>(&click));
      } else {
        SendMessageA(list, WM_KEYDOWN, VK_DELETE, 0);
      }
      // The last row is the new-language row again.
      AutomationSelect(d, 4232, 3);
      EXPECT_EQ(Text(d, 4230), "") << (byMenu ? "menu" : "key");
      EXPECT_FALSE(Enabled(d, 2002)) << (byMenu ? "menu" : "key");
    }
    AutomationSelect(d, 4232, 0);
    AutomationAnswerPopupMenu(4228);
    NMHDR click{list, 4232, static_cast<UINT>(NM_RCLICK)};
    SendMessageA(d, WM_NOTIFY, 4232, reinterpret_cast<LPARAM>(&click));
    EXPECT_EQ(Text(d, 4230), "Angol");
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
  // The first direction's language picked from the list the dictionary's languages
  // make, without the new-language row, by a double click; no drawing font carries the
  // language's font, which is taken all the same.
  int picked = -1;
  Answer pick = [&](HWND d) {
    picked = Rows(d);
    AutomationSelect(d, 4232, 2);
    NMHDR click{GetDlgItem(d, 4232), 4232, static_cast<UINT>(NM_DBLCLK)};
    SendMessageA(d, WM_NOTIFY, 4232, reinterpret_cast<LPARAM>(&click));
  };
  AutomationAnswerDialog("GetLanguageDlgBox", RunAnswer, &pick);
  std::memset(host_->DrawingSettingsRecord->Fonts, 0, 8 * sizeof(FontSlot));
  std::strcpy(host_->DrawingSettingsRecord->Fonts[0].Name, "Courier New");
  AutomationAnswerMessageBox("", IDYES);
  EXPECT_EQ(Run([](HWND dialog) {
              AutomationClick(dialog, 4207);
              AutomationClick(dialog, 4221);
              AutomationClick(dialog, IDOK);
            }),
            1);
  EXPECT_EQ(picked, 3);
  EXPECT_EQ(host_->TranslationSettingsRecord->LanguageA, 2);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Mégis ezt a nyelvet választja?", 0), 0);
  EXPECT_TRUE(fs::exists(drive_.Linux("Szotar/Uj.Dic")));
  EXPECT_STREQ(host_->TranslationSettingsRecord->DictionaryName, "Uj.Dic");
  const auto* record = static_cast<const DictionaryState*>(host_->DictionaryState);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->ForeignCount, 3);
  EXPECT_STREQ(record->ForeignName[0], "Angol");
  EXPECT_STREQ(record->ForeignName[1], "Olasz");
  EXPECT_STREQ(record->ForeignName[2], "Francia");
}

// A dictionary of three languages (Angol, Német, Francia) whose one entry has a text in
// the third only: the first and the third are in use, the second is not.
class DictionaryLanguagesTest : public TranslationSetUpTest {
 protected:
  void SetUp() override {
    TranslationSetUpTest::SetUp();
    // The base's own messages (the dictionary file's) read its resource library.
    fs::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawcore32Rc.dll", drive_.Linux("TarvoWin32/Drawcore32Rc.dll"));
    host_->BaseResourceInstance = LoadLibraryA("C:\\TarvoWin32\\Drawcore32Rc.dll");
    ASSERT_NE(host_->BaseResourceInstance, nullptr);
    ASSERT_EQ(OpenDictionaryFile(nullptr, "C:\\Szotar\\Nyelvek.Dic"), 1);
    DictionaryState& d = *DictionaryStateRecord();
    std::memset(&d, 0, sizeof d);
    std::strcpy(d.SourceName, "Magyar");
    std::strcpy(d.SourceFace, "Arial");
    d.ForeignCount = 3;
    const char* names[] = {"Angol", "Német", "Francia"};
    for (int k = 0; k < 3; ++k) {
      std::strcpy(d.ForeignName[k], cp1250::FromUtf8(names[k]).c_str());
      std::strcpy(d.ForeignFace[k], "Arial");
    }
    DictionaryElemListaReset();
    DictionaryElem entry{};
    std::strcpy(entry.Texts[0], "Kapcsoló"_cp);
    std::strcpy(entry.Texts[3], "interrupteur");
    DictionaryElemListaAdd(entry);
    ASSERT_EQ(SaveingDictionaryFile(nullptr, "Nyelvek.Dic", "C:\\Szotar\\"), 0);
    CloseDictionaryFile();
    TranslationSettings& block = *host_->TranslationSettingsRecord;
    block.On = 1;
    std::strcpy(block.DictionaryName, "Nyelvek.Dic");
    file_ = Bytes();
  }
  void TearDown() override {
    if (host_ && host_->BaseResourceInstance) FreeLibrary(host_->BaseResourceInstance);
    TranslationSetUpTest::TearDown();
  }
  // The language dialog run from the dictionary dialog with `languages` acting on it.
  void LanguagesRun(Answer languages) {
    languages_ = std::move(languages);
    AutomationAnswerDialog("SetLanguageDlgBox", RunAnswer, &languages_);
    dictionary_ = [](HWND d) {
      AutomationClick(d, 4218);
      AutomationClick(d, IDOK);
    };
    AutomationAnswerDialog("DictionarySetBox", RunAnswer, &dictionary_);
    Run([](HWND dialog) {
      AutomationClick(dialog, 4207);
      AutomationClick(dialog, IDCANCEL);
    });
  }
  std::string Bytes() {
    std::ifstream in(drive_.Linux("Szotar/Nyelvek.Dic"), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  const DictionaryState& Host() { return *static_cast<const DictionaryState*>(host_->DictionaryState); }
  Answer languages_, dictionary_;
  std::string file_;
};

// Deleting the unused second language moves the third up with its mark of use: it can
// then not be deleted, and its texts stay its own in the file.
TEST_F(DictionaryLanguagesTest, ALanguageMovedUpByADeletionKeepsItsUseAndItsTexts) {
  bool deletable = true;
  std::string moved;
  LanguagesRun([&](HWND d) {
    ASSERT_EQ(Rows(d), 4);
    AutomationSelect(d, 4232, 1);
    AutomationClick(d, 4228);
    ASSERT_EQ(Rows(d), 3);
    AutomationSelect(d, 4232, 1);
    moved = Text(d, 4230);
    deletable = Enabled(d, 4228);
    SendMessageA(GetDlgItem(d, 4232), WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(Rows(d), 3) << "a language in use stays";
    AutomationClick(d, IDOK);
  });
  EXPECT_EQ(moved, "Francia");
  EXPECT_FALSE(deletable);
  EXPECT_EQ(Host().ForeignCount, 2);
  EXPECT_STREQ(Host().ForeignName[1], "Francia");
  char name[260] = "Nyelvek.Dic", folder[260] = "C:\\Szotar\\";
  ASSERT_EQ(LoadingDictionaryFile(nullptr, name, folder, 1), 0);
  EXPECT_EQ(Host().ForeignCount, 2);
  DictionaryElem entry{};
  ASSERT_TRUE(GetDictionaryElem(0, &entry));
  EXPECT_STREQ(entry.Texts[2], "interrupteur") << "the text went with its language";
  EXPECT_STREQ(entry.Texts[3], "");
  CloseDictionaryFile();
}

// The dictionary file cannot be written: the failure is told with the file, and neither
// the host's language record nor the file changes.
TEST_F(DictionaryLanguagesTest, ASaveThatFailsChangesNothing) {
  LanguagesRun([&](HWND d) {
    AutomationSelect(d, 4232, 1);
    AutomationClick(d, 4228);
    ASSERT_EQ(Rows(d), 3);
    // The new file is written beside the old one: a folder in its place refuses it.
    fs::create_directories(drive_.Linux("Szotar/Nyelvek.Dic.$$$"));
    AutomationClick(d, IDOK);
  });
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Nyelvek.Dic", 0), 0);
  EXPECT_EQ(Host().ForeignCount, 3);
  EXPECT_STREQ(Host().ForeignName[1], "Német"_cp);
  EXPECT_EQ(Bytes(), file_);
}

// A new dictionary whose file cannot be made: the failure is told, and the dictionary in
// memory keeps its languages and its entries.
TEST_F(DictionaryLanguagesTest, ANewDictionaryThatCannotBeMadeLeavesTheOldOneInMemory) {
  fs::create_directories(drive_.Linux("Szotar/Uj.Dic"));  // a folder in the file's place
  dictionary_ = [](HWND d) {
    AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Szotar\\Uj.Dic");
    AutomationClick(d, 1001);
    AutomationClick(d, IDOK);
  };
  AutomationAnswerDialog("DictionarySetBox", RunAnswer, &dictionary_);
  AutomationAnswerMessageBox("", IDYES);
  Run([](HWND dialog) {
    AutomationClick(dialog, 4207);
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Uj.Dic", 0), 0);
  EXPECT_EQ(Host().ForeignCount, 3);
  EXPECT_STREQ(Host().ForeignName[2], "Francia");
  EXPECT_EQ(GetDictionaryElemNumber(), 1);
  EXPECT_STREQ(host_->TranslationSettingsRecord->DictionaryName, "Nyelvek.Dic");
}

}  // namespace
