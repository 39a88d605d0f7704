// The report list view: items and sub-items, texts kept by the parent, state changes
// with their notifications (and a parent's veto), check boxes, sorting, finding,
// in-place editing and the clicks a user makes.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "win32_user.h"

namespace {

std::vector<std::string> g_events;
bool g_vetoSelection = false;
bool g_acceptEdit = true;

LRESULT CALLBACK Parent(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg != WM_NOTIFY) return DefWindowProcA(hwnd, msg, w, l);
  const auto* hdr = reinterpret_cast<const NMHDR*>(l);
  const auto* lv = reinterpret_cast<const NMLISTVIEW*>(l);
  switch (hdr->code) {
    case LVN_GETDISPINFOA: {
      auto* di = reinterpret_cast<NMLVDISPINFOA*>(l);
      std::snprintf(di->item.pszText, static_cast<size_t>(di->item.cchTextMax), "sor %d/%d",
                    di->item.iItem, di->item.iSubItem);
      return 0;
    }
    case LVN_ITEMCHANGING:
      return g_vetoSelection && (lv->uNewState & LVIS_SELECTED);
    case LVN_ITEMCHANGED:
      g_events.push_back("changed " + std::to_string(lv->iItem) + " " + std::to_string(lv->uNewState));
      return 0;
    case LVN_INSERTITEM: g_events.push_back("insert " + std::to_string(lv->iItem)); return 0;
    case LVN_DELETEITEM: g_events.push_back("delete " + std::to_string(lv->lParam)); return 0;
    case LVN_DELETEALLITEMS: g_events.push_back("delete all"); return FALSE;
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(l);
      char text[32];
      std::snprintf(text, sizeof text, "key %u %#x", static_cast<unsigned>(key->wVKey), key->flags);
      g_events.push_back(text);
      return 0;
    }
    case LVN_COLUMNCLICK: g_events.push_back("column " + std::to_string(lv->iSubItem)); return 0;
    case NM_CLICK: g_events.push_back("click " + std::to_string(lv->iItem)); return 0;
    case NM_DBLCLK: {
      const auto* a = reinterpret_cast<const NMITEMACTIVATE*>(l);
      g_events.push_back("double " + std::to_string(a->iItem) + " " + std::to_string(a->iSubItem) + " " +
                         std::to_string(a->ptAction.x));
      return 0;
    }
    case LVN_BEGINLABELEDITA: g_events.push_back("begin edit"); return FALSE;
    case LVN_ENDLABELEDITA: {
      const auto* di = reinterpret_cast<const NMLVDISPINFOA*>(l);
      g_events.push_back(std::string("end edit ") + (di->item.pszText ? di->item.pszText : "(cancel)"));
      return g_acceptEdit;
    }
  }
  return 0;
}

class ListView : public ::testing::Test {
 protected:
  void SetUp() override {
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Parent;
      wc.lpszClassName = "ListaSzulo";
      registered = RegisterClassA(&wc) != 0;
    }
    parent_ = CreateWindowExA(0, "ListaSzulo", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    list_ = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL,
                            0, 0, 300, 200, parent_, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    for (int c = 0; c < 3; ++c) {
      LVCOLUMNA col{};
      col.mask = LVCF_TEXT | LVCF_WIDTH;
      col.cx = 80;
      col.pszText = const_cast<char*>(c == 0 ? "Név" : c == 1 ? "Típus" : "Darab");
      ListView_InsertColumn(list_, c, &col);
    }
    g_events.clear();
    g_vetoSelection = false;
    g_acceptEdit = true;
  }
  void TearDown() override { DestroyWindow(parent_); }
  int Add(const char* text, LPARAM param, int at = 1000) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = at;
    item.pszText = const_cast<char*>(text);
    item.lParam = param;
    return ListView_InsertItem(list_, &item);
  }
  std::string Text(int item, int sub) {
    char buf[64] = "";
    ListView_GetItemText(list_, item, sub, buf, sizeof buf);
    return buf;
  }
  HWND parent_ = nullptr, list_ = nullptr;
};

}  // namespace

