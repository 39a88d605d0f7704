// Text search and replace through dialogs answered by the test: the replacement rule,
// the search list filtered as the text is typed and the view brought to the chosen
// text, and the replace written back as one undo step, with forbidden rows kept.
#include <filesystem>
#include <map>
#include <vector>

#include "../../command/tests/command_fixture.h"
#include "second_process.h"
#include "../../command/tests/dialog_actions.h"
#include "db_elem.h"
#include "designation.h"
#include "selection_lists.h"
#include "text_block.h"
#include "text_services.h"
#include "undo.h"
#include "cp1250.h"
#include "text_list_draw.h"
#include "translation_tip.h"
#include "user_state.h"

namespace {

int LetItRun(HWND, const char*, void*) { return AUTOMATION_DIALOG_WAIT; }

void Pump() {
  for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&m);
}

class TextSearchReplaceTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::strcpy(host_->InstallationRoot, "C:\\");
    std::memset(host_->TextSearchText, 0, sizeof host_->TextSearchText);
    std::memset(host_->TextReplaceFrom, 0, sizeof host_->TextReplaceFrom);
    std::memset(host_->TextReplaceTo, 0, sizeof host_->TextReplaceTo);
    host_->TextReplaceSort = 0;
    host_->TextReplaceWiew = 1;
    AutomationAnswerDialog("MadeTextReplaceing", LetItRun, nullptr);
    Text("Q1 kapcsolo", 10, 10);
    Text("Q2 kapcsolo", 30, 20);
    Text("F1 biztosito", 50, 30);
    SetCommandTypeBefore();
  }
  void Text(const char* text, double x, double y) {
    TextAttrib a{};
    a.height = 3;
    a.width = 2;
    const double pos[2] = {x, y};
    SetText(&a, static_cast<int32_t>(std::strlen(text)), pos, text);
    SetWriteLayer(1);
    ASSERT_EQ(record_write(REC_TEXT), 1);
  }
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
      ++out[std::string(chars, static_cast<size_t>(n))];
    }
    return out;
  }
  // The command whose dialog is named: the search, or the replace in the whole drawing.
  static void RunCommandOf(const char* dialog) {
    if (std::strcmp(dialog, "TextSearchBox") == 0)
      TextSearchCommand();
    else
      TextReplaceCommand(0);
  }
  // A control's rectangle in the dialog's client coordinates.
  static RECT ControlRect(HWND dialog, int id) {
    RECT r{};
    GetWindowRect(GetDlgItem(dialog, id), &r);
    POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
    MapWindowPoints(nullptr, dialog, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
  }
  static int Rows(HWND dialog) { return static_cast<int>(SendDlgItemMessageA(dialog, 32015, LVM_GETITEMCOUNT, 0, 0)); }
  static std::string Cell(HWND dialog, int row, int column) {
    char cell[256] = {};
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = cell;
    item.cchTextMax = sizeof cell;
    SendDlgItemMessageA(dialog, 32015, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    return cell;
  }
  // One row of the result list painted by the dialog as the list asks for it (700 x 18
  // pixels); the colours of its pixels.
  static std::vector<COLORREF> PaintRow(HWND dialog, int row, UINT state) {
    HWND list = GetDlgItem(dialog, 32015);
    LVITEMA data{};
    data.mask = LVIF_PARAM;
    data.iItem = row;
    SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    HDC screen = GetDC(dialog);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 700, 18);
    ReleaseDC(dialog, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_LISTVIEW;
    item.CtlID = 32015;
    item.itemID = static_cast<UINT>(row);
    item.itemState = state;
    item.hwndItem = list;
    item.hDC = dc;
    item.rcItem = RECT{0, 0, 700, 18};
    item.itemData = static_cast<ULONG_PTR>(data.lParam);
    SendMessageA(dialog, WM_DRAWITEM, 32015, reinterpret_cast<LPARAM>(&item));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 700; ++x) pixels.push_back(GetPixel(dc, x, y));
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
  }
  static bool Has(const std::vector<COLORREF>& pixels, int x0, int x1, COLORREF colour) {
    for (size_t i = 0; i < pixels.size(); ++i) {
      const int x = static_cast<int>(i % 700);
      if (x >= x0 && x < x1 && pixels[i] == colour) return true;
    }
    return false;
  }
  // Whether some pixel is mostly of one primary (0 red, 1 green): smoothed text counts.
  static bool HasTinted(const std::vector<COLORREF>& pixels, int x0, int x1, int primary) {
    for (size_t i = 0; i < pixels.size(); ++i) {
      const int x = static_cast<int>(i % 700);
      const int r = GetRValue(pixels[i]), g = GetGValue(pixels[i]), b = GetBValue(pixels[i]);
      const bool tinted = primary == 0 ? r > g + 60 && r > b + 60 : g > r + 60 && g > b + 60;
      if (x >= x0 && x < x1 && tinted) return true;
    }
    return false;
  }
};

