// The translation command through script answers: the drawing's texts listed with
// their state and dictionary translation, a text switched on and one replaced from the
// dictionary dialog, the confirmation, and the texts written back as one undo step.
#include <algorithm>
#include <filesystem>
#include <map>

#include "../../command/tests/command_fixture.h"
#include "second_process.h"
#include "../../command/tests/dialog_actions.h"
#include "cp1250.h"
#include "attribute_dialogs.h"
#include "dictionary.h"
#include "selection_lists.h"
#include "text_services.h"
#include "translation.h"
#include "undo.h"
#include "user_state.h"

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

// Find on page: the caller's dialog hands the current entry to the caller's show
// callback once the dialog has closed.
int g_ShownIndex = -1, g_ShownKind = -1;
void RecordShown(int32_t index, int32_t kind) {
  g_ShownIndex = index;
  g_ShownKind = kind;
}

TEST_F(TranslationDialogTest, FindOnPageShowsTheCurrentEntryThroughTheCaller) {
  SetVOLMARKFunctionPointer(nullptr, RecordShown);
  g_ShownIndex = g_ShownKind = -1;
  int rows = 0;
  DialogAction find = [&](HWND dialog) {
    TranslateElem e{};
    std::strcpy(e.Text, "Kapcsolo");
    e.Flags = TRANSLATE_FLAG_TRANSLATE;
    TranslateElemListaAdd(e);
    Pump();
    rows = static_cast<int>(SendDlgItemMessageA(dialog, 32015, LVM_GETITEMCOUNT, 0, 0));
    AutomationSelect(dialog, 32015, 0);
    AutomationClick(dialog, 16105);
  };
  AnswerWith("TranslationBox", find);
  EXPECT_NE(DrawTranslation(window_, 1), 0);
  SetVOLMARKFunctionPointer(nullptr, nullptr);
  ASSERT_EQ(rows, 1);
  EXPECT_EQ(g_ShownIndex, 0);
  EXPECT_EQ(g_ShownKind, 0);
}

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

// The documentation dialog's bar between the preview and the list: dragged to the far
// left the preview keeps a tenth of the width and the drag ends there; the share is kept
// for the next dialog.
TEST_F(TranslationDialogTest, TheSplitterMovesThePreviewShareAndStopsAtTheLeftEnd) {
  auto rectOf = [](HWND dialog, HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, dialog, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  };
  bool found = false;
  RECT frameBefore{}, bar{}, list{}, listAfter{}, previewAfter{}, previewLater{}, previewMid{};
  int clientWidth = 0;
  DialogAction drag = [&](HWND dialog) {
    Pump();
    HWND splitter = nullptr;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[64] = {};
      GetClassNameA(child, name, sizeof name);
      if (std::strcmp(name, "TarvoSizeingWnd") == 0) splitter = child;
    }
    found = splitter && IsWindowVisible(splitter);
    if (!found) {
      AutomationClick(dialog, IDCANCEL);
      return;
    }
    frameBefore = rectOf(dialog, GetDlgItem(dialog, 32023));
    bar = rectOf(dialog, splitter);
    list = rectOf(dialog, GetDlgItem(dialog, 32015));
    RECT client{};
    GetClientRect(dialog, &client);
    clientWidth = client.right;
    const LPARAM move = MAKELPARAM(HTCLIENT, WM_MOUSEMOVE);
    // Half-way first: the preview follows the cursor.
    SendMessageA(splitter, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    RECT preview{};
    GetWindowRect(GetDlgItem(dialog, 8001), &preview);
    SetCursorPos(preview.left + 300, preview.top + 10);
    SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog), move);
    Pump();
    previewMid = rectOf(dialog, GetDlgItem(dialog, 8001));
    // Then past the left edge: stopped at the least share, and the drag is over.
    SetCursorPos(preview.left - 50, preview.top + 10);
    SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog), move);
    Pump();
    previewAfter = rectOf(dialog, GetDlgItem(dialog, 8001));
    listAfter = rectOf(dialog, GetDlgItem(dialog, 32015));
    GetClientRect(dialog, &client);
    clientWidth = client.right;
    SetCursorPos(preview.left + 200, preview.top + 10);
    SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(dialog), move);
    Pump();
    previewLater = rectOf(dialog, GetDlgItem(dialog, 8001));
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("Translation-B", drag);
  DrawTranslation(window_, 2);
  ASSERT_TRUE(found);
  // The bar stands between the preview's frame and the list.
  EXPECT_GE(bar.left, frameBefore.right);
  EXPECT_LE(bar.right, list.left);
  EXPECT_GT(previewMid.right, frameBefore.right);
  EXPECT_LT(previewAfter.right, previewMid.right);
  EXPECT_EQ(listAfter.left, std::max(clientWidth / 10, 40));
  EXPECT_EQ(previewLater.right, previewAfter.right);
  int32_t share = 0;
  UserState_Int("Translation-B", "SizeProcent", "%i", 20000, &share, 0, 10000, 90000);
  EXPECT_EQ(share, 10000);
}