TEST_F(ListView, ItemsSubItemsAndTextsKeptByTheParent) {
  EXPECT_EQ(Add("Q1", 10), 0);
  EXPECT_EQ(Add("Q3", 30), 1);
  EXPECT_EQ(Add("Q2", 20, 1), 1);  // inserted before Q3
  ListView_SetItemText(list_, 1, 1, const_cast<char*>("megszakító"));
  ListView_SetItemText(list_, 2, 2, LPSTR_TEXTCALLBACKA);
  EXPECT_EQ(Text(1, 0), "Q2");
  EXPECT_EQ(Text(1, 1), "megszakító");
  EXPECT_EQ(Text(1, 2), "");
  EXPECT_EQ(Text(2, 2), "sor 2/2");
  char small[3];
  ListView_GetItemText(list_, 1, 1, small, sizeof small);
  EXPECT_STREQ(small, "me");
  LVITEMA get{};
  get.mask = LVIF_PARAM;
  get.iItem = 2;
  ASSERT_TRUE(ListView_GetItem(list_, &get));
  EXPECT_EQ(get.lParam, 30);
  get.iItem = 9;
  EXPECT_FALSE(ListView_GetItem(list_, &get));
  EXPECT_EQ(g_events, (std::vector<std::string>{"insert 0", "insert 1", "insert 1"}));
  LVFINDINFOA find{LVFI_PARAM, nullptr, 20, {}, 0};
  EXPECT_EQ(ListView_FindItem(list_, -1, &find), 1);
  find = {LVFI_STRING | LVFI_PARTIAL, "q3", 0, {}, 0};
  EXPECT_EQ(ListView_FindItem(list_, -1, &find), 2);
  EXPECT_EQ(ListView_FindItem(list_, 2, &find), -1);
  find.flags |= LVFI_WRAP;
  EXPECT_EQ(ListView_FindItem(list_, 2, &find), 2);
  g_events.clear();
  EXPECT_TRUE(ListView_DeleteItem(list_, 0));
  EXPECT_FALSE(ListView_DeleteItem(list_, 5));
  ListView_DeleteAllItems(list_);
  EXPECT_EQ(g_events, (std::vector<std::string>{"delete 10", "delete all", "delete 20", "delete 30"}));
  EXPECT_EQ(ListView_GetItemCount(list_), 0);
  Add("Q9", 90);
  g_events.clear();
  DestroyWindow(list_);  // the items' data are let go as the list dies
  EXPECT_EQ(g_events, (std::vector<std::string>{"delete all", "delete 90"}));
}

TEST_F(ListView, SelectionNotifiesAndStaysSingleUnlessVetoed) {
  for (int i = 0; i < 3; ++i) Add("x", i);
  g_events.clear();
  ListView_SetItemState(list_, 0, LVIS_SELECTED, LVIS_SELECTED);
  ListView_SetItemState(list_, 2, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(g_events, (std::vector<std::string>{"changed 0 2", "changed 0 0", "changed 2 3"}));
  EXPECT_EQ(ListView_GetSelectedCount(list_), 1u);
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_SELECTED), 2);
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_FOCUSED), 2);
  EXPECT_EQ(ListView_GetSelectionMark(list_), 2);
  g_vetoSelection = true;
  ListView_SetItemState(list_, 1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(ListView_GetItemState(list_, 1, LVIS_SELECTED), 0u);
  g_vetoSelection = false;
  // A click selects the row under it and tells the parent.
  g_events.clear();
  RECT r;
  ListView_GetItemRect(list_, 1, &r, LVIR_BOUNDS);
  SendMessageA(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.left + 20, r.top + 3));
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_SELECTED), 1);
  EXPECT_EQ(g_events.back(), "click 1");
  LVHITTESTINFO hit{{r.left + 100, r.top + 3}, 0, -1, -1};
  EXPECT_EQ(ListView_SubItemHitTest(list_, &hit), 1);
  EXPECT_EQ(hit.iSubItem, 1);
  SendMessageA(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(90, 5));  // the header
  EXPECT_EQ(g_events.back(), "column 1");
  // A double click tells the parent the column under the mouse and the point, which
  // dialogs read to tell the ends of a row apart.
  g_events.clear();
  SendMessageA(list_, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(r.left + 170, r.top + 3));
  ASSERT_FALSE(g_events.empty());
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "double 1 2 " + std::to_string(r.left + 170)),
            g_events.end());
}