TEST_F(TextSearchReplaceTest, ReplaceInTextReplacesEachOccurrenceOnceAndCutsAtTheLimit) {
  struct Case {
    const char* from;
    const char* to;
    std::string text;
    int32_t kind;
    int32_t found;
    uint8_t state;
    std::string result;
  };
  const Case cases[] = {
      {"ab", "b", "aab", 1, 1, 2, "ab"},   // the search goes on after the inserted b
      {"a", "aa", "aa", 1, 1, 2, "aaaa"},  // a to text holding the from text ends
      {"kV", "KV", "20 kV / 0,4 kV", 1, 1, 2, "20 KV / 0,4 KV"},
      {"x", "y", "abc", 1, 0, 0, "abc"},  // no occurrence: untouched
      {"", "y", "abc", 1, 0, 0, "abc"},   // empty from text
      {"a", "", "abc", 1, 0, 0, "abc"},   // empty to text
      {"A", "xx", "A" + std::string(126, 'x'), 1, 1, 1, std::string(127, 'x')},     // 128 cut to 127
      {"A", "xx", "A" + std::string(126, 'x'), 2, 1, 2, std::string(128, 'x')},     // a block takes it
      {"A", "xx", "A" + std::string(4094, 'x'), 2, 1, 1, std::string(4095, 'x')},   // a block cut at 4095
  };
  for (const Case& c : cases) {
    char buffer[4097] = {};
    std::memcpy(buffer, c.text.data(), c.text.size());
    std::strcpy(host_->TextReplaceFrom, c.from);
    std::strcpy(host_->TextReplaceTo, c.to);
    uint8_t state = 9;
    EXPECT_EQ(ReplaceInText(buffer, c.kind, &state), c.found) << c.text.size();
    EXPECT_EQ(state, c.state) << c.text.size();
    EXPECT_EQ(std::string(buffer), c.result) << c.text.size();
  }
}

