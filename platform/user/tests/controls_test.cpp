// The standard controls: button states and clicks, edit text rules, list and combo
// box items and selection, with the notifications their parent hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cp1250.h"
#include "win32_gdi.h"
#include "win32_user.h"

namespace {

// Creates standard controls as children of a popup window, drives them with messages and compares
// their state, their pixels and what their parent hears. Parent records notifications and
// owner-draw requests in the globals below, and its replies set item heights, sort order and the
// background of static controls. SetUp makes a new parent window and then empties g_commands and
// g_ownerDraw; g_buttonDraws and g_staticBrush are left to the tests that use them. Painting is
// forced with UpdateWindow before draw requests are counted or pixels read, so no message loop is
// needed.
std::vector<std::pair<int, int>> g_commands;  // control id, notification code
// Holds WM_MEASUREITEM, WM_DRAWITEM, WM_DELETEITEM and WM_COMPAREITEM in order of arrival.
std::vector<UINT> g_ownerDraw;
std::vector<std::pair<UINT, UINT>> g_buttonDraws;  // itemAction, itemState & ODS_SELECTED
// The test that sets this owns the brush. It must put null back after deleting it, or Parent would
// hand a dead handle to the static controls of later tests.
HBRUSH g_staticBrush = nullptr;

LRESULT CALLBACK Parent(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  switch (msg) {
    case WM_COMMAND:
      g_commands.push_back({LOWORD(w), HIWORD(w)});
      return 0;
    case WM_MEASUREITEM:
      // Asked while the control is being created, so the 24 is already in force when Make returns.
      reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = 24;
      g_ownerDraw.push_back(msg);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
      // Masked down to the selected bit, so that focus and other state bits cannot upset the
      // comparisons.
      if (d->CtlType == ODT_BUTTON) g_buttonDraws.push_back({d->itemAction, d->itemState & ODS_SELECTED});
      g_ownerDraw.push_back(msg);
      return TRUE;
    }
    case WM_DELETEITEM:
      g_ownerDraw.push_back(msg);
      return TRUE;
    case WM_CTLCOLORSTATIC:
      if (g_staticBrush) return reinterpret_cast<LRESULT>(g_staticBrush);
      break;
    case WM_COMPAREITEM: {
      const auto* c = reinterpret_cast<const COMPAREITEMSTRUCT*>(l);
      g_ownerDraw.push_back(msg);
      // Compared rather than subtracted: item data is unsigned and pointer-sized, so a difference
      // could wrap or be cut to the wrong sign. For 10 against 30 the answer is -1, which puts 10
      // first.
      return c->itemData1 < c->itemData2 ? -1 : c->itemData1 > c->itemData2 ? 1 : 0;
    }
  }
  return DefWindowProcA(hwnd, msg, w, l);
}

class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    // A window class stays registered for the process while the fixture is rebuilt for each test,
    // and registering the same name twice fails. The flag is set from the result, so a failed
    // attempt is tried again.
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Parent;
      wc.lpszClassName = "VezerloSzulo";
      registered = RegisterClassA(&wc) != 0;
    }
    parent_ = CreateWindowExA(0, "VezerloSzulo", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
    // Emptied after the parent is created, so a test starts with nothing recorded.
    g_commands.clear();
    g_ownerDraw.clear();
  }
  // Destroying the parent destroys its children too, so a test need not destroy the controls it
  // makes.
  void TearDown() override { DestroyWindow(parent_); }
  // Each control gets the same place and a size of 120 by 100, on which the pixel and height
  // checks rely. For a child window the menu argument carries the control id.
  HWND Make(const char* cls, DWORD style, int id, const char* text = "") {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, 10, 10, 120, 100, parent_,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  }
  HWND parent_ = nullptr;
};

}  // namespace

