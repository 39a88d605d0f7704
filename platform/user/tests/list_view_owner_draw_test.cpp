// An owner-drawn report list view: its parent paints every visible row, told the row,
// its item data and whether it is selected or focused.
#include <gtest/gtest.h>

#include <vector>

#include "win32_user.h"

namespace {

struct Drawn {
  UINT type, id, item, action, state;
  ULONG_PTR data;
  RECT rect;
};
std::vector<Drawn> g_drawn;

UINT g_rowHeight = 0;  // what the parent answers to WM_MEASUREITEM, 0: nothing
int g_measured = 0;

LRESULT CALLBACK OwnerParent(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg == WM_MEASUREITEM) {
    auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(l);
    ++g_measured;
    if (g_rowHeight && mi->CtlType == ODT_LISTVIEW) mi->itemHeight = g_rowHeight;
    return TRUE;
  }
  if (msg != WM_DRAWITEM) return DefWindowProcA(hwnd, msg, w, l);
  const auto* di = reinterpret_cast<const DRAWITEMSTRUCT*>(l);
  g_drawn.push_back({di->CtlType, di->CtlID, di->itemID, di->itemAction, di->itemState,
                     di->itemData, di->rcItem});
  return TRUE;
}

TEST(ListViewOwnerDraw, ParentPaintsEachVisibleRowWithItsStateAndData) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnerParent;
  wc.lpszClassName = "OwnerDrawListParent";
  RegisterClassA(&wc);
  HWND parent = CreateWindowExA(0, "OwnerDrawListParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400,
                                300, nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(0, "SysListView32", "",
                              WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 300,
                              200, parent, reinterpret_cast<HMENU>(32015), nullptr, nullptr);
  LVCOLUMNA col{};
  col.mask = LVCF_WIDTH;
  col.cx = 80;
  for (int c = 0; c < 3; ++c) SendMessageA(list, LVM_INSERTCOLUMNA, c, reinterpret_cast<LPARAM>(&col));
  for (int i = 0; i < 3; ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    item.lParam = 100 + i;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  LVITEMA sel{};
  sel.stateMask = sel.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, 1, reinterpret_cast<LPARAM>(&sel));
  SetFocus(list);
  g_drawn.clear();
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  ASSERT_EQ(g_drawn.size(), 3u);
  for (UINT i = 0; i < 3; ++i) {
    const Drawn& d = g_drawn[i];
    EXPECT_EQ(d.type, static_cast<UINT>(ODT_LISTVIEW));
    EXPECT_EQ(d.id, 32015u);
    EXPECT_EQ(d.item, i);
    EXPECT_EQ(d.action, static_cast<UINT>(ODA_DRAWENTIRE));
    EXPECT_EQ(d.data, 100u + i);
    EXPECT_EQ(d.state, i == 1 ? static_cast<UINT>(ODS_SELECTED | ODS_FOCUS) : 0u) << i;
    // Whole rows across the columns, one under the other.
    EXPECT_EQ(d.rect.left, 0);
    EXPECT_EQ(d.rect.right, 240);
    if (i > 0) {
      EXPECT_EQ(d.rect.top, g_drawn[i - 1].rect.bottom);
    }
  }
  DestroyWindow(parent);
}

// The parent's WM_MEASUREITEM gives the rows their height; a new size of the list makes
// it ask again, so the parent can change it.
TEST(ListViewOwnerDraw, RowsTakeTheHeightTheParentMeasuresAndMeasureAgainAfterAResize) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = OwnerParent;
  wc.lpszClassName = "OwnerDrawListMeasureParent";
  RegisterClassA(&wc);
  HWND parent = CreateWindowExA(0, "OwnerDrawListMeasureParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400,
                                nullptr, nullptr, nullptr, nullptr);
  g_rowHeight = 142;
  g_measured = 0;
  HWND list = CreateWindowExA(0, "SysListView32", "",
                              WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_NOCOLUMNHEADER | LVS_OWNERDRAWFIXED, 0, 0,
                              300, 350, parent, reinterpret_cast<HMENU>(32016), nullptr, nullptr);
  LVCOLUMNA col{};
  col.mask = LVCF_WIDTH;
  col.cx = 200;
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, reinterpret_cast<LPARAM>(&col));
  for (int i = 0; i < 3; ++i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  RECT second{};
  second.left = LVIR_BOUNDS;
  ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
  EXPECT_EQ(second.top, 142);
  EXPECT_EQ(second.bottom, 284);
  EXPECT_EQ(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0), 2);
  EXPECT_EQ(g_measured, 1) << "measured once until the size changes";

  g_rowHeight = 30;
  SetWindowPos(list, nullptr, 0, 0, 300, 351, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(SendMessageA(list, LVM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second)));
  EXPECT_EQ(second.top, 30);
  EXPECT_EQ(g_measured, 2);
  g_drawn.clear();
  InvalidateRect(list, nullptr, TRUE);
  UpdateWindow(list);
  ASSERT_EQ(g_drawn.size(), 3u);
  EXPECT_EQ(g_drawn[2].rect.top, 60);
  EXPECT_EQ(g_drawn[2].rect.bottom, 90);
  g_rowHeight = 0;
  DestroyWindow(parent);
}

}  // namespace