TEST_F(TextSearchReplaceTest, TheSearchFiltersAsTypedAndOkMarksTheChosenText) {
  int all = 0, filtered = 0, none = 0;
  bool okWhenNone = true;
  DialogAction search = [&](HWND dialog) {
    Pump();
    all = Rows(dialog);
    AutomationSetText(dialog, 16001, "kapcsol");
    filtered = Rows(dialog);
    AutomationSetText(dialog, 16001, "nincs ilyen");
    none = Rows(dialog);  // the placeholder row
    okWhenNone = IsWindowEnabled(GetDlgItem(dialog, IDOK));
    AutomationSetText(dialog, 16001, "F1");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("TextSearchBox", search);
  TextSearchCommand();
  EXPECT_EQ(all, 3);
  EXPECT_EQ(filtered, 2);
  EXPECT_EQ(none, 1);
  EXPECT_FALSE(okWhenNone);
  EXPECT_EQ(GetTextsElemNumber(), 0);  // the list is emptied after the dialog
  // The mark stands on the F1 text: its box lies around (50, 30).
  EXPECT_STREQ(host_->TextSearchText, "F1");
}

// The result lists are painted by their dialogs row by row: the selected row, the
// placeholder of an empty list, and in the replace list the state picture and the
// replacement in the colour of its state.
TEST_F(TextSearchReplaceTest, TheResultListsPaintTheirRowsThemselves) {
  bool searchOwnerDrawn = false, replaceOwnerDrawn = false;
  std::vector<COLORREF> selected, placeholder, replaced, forbidden;
  DialogAction search = [&](HWND dialog) {
    Pump();
    searchOwnerDrawn = (GetWindowLongA(GetDlgItem(dialog, 32015), GWL_STYLE) & LVS_OWNERDRAWFIXED) != 0;
    selected = PaintRow(dialog, 0, ODS_SELECTED | ODS_FOCUS);
    AutomationSetText(dialog, 16001, "nincs ilyen");
    placeholder = PaintRow(dialog, 0, 0);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TextSearchBox", search);
  TextSearchCommand();
  EXPECT_TRUE(searchOwnerDrawn);
  ASSERT_FALSE(selected.empty());
  EXPECT_EQ(selected[700 * 9 + 1], RGB(0, 0, 127));
  EXPECT_EQ(placeholder[700 * 9 + 1], RGB(192, 192, 192));
  EXPECT_TRUE(HasTinted(placeholder, 0, 700, 0));  // the message, in red

  DialogAction replace = [&](HWND dialog) {
    Pump();
    replaceOwnerDrawn = (GetWindowLongA(GetDlgItem(dialog, 32015), GWL_STYLE) & LVS_OWNERDRAWFIXED) != 0;
    AutomationSetText(dialog, 16001, "kapcsolo");
    AutomationSetText(dialog, 16004, "megszakito");
    int q1 = -1;
    for (int r = 0; r < Rows(dialog); ++r)
      if (Cell(dialog, r, 0) == "Q1 kapcsolo") q1 = r;
    replaced = PaintRow(dialog, q1, 0);
    AutomationSelect(dialog, 32015, q1);
    AutomationClick(dialog, 16011);  // forbidden
    forbidden = PaintRow(dialog, q1, 0);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TextReplaceBox", replace);
  TextReplaceCommand(0);
  EXPECT_TRUE(replaceOwnerDrawn);
  ASSERT_FALSE(replaced.empty());
  // Columns: text 220, state 26, replacement 220.
  EXPECT_TRUE(Has(replaced, 220, 246, RGB(0, 128, 0)));   // the tick of a replaced text
  EXPECT_TRUE(HasTinted(replaced, 246, 466, 1));   // the replacement, green
  EXPECT_FALSE(HasTinted(forbidden, 220, 466, 1));
  EXPECT_TRUE(Has(forbidden, 220, 246, RGB(220, 0, 0)));  // the cross of a forbidden one
}

TEST_F(TextSearchReplaceTest, ReplaceWritesTheNewTextsAsOneUndoStepAndKeepsForbiddenOnes) {
  std::string status;
  int rows = 0;
  DialogAction replace = [&](HWND dialog) {
    Pump();
    AutomationSetText(dialog, 16001, "kapcsolo");
    AutomationSetText(dialog, 16004, "megszakito");
    rows = Rows(dialog);
    // Q2's replacement forbidden with the state button.
    for (int r = 0; r < rows; ++r)
      if (Cell(dialog, r, 0) == "Q2 kapcsolo") AutomationSelect(dialog, 32015, r);
    AutomationClick(dialog, 16011);
    status = ControlText(dialog, 32017);
    AutomationClick(dialog, IDOK);
  };
  DialogAction confirm = [](HWND box) { AutomationClick(box, IDOK); };
  AnswerWith("TextReplaceBox", replace);
  AnswerWith("QuestionForTextReaplacingBox", confirm);
  const std::map<std::string, int> before = Texts();
  TextReplaceCommand(0);
  EXPECT_EQ(rows, 3);
  EXPECT_NE(status.find('3'), std::string::npos) << status;
  std::map<std::string, int> after = Texts();
  EXPECT_EQ(after["Q1 megszakito"], 1);
  EXPECT_EQ(after["Q2 kapcsolo"], 1);  // forbidden
  EXPECT_EQ(after["F1 biztosito"], 1);
  EXPECT_EQ(after.count("Q1 kapcsolo"), 0u);
  EXPECT_EQ(GetTextsElemNumber(), 0);
  CommandUndo(1);
  EXPECT_EQ(Texts(), before);
}

void CALLBACK TypeOwnReplacement(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  SetWindowTextA(GetFocus(), "Q1 sajat");
  PostMessageA(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
}

// A double click on a row's replacement cell types its replacement in place; on its
// text cell it forbids the row's replacement. The typed text is written.
TEST_F(TextSearchReplaceTest, ADoubleClickTypesInTheReplacementCellOrForbidsOnTheText) {
  std::string typedState, typedCell, forbiddenState;
  DialogAction replace = [&](HWND dialog) {
    Pump();
    AutomationSetText(dialog, 16001, "kapcsolo");
    AutomationSetText(dialog, 16004, "megszakito");
    HWND list = GetDlgItem(dialog, 32015);
    auto doubleClick = [&](int row, int x) {
      AutomationSelect(dialog, 32015, row);
      RECT bounds{};
      bounds.left = LVIR_BOUNDS;
      SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds));
      POINT at{bounds.left + x, (bounds.top + bounds.bottom) / 2};
      ClientToScreen(list, &at);
      SetCursorPos(at.x, at.y);
      NMHDR click{list, 32015, static_cast<UINT>(NM_DBLCLK)};
      SendMessageA(dialog, WM_NOTIFY, 32015, reinterpret_cast<LPARAM>(&click));
    };
    const int widths = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0) + SendMessageA(list, LVM_GETCOLUMNWIDTH, 1, 0));
    int q1 = -1, q2 = -1;
    for (int r = 0; r < Rows(dialog); ++r) {
      if (Cell(dialog, r, 0) == "Q1 kapcsolo") q1 = r;
      if (Cell(dialog, r, 0) == "Q2 kapcsolo") q2 = r;
    }
    SetTimer(nullptr, 0, 10, TypeOwnReplacement);
    doubleClick(q1, widths + 5);
    typedState = Cell(dialog, q1, 1);
    typedCell = Cell(dialog, q1, 2);
    doubleClick(q2, 5);
    forbiddenState = Cell(dialog, q2, 1);
    AutomationClick(dialog, IDOK);
  };
  DialogAction confirm = [](HWND box) { AutomationClick(box, IDOK); };
  AnswerWith("TextReplaceBox", replace);
  AnswerWith("QuestionForTextReaplacingBox", confirm);
  TextReplaceCommand(0);
  EXPECT_EQ(typedState, "*");
  EXPECT_EQ(typedCell, "Q1 sajat");
  EXPECT_EQ(forbiddenState, "-");
  std::map<std::string, int> after = Texts();
  EXPECT_EQ(after["Q1 sajat"], 1);
  EXPECT_EQ(after["Q2 kapcsolo"], 1);  // forbidden
}