TEST_F(Controls, ButtonsChangeStateAsTheirKindSays) {
  struct Case {
    DWORD style;
    std::vector<UINT> afterClicks;  // BM_GETCHECK after each of three clicks
  } cases[] = {
      {BS_PUSHBUTTON, {0, 0, 0}},
      {BS_CHECKBOX, {0, 0, 0}},  // a plain check box leaves it to its parent
      {BS_AUTOCHECKBOX, {1, 0, 1}},
      {BS_AUTO3STATE, {1, 2, 0}},
      {BS_AUTORADIOBUTTON, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    HWND b = Make("Button", c.style, 10);
    std::vector<UINT> seen;
    // Emptied for each kind, so that the count of three and the first entry belong to this button
    // alone.
    g_commands.clear();
    for (int i = 0; i < 3; ++i) {
      SendMessageA(b, BM_CLICK, 0, 0);
      seen.push_back(static_cast<UINT>(SendMessageA(b, BM_GETCHECK, 0, 0)));
    }
    EXPECT_EQ(seen, c.afterClicks) << c.style;
    // A click is announced even when it leaves the check state as it was, as with the push button
    // and the radio button.
    EXPECT_EQ(g_commands.size(), 3u);
    EXPECT_EQ(g_commands[0], (std::pair<int, int>{10, BN_CLICKED}));
    DestroyWindow(b);
  }
  HWND box = Make("Button", BS_CHECKBOX, 11);
  SendMessageA(box, BM_SETCHECK, BST_INDETERMINATE, 0);  // two states only
  EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EnableWindow(box, FALSE);
  // Emptied after the box is disabled, so that whatever remains afterwards could only come from
  // the click.
  g_commands.clear();
  SendMessageA(box, BM_CLICK, 0, 0);
  EXPECT_TRUE(g_commands.empty());  // a disabled button is not clicked
}

// A group runs from one WS_GROUP control up to the next, so a and b share one and c starts
// another. Checking c before the click on b matters: b's click must clear a, yet has the chance to
// clear c by mistake.
TEST_F(Controls, RadioButtonsClearTheirGroupOnly) {
  HWND a = Make("Button", BS_AUTORADIOBUTTON | WS_GROUP, 1);
  HWND b = Make("Button", BS_AUTORADIOBUTTON, 2);
  HWND c = Make("Button", BS_AUTORADIOBUTTON | WS_GROUP, 3);  // the next group
  SendMessageA(a, BM_CLICK, 0, 0);
  SendMessageA(c, BM_CLICK, 0, 0);
  SendMessageA(b, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageA(a, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(SendMessageA(b, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(SendMessageA(c, BM_GETCHECK, 0, 0), BST_CHECKED);
}

TEST_F(Controls, OwnerDrawnButtonIsDrawnByItsParent) {
  HWND b = Make("Button", BS_OWNERDRAW, 12);
  UpdateWindow(b);
  EXPECT_EQ(g_ownerDraw, std::vector<UINT>{WM_DRAWITEM});
  // A press and a release reach the parent at once as selection changes; a repaint
  // draws the whole button again.
  using Draws = std::vector<std::pair<UINT, UINT>>;
  g_buttonDraws.clear();
  SendMessageA(b, WM_LBUTTONDOWN, MK_LBUTTON, 0);
  EXPECT_EQ(g_buttonDraws, (Draws{{ODA_SELECT, ODS_SELECTED}}));
  // UpdateWindow paints only when something is waiting to be repainted, so the ODA_DRAWENTIRE
  // entry below shows that the press also invalidated the button. It is drawn selected because the
  // button is still down.
  UpdateWindow(b);
  SendMessageA(b, WM_LBUTTONUP, 0, 0);
  EXPECT_EQ(g_buttonDraws, (Draws{{ODA_SELECT, ODS_SELECTED}, {ODA_DRAWENTIRE, ODS_SELECTED}, {ODA_SELECT, 0}}));
  EXPECT_EQ(g_commands.back(), std::make_pair(12, static_cast<int>(BN_CLICKED)));
  g_buttonDraws.clear();
  // The release left the button up, so FALSE changes nothing and the single expected entry belongs
  // to the TRUE that follows.
  SendMessageA(b, BM_SETSTATE, FALSE, 0);  // no change, no selection drawing
  SendMessageA(b, BM_SETSTATE, TRUE, 0);
  EXPECT_EQ(g_buttonDraws, (Draws{{ODA_SELECT, ODS_SELECTED}}));
}

TEST_F(Controls, EditKeepsLimitSelectionReadOnlyAndNumbers) {
  HWND e = Make("Edit", ES_AUTOHSCROLL, 20, "alma");
  SendMessageA(e, EM_LIMITTEXT, 6, 0);
  SendMessageA(e, EM_SETSEL, 4, 4);
  const auto typed = "fakörte"_cp;
  // The cast to uint8_t keeps letters such as ö in the range 128 to 255; a signed char would reach
  // WPARAM as a huge value.
  for (char ch : typed.view()) SendMessageA(e, WM_CHAR, static_cast<uint8_t>(ch), 0);
  char text[32];
  GetWindowTextA(e, text, sizeof text);
  EXPECT_STREQ(text, "almafa");  // cut at the limit
  int maxText = 0, changes = 0;
  for (auto [id, code] : g_commands) {
    maxText += code == EN_MAXTEXT;
    changes += code == EN_CHANGE;
  }
  EXPECT_GT(maxText, 0);
  // With 4 of 6 characters taken, "f" and "a" go in and give the two changes. The letters after
  // them are turned away with EN_MAXTEXT.
  EXPECT_EQ(changes, 2);
  DWORD start = 0, end = 0;
  // An end of -1 means the end of the text, so the selection runs from 1 to 6.
  SendMessageA(e, EM_SETSEL, 1, -1);
  SendMessageA(e, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 1u);
  EXPECT_EQ(end, 6u);
  // Replaces the five selected letters "lmafa" and leaves the caret after the new text, where the
  // backspace below then removes the last A.
  SendMessageA(e, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>("ÁRA"_cp.c_str()));
  GetWindowTextA(e, text, sizeof text);
  EXPECT_STREQ(text, "aÁRA"_cp);
  SendMessageA(e, WM_CHAR, 8, 0);  // backspace
  GetWindowTextA(e, text, sizeof text);
  EXPECT_STREQ(text, "aÁR"_cp);
  EXPECT_TRUE(SendMessageA(e, EM_GETMODIFY, 0, 0));
  SendMessageA(e, EM_SETREADONLY, TRUE, 0);
  SendMessageA(e, WM_CHAR, 'x', 0);
  GetWindowTextA(e, text, sizeof text);
  EXPECT_STREQ(text, "aÁR"_cp);
  SetWindowTextA(e, "új");  // text set from outside needs no typing rights
  // Setting the whole text clears the modified flag that typing had set.
  EXPECT_FALSE(SendMessageA(e, EM_GETMODIFY, 0, 0));

  HWND n = Make("Edit", ES_NUMBER | ES_UPPERCASE, 21);
  for (char ch : std::string("1a2")) SendMessageA(n, WM_CHAR, static_cast<uint8_t>(ch), 0);
  GetWindowTextA(n, text, sizeof text);
  EXPECT_STREQ(text, "12");
  // The style also applies to the text given at creation, accented letters included.
  HWND u = Make("Edit", ES_UPPERCASE, 22, "kis betű"_cp);
  GetWindowTextA(u, text, sizeof text);
  EXPECT_STREQ(text, "KIS BETŰ"_cp);

  HWND m = Make("Edit", ES_MULTILINE | ES_WANTRETURN, 23, "első\r\nmásodik sor"_cp);
  EXPECT_EQ(SendMessageA(m, EM_GETLINECOUNT, 0, 0), 2);
  // "első" and its line break take 4 + 2 = 6 characters, so the second line starts at 6.
  EXPECT_EQ(SendMessageA(m, EM_LINEINDEX, 1, 0), 6);
  // EM_LINELENGTH takes a character position, not a line number. Position 7 lies in the second
  // line, whose "második sor" has 11 characters.
  EXPECT_EQ(SendMessageA(m, EM_LINELENGTH, 7, 0), 11);
  // EM_GETLINE reads the room it may use from the first word of this buffer, so that word must be
  // set before every call.
  char line[16];
  *reinterpret_cast<WORD*>(line) = 7;
  EXPECT_EQ(SendMessageA(m, EM_GETLINE, 1, reinterpret_cast<LPARAM>(line)), 7);
  // The copied line has no terminating null, so its length has to be given.
  EXPECT_EQ(std::string(line, 7), "második"_cp.view());
}

TEST_F(Controls, ListBoxKeepsSortedItemsDataAndSelection) {
  HWND lb = Make("ListBox", LBS_NOTIFY | LBS_SORT, 30);
  for (const char* t : {"Szakaszoló", "Biztosító", "Áramváltó", "biztosító"})
    SendMessageA(lb, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp1250::FromUtf8(t).c_str()));
  ASSERT_EQ(SendMessageA(lb, LB_GETCOUNT, 0, 0), 4);
  char text[32];
  std::vector<std::string> order;
  for (int i = 0; i < 4; ++i) {
    SendMessageA(lb, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
    order.push_back(cp1250::ToUtf8(text));
  }
  // Case is ignored and Á sorts with A. The two spellings that compare equal stay in the order in
  // which they were added.
  EXPECT_EQ(order, (std::vector<std::string>{"Áramváltó", "Biztosító", "biztosító", "Szakaszoló"}));
  // The search begins after the given index, so -1 starts at the top and 1 goes on to the second
  // match. It matches beginnings without regard to case, whereas LB_FINDSTRINGEXACT needs the
  // whole text.
  EXPECT_EQ(SendMessageA(lb, LB_FINDSTRING, -1, reinterpret_cast<LPARAM>("BIZ")), 1);
  EXPECT_EQ(SendMessageA(lb, LB_FINDSTRING, 1, reinterpret_cast<LPARAM>("BIZ")), 2);
  EXPECT_EQ(SendMessageA(lb, LB_FINDSTRINGEXACT, -1, reinterpret_cast<LPARAM>("biz")), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_SETITEMDATA, 3, 77), TRUE);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 3, 0), 77);
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, 2, 0), 2);
  EXPECT_TRUE(g_commands.empty());  // a program's selection is not announced
  // The result is the number of items left. The selected item moves up from index 2 to 1.
  EXPECT_EQ(SendMessageA(lb, LB_DELETESTRING, 0, 0), 3);
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 1);  // the selection stays on its item
  EXPECT_EQ(SendMessageA(lb, LB_GETTEXT, 9, reinterpret_cast<LPARAM>(text)), LB_ERR);
  // Clearing the selection with -1 returns LB_ERR although it succeeds.
  EXPECT_EQ(SendMessageA(lb, LB_SETCURSEL, static_cast<WPARAM>(-1), 0), LB_ERR);
  EXPECT_EQ(SendMessageA(lb, LB_GETSELCOUNT, 0, 0), LB_ERR);  // single selection
  // A user's click selects and tells the parent.
  HWND dlg = parent_;
  SetWindowLongPtrA(lb, GWLP_ID, 30);
  RECT r;
  // The rectangle is in client coordinates, as the mouse message needs, and two pixels below its
  // top is inside item 2.
  SendMessageA(lb, LB_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&r));
  SendMessageA(lb, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, r.top + 2));
  EXPECT_EQ(SendMessageA(lb, LB_GETCURSEL, 0, 0), 2);
  EXPECT_EQ(g_commands.back(), (std::pair<int, int>{30, LBN_SELCHANGE}));
  (void)dlg;

  HWND multi = Make("ListBox", LBS_MULTIPLESEL, 31);
  for (const char* t : {"a", "b", "c"}) SendMessageA(multi, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendMessageA(multi, LB_SETSEL, TRUE, 0);
  SendMessageA(multi, LB_SETSEL, TRUE, 2);
  int picked[4] = {};
  // Returns how many indexes were copied: items 0 and 2 are selected, so picked starts with 0, 2.
  EXPECT_EQ(SendMessageA(multi, LB_GETSELITEMS, 4, reinterpret_cast<LPARAM>(picked)), 2);
  EXPECT_EQ(picked[1], 2);
  EXPECT_EQ(SendMessageA(multi, LB_SETCURSEL, 1, 0), LB_ERR);
}