namespace {

// A double click on the state columns switches the row's translation; on the position
// columns it finds the text on its page, after asking while changes are pending.
TEST_F(TranslationDialogTest, ADoubleClickSwitchesOnTheStateAndFindsOnThePosition) {
  AutomationAnswerMessageBox("nincsenek v", IDNO);
  std::string state;
  bool stayed = false;
  DialogAction click = [&](HWND dialog) {
    Pump();
    HWND list = GetDlgItem(dialog, 32015);
    auto doubleClick = [&](int row, int column) {
      AutomationSelect(dialog, 32015, row);
      RECT bounds{};
      bounds.left = LVIR_BOUNDS;
      SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
      int x = bounds.left + 3;
      for (int c = 0; c < column; ++c) x += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, c, 0));
      POINT at{x, (bounds.top + bounds.bottom) / 2};
      ClientToScreen(list, &at);
      SetCursorPos(at.x, at.y);
      NMHDR n{list, 32015, static_cast<UINT>(NM_DBLCLK)};
      SendMessageA(dialog, WM_NOTIFY, 32015, reinterpret_cast<LPARAM>(&n));
    };
    const int row = RowOf(dialog, "Megszakito");
    doubleClick(row, 0);
    LVITEMA item{};
    char cell[16] = {};
    item.iSubItem = 1;
    item.pszText = cell;
    item.cchTextMax = sizeof cell;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    state = cell;
    doubleClick(row, 8);  // the X column: answered "no", the dialog stays
    stayed = IsWindow(dialog) != FALSE;
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TranslationBox", click);
  DrawTranslation(window_, 0);
  EXPECT_EQ(state, "*");
  EXPECT_TRUE(stayed);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "nincsenek v", 0), 0);
}

// The translation list's columns come from the list state of the dialog type: the
// drawing's list and the documentation's differ in their columns, the titles of the
// translation columns name the target language, and a width the user gives a column is
// kept for the next run.
TEST_F(TranslationDialogTest, TheListColumnsFollowTheDialogTypeAndKeepTheUsersWidths) {
  // The widths are read once in the program's life and written where they changed since.
  if (!InAProgramOfItsOwn()) return;
  struct Case {
    int type;
    const char* dialog;
    const char* state;
    int columns;
  };
  const Case cases[] = {{0, "TranslationBox", "TextTranslate-1", 11}, {2, "Translation-B", "TextTranslate-5", 15}};
  for (const Case& c : cases) {
    int columns = 0, reopenedWidth = 0;
    std::string title;
    DialogAction widen = [&](HWND dialog) {
      Pump();
      char text[256] = {};
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH;
      while (SendDlgItemMessageA(dialog, 32015, LVM_GETCOLUMNA, static_cast<WPARAM>(columns), reinterpret_cast<LPARAM>(&column)))
        ++columns;
      column.mask = LVCF_TEXT;
      column.pszText = text;
      column.cchTextMax = sizeof text;
      SendDlgItemMessageA(dialog, 32015, LVM_GETCOLUMNA, 3, reinterpret_cast<LPARAM>(&column));
      title = text;
      SendDlgItemMessageA(dialog, 32015, LVM_SETCOLUMNWIDTH, 0, 310);
      AutomationClick(dialog, IDCANCEL);
    };
    AnswerWith(c.dialog, widen);
    DrawTranslation(window_, c.type);
    EXPECT_EQ(columns, c.columns) << c.state;
    EXPECT_EQ(title.substr(0, 3), "1. ") << c.state;
    EXPECT_NE(title.find("Angol"), std::string::npos) << title;
    char stored[16] = {};
    GetPrivateProfileStringA(c.state, "Button0", "", stored, sizeof stored,
                             "C:\\TarvoWin32\\UserSettings\\BaseUserList.ini");
    EXPECT_STREQ(stored, "310") << c.state;
    DialogAction look = [&](HWND dialog) {
      Pump();
      reopenedWidth = static_cast<int>(SendDlgItemMessageA(dialog, 32015, LVM_GETCOLUMNWIDTH, 0, 0));
      AutomationClick(dialog, IDCANCEL);
    };
    AnswerWith(c.dialog, look);
    DrawTranslation(window_, c.type);
    EXPECT_EQ(reopenedWidth, 310) << c.state;
  }
}

}  // namespace