TEST_F(TextSearchReplaceTest, CancelAndBackToTheListWriteNothing) {
  int confirmations = 0;
  DialogAction replace = [&](HWND dialog) {
    Pump();
    AutomationSetText(dialog, 16001, "kapcsolo");
    AutomationSetText(dialog, 16004, "x");
    AutomationClick(dialog, IDOK);  // answered "back to the list"
    AutomationClick(dialog, IDCANCEL);
  };
  DialogAction back = [&](HWND box) {
    ++confirmations;
    AutomationClick(box, 7);
  };
  AnswerWith("TextReplaceBox", replace);
  AnswerWith("QuestionForTextReaplacingBox", back);
  const std::map<std::string, int> before = Texts();
  TextReplaceCommand(0);
  EXPECT_EQ(confirmations, 1);
  EXPECT_EQ(Texts(), before);
}

// A text block is one entry of the list with its whole text: its lines are not listed
// one by one, and the replace builds the block again with the new text in the same
// undo step as the plain texts.
TEST_F(TextSearchReplaceTest, ATextBlockIsFoundAsOneEntryAndReplacedWithThePlainTexts) {
  Text("K3 kapcsolo", 70, 40);
  ASSERT_EQ(TextBlokkFromText(Walk().back(), 70, 40), 0);
  auto groups = [&] {
    std::vector<int32_t> out;
    for (int32_t a : Walk())
      if (get_record_type(a) == REC_GROUP_START) out.push_back(a);
    return out;
  };
  ASSERT_EQ(groups().size(), 1u);
  const int32_t block = groups()[0];

  int rows = 0;
  bool blockListed = false;
  DialogAction replace = [&](HWND dialog) {
    Pump();
    AutomationSetText(dialog, 16001, "kapcsolo");
    AutomationSetText(dialog, 16004, "megszakito");
    rows = Rows(dialog);
    for (int r = 0; r < rows; ++r) blockListed = blockListed || Cell(dialog, r, 0) == "K3 kapcsolo";
    AutomationClick(dialog, IDOK);
  };
  DialogAction confirm = [](HWND box) { AutomationClick(box, IDOK); };
  AnswerWith("TextReplaceBox", replace);
  AnswerWith("QuestionForTextReaplacingBox", confirm);
  TextReplaceCommand(0);
  EXPECT_EQ(rows, 4);  // the three plain texts and the block
  EXPECT_TRUE(blockListed);
  EXPECT_EQ(get_record_sign(block), 0);
  ASSERT_EQ(groups().size(), 1u);
  const int32_t rebuilt = groups()[0];
  ASSERT_EQ(DbElemReadAt(rebuilt), 1);
  ASSERT_EQ(ReadTextBlokkData(), 1);
  EXPECT_STREQ(TextBlokkCurrentText(), "K3 megszakito");
  EXPECT_EQ(Texts()["Q1 megszakito"], 1);

  CommandUndo(1);
  EXPECT_EQ(get_record_sign(block), 1);
  EXPECT_EQ(get_record_sign(rebuilt), 0);
  EXPECT_EQ(Texts()["Q1 kapcsolo"], 1);
}