TEST_F(Controls, OwnerDrawnListAsksItsParent) {
  // Without LBS_HASSTRINGS the list stores the lParam of LB_ADDSTRING as item data, so the numbers
  // below are the items themselves.
  HWND lb = Make("ListBox", LBS_OWNERDRAWFIXED | LBS_SORT, 32);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMHEIGHT, 0, 0), 24);  // measured at creation
  SendMessageA(lb, LB_ADDSTRING, 0, 30);
  SendMessageA(lb, LB_ADDSTRING, 0, 10);
  SendMessageA(lb, LB_ADDSTRING, 0, 20);
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 0, 0), 10);  // sorted by WM_COMPAREITEM
  EXPECT_EQ(SendMessageA(lb, LB_GETITEMDATA, 2, 0), 30);
  EXPECT_EQ(SendMessageA(lb, LB_FINDSTRING, -1, 20), 1);  // data is the "string"
  g_ownerDraw.clear();
  UpdateWindow(lb);
  // At 24 pixels each, three items need 72 of the 100 pixels of height, so all three are visible
  // and drawn.
  EXPECT_EQ(std::count(g_ownerDraw.begin(), g_ownerDraw.end(), WM_DRAWITEM), 3);
  SendMessageA(lb, LB_RESETCONTENT, 0, 0);
  EXPECT_EQ(std::count(g_ownerDraw.begin(), g_ownerDraw.end(), WM_DELETEITEM), 3);
}

