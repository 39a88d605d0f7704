// Text search and replace through dialogs answered by the test: the replacement rule,
// the search list filtered as the text is typed and the view brought to the chosen
// text, and the replace written back as one undo step, with forbidden rows kept.
#include <filesystem>
#include <map>
#include <vector>

#include "../../command/tests/command_fixture.h"
#include "../../command/tests/dialog_actions.h"
#include "db_elem.h"
#include "designation.h"
#include "selection_lists.h"
#include "text_block.h"
#include "text_services.h"
#include "undo.h"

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

}  // namespace