// Each result list keeps the column widths the user gave it, under its own list state:
// the search list's widened column comes back in the next search and is written to the
// user's list ini, while the replace list keeps its own.
TEST_F(TextSearchReplaceTest, TheResultListsKeepTheUsersColumnWidthsByListState) {
  // The widths are read once in the program's life and written where they changed since.
  if (!InAProgramOfItsOwn()) return;
  int columns = 0, widthAgain = 0, replaceWidth = 0;
  std::string title;
  auto columnCount = [](HWND list) {
    int n = 0;
    LVCOLUMNA c{};
    c.mask = LVCF_WIDTH;
    while (SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(&c))) ++n;
    return n;
  };
  DialogAction widen = [&](HWND dialog) {
    Pump();
    HWND list = GetDlgItem(dialog, 32015);
    columns = columnCount(list);
    char text[64] = {};
    LVCOLUMNA c{};
    c.mask = LVCF_TEXT;
    c.pszText = text;
    c.cchTextMax = sizeof text;
    SendMessageA(list, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&c));
    title = text;
    SendMessageA(list, LVM_SETCOLUMNWIDTH, 1, 150);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TextSearchBox", widen);
  TextSearchCommand();
  DialogAction look = [&](HWND dialog) {
    Pump();
    widthAgain = static_cast<int>(SendDlgItemMessageA(dialog, 32015, LVM_GETCOLUMNWIDTH, 1, 0));
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TextSearchBox", look);
  TextSearchCommand();
  DialogAction replace = [&](HWND dialog) {
    Pump();
    replaceWidth = static_cast<int>(SendDlgItemMessageA(dialog, 32015, LVM_GETCOLUMNWIDTH, 1, 0));
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TextReplaceBox", replace);
  TextReplaceCommand(0);

  EXPECT_EQ(columns, 8);  // text, face, font, colour, layer, X, Y, angle
  EXPECT_EQ(title, "Betűtípus"_cp.c_str());
  EXPECT_EQ(widthAgain, 150);
  EXPECT_EQ(replaceWidth, 26);  // the replace list's state column
  char stored[16] = {};
  GetPrivateProfileStringA("TextSearch", "Button1", "", stored, sizeof stored,
                           "C:\\TarvoWin32\\UserSettings\\BaseUserList.ini");
  EXPECT_STREQ(stored, "150");
}

// Resting the mouse on a cell of the search list explains it: the whole text, the font
// of the text, what the colour cell stands for; the position columns have no tip.
TEST_F(TextSearchReplaceTest, TheHoverTipExplainsTheCellUnderTheCursor) {
  struct Case {
    int column;
    std::string text;  // empty: no tip
  };
  const char* table = static_cast<const char*>(host_->BaseTextTable);
  ASSERT_NE(table, nullptr);
  const std::vector<Case> cases = {
      {0, "Q1 kapcsolo"},
      {1, std::string(table + 863)},  // the font: its face and name follow
      {3, std::string(table + 984)},  // the colour of a plain text
      {5, ""},                        // X
  };
  std::vector<std::string> tips;
  bool closed = false;
  DialogAction hover = [&](HWND dialog) {
    Pump();
    HWND list = GetDlgItem(dialog, 32015);
    RECT row{};
    row.left = LVIR_BOUNDS;
    SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    for (const Case& c : cases) {
      int x = row.left + 5;
      for (int k = 0; k < c.column; ++k) x += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, k, 0));
      POINT at{x, (row.top + row.bottom) / 2};
      ClientToScreen(list, &at);
      SetCursorPos(at.x, at.y);
      SendMessageA(dialog, WM_TIMER, FOUND_TEXT_TIP_TIMER, 0);
      char text[512] = {};
      if (TranslationTipWindow()) GetWindowTextA(TranslationTipWindow(), text, sizeof text);
      tips.push_back(TranslationTipWindow() ? text : "");
    }
    SendMessageA(dialog, WM_TIMER, FOUND_TEXT_TIP_TIMER, 0);
    SendMessageA(dialog, WM_MOUSEACTIVATE, 0, 0);
    closed = TranslationTipWindow() == nullptr;
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("TextSearchBox", hover);
  TextSearchCommand();
  ASSERT_EQ(tips.size(), cases.size());
  for (size_t i = 0; i < cases.size(); ++i) {
    if (cases[i].text.empty()) EXPECT_EQ(tips[i], "") << i;
    else EXPECT_EQ(tips[i].substr(0, cases[i].text.size()), cases[i].text) << i;
  }
  EXPECT_TRUE(closed);
}