namespace {

// The documentation dialog's preview tree narrows the list to the texts of a field, a
// page kind (or a family of kinds), a sub-kind or a position group.
TEST_F(TranslationDialogTest, ThePreviewTreeFiltersTheListByPosition) {
  struct Case {
    int32_t field, subKind, kind, group;
    const char* shown;
  };
  const Case cases[] = {
      {2, 0, 0, 0, "BC"}, {0, 0, 12, 0, "A"}, {0, 0, 13, 0, "B"}, {0, 0, 15, 0, "C"}, {0, 0, 3, 0, "A"},
      {2, 3, 0, 0, "C"},  {0, 0, 0, 3, "AC"}, {0, 2, 0, 3, "B"},  {0, 0, 0, 0, "ABC"},
  };
  std::vector<std::string> shown;
  DialogAction filter = [&](HWND dialog) {
    struct Place {
      const char* text;
      uint16_t field;
      uint8_t kind, sub, group;
    };
    for (const Place& p : {Place{"A", 0, 2, 0, 3}, Place{"B", 1, 5, 1, 0}, Place{"C", 1, 8, 2, 3}}) {
      TranslateElem e{};
      std::strcpy(e.Text, p.text);
      e.FieldIndex = p.field;
      e.SortKey2 = p.kind;
      e.SortKey3 = p.sub;
      e.Byte626 = p.group;
      TranslateElemListaAdd(e);
    }
    Pump();
    for (const Case& c : cases) {
      NMTREEVIEWA n{};
      n.hdr.hwndFrom = GetDlgItem(dialog, 8001);
      n.hdr.idFrom = 8001;
      n.hdr.code = TVN_SELCHANGEDA;
      n.itemNew.lParam = c.field | c.subKind << 8 | c.kind << 16 | c.group << 21;
      SendMessageA(dialog, WM_NOTIFY, 8001, reinterpret_cast<LPARAM>(&n));
      std::string rows;
      for (const char* t : {"A", "B", "C"})
        if (RowOf(dialog, t) >= 0) rows += t;
      shown.push_back(rows);
    }
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("Translation-B", filter);
  DrawTranslation(window_, 2);
  TranslateElemListaReset();
  SetVOLMARKTextPointer(nullptr);
  ASSERT_EQ(shown.size(), std::size(cases));
  for (size_t i = 0; i < shown.size(); ++i) EXPECT_EQ(shown[i], cases[i].shown) << "case " << i;
}

}  // namespace

namespace {

// The documentation dialog has the full search row of each language: the keyboard
// pictures, the history buttons and the ordering by translation; language B's row and
// orderings are there only while B is in use.
TEST_F(TranslationDialogTest, TheDocumentDialogOffersEachLanguagesSearchAndOrdering) {
  const int32_t languageB[] = {34313, 34223, 34323, 34123, 34118, 34303, 34206, 34207};
  const int32_t always[] = {16103, 34117, 16002, 16003, 34222, 34322, 34302, 34312, 34304, 34204, 34205};
  for (const bool withB : {false, true}) {
    SCOPED_TRACE(withB ? "language B" : "language A only");
    host_->TranslationSettingsRecord->Mode = withB ? 0x8 : 0;
    host_->TranslationSettingsRecord->FontSlotB = 1;
    int missing = 0, shownB = 0, pictures = 0;
    int historyRows = -1;
    DialogAction look = [&](HWND dialog) {
      Pump();
      for (int32_t id : always) missing += !GetDlgItem(dialog, id) || !IsWindowVisible(GetDlgItem(dialog, id));
      for (int32_t id : languageB) shownB += GetDlgItem(dialog, id) && IsWindowVisible(GetDlgItem(dialog, id));
      for (int32_t id : {16103, 34117, 34118})
        pictures += SendDlgItemMessageA(dialog, id, BM_GETIMAGE, IMAGE_BITMAP, 0) != 0;
      AutomationSetText(dialog, 34122, "Switch");
      AutomationClick(dialog, 34322);
      historyRows = static_cast<int>(SendDlgItemMessageA(dialog, 34122, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                         reinterpret_cast<LPARAM>("Switch")));
      AutomationClick(dialog, withB ? 34206 : 34204);
      AutomationClick(dialog, IDCANCEL);
    };
    AnswerWith("Translation-B", look);
    DrawTranslation(window_, 2);
    EXPECT_EQ(missing, 0);
    EXPECT_EQ(shownB, withB ? 8 : 0);
    EXPECT_EQ(pictures, withB ? 3 : 2);
    EXPECT_GE(historyRows, 0);
    int32_t order = -1;
    UserState_Int("Translation-B", "Ordering", "%i", 0, &order, 0, 0, 8);
    EXPECT_EQ(order, withB ? 5 : 3);
  }
  host_->TranslationSettingsRecord->Mode = 0;
}

}  // namespace

namespace {

// The confirmation paints its report: the initially translated count in blue, the
// errors in red only when there are any, and the report control is as tall as the
// report's lines.
TEST_F(TranslationDialogTest, TheConfirmationPaintsItsReportInColourFittedToItsLines) {
  struct Seen {
    int height = 0;
    bool red = false, blue = false;
  };
  auto confirmAfterSwitching = [&](const char* text) {
    Seen seen;
    DialogAction translate = [&](HWND dialog) {
      Pump();
      AutomationSelect(dialog, 32015, RowOf(dialog, text));
      AutomationClick(dialog, 16011);
      AutomationClick(dialog, IDOK);
      AutomationClick(dialog, IDCANCEL);
    };
    DialogAction look = [&](HWND box) {
      HWND report = GetDlgItem(box, 34102);
      RECT r{};
      GetClientRect(report, &r);
      seen.height = r.bottom;
      HDC screen = GetDC(report);
      HDC dc = CreateCompatibleDC(screen);
      HBITMAP bitmap = CreateCompatibleBitmap(screen, r.right, r.bottom);
      HGDIOBJ old = SelectObject(dc, bitmap);
      DRAWITEMSTRUCT d{};
      d.CtlType = ODT_STATIC;
      d.CtlID = 34102;
      d.hwndItem = report;
      d.hDC = dc;
      d.rcItem = r;
      SendMessageA(box, WM_DRAWITEM, 34102, reinterpret_cast<LPARAM>(&d));
      for (int y = 0; y < r.bottom; ++y)
        for (int x = 0; x < r.right; ++x) {
          const COLORREF c = GetPixel(dc, x, y);
          seen.red |= GetRValue(c) > 200 && GetGValue(c) < 80 && GetBValue(c) < 80;
          seen.blue |= GetBValue(c) > 200 && GetRValue(c) < 80 && GetGValue(c) < 80;
        }
      SelectObject(dc, old);
      DeleteObject(bitmap);
      DeleteDC(dc);
      ReleaseDC(report, screen);
      AutomationClick(box, 7);
    };
    AnswerWith("TranslationBox", translate);
    AnswerWith("QuestionForTextReaplacingBox", look);
    DrawTranslation(window_, 0);
    return seen;
  };
  const Seen known = confirmAfterSwitching("Megszakito");
  const Seen unknown = confirmAfterSwitching("Ismeretlen");
  EXPECT_TRUE(known.blue);
  EXPECT_FALSE(known.red);
  EXPECT_TRUE(unknown.red);
  // The error line and its separator make the report taller.
  EXPECT_GT(unknown.height, known.height);
  EXPECT_GT(known.height, 0);
}

}  // namespace

namespace {

RECT InDialog(HWND dialog, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  MapWindowPoints(nullptr, dialog, corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool Holds(const RECT& outer, const RECT& inner) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top && inner.bottom <= outer.bottom;
}

// A frame may hold other controls; any other meeting of two shown controls is a fault.
bool IsFrame(HWND control) {
  char name[32] = {};
  GetClassNameA(control, name, sizeof name);
  return GetDlgCtrlID(control) == 32023 ||
         (std::string(name) == "Button" && (GetWindowLongA(control, GWL_STYLE) & 0xF) == BS_GROUPBOX);
}

// What is wrong with the dialog's present layout, one line per fault.
std::vector<std::string> LayoutFaults(HWND dialog) {
  std::vector<std::string> faults;
  RECT client{};
  GetClientRect(dialog, &client);
  std::vector<HWND> shown;
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (IsWindowVisible(child)) shown.push_back(child);
  auto name = [](HWND w) { return std::to_string(GetDlgCtrlID(w)); };
  for (size_t i = 0; i < shown.size(); ++i) {
    const RECT a = InDialog(dialog, shown[i]);
    if (!Holds(client, a)) faults.push_back(name(shown[i]) + " outside");
    if (a.right <= a.left || a.bottom <= a.top) faults.push_back(name(shown[i]) + " empty");
    for (size_t j = i + 1; j < shown.size(); ++j) {
      const RECT b = InDialog(dialog, shown[j]);
      if (a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top) continue;
      if ((IsFrame(shown[i]) && Holds(a, b)) || (IsFrame(shown[j]) && Holds(b, a))) continue;
      faults.push_back(name(shown[i]) + " meets " + name(shown[j]));
    }
  }
  // Each shown order and filter button stands in its shown frame.
  for (HWND radio : shown) {
    const int id = GetDlgCtrlID(radio);
    if (id < 34201 || id > 34213) continue;
    const RECT r = InDialog(dialog, radio);
    bool framed = false;
    for (HWND frame : shown) framed |= frame != radio && IsFrame(frame) && Holds(InDialog(dialog, frame), r);
    if (!framed) faults.push_back(name(radio) + " without its frame");
  }
  // The search row: one line of combos, each part under its label, inside the frame;
  // the target languages' parts share the width, neither wider than 1.6 times its label.
  const int parts = IsWindowVisible(GetDlgItem(dialog, 34123)) ? 3 : 2;
  const int labels[3] = {34302, 34312, 34313}, firsts[3] = {16002, 34222, 34223}, combos[3] = {16001, 34122, 34123},
            lasts[3] = {16103, 34117, 34118};
  const RECT frame = InDialog(dialog, GetDlgItem(dialog, 16016));
  const RECT list = InDialog(dialog, GetDlgItem(dialog, 32015));
  if (frame.top < list.bottom) faults.push_back("search row not under the list");
  int widths[3] = {};
  for (int k = 0; k < parts; ++k) {
    const RECT label = InDialog(dialog, GetDlgItem(dialog, labels[k]));
    const RECT combo = InDialog(dialog, GetDlgItem(dialog, combos[k]));
    const RECT first = InDialog(dialog, GetDlgItem(dialog, firsts[k]));
    const RECT last = InDialog(dialog, GetDlgItem(dialog, lasts[k]));
    if (combo.top != InDialog(dialog, GetDlgItem(dialog, 16001)).top) faults.push_back(name(GetDlgItem(dialog, combos[k])) + " off the row");
    if (label.bottom > combo.top || label.left != first.left) faults.push_back(std::to_string(labels[k]) + " not above its part");
    if (!Holds(frame, label) || !Holds(frame, first) || !Holds(frame, last)) faults.push_back("part " + std::to_string(k) + " outside the row");
    widths[k] = last.right - first.left;
    if (k > 0 && widths[k] > (label.right - label.left) * 16 / 10 + 1) faults.push_back("part " + std::to_string(k) + " too wide");
  }
  if (parts == 3 && std::abs(widths[1] - widths[2]) > 1) faults.push_back("A and B do not share the row");
  return faults;
}

// At the least size and a larger one, with and without language B, in the drawing's
// dialog and in the documentation's: no two shown controls meet (a frame holds what lies
// inside it), all stay inside the dialog, and the search row is one row under the list.
TEST_F(TranslationDialogTest, NoControlsMeetAtAnySizeAndTheSearchIsOneRow) {
  struct Case {
    int type;
    const char* dialog;
    bool withB;
  };
  const Case cases[] = {{0, "TranslationBox", false}, {0, "TranslationBox", true}, {2, "Translation-B", false},
                        {2, "Translation-B", true}};
  for (const Case& c : cases) {
    host_->TranslationSettingsRecord->Mode = c.withB ? 0x8 : 0;
    host_->TranslationSettingsRecord->FontSlotB = 1;
    for (const SIZE size : {SIZE{722, 400}, SIZE{1180, 720}}) {
      std::vector<std::string> faults;
      SIZE got{};
      DialogAction look = [&](HWND dialog) {
        Pump();
        MoveWindow(dialog, 0, 0, size.cx, size.cy, TRUE);
        Pump();
        RECT window{};
        GetWindowRect(dialog, &window);
        got = SIZE{window.right - window.left, window.bottom - window.top};
        faults = LayoutFaults(dialog);
        AutomationClick(dialog, IDCANCEL);
      };
      AnswerWith(c.dialog, look);
      DrawTranslation(window_, c.type);
      const std::string where = std::string(c.dialog) + (c.withB ? " with B " : " ") + std::to_string(size.cx);
      EXPECT_EQ(got.cy, size.cy) << where;
      if (c.type == 0) {
        EXPECT_EQ(got.cx, size.cx) << where;
      }
      for (const std::string& f : faults) ADD_FAILURE() << where << ": " << f;
    }
  }
  host_->TranslationSettingsRecord->Mode = 0;
}

// The calling module's page texts: it fills the list when asked with code 3 and is
// handed the changes with code 4; the base writes nothing into the drawing.
struct PageCalls {
  std::vector<int32_t> codes;
  int32_t answer = 1;
  int32_t entriesAtWrite = -1;
  uint8_t flagsAtWrite = 0;
};
PageCalls g_Page;

void PageEntriesAdd() {
  struct Entry {
    const char* text;
    uint8_t flags;
  };
  for (const Entry& p : {Entry{"Kapcsolo", TRANSLATE_FLAG_ON_AT_START | TRANSLATE_FLAG_TRANSLATE},
                         Entry{"Ismeretlen", TRANSLATE_FLAG_OFF_AT_START}}) {
    TranslateElem e{};
    e.Address = 77;
    std::strcpy(e.Text, p.text);
    e.Flags = p.flags;
    TranslateElemListaAdd(e);
  }
}

int32_t PageTexts(HWND, int32_t code) {
  g_Page.codes.push_back(code);
  if (code == 3) {
    PageEntriesAdd();
    return g_Page.answer;
  }
  if (code == 4) {
    g_Page.entriesAtWrite = GetTranslateElemNumber();
    TranslateElem e{};
    SetNextTranslateElem(1);
    if (GetNextTranslateElem(&e)) g_Page.flagsAtWrite = e.Flags;
  }
  return 1;
}

// Types 1 and 2 with the module's callback: its entries are listed (looked up in the
// dictionary only when it answers code 3 with a non-zero low byte) and on confirmation
// handed back with code 4; without a callback the confirmation ends without writing.
// The callbacks are forgotten when the command ends, and the documentation's entries
// stay for the caller.
TEST_F(TranslationDialogTest, AModulesPagesAreFilledAndWrittenThroughItsCallback) {
  struct Case {
    int type;
    bool callback;
    int32_t answer;
    const char* translationA;  // the listed translation of "Kapcsolo"
    std::vector<int32_t> codes;
    int32_t entriesAfter;
  };
  const Case cases[] = {
      {1, true, 1, "Switch", {3, 4}, 0},
      {2, true, 0x100, "", {3, 4}, 2},  // only the low byte counts: no lookup
      {1, false, 1, "", {}, 0},
  };
  SetVOLMARKTextPointer(nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + (c.callback ? " with the callback" : " without a callback"));
    TranslateElemListaReset();
    g_Page = PageCalls{};
    g_Page.answer = c.answer;
    SetVOLMARKFunctionPointer(c.callback ? PageTexts : nullptr, nullptr);
    const int logStart = AutomationLogCount();
    const std::map<std::string, int> before = Texts();
    int rows = 0;
    std::string translationA;
    DialogAction translate = [&](HWND dialog) {
      if (!c.callback) PageEntriesAdd();
      Pump();
      HWND list = GetDlgItem(dialog, 32015);
      rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
      char cell[128] = {};
      LVITEMA item{};
      item.iSubItem = 3;
      item.pszText = cell;
      item.cchTextMax = sizeof cell;
      SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(RowOf(dialog, "Kapcsolo")), reinterpret_cast<LPARAM>(&item));
      translationA = cell;
      AutomationSelect(dialog, 32015, RowOf(dialog, "Ismeretlen"));
      AutomationClick(dialog, 16011);
      AutomationClick(dialog, IDOK);
    };
    DialogAction confirm = [](HWND box) { AutomationClick(box, IDOK); };
    AnswerWith(c.type == 2 ? "Translation-B" : "TranslationBox", translate);
    AnswerWith("QuestionForTextReaplacingBox", confirm);
    EXPECT_EQ(DrawTranslation(window_, c.type), 0);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(translationA, c.translationA);
    EXPECT_EQ(g_Page.codes, c.codes);
    if (c.callback) {
      EXPECT_EQ(g_Page.entriesAtWrite, 2);
      EXPECT_TRUE(g_Page.flagsAtWrite & TRANSLATE_FLAG_TRANSLATE);
    }
    // The collection worker, which would read the drawing, never ran without a lookup.
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "MadeTextReplaceing", logStart) >= 0, c.translationA[0] != 0);
    EXPECT_EQ(Texts(), before);
    EXPECT_EQ(GetTranslateElemNumber(), c.entriesAfter);
  }
  // The registration was for that one call: the next command does not call back.
  g_Page = PageCalls{};
  DialogAction cancel = [](HWND dialog) { AutomationClick(dialog, IDCANCEL); };
  AnswerWith("TranslationBox", cancel);
  DrawTranslation(window_, 1);
  EXPECT_TRUE(g_Page.codes.empty());
  TranslateElemListaReset();
}

}  // namespace


