// The dictionary dialog through script answers: a source text typed into the new-entry
// row becomes an entry at once, deleting and clearing entries, OK without a change
// leaves the file unwritten, Cancel gives the dictionary back as it was.
#include <filesystem>

#include "../../command/tests/command_fixture.h"
#include "second_process.h"
#include "../../command/tests/dialog_actions.h"
#include "../../database/tests/file_bytes.h"
#include "dictionary.h"
#include "selection_lists.h"

namespace {

int g_Progress = 0;
int CountProgress(HWND, const char*, void*) {
  ++g_Progress;
  return AUTOMATION_DIALOG_WAIT;
}

// The dialog opens, then orders and marks the dictionary on the worker.
void Pump() {
  for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&m);
}

class DictionaryDialogTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    g_Progress = 0;
    AutomationAnswerDialog("MadeTextReplaceing", CountProgress, nullptr);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::strcpy(host_->InstallationRoot, "C:\\");
    TranslationSettings& t = *host_->TranslationSettingsRecord;
    t = TranslationSettings{};
    std::strcpy(t.DictionaryFolder, "C:\\TarvoWin32\\UserSettings\\");
    std::strcpy(t.DictionaryName, "Szotar.Dic");
    DictionaryState& d = *DictionaryStateRecord();
    d = DictionaryState{};
    d.ForeignCount = 2;
    DictionaryElemListaReset();
    Add("Kapcsolo", "Switch", "Schalter");
    Add("Megszakito", "Breaker", "Trenner");
    ASSERT_EQ(OpenDictionaryFile(nullptr, "C:\\TarvoWin32\\UserSettings\\Szotar.Dic"), 1);
    ASSERT_EQ(SaveingDictionaryFile(nullptr, "Szotar.Dic", "C:\\TarvoWin32\\UserSettings\\"), 0);
    CloseDictionaryFile();
    file_ = ReadFileBytes(drive_.Linux("TarvoWin32/UserSettings/Szotar.Dic"));
  }
  void TearDown() override {
    DictionaryElemListaReset();
    CommandTest::TearDown();
  }
  static void Add(const char* source, const char* a, const char* b) {
    DictionaryElem e{};
    std::strcpy(e.Texts[0], source);
    std::strcpy(e.Texts[1], a);
    std::strcpy(e.Texts[2], b);
    DictionaryElemListaAdd(e);
  }
  static std::vector<std::string> Sources() {
    std::vector<std::string> out;
    DictionaryElem e{};
    GetDictionaryElemNumber();
    while (GetNextDictionaryElem(&e)) out.push_back(e.Texts[0]);
    return out;
  }
  static int Rows(HWND dialog) { return static_cast<int>(SendDlgItemMessageA(dialog, 32015, LVM_GETITEMCOUNT, 0, 0)); }
  FileBytesT Saved() { return ReadFileBytes(drive_.Linux("TarvoWin32/UserSettings/Szotar.Dic")); }
  FileBytesT file_;
};