// The search dialog sized by the user: below 498 pixels the last two sort buttons go to
// a second row under the second and third, from there all five stand in one row, wider
// with the Russian texts; the list fills the room between the search row and the sort
// group.
TEST_F(TextSearchReplaceTest, TheSearchDialogIsLaidOutForTheStoredSize) {
  const std::pair<int, bool> kSizes[] = {{420, false}, {700, false}, {700, true}};
  for (const auto& [width, russian] : kSizes) {
    std::strcpy(host_->RcLanguageSuffix, russian ? "Rus" : "");
    int32_t placement[4] = {40, 30, width, 420};
    static const char* const kKeys[4] = {"DlgPozX", "DlgPozY", "DlgSizeX", "DlgSizeY"};
    for (int k = 0; k < 4; ++k) UserState_Int("TextSearch", kKeys[k], "%i", -16384, &placement[k], 1, -16384, 100000);
    RECT window{}, radios[5] = {}, group{}, list{}, combo{}, keyboard{};
    DialogAction look = [&](HWND dialog) {
      Pump();
      GetWindowRect(dialog, &window);
      for (int k = 0; k < 5; ++k) radios[k] = ControlRect(dialog, 16017 + k);
      group = ControlRect(dialog, 16016);
      list = ControlRect(dialog, 32015);
      combo = ControlRect(dialog, 16001);
      keyboard = ControlRect(dialog, 16103);
      AutomationClick(dialog, IDCANCEL);
    };
    AnswerWith("TextSearchBox", look);
    TextSearchCommand();
    EXPECT_EQ(window.right - window.left, width);
    EXPECT_EQ(window.bottom - window.top, 420);
    if (width < 498) {
      EXPECT_EQ(radios[3].left, radios[1].left);
      EXPECT_EQ(radios[4].left, radios[2].left);
      EXPECT_GT(radios[3].top, radios[1].top);
      // One unit for the first button, one for each of the others in a row.
      EXPECT_EQ(radios[0].right - radios[0].left, radios[1].right - radios[1].left);
    } else {
      for (int k = 1; k < 5; ++k) {
        EXPECT_EQ(radios[k].top, radios[0].top) << k;
        EXPECT_GT(radios[k].left, radios[k - 1].right - 1) << k;
        // The Russian texts are longer: two units for every button after the first.
        EXPECT_EQ(radios[k].right - radios[k].left, (russian ? 2 : 1) * (radios[0].right - radios[0].left)) << k;
      }
    }
    EXPECT_LE(radios[4].right, group.right);
    EXPECT_LE(list.bottom, group.top);
    EXPECT_LE(combo.right, keyboard.left);
  }
}