namespace {

std::vector<std::string> RowTexts(HWND dialog) {
  HWND list = GetDlgItem(dialog, 32015);
  std::vector<std::string> rows;
  const int count = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < count; ++r) {
    char cell[128] = {};
    LVITEMA item{};
    item.pszText = cell;
    item.cchTextMax = sizeof cell;
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(r), reinterpret_cast<LPARAM>(&item));
    rows.push_back(cell);
  }
  return rows;
}

std::string SummaryText(HWND dialog) {
  char text[512] = {};
  GetDlgItemTextA(dialog, 32017, text, sizeof text);
  return text;
}

// The preview of the documentation dialog is the tree the documentation module fills
// with its project's nodes, each carrying its position code; picking a node narrows the
// list to the texts found there, and the project's root shows them all again.
TEST_F(TranslationDialogTest, ThePreviewIsATreeWhoseNodesNarrowTheList) {
  std::string treeClass;
  std::vector<std::string> shown;
  DialogAction pick = [&](HWND dialog) {
    HWND tree = GetDlgItem(dialog, 8001);
    char name[64] = {};
    GetClassNameA(tree, name, sizeof name);
    treeClass = name;
    // The documentation module's part: the texts of two fields, and their nodes.
    struct Place {
      const char* text;
      uint16_t field;
    };
    for (const Place& p : {Place{"A", 0}, Place{"B", 1}, Place{"C", 1}}) {
      TranslateElem e{};
      std::strcpy(e.Text, p.text);
      e.FieldIndex = p.field;
      TranslateElemListaAdd(e);
    }
    auto node = [&](HTREEITEM parent, const char* text, LPARAM code) {
      TVINSERTSTRUCTA in{};
      in.hParent = parent;
      in.hInsertAfter = TVI_LAST;
      in.item.mask = TVIF_TEXT | TVIF_PARAM;
      in.item.pszText = const_cast<char*>(text);
      in.item.lParam = code;
      return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&in)));
    };
    HTREEITEM root = node(TVI_ROOT, "Projekt", 0);
    node(root, "=H01", 1);
    node(root, "=T01", 2);
    SendMessageA(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(root));
    Pump();
    for (int row : {2, 1, 0}) {
      AutomationSelect(dialog, 8001, row);
      std::string rows;
      for (const std::string& r : RowTexts(dialog)) rows += r;
      shown.push_back(rows);
    }
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("Translation-B", pick);
  DrawTranslation(window_, 2);
  TranslateElemListaReset();
  SetVOLMARKTextPointer(nullptr);
  EXPECT_EQ(treeClass, "SysTreeView32");
  EXPECT_EQ(shown, (std::vector<std::string>{"BC", "A", "ABC"}));
}