TEST_F(Controls, ComboBoxShowsTheSelectionAndReportsUserChoices) {
  HWND cb = Make("ComboBox", CBS_DROPDOWNLIST, 40, "combo");
  char text[32];
  GetWindowTextA(cb, text, sizeof text);
  EXPECT_STREQ(text, "");  // the creation text of a drop-down list is not shown
  for (const char* t : {"Folytonos", "Pontozott", "Szaggatott"})
    SendMessageA(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(t));
  SendMessageA(cb, CB_SETITEMDATA, 1, 5);
  EXPECT_EQ(SendMessageA(cb, CB_SETCURSEL, 1, 0), 1);
  GetWindowTextA(cb, text, sizeof text);
  EXPECT_STREQ(text, "Pontozott");
  EXPECT_EQ(SendMessageA(cb, CB_GETITEMDATA, SendMessageA(cb, CB_GETCURSEL, 0, 0), 0), 5);
  EXPECT_EQ(SendMessageA(cb, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("sz")), 2);
  EXPECT_EQ(SendMessageA(cb, CB_GETLBTEXTLEN, 2, 0), 10);
  // An index out of range returns CB_ERR and also drops the selection, which is why the field is
  // empty afterwards.
  EXPECT_EQ(SendMessageA(cb, CB_SETCURSEL, 7, 0), CB_ERR);
  GetWindowTextA(cb, text, sizeof text);
  EXPECT_STREQ(text, "");
  // A drop-down list shows only its items.
  EXPECT_EQ(SendMessageA(cb, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("Nincs")), CB_ERR);
  // Up to here the program made the changes, and those are not announced to the parent.
  EXPECT_TRUE(g_commands.empty());
  SendMessageA(cb, WM_CHAR, 'f', 0);  // typing picks by first letter, as a user would
  EXPECT_EQ(SendMessageA(cb, CB_GETCURSEL, 0, 0), 0);
  std::vector<int> codes;
  for (auto [id, code] : g_commands) codes.push_back(code);
  EXPECT_EQ(codes, (std::vector<int>{CBN_SELCHANGE, CBN_SELENDOK}));

  HWND editable = Make("ComboBox", CBS_DROPDOWN, 41);
  SendMessageA(editable, CB_LIMITTEXT, 3, 0);
  g_commands.clear();
  for (char ch : std::string("abcd")) SendMessageA(editable, WM_CHAR, static_cast<uint8_t>(ch), 0);
  GetWindowTextA(editable, text, sizeof text);
  // The limit of 3 turns "d" away, and the last notification is still the one for an edit change.
  EXPECT_STREQ(text, "abc");
  EXPECT_EQ(g_commands.back(), (std::pair<int, int>{41, CBN_EDITCHANGE}));
}