// The replace dialog sized by the user: the to row under the from row in the same
// columns, the sort group, the selected text and the typed replacement under them, the
// list in the room left above the buttons; a size given to it is kept for the next run.
TEST_F(TextSearchReplaceTest, TheReplaceDialogIsLaidOutForTheStoredSizeAndKeepsIt) {
  static const char* const kKeys[4] = {"DlgPozX", "DlgPozY", "DlgSizeX", "DlgSizeY"};
  for (const int width : {420, 760}) {
    int32_t placement[4] = {40, 30, width, 460};
    for (int k = 0; k < 4; ++k) UserState_Int("TextReplace", kKeys[k], "%i", -16384, &placement[k], 1, -16384, 100000);
    RECT window{};
    std::map<int, RECT> r;
    DialogAction look = [&](HWND dialog) {
      Pump();
      GetWindowRect(dialog, &window);
      for (int id : {16001, 34101, 16003, 16004, 34102, 16006, 16022, 16016, 16017, 16018, 16020, 16021, 16008, 16011,
                     305, 16103, 16010, 32015, 32017, 2082, IDOK, IDCANCEL})
        r[id] = ControlRect(dialog, id);
      // The user makes it larger: the new size is what the next run opens with.
      MoveWindow(dialog, 50, 40, width + 30, 480, TRUE);
      AutomationClick(dialog, IDCANCEL);
    };
    AnswerWith("TextReplaceBox", look);
    TextReplaceCommand(0);
    EXPECT_EQ(window.right - window.left, width);
    EXPECT_EQ(window.bottom - window.top, 460);
    // From and to rows: the same columns, each field ending before its keyboard button.
    EXPECT_EQ(r[16004].left, r[16001].left);
    EXPECT_EQ(r[34102].left, r[34101].left);
    EXPECT_GE(r[16004].top, r[34101].bottom);
    EXPECT_LE(r[16001].right, r[34101].left);
    EXPECT_LE(r[16003].right, r[16022].left);
    EXPECT_LE(r[16022].right, width);
    // The sort group under them, its last two buttons on a second row when narrow.
    EXPECT_GE(r[16016].top, r[34102].bottom);
    EXPECT_EQ(r[16020].top > r[16017].top, width < 498) << width;
    EXPECT_LE(r[16021].right, r[16016].right);
    // The selected text and the typed replacement, then the list, then the buttons.
    EXPECT_GE(r[16008].top, r[16016].bottom);
    EXPECT_LE(r[16008].right, r[16011].left);
    EXPECT_GE(r[305].top, r[16011].bottom);
    EXPECT_LE(r[305].right, r[16103].left);
    EXPECT_GE(r[32015].top, r[16010].bottom);
    EXPECT_LE(r[32015].bottom, r[32017].top);
    EXPECT_LE(r[32015].bottom, r[IDOK].top);
    EXPECT_LE(r[IDOK].right, r[IDCANCEL].left);
    EXPECT_LE(r[2082].right, r[32017].left);
    int32_t stored[4] = {};
    for (int k = 0; k < 4; ++k) UserState_Int("TextReplace", kKeys[k], "%i", -16384, &stored[k], 0, -16384, 100000);
    EXPECT_EQ(stored[2], width + 30);
    EXPECT_EQ(stored[3], 480);
  }
}