TEST_F(ListView, CheckBoxesAreStateImages) {
  Add("a", 0);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  Add("b", 1);
  EXPECT_EQ(ListView_GetCheckState(list_, 0), 0);
  EXPECT_EQ(ListView_GetCheckState(list_, 1), 0);
  ListView_SetCheckState(list_, 1, TRUE);
  EXPECT_EQ(ListView_GetCheckState(list_, 1), 1);
  RECT r;
  ListView_GetItemRect(list_, 0, &r, LVIR_BOUNDS);
  SendMessageA(list_, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, r.top + 3));  // the box
  EXPECT_EQ(ListView_GetCheckState(list_, 0), 1);
  SetFocus(list_);
  SendMessageA(list_, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(ListView_GetCheckState(list_, 0), 0);
}

TEST_F(ListView, SortsThroughTheCallersCompare) {
  for (LPARAM p : {3, 1, 2}) Add(std::to_string(p).c_str(), p);
  ListView_SetItemState(list_, 0, LVIS_SELECTED, LVIS_SELECTED);
  ListView_SortItems(list_, [](LPARAM a, LPARAM b, LPARAM dir) -> int {
    return static_cast<int>(dir * (a - b));
  }, -1);
  EXPECT_EQ(Text(0, 0), "3");
  EXPECT_EQ(Text(2, 0), "1");
  EXPECT_EQ(ListView_GetNextItem(list_, -1, LVNI_SELECTED), 0);  // the state moves along
  static HWND list;
  list = list_;
  ListView_SortItemsEx(list_, [](LPARAM a, LPARAM b, LPARAM) -> int {
    char x[8], y[8];
    ListView_GetItemText(list, static_cast<int>(a), 0, x, sizeof x);
    ListView_GetItemText(list, static_cast<int>(b), 0, y, sizeof y);
    return std::strcmp(x, y);
  }, 0);
  EXPECT_EQ(Text(0, 0), "1");
  EXPECT_EQ(Text(2, 0), "3");
}

TEST_F(ListView, LabelEditAsksTheParentBeforeAndAfter) {
  Add("régi", 0);
  HWND edit = ListView_EditLabel(list_, 0);
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(ListView_GetEditControl(list_), edit);
  SetWindowTextA(edit, "új");
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_FALSE(IsWindow(edit));
  EXPECT_EQ(Text(0, 0), "új");
  g_acceptEdit = false;
  edit = ListView_EditLabel(list_, 0);
  SetWindowTextA(edit, "elvetett");
  SendMessageA(edit, WM_KEYDOWN, VK_RETURN, 0);
  EXPECT_EQ(Text(0, 0), "új");  // the parent refused
  edit = ListView_EditLabel(list_, 0);
  SendMessageA(edit, WM_KEYDOWN, VK_ESCAPE, 0);
  EXPECT_EQ(g_events, (std::vector<std::string>{"insert 0", "begin edit", "end edit új", "begin edit",
                                                "end edit elvetett", "begin edit", "end edit (cancel)"}));
}

