// The translation command through script answers: the drawing's texts listed with
// their state and dictionary translation, a text switched on and one replaced from the
// dictionary dialog, the confirmation, and the texts written back as one undo step.
#include <filesystem>
#include <map>

#include "../../command/tests/command_fixture.h"
#include "../../command/tests/dialog_actions.h"
#include "cp1250.h"
#include "attribute_dialogs.h"
#include "dictionary.h"
#include "selection_lists.h"
#include "translation.h"
#include "undo.h"

namespace {

// The collection, lookup and write-back run on the worker under the progress dialog.
int LetItRun(HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }

void Pump() {
  for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&m);
}

class TranslationDialogTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::strcpy(host_->InstallationRoot, "C:\\");
    AutomationAnswerDialog("MadeTextReplaceing", LetItRun, nullptr);
    TranslationSettings& t = *host_->TranslationSettingsRecord;
    t = TranslationSettings{};
    t.On = 1;
    std::strcpy(t.DictionaryFolder, "C:\\TarvoWin32\\UserSettings\\");
    std::strcpy(t.DictionaryName, "Szotar.Dic");
    // The dictionary file: "Kapcsolo" and "Megszakito" with their translations.
    DictionaryState& d = *DictionaryStateRecord();
    d = DictionaryState{};
    d.ForeignCount = 1;
    std::strcpy(d.SourceName, "Magyar");
    std::strcpy(d.ForeignName[0], "Angol");
    DictionaryElemListaReset();
    Add("Kapcsolo", "Switch");
    Add("Megszakito", "Breaker");
    ASSERT_EQ(OpenDictionaryFile(nullptr, "C:\\TarvoWin32\\UserSettings\\Szotar.Dic"), 1);
    ASSERT_EQ(SaveingDictionaryFile(nullptr, "Szotar.Dic", "C:\\TarvoWin32\\UserSettings\\"), 0);
    CloseDictionaryFile();
    ASSERT_EQ(LoadingDictionaryFile(nullptr, t.DictionaryName, t.DictionaryFolder, 1), 0);
    // The drawing: one text marked for translation, two not.
    Text("Kapcsolo", 1);
    Text("Megszakito", 0);
    Text("Ismeretlen", 0);
    SetCommandTypeBefore();
  }
  void TearDown() override {
    DictionaryElemListaReset();
    CommandTest::TearDown();
  }
  static void Add(const char* source, const char* a) {
    DictionaryElem e{};
    std::strcpy(e.Texts[0], source);
    std::strcpy(e.Texts[1], a);
    DictionaryElemListaAdd(e);
  }
  void Text(const char* text, uint8_t translate) {
    TextAttrib a{};
    a.height = 3;
    a.width = 2;
    a.translation = translate;
    const double pos[2] = {10, 10};
    SetText(&a, static_cast<int32_t>(std::strlen(text)), pos, text);
    SetWriteLayer(1);
    ASSERT_EQ(record_write(REC_TEXT), 1);
  }
  // The live texts of the drawing with their translate attribute.
  std::map<std::string, int> Texts() {
    std::map<std::string, int> out;
    for (int32_t address : Walk()) {
      if (get_record_type(address) != REC_TEXT) continue;
      set_record_adress(address);
      record_data_read(REC_TEXT);
      TextAttrib a{};
      int32_t n = 0;
      double pos[2];
      char chars[128] = {};
      GetText(&a, &n, pos, chars);
      out[std::string(chars, static_cast<size_t>(n))] = a.translation;
    }
    return out;
  }
  static int RowOf(HWND dialog, const char* text) {
    HWND list = GetDlgItem(dialog, 32015);
    const int rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
    for (int r = 0; r < rows; ++r) {
      char cell[128] = {};
      LVITEMA item{};
      item.pszText = cell;
      item.cchTextMax = sizeof cell;
      SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
      if (std::strcmp(cell, text) == 0) return r;
    }
    return -1;
  }
};