LRESULT CALLBACK OtherSizingBarProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

// VolmarkMain's project tree has a sizing bar of the same class name as the splitter
// of the documentation dialog, with a procedure of its own. While such a bar is open the
// dialog still gets its own splitter without an error box, and the project tree's bar
// class stays the project tree's: a bar made after the dialog still calls its procedure.
TEST_F(TranslationDialogTest, TheSplitterClassLivesBesideTheProjectTreesSizingBar) {
  WNDCLASSA other{};
  other.lpfnWndProc = OtherSizingBarProc;
  other.lpszClassName = "TarvoSizeingWnd";
  UnregisterClassA(other.lpszClassName, nullptr);
  ASSERT_NE(RegisterClassA(&other), 0);
  HWND bar = CreateWindowExA(0, "TarvoSizeingWnd", "", WS_CHILD, 0, 0, 1, 1, window_, nullptr, nullptr, nullptr);
  ASSERT_NE(bar, nullptr);
  WNDPROC splitterProc = nullptr;
  DialogAction look = [&](HWND dialog) {
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      char name[64] = {};
      GetClassNameA(child, name, sizeof name);
      if (std::strcmp(name, "TarvoSizeingWnd") == 0)
        splitterProc = reinterpret_cast<WNDPROC>(GetWindowLongPtrA(child, GWLP_WNDPROC));
    }
    AutomationClick(dialog, IDCANCEL);
  };
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    splitterProc = nullptr;
    const int logStart = AutomationLogCount();
    AnswerWith("Translation-B", look);
    DrawTranslation(window_, 2);
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Dlg ERROR", logStart), -1);
    EXPECT_NE(splitterProc, nullptr);
    EXPECT_NE(splitterProc, &OtherSizingBarProc);
    HWND later = CreateWindowExA(0, "TarvoSizeingWnd", "", WS_CHILD, 0, 0, 1, 1, window_, nullptr, nullptr, nullptr);
    EXPECT_EQ(reinterpret_cast<WNDPROC>(GetWindowLongPtrA(later, GWLP_WNDPROC)), &OtherSizingBarProc);
    DestroyWindow(later);
  }
  DestroyWindow(bar);
  UnregisterClassA(other.lpszClassName, nullptr);
}