// The buttons of the search and replace dialogs tell what they do when the mouse rests
// on them; the keyboard buttons carry the keyboard picture.
TEST_F(TextSearchReplaceTest, TheSearchAndReplaceButtonsHaveTheirTooltips) {
  host_->MouseModeBits = 0x20;
  host_->ToolWindowDelay = 750;
  struct Case {
    const char* dialog;
    std::vector<int> tipped, keyboards;
  };
  const Case cases[] = {
      {"TextSearchBox", {16002, 16003, 16103}, {16103}},
      {"TextReplaceBox", {16002, 16003, 16005, 16006, 16009, 16010, 16011, 34101, 34102, 16103}, {34101, 34102, 16103}},
  };
  for (const Case& c : cases) {
    std::vector<int> unarmed, bare;
    UINT onOk = 1;
    DialogAction rest = [&](HWND dialog) {
      Pump();
      for (int id : c.tipped) {
        SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, id)), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        if (AutomationTimerInterval(dialog, 32200) == 0) unarmed.push_back(id);
      }
      SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDOK)), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
      onOk = AutomationTimerInterval(dialog, 32200);
      for (int id : c.keyboards)
        if (!SendDlgItemMessageA(dialog, id, BM_GETIMAGE, IMAGE_BITMAP, 0)) bare.push_back(id);
      AutomationClick(dialog, IDCANCEL);
    };
    AnswerWith(c.dialog, rest);
    RunCommandOf(c.dialog);
    EXPECT_TRUE(unarmed.empty()) << c.dialog << " " << (unarmed.empty() ? 0 : unarmed[0]);
    EXPECT_TRUE(bare.empty()) << c.dialog;
    EXPECT_EQ(onOk, 0u) << c.dialog;
  }
}

// Help opens the topic of the command: the search, and the replace in the whole drawing,
// each from its Help button and from the F1 key.
TEST_F(TextSearchReplaceTest, HelpOpensTheTopicOfTheCommand) {
  struct Case {
    const char* dialog;
    std::string topic;
  };
  const Case cases[] = {{"TextSearchBox", " 285"}, {"TextReplaceBox", " 283"}};
  for (const Case& c : cases) {
    std::vector<std::string> lines;
    DialogAction help = [&](HWND dialog) {
      Pump();
      for (bool key : {false, true}) {
        ShellLogClear();
        if (key)
          SendMessageA(dialog, WM_HELP, 0, 0);
        else
          AutomationClick(dialog, 2082);
        char line[512] = {};
        ShellLogGet(ShellLogCount() - 1, line, sizeof line);
        lines.push_back(line);
      }
      AutomationClick(dialog, IDCANCEL);
    };
    AnswerWith(c.dialog, help);
    RunCommandOf(c.dialog);
    ASSERT_EQ(lines.size(), 2u);
    for (const std::string& line : lines) {
      EXPECT_EQ(line.rfind("help ", 0), 0u) << line;
      EXPECT_NE(line.find("ReveRozara"), std::string::npos) << line;
      EXPECT_EQ(line.substr(line.size() - c.topic.size()), c.topic) << line;
    }
  }
}

}  // namespace