TEST_F(TranslationDialogTest, SwitchedAndReplacedTextsAreWrittenBackAsOneUndoStep) {
  std::string summary;
  bool okBefore = true;
  DialogAction translate = [&](HWND dialog) {
    // The list is filled after the first paint.
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    ASSERT_EQ(SendDlgItemMessageA(dialog, 32015, LVM_GETITEMCOUNT, 0, 0), 3);
    okBefore = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    summary = ControlText(dialog, 32017);
    // "Megszakito" switched on.
    AutomationSelect(dialog, 32015, RowOf(dialog, "Megszakito"));
    AutomationClick(dialog, 16011);
    // "Ismeretlen" replaced by "Kapcsolo", picked in the dictionary.
    AutomationSelect(dialog, 32015, RowOf(dialog, "Ismeretlen"));
    AutomationClick(dialog, 16104);
    AutomationClick(dialog, IDOK);
  };
  DialogAction pick = [](HWND dictionary) {
    Pump();
    AutomationSelect(dictionary, 32015, 0);
    AutomationClick(dictionary, IDOK);
  };
  DialogAction confirm = [](HWND box) { AutomationClick(box, IDOK); };
  AnswerWith("TranslationBox", translate);
  AnswerWith("DictionaryBox", pick);
  AnswerWith("QuestionForTextReaplacingBox", confirm);
  DrawTranslation(window_, 0);
  EXPECT_FALSE(okBefore);  // nothing changed yet
  EXPECT_NE(summary.find("3"), std::string::npos);
  std::map<std::string, int> texts = Texts();
  EXPECT_EQ(texts["Kapcsolo"], 1);
  EXPECT_EQ(texts["Megszakito"], 1);
  EXPECT_EQ(texts.count("Ismeretlen"), 0u);
  EXPECT_EQ(texts.size(), 2u);  // the replaced text reads "Kapcsolo" and is on
  EXPECT_EQ(Walk().size(), 3u);
  // One undo step gives the drawing back.
  CommandUndo(1);
  texts = Texts();
  EXPECT_EQ(texts.size(), 3u);  // the replaced text is back
  EXPECT_EQ(texts["Megszakito"], 0);
  EXPECT_EQ(texts["Ismeretlen"], 0);
  EXPECT_EQ(texts["Kapcsolo"], 1);
}

// Sizing the dialog: the list takes the growth, the rows under it follow the bottom edge,
// the left-hand group keeps its column and the buttons keep to the right; the size and
// position come back at the next open.
TEST_F(TranslationDialogTest, TheDialogIsLaidOutForItsSizeAndOpensAgainAsLeft) {
  auto at = [](HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, dialog, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  };
  RECT listBefore{}, listAfter{}, okBefore{}, okAfter{}, groupBefore{}, groupAfter{}, window{}, reopened{};
  DialogAction size = [&](HWND dialog) {
    Pump();
    listBefore = at(dialog, 32015);
    okBefore = at(dialog, IDOK);
    groupBefore = at(dialog, 16012);
    GetWindowRect(dialog, &window);
    window.right += 200;
    window.bottom += 100;
    MoveWindow(dialog, window.left + 10, window.top + 20, window.right - window.left, window.bottom - window.top, TRUE);
    Pump();
    listAfter = at(dialog, 32015);
    okAfter = at(dialog, IDOK);
    groupAfter = at(dialog, 16012);
    GetWindowRect(dialog, &window);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TranslationBox", size);
  DrawTranslation(window_, 0);
  EXPECT_EQ(listAfter.right - listBefore.right, 200);
  EXPECT_EQ(listAfter.bottom - listBefore.bottom, 100);
  EXPECT_EQ(listAfter.left, listBefore.left);
  EXPECT_EQ(okAfter.left - okBefore.left, 200);
  EXPECT_EQ(okAfter.top - okBefore.top, 100);
  EXPECT_EQ(groupAfter.left, groupBefore.left);
  EXPECT_EQ(groupAfter.top - groupBefore.top, 100);

  DialogAction look = [&](HWND dialog) {
    Pump();
    GetWindowRect(dialog, &reopened);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TranslationBox", look);
  DrawTranslation(window_, 0);
  EXPECT_EQ(reopened.right - reopened.left, window.right - window.left);
  EXPECT_EQ(reopened.bottom - reopened.top, window.bottom - window.top);
  EXPECT_EQ(reopened.left, window.left);
  EXPECT_EQ(reopened.top, window.top);
}

TEST_F(TranslationDialogTest, CancelWritesNothingAndABusyCommandIsRefused) {
  DialogAction cancel = [](HWND dialog) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    // Switched on from the menu of the selected row.
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    AutomationSelect(dialog, 32015, RowOf(dialog, "Megszakito"));
    AutomationAnswerPopupMenu(32044);
    NMHDR click{GetDlgItem(dialog, 32015), 32015, static_cast<UINT>(NM_RCLICK)};
    SendMessageA(dialog, WM_NOTIFY, 32015, reinterpret_cast<LPARAM>(&click));
    for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&m);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDOK)));
    // A second translation command meanwhile is refused with message 121.
    EXPECT_EQ(DrawTranslation(dialog, 0), 0);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TranslationBox", cancel);
  const std::map<std::string, int> before = Texts();
  DrawTranslation(window_, 0);
  EXPECT_EQ(Texts(), before);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
}