// The text orders sort the list at once, after the collection's worker has ended; and
// the entry that a stored order put first is looked up again when it is switched on.
TEST_F(TranslationDialogTest, TheOrdersSortTheListAndTheFirstEntryIsLookedUpWhenSwitched) {
  std::vector<std::string> ascending, descending;
  DialogAction sort = [&](HWND dialog) {
    Pump();
    AutomationClick(dialog, 34202);
    ascending = RowTexts(dialog);
    AutomationClick(dialog, 34203);
    descending = RowTexts(dialog);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TranslationBox", sort);
  DrawTranslation(window_, 0);
  EXPECT_EQ(ascending, (std::vector<std::string>{"Ismeretlen", "Kapcsolo", "Megszakito"}));
  EXPECT_EQ(descending, (std::vector<std::string>{"Megszakito", "Kapcsolo", "Ismeretlen"}));

  // Stored "Z-A": the collection sorts, "Megszakito" becomes the first entry.
  std::vector<std::string> opened;
  std::string translation, summary;
  DialogAction switchOn = [&](HWND dialog) {
    Pump();
    opened = RowTexts(dialog);
    AutomationSelect(dialog, 32015, 0);
    AutomationClick(dialog, 16011);
    LVITEMA item{};
    char cell[128] = {};
    item.iSubItem = 3;
    item.pszText = cell;
    item.cchTextMax = sizeof cell;
    SendDlgItemMessageA(dialog, 32015, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
    translation = cell;
    summary = SummaryText(dialog);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TranslationBox", switchOn);
  DrawTranslation(window_, 0);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened[0], "Megszakito");
  EXPECT_EQ(translation, "Breaker");
  char error[128] = {};
  LoadStringA(static_cast<HINSTANCE>(host_->BaseResourceInstance), 296, error, sizeof error);
  const std::string errorLabel = std::string(error).substr(0, std::string(error).find('%'));
  ASSERT_FALSE(errorLabel.empty());
  EXPECT_EQ(summary.find(errorLabel), std::string::npos) << summary;
}

// Dark pixels of a control's face as it is painted now.
int InkOf(HWND control) {
  UpdateWindow(control);
  RECT r{};
  GetClientRect(control, &r);
  HDC dc = GetDC(control);
  int ink = 0;
  for (int y = 0; y < r.bottom; ++y)
    for (int x = 0; x < r.right - 20; ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      ink += GetRValue(c) + GetGValue(c) + GetBValue(c) < 3 * 0x60;
    }
  ReleaseDC(control, dc);
  return ink;
}

// The summary's counts each stand apart, and the search combo shows each text it is
// given, a picked history text as well as one typed after it.
TEST_F(TranslationDialogTest, TheSummaryCountsStandApartAndTheSearchFieldShowsEachText) {
  std::string summary;
  int shortInk = 0, longInk = 0, historyInk = 0, afterHistoryInk = 0;
  DialogAction look = [&](HWND dialog) {
    Pump();
    for (const char* text : {"Megszakito", "Ismeretlen"}) {
      AutomationSelect(dialog, 32015, RowOf(dialog, text));
      AutomationClick(dialog, 16011);
    }
    summary = SummaryText(dialog);
    HWND combo = GetDlgItem(dialog, 16001);
    AutomationSetText(dialog, 16001, "K");
    shortInk = InkOf(combo);
    AutomationSetText(dialog, 16001, "Kapcsolo Megszakito");
    longInk = InkOf(combo);
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("Kapcsolo Megszakito"));
    AutomationSelect(dialog, 16001, 0);
    historyInk = InkOf(combo);
    AutomationSetText(dialog, 16001, "K");
    afterHistoryInk = InkOf(combo);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TranslationBox", look);
  DrawTranslation(window_, 0);
  // Switched on once, one of them unknown: two counts after the line feed.
  const size_t feed = summary.find('\n');
  ASSERT_NE(feed, std::string::npos) << summary;
  for (size_t i = feed + 1; i + 1 < summary.size(); ++i)
    EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(summary[i])) && std::isalpha(static_cast<unsigned char>(summary[i + 1])))
        << summary;
  EXPECT_GT(shortInk, 0);
  EXPECT_GT(longInk, shortInk);
  EXPECT_EQ(historyInk, longInk);
  EXPECT_EQ(afterHistoryInk, shortInk);
}

}  // namespace