TEST_F(ListView, ChangesArePaintedWhereTheyShowAndNeverLost) {
  // A fill of many rows paints the list once: a row changed out of sight marks nothing,
  // a changed row marks itself, an inserted or deleted row the rows from it down.
  RECT client{};
  GetClientRect(list_, &client);
  const int page = ListView_GetCountPerPage(list_);
  for (int i = 0; i < page + 20; ++i) Add("Q", i);
  UpdateWindow(list_);
  RECT pending{};
  EXPECT_FALSE(GetUpdateRect(list_, &pending, FALSE));
  Add("Q-lent", 100);
  ListView_SetItemText(list_, page + 10, 1, const_cast<char*>("kapocs"));
  ListView_SetItemState(list_, page + 5, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_FALSE(GetUpdateRect(list_, &pending, FALSE));

  RECT row{};
  ListView_GetItemRect(list_, 2, &row, LVIR_BOUNDS);
  ListView_SetItemText(list_, 2, 1, const_cast<char*>("kapocs"));
  ASSERT_TRUE(GetUpdateRect(list_, &pending, FALSE));
  EXPECT_EQ(pending.top, row.top);
  EXPECT_EQ(pending.bottom, row.bottom);
  EXPECT_EQ(pending.left, client.left);
  EXPECT_EQ(pending.right, client.right);
  UpdateWindow(list_);

  Add("Q-fent", 200, 3);
  ListView_GetItemRect(list_, 3, &row, LVIR_BOUNDS);
  ASSERT_TRUE(GetUpdateRect(list_, &pending, FALSE));
  EXPECT_EQ(pending.top, row.top);
  EXPECT_EQ(pending.bottom, client.bottom);
  UpdateWindow(list_);

  // What waits for a paint stays marked with what a change adds.
  const RECT corner{0, 0, 10, 10};
  InvalidateRect(list_, &corner, FALSE);
  ListView_DeleteItem(list_, 5);
  ASSERT_TRUE(GetUpdateRect(list_, &pending, FALSE));
  EXPECT_EQ(pending.top, 0);
  EXPECT_EQ(pending.bottom, client.bottom);
}

namespace {

// A key pressed over the list reaches the parent with the flags a keyboard gives it:
// the scan code and, for the keys of the extended block, bit 8.
TEST_F(ListView, KeyNotificationsCarryTheKeysScanCode) {
  for (WPARAM vk : {WPARAM{VK_DELETE}, WPARAM{VK_INSERT}, WPARAM{VK_RETURN}, WPARAM{'A'}, WPARAM{'0'}})
    SendMessageA(list_, WM_KEYDOWN, vk, 1);
  ASSERT_EQ(g_events.size(), 5u);
  EXPECT_EQ(g_events[0], "key 46 0x153");
  EXPECT_EQ(g_events[1], "key 45 0x152");
  EXPECT_EQ(g_events[2], "key 13 0x1c");
  EXPECT_EQ(g_events[3], "key 65 0x1e");
  EXPECT_EQ(g_events[4], "key 48 0xb");
}

}  // namespace

namespace {

// A column title stands as the column's cells do: a right-aligned column's title ends at
// the column's right edge, a left-aligned one starts at its left.
TEST_F(ListView, ATitleStandsAsItsColumnsCells) {
  LVCOLUMNA col{};
  col.mask = LVCF_FMT;
  col.fmt = LVCFMT_RIGHT;
  ListView_SetColumn(list_, 2, &col);
  UpdateWindow(list_);
  HDC dc = GetDC(list_);
  const auto inked = [dc](int from, int to) {
    int first = -1, last = -1;
    for (int x = from; x < to; ++x)
      for (int y = 4; y < 16; ++y)
        if (GetPixel(dc, x, y) == GetSysColor(COLOR_BTNTEXT)) {
          if (first < 0) first = x;
          last = x;
        }
    return std::pair<int, int>{first, last};
  };
  const auto left = inked(82, 159);    // the second column, left-aligned
  const auto right = inked(162, 239);  // the third, right-aligned
  ReleaseDC(list_, dc);
  ASSERT_GE(left.first, 0);
  ASSERT_GE(right.first, 0);
  EXPECT_LT(left.first - 80, 8) << "a left title starts at its column's left";
  EXPECT_GT(right.second - 160, 70) << "a right title ends at its column's right";
  EXPECT_GT(right.first - 160, 20);
}

}  // namespace