TEST_F(Controls, AComboRepaintsItsFieldWhenItsTextOrSelectionIsSet) {
  struct Case {
    DWORD style;
    const char* how;
  } cases[] = {{CBS_DROPDOWN, "WM_SETTEXT"},     {CBS_DROPDOWN, "SetDlgItemText"},
               {CBS_DROPDOWN, "CB_SETCURSEL"},   {CBS_DROPDOWNLIST, "WM_SETTEXT"},
               {CBS_DROPDOWNLIST, "CB_SETCURSEL"}, {CBS_SIMPLE, "SetDlgItemText"}};
  for (const Case& c : cases) {
    HWND cb = Make("ComboBox", c.style, 42);
    const std::string pear = "körte"_cp.c_str();
    for (const char* item : {"alma", pear.c_str()}) SendMessageA(cb, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
    // Paints whatever creation and filling left waiting, so that an update region found later can
    // only come from the change under test. The assertion below makes sure of this starting point.
    UpdateWindow(cb);
    RECT pending{};
    ASSERT_FALSE(GetUpdateRect(cb, &pending, FALSE)) << c.how;
    const std::string how = c.how;
    // A drop-down list takes this text because it matches one of its items.
    if (how == "WM_SETTEXT") SendMessageA(cb, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(pear.c_str()));
    if (how == "SetDlgItemText") SetDlgItemTextA(parent_, 42, pear.c_str());
    if (how == "CB_SETCURSEL") SendMessageA(cb, CB_SETCURSEL, 1, 0);
    EXPECT_TRUE(GetUpdateRect(cb, &pending, FALSE)) << c.style << " " << c.how;
    char text[32] = {};
    GetWindowTextA(cb, text, sizeof text);
    EXPECT_EQ(text, pear) << c.style << " " << c.how;
    // The next combo box reuses id 42, and SetDlgItemText must find that one, not this one.
    DestroyWindow(cb);
  }

  // Typing after a shorter text was set goes in before it: no selection is left past
  // the end of the new text.
  HWND editable = Make("ComboBox", CBS_DROPDOWN, 43);
  for (char ch : std::string("hosszú"_cp.c_str())) SendMessageA(editable, WM_CHAR, static_cast<uint8_t>(ch), 0);
  SetWindowTextA(editable, "ab");
  // Started at 9 so that the zeros expected below show that the message really wrote both values.
  DWORD start = 9, end = 9;
  SendMessageA(editable, CB_GETEDITSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 0u);
  SendMessageA(editable, WM_CHAR, 'x', 0);
  char text[32] = {};
  GetWindowTextA(editable, text, sizeof text);
  EXPECT_STREQ(text, "xab");
}

// Make asks for a height of 100 each time. The two drop-down styles come out at the 22 pixels of
// their field, while the simple style shows its list permanently and keeps the full height.
TEST_F(Controls, ADropDownComboIsAsTallAsItsFieldAndASimpleOneAsItIsMade) {
  struct Case {
    DWORD style;
    int height;
  } cases[] = {{CBS_DROPDOWNLIST, 22}, {CBS_DROPDOWN, 22}, {CBS_SIMPLE, 100}};
  for (const Case& c : cases) {
    HWND cb = Make("ComboBox", c.style, 70);
    RECT r;
    GetWindowRect(cb, &r);
    EXPECT_EQ(r.bottom - r.top, c.height) << c.style;
    // A move gives the drop-down list its height, not the field.
    MoveWindow(cb, 5, 5, 150, 200, TRUE);
    GetWindowRect(cb, &r);
    EXPECT_EQ(r.right - r.left, 150);
    EXPECT_EQ(r.bottom - r.top, c.style == CBS_SIMPLE ? 200 : 22) << c.style;
    DestroyWindow(cb);
  }
}

// A multi-line field's tab stops (dialog units) place the pieces after each tab; a
// single-line field refuses them.
TEST_F(Controls, AMultiLineEditDrawsItsTabsAtTheStopsItWasGiven) {
  HWND m = Make("Edit", ES_MULTILINE | ES_READONLY, 24, "a\tb");
  HWND single = Make("Edit", 0, 25, "a\tb");
  // A horizontal dialog unit is a quarter of this base width.
  const int unit = LOWORD(GetDialogBaseUnits());
  // The first dark column at or after the given x, on the text's first line.
  auto firstInk = [](HWND edit, int from) {
    UpdateWindow(edit);
    HDC dc = GetDC(edit);
    // Stays -1 when no black pixel is found, which then fails the lower bound of the checks.
    int found = -1;
    for (int x = from; x < 120 && found < 0; ++x)
      for (int y = 0; y < 14 && found < 0; ++y)
        if (GetPixel(dc, x, y) == RGB(0, 0, 0)) found = x;
    ReleaseDC(edit, dc);
    return found;
  };
  const int stops[2] = {40, 60};
  EXPECT_EQ(SendMessageA(m, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)), TRUE);
  // With a base width of 8, for example, 40 units are 80 pixels and b must start between 81 and
  // 83. The search starts at 12 to pass over the ink of the a.
  const int at = 40 * unit / 4 + 1;
  EXPECT_GE(firstInk(m, 12), at) << "b is drawn from the first stop";
  EXPECT_LE(firstInk(m, 12), at + 2);
  // A single value is a distance repeated across the line, so the first stop is now at 20 units,
  // or 40 pixels with the same base width.
  const int every[1] = {20};
  EXPECT_EQ(SendMessageA(m, EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(every)), TRUE);
  EXPECT_GE(firstInk(m, 12), 20 * unit / 4 + 1);
  EXPECT_LE(firstInk(m, 12), 20 * unit / 4 + 3);
  // Stops must ascend; a list that goes back is refused as a whole.
  const int descending[2] = {60, 40};
  EXPECT_EQ(SendMessageA(m, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(descending)), FALSE);
  EXPECT_EQ(SendMessageA(single, EM_SETTABSTOPS, 2, reinterpret_cast<LPARAM>(stops)), FALSE);
  DestroyWindow(single);
  DestroyWindow(m);
}