// The text entry of a new text: marked for translation, its text is taken from the
// dictionary chosen under its button.
TEST_F(TranslationDialogTest, TheTextEntryTakesItsTextFromTheDictionary) {
  BaseState& s = state();
  s.ElementTextAttrib.translation = 0;
  bool enabledBefore = true, enabledAfter = false;
  DialogAction entry = [&](HWND dialog) {
    enabledBefore = IsWindowEnabled(GetDlgItem(dialog, 16104));
    AutomationClick(dialog, 16102);
    enabledAfter = IsWindowEnabled(GetDlgItem(dialog, 16104));
    AutomationSetText(dialog, 305, "Megszak");
    AutomationClick(dialog, 16104);
    AutomationClick(dialog, IDOK);
  };
  DialogAction pick = [](HWND dictionary) {
    Pump();
    AutomationSelect(dictionary, 32015, 1);
    AutomationClick(dictionary, IDOK);
  };
  AnswerWith("SetTextStringBoxTranslate", entry);
  AnswerWith("DictionaryBox", pick);
  EXPECT_EQ(OpenTextEntry(), 1);
  EXPECT_FALSE(enabledBefore);
  EXPECT_TRUE(enabledAfter);
  EXPECT_EQ(s.ElementTextAttrib.translation, 1);
  EXPECT_STREQ(s.TextCharacters, "Megszakito");
}

// The rows are painted by their state: an entry switched on that the dictionary does
// not know stands out (red on pink), the current entry in dark blue.
TEST_F(TranslationDialogTest, AnEntryTheDictionaryDoesNotKnowIsPaintedApart) {
  COLORREF unknown = 0, current = 0;
  DialogAction look = [&](HWND dialog) {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
    HWND list = GetDlgItem(dialog, 32015);
    AutomationSelect(dialog, 32015, RowOf(dialog, "Ismeretlen"));
    AutomationClick(dialog, 16011);
    AutomationSelect(dialog, 32015, RowOf(dialog, "Kapcsolo"));
    InvalidateRect(list, nullptr, TRUE);
    UpdateWindow(list);
    // A point of the replacement column, above the text line of the row.
    const int x = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0) +
                                   SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0) +
                                   SendMessageA(list, LVM_GETCOLUMNWIDTH, 2, 0) / 2);
    auto pixelOf = [&](int row) {
      RECT r{};
      r.left = LVIR_BOUNDS;
      SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&r));
      HDC dc = GetDC(list);
      const COLORREF c = GetPixel(dc, x, r.top + 1);
      ReleaseDC(list, dc);
      return c;
    };
    unknown = pixelOf(RowOf(dialog, "Ismeretlen"));
    current = pixelOf(RowOf(dialog, "Kapcsolo"));
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TranslationBox", look);
  DrawTranslation(window_, 0);
  EXPECT_EQ(unknown, 0xD8D8FFu);
  EXPECT_EQ(current, 0x7F0000u);
}

}  // namespace