TEST_F(DictionaryDialogTest, ATypedSourceTextBecomesAnEntryAndOkSavesTheDictionary) {
  int rowsBefore = 0, rowsAfter = 0;
  DialogAction type = [&](HWND dialog) {
    Pump();
    rowsBefore = Rows(dialog);  // two entries and the new-entry row
    AutomationSelect(dialog, 32015, 2);
    AutomationSetText(dialog, 34101, "Szakaszolo");
    rowsAfter = Rows(dialog);  // the entry, and a new new-entry row
    AutomationSetText(dialog, 34102, "Disconnector");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("DictionaryBox", type);
  char text[128] = "";
  EXPECT_EQ(TranslationTable(window_, 0, text), 3);
  EXPECT_EQ(rowsBefore, 3);
  EXPECT_EQ(rowsAfter, 4);
  EXPECT_STREQ(text, "Szakaszolo");
  ASSERT_EQ(LoadingDictionaryFile(nullptr, host_->TranslationSettingsRecord->DictionaryName,
                                  host_->TranslationSettingsRecord->DictionaryFolder, 1),
            0);
  EXPECT_EQ(Sources(), (std::vector<std::string>{"Kapcsolo", "Megszakito", "Szakaszolo"}));
  DictionaryElem e{};
  GetDictionaryElem(2, &e);
  EXPECT_STREQ(e.Texts[1], "Disconnector");
}

TEST_F(DictionaryDialogTest, OkWithoutChangesWritesNothingAndCancelRestores) {
  DialogAction look = [](HWND dialog) {
    Pump();
    AutomationSelect(dialog, 32015, 1);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("DictionaryBox", look);
  char text[128] = "";
  EXPECT_EQ(TranslationTable(window_, 0, text), 1);
  EXPECT_STREQ(text, "Megszakito");
  EXPECT_EQ(Saved(), file_);

  // Delete and cancel: the dictionary and its file stay as they were.
  DialogAction remove = [](HWND dialog) {
    Pump();
    AutomationSelect(dialog, 32015, 0);
    // Deleted from the menu at the cursor.
    AutomationAnswerPopupMenu(506);
    NMHDR click{GetDlgItem(dialog, 32015), 32015, static_cast<UINT>(NM_RCLICK)};
    SendMessageA(dialog, WM_NOTIFY, 32015, reinterpret_cast<LPARAM>(&click));
    for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&m);
    EXPECT_EQ(Sources().size(), 1u);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("DictionaryBox", remove);
  EXPECT_EQ(TranslationTable(window_, 0, nullptr), 0);
  EXPECT_EQ(Sources(), (std::vector<std::string>{"Kapcsolo", "Megszakito"}));
  EXPECT_EQ(Saved(), file_);

  // A cleared source text: the entry is dropped when the dictionary is saved.
  DialogAction clear = [](HWND dialog) {
    Pump();
    AutomationSelect(dialog, 32015, 0);
    AutomationSetText(dialog, 34101, "");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("DictionaryBox", clear);
  EXPECT_EQ(TranslationTable(window_, 0, nullptr), 3);
  EXPECT_EQ(Sources(), (std::vector<std::string>{"Megszakito"}));
}

TEST_F(DictionaryDialogTest, ADictionaryThatCannotBeOpenedOpensNoDialog) {
  std::strcpy(host_->TranslationSettingsRecord->DictionaryName, "Nincs.Dic");
  EXPECT_EQ(TranslationTable(window_, 0, nullptr), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "DictionaryBox", 0), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Nincs.Dic", 0), 0);
}

TEST_F(DictionaryDialogTest, ASearchTextNarrowsTheListAndIsKeptWithItsHistory) {
  int rows = 0;
  DialogAction search = [&](HWND dialog) {
    Pump();
    AutomationSetText(dialog, 34121, "Kap");
    rows = Rows(dialog);  // the entry found and the new-entry row
    AutomationClick(dialog, 34341);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("DictionaryBox", search);
  EXPECT_EQ(TranslationTable(window_, 0, nullptr), 0);
  EXPECT_EQ(rows, 2);
  std::string kept;
  int history = 0;
  DialogAction reopen = [&](HWND dialog) {
    Pump();
    kept = ControlText(dialog, 34121);
    history = static_cast<int>(SendDlgItemMessageA(dialog, 34121, CB_GETCOUNT, 0, 0));
    rows = Rows(dialog);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("DictionaryBox", reopen);
  TranslationTable(window_, 0, nullptr);
  EXPECT_EQ(kept, "Kap");
  EXPECT_EQ(history, 1);
  EXPECT_EQ(rows, 2);
}

// A double click on a translation cell edits it in place, in that language's font; the
// entry takes the text as if typed into the language's edit field.
TEST_F(DictionaryDialogTest, ATranslationIsEditedInPlaceInItsLanguagesFont) {
  HFONT fieldFont = nullptr, comboFont = nullptr;
  DialogAction edit = [&](HWND dialog) {
    Pump();
    fieldFont = reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, 34103, WM_GETFONT, 0, 0));
    comboFont = reinterpret_cast<HFONT>(SendDlgItemMessageA(dialog, 34123, WM_GETFONT, 0, 0));
    AutomationSelect(dialog, 32015, 1);
    EXPECT_TRUE(CellEditedInPlace(dialog, 32015, 1, 2, "Leistungsschalter"));
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("DictionaryBox", edit);
  EXPECT_EQ(TranslationTable(window_, 0, nullptr), 3);
  EXPECT_NE(fieldFont, nullptr);
  EXPECT_EQ(fieldFont, comboFont);
  ASSERT_EQ(LoadingDictionaryFile(nullptr, host_->TranslationSettingsRecord->DictionaryName,
                                  host_->TranslationSettingsRecord->DictionaryFolder, 1),
            0);
  DictionaryElem e{};
  GetDictionaryElem(1, &e);
  EXPECT_STREQ(e.Texts[0], "Megszakito");
  EXPECT_STREQ(e.Texts[2], "Leistungsschalter");
}

// Enter in the in-place editor goes on editing the same column of the next row.
void CALLBACK SecondCellAnswer(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  g_CellTyped = "Breaker2";
  CellEditorAnswer(nullptr, 0, id, 0);
}

TEST_F(DictionaryDialogTest, EnterInTheCellEditorEditsTheNextRowOn) {
  DialogAction edit = [&](HWND dialog) {
    Pump();
    AutomationSelect(dialog, 32015, 0);
    SetTimer(nullptr, 0, 80, SecondCellAnswer);
    EXPECT_TRUE(CellEditedInPlace(dialog, 32015, 0, 1, "Switch2"));
    Pump();
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("DictionaryBox", edit);
  EXPECT_EQ(TranslationTable(window_, 0, nullptr), 3);
  DictionaryElem e{};
  GetDictionaryElem(0, &e);
  EXPECT_STREQ(e.Texts[1], "Switch2");
  GetDictionaryElem(1, &e);
  EXPECT_STREQ(e.Texts[1], "Breaker2");
}

// The marks the rows are painted by: a source text an earlier entry already holds, and
// an empty translation, each in its language's bit.
TEST_F(DictionaryDialogTest, RepeatedSourcesAndEmptyTranslationsAreMarked) {
  ASSERT_EQ(LoadingDictionaryFile(nullptr, host_->TranslationSettingsRecord->DictionaryName,
                                  host_->TranslationSettingsRecord->DictionaryFolder, 0),
            0);
  Add("Kapcsolo", "", "Schalter");
  ASSERT_EQ(SaveingDictionaryFile(nullptr, "Szotar.Dic", "C:\\TarvoWin32\\UserSettings\\"), 0);
  CloseDictionaryFile();
  std::vector<uint8_t> flags;
  int rowsWaiting = 0, progressWaiting = -1;
  DialogAction look = [&](HWND dialog) {
    // Until the worker has run the list shows only its waiting row.
    rowsWaiting = Rows(dialog);
    progressWaiting = g_Progress;
    Pump();
    DictionaryElem e{};
    for (int32_t i = 0; i < 3; ++i) {
      GetDictionaryElem(i, &e);
      flags.push_back(e.Flags);
    }
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("DictionaryBox", look);
  EXPECT_EQ(TranslationTable(window_, 0, nullptr), 0);
  EXPECT_EQ(rowsWaiting, 1);
  EXPECT_EQ(progressWaiting, 0);
  EXPECT_EQ(g_Progress, 1);  // the marks were computed under the progress dialog
  ASSERT_EQ(flags.size(), 3u);
  EXPECT_EQ(flags[0] & 0x7, 0);
  EXPECT_EQ(flags[1] & 0x7, 0);
  EXPECT_EQ(flags[2] & 0x7, 0x1 | 0x2);  // the repeated source, no first translation
}

// The list's keys reach the entries through the list toolkit: Insert puts an empty
// entry before the current one, Delete removes the current entry. On the new-entry row
// no drag starts, so a button-up deletes nothing.
TEST_F(DictionaryDialogTest, InsertAndDeleteKeysAndNoDragFromTheNewEntryRow) {
  std::vector<std::string> afterInsert, afterDelete, afterNoDrag;
  DialogAction keys = [&](HWND dialog) {
    Pump();
    HWND list = GetDlgItem(dialog, 32015);
    auto key = [&](WORD vk, UINT flags) {
      NMLVKEYDOWN k{};
      k.hdr = NMHDR{list, 32015, static_cast<UINT>(LVN_KEYDOWN)};
      k.wVKey = vk;
      k.flags = flags;
      SendMessageA(dialog, WM_NOTIFY, 32015, reinterpret_cast<LPARAM>(&k));
      Pump();
    };
    AutomationSelect(dialog, 32015, 1);
    key(VK_INSERT, 0x152);
    afterInsert = Sources();
    AutomationSelect(dialog, 32015, 0);
    key(VK_DELETE, 0x153);
    afterDelete = Sources();
    AutomationSelect(dialog, 32015, Rows(dialog) - 1);
    NMHDR begin{list, 32015, static_cast<UINT>(LVN_BEGINDRAG)};
    SendMessageA(dialog, WM_NOTIFY, 32015, reinterpret_cast<LPARAM>(&begin));
    SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(2000, 2000));
    SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(2000, 2000));
    afterNoDrag = Sources();
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("DictionaryBox", keys);
  EXPECT_EQ(TranslationTable(window_, 0, nullptr), 0);
  EXPECT_EQ(afterInsert, (std::vector<std::string>{"Kapcsolo", "", "Megszakito"}));
  EXPECT_EQ(afterDelete, (std::vector<std::string>{"", "Megszakito"}));
  EXPECT_EQ(afterNoDrag, afterDelete);
}

// A column's width as the user left it is stored in the per-user list file when the
// dialog closes and is the column's width when it opens again.
TEST_F(DictionaryDialogTest, AColumnKeepsTheWidthItWasLeftWith) {
  // The widths are read once in the program's life and written where they changed since.
  if (!InAProgramOfItsOwn()) return;
  DialogAction widen = [](HWND dialog) {
    Pump();
    SendDlgItemMessageA(dialog, 32015, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(123, 0));
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("DictionaryBox", widen);
  TranslationTable(window_, 0, nullptr);
  char stored[32] = {};
  GetPrivateProfileStringA("Dictionary", "Button1", "", stored, sizeof stored,
                           "C:\\TarvoWin32\\UserSettings\\BaseUserList.ini");
  EXPECT_STREQ(stored, "123");
  int width = 0;
  DialogAction look = [&](HWND dialog) {
    width = static_cast<int>(SendDlgItemMessageA(dialog, 32015, LVM_GETCOLUMNWIDTH, 1, 0));
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("DictionaryBox", look);
  TranslationTable(window_, 0, nullptr);
  EXPECT_EQ(width, 123);
}

}  // namespace

// A dragged entry dropped on the new-entry row becomes the last entry; dropped outside
// the list it is deleted. Each language's edit field stands under its column.
TEST_F(DictionaryDialogTest, ADraggedEntryMovesOrIsDeletedAndTheFieldsFollowTheColumns) {
  std::vector<std::string> afterMove, afterMiddle;
  int editLeft = 0, columnLeft = 0;
  DialogAction drag = [&](HWND dialog) {
    Pump();
    HWND list = GetDlgItem(dialog, 32015);
    RECT area{}, edit{};
    GetClientRect(list, &area);
    MapWindowPoints(list, dialog, reinterpret_cast<POINT*>(&area), 2);
    GetWindowRect(GetDlgItem(dialog, 34102), &edit);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&edit), 2);
    editLeft = edit.left;
    columnLeft = area.left + static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
    AutomationSelect(dialog, 32015, 0);
    auto dragTo = [&](int row) {
      NMHDR begin{list, 32015, static_cast<UINT>(LVN_BEGINDRAG)};
      SendMessageA(dialog, WM_NOTIFY, 32015, reinterpret_cast<LPARAM>(&begin));
      POINT at{-1000, -1000};
      if (row >= 0) {
        RECT r{};
        r.left = LVIR_BOUNDS;
        SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
        at = {r.left + 5, r.top + 2};
        MapWindowPoints(list, dialog, &at, 1);
      }
      SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
      SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    };
    dragTo(2);  // the new-entry row: the last position
    afterMove = Sources();
    // A drag with the middle button ends at its first move: the button-up drops nothing.
    NMHDR begin{list, 32015, static_cast<UINT>(LVN_BEGINDRAG)};
    SendMessageA(dialog, WM_NOTIFY, 32015, reinterpret_cast<LPARAM>(&begin));
    SendMessageA(dialog, WM_MOUSEMOVE, MK_MBUTTON, MAKELPARAM(-1000, -1000));
    SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(-1000, -1000));
    afterMiddle = Sources();
    dragTo(-1);  // outside: deleted
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("DictionaryBox", drag);
  EXPECT_EQ(TranslationTable(window_, 0, nullptr), 3);
  EXPECT_EQ(afterMove, (std::vector<std::string>{"Megszakito", "Kapcsolo"}));
  EXPECT_EQ(afterMiddle, afterMove);
  EXPECT_EQ(Sources().size(), 1u);
  EXPECT_GE(editLeft, columnLeft);
}