TEST_F(Controls, StaticPaintsWithTheBrushItsParentGives) {
  g_staticBrush = CreateSolidBrush(RGB(200, 0, 0));
  HWND s = Make("Static", SS_LEFT, 50, "felirat");
  UpdateWindow(s);
  HDC dc = GetDC(s);
  // Near the bottom right corner, well away from the left-aligned text, so the pixel shows the
  // background brush.
  EXPECT_EQ(GetPixel(dc, 110, 90), RGB(200, 0, 0));
  ReleaseDC(s, dc);
  // The control goes before the brush, since painting it would ask Parent for the brush again.
  DestroyWindow(s);
  DeleteObject(g_staticBrush);
  g_staticBrush = nullptr;
}

// A group box listed after the controls it frames leaves them to be seen: only its
// frame and the place of its title are painted.
TEST_F(Controls, AGroupBoxPaintsItsFrameAndTitleButNotItsInside) {
  g_staticBrush = CreateSolidBrush(RGB(200, 0, 0));
  HWND inside = Make("Static", SS_LEFT, 50, "");
  HWND group = Make("Button", BS_GROUPBOX, 51, "Csoport");
  // Both controls cover the same rectangle, and the group box is painted second. Had it filled its
  // inside, the middle pixel read below would no longer be red.
  UpdateWindow(inside);
  UpdateWindow(group);
  HDC dc = GetDC(inside);
  EXPECT_EQ(GetPixel(dc, 60, 50), RGB(200, 0, 0));
  ReleaseDC(inside, dc);
  dc = GetDC(group);
  // The pixel at the left edge, halfway down, belongs to the frame, and the title at the top does
  // not touch it.
  EXPECT_EQ(GetPixel(dc, 0, 50), GetSysColor(COLOR_BTNSHADOW));
  ReleaseDC(group, dc);
  DestroyWindow(group);
  DestroyWindow(inside);
  DeleteObject(g_staticBrush);
  g_staticBrush = nullptr;
}

TEST_F(Controls, OwnerDrawnComboMeasuresFieldAndItemsAndDrawsTheSelection) {
  HWND cb = Make("ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED, 60);
  EXPECT_EQ(std::count(g_ownerDraw.begin(), g_ownerDraw.end(), WM_MEASUREITEM), 2);  // field and items
  EXPECT_EQ(SendMessageA(cb, CB_GETITEMHEIGHT, 0, 0), 24);
  SendMessageA(cb, CB_ADDSTRING, 0, 111);
  SendMessageA(cb, CB_ADDSTRING, 0, 222);
  // Without strings an item is found by its data, here 222 at index 1.
  EXPECT_EQ(SendMessageA(cb, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), 222), 1);
  SendMessageA(cb, CB_SETCURSEL, 1, 0);
  g_ownerDraw.clear();
  UpdateWindow(cb);
  // The list is closed, so the selected item in the field is the only thing drawn.
  EXPECT_EQ(g_ownerDraw, std::vector<UINT>{WM_DRAWITEM});
  DestroyWindow(cb);
  // Destroyed, it lets its owner free the items' data.
  EXPECT_EQ(std::count(g_ownerDraw.begin(), g_ownerDraw.end(), WM_DELETEITEM), 2);
}

// A program that subclasses a control and ends its procedure with DefWindowProcA never
// passes WM_NCDESTROY on to the control. The control's state is freed all the same: the
// sanitizer build reports a leak otherwise. The subclass still hears the message once.
int g_endsHeard = 0;
// Calls DefWindowProcA instead of the procedure it replaced, so nothing reaches the control's own
// code any more.
LRESULT CALLBACK NotPassingOn(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_NCDESTROY) ++g_endsHeard;
  return DefWindowProcA(hwnd, msg, w, l);
}

TEST_F(Controls, ASubclassedControlThatKeepsItsEndToItselfIsFreedAllTheSame) {
  for (const char* kind :
       {"#32770", "Button", "Edit", "Static", "ListBox", "ComboBox", "SysListView32", "SysTreeView32",
        "SysTabControl32", "msctls_trackbar32", "msctls_updown32", "msctls_progress32", "SysAnimate32",
        "ToolbarWindow32", "tooltips_class32", "ScrollBar"}) {
    HWND control = Make(kind, 0, 7);
    ASSERT_NE(control, nullptr) << kind;
    // Replaced after creation, when the control has already set up its state through its own
    // procedure.
    SetWindowLongPtrA(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(NotPassingOn));
    // Set back for each kind, so that exactly one WM_NCDESTROY is counted per control.
    g_endsHeard = 0;
    EXPECT_TRUE(DestroyWindow(control)) << kind;
    EXPECT_FALSE(IsWindow(control)) << kind;
    EXPECT_EQ(g_endsHeard, 1) << kind;
  }
}
