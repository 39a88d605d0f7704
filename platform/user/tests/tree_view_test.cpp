// The tree view: inserting in order, the walks of TVM_GETNEXTITEM, items read and
// changed, expanding with its notifications (once only through TVM_EXPAND), the
// selection with the parent's veto, deleting a branch, and clicks and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32_commctrl.h"

namespace {

std::vector<std::string> g_events;
bool g_vetoSelection = false;
bool g_vetoExpand = false;

std::string Code(UINT code) {
  switch (code) {
    case TVN_SELCHANGINGA: return "selchanging";
    case TVN_SELCHANGEDA: return "selchanged";
    case TVN_ITEMEXPANDINGA: return "expanding";
    case TVN_ITEMEXPANDEDA: return "expanded";
    case TVN_DELETEITEMA: return "delete";
  }
  return "";
}

LRESULT CALLBACK Parent(HWND hwnd, UINT msg, WPARAM w, LPARAM l) {
  if (msg != WM_NOTIFY) return DefWindowProcA(hwnd, msg, w, l);
  const auto* tv = reinterpret_cast<const NMTREEVIEWA*>(l);
  switch (tv->hdr.code) {
    case TVN_GETDISPINFOA: {
      auto* di = reinterpret_cast<NMTVDISPINFOA*>(l);
      if (di->item.mask & TVIF_TEXT)
        std::snprintf(di->item.pszText, static_cast<size_t>(di->item.cchTextMax), "adat %d",
                      static_cast<int>(di->item.lParam));
      if (di->item.mask & TVIF_CHILDREN) di->item.cChildren = 1;
      return 0;
    }
    case TVN_SELCHANGINGA:
      g_events.push_back("selchanging " + std::to_string(tv->itemOld.lParam) + ">" + std::to_string(tv->itemNew.lParam) +
                         " " + std::to_string(tv->action));
      return g_vetoSelection;
    case TVN_ITEMEXPANDINGA:
      g_events.push_back("expanding " + std::to_string(tv->itemNew.lParam) + " " + std::to_string(tv->action));
      return g_vetoExpand;
    case TVN_SELCHANGEDA:
    case TVN_ITEMEXPANDEDA:
      g_events.push_back(Code(tv->hdr.code) + " " + std::to_string(tv->itemNew.lParam));
      return 0;
    case TVN_DELETEITEMA:
      g_events.push_back("delete " + std::to_string(tv->itemOld.lParam));
      return 0;
  }
  return 0;
}

class TreeView : public ::testing::Test {
 protected:
  void SetUp() override {
    InitCommonControls();
    static bool registered = false;
    if (!registered) {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Parent;
      wc.lpszClassName = "FaSzulo";
      registered = RegisterClassA(&wc) != 0;
    }
    parent_ = CreateWindowExA(0, "FaSzulo", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                              nullptr);
    tree_ = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT, 0, 0, 200,
                            170, parent_, reinterpret_cast<HMENU>(8001), nullptr, nullptr);
    ASSERT_NE(tree_, nullptr);
    g_events.clear();
    g_vetoSelection = g_vetoExpand = false;
  }
  void TearDown() override { DestroyWindow(parent_); }

  HTREEITEM Add(HTREEITEM parent, const char* text, LPARAM data, HTREEITEM after = TVI_LAST) {
    TVINSERTSTRUCTA is{};
    is.hParent = parent;
    is.hInsertAfter = after;
    is.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    is.item.pszText = const_cast<char*>(text);
    is.item.lParam = data;
    is.item.iImage = 1;
    is.item.iSelectedImage = 2;
    return TreeView_InsertItem(tree_, &is);
  }
  std::string Text(HTREEITEM item) {
    char buffer[64] = "?";
    TVITEMA it{};
    it.mask = TVIF_TEXT;
    it.hItem = item;
    it.pszText = buffer;
    it.cchTextMax = sizeof buffer;
    return TreeView_GetItem(tree_, &it) ? buffer : "(none)";
  }
  // A small plant: two fields, the first with two cubicles, one of them with a device.
  void Plant() {
    field1_ = Add(TVI_ROOT, "Mező 1", 1);
    field2_ = Add(TVI_ROOT, "Mező 2", 2);
    cell_ = Add(field1_, "Cella A", 11);
    cell2_ = Add(field1_, "Cella B", 12);
    device_ = Add(cell_, "Megszakító", 111);
    g_events.clear();
  }

  HWND parent_ = nullptr, tree_ = nullptr;
  HTREEITEM field1_{}, field2_{}, cell_{}, cell2_{}, device_{};
};

TEST_F(TreeView, InsertPlacesItemsAndWalksFindThem) {
  Plant();
  const HTREEITEM first = Add(TVI_ROOT, "Első", 0, TVI_FIRST);
  const HTREEITEM between = Add(field1_, "Cella AB", 13, cell_);
  const HTREEITEM sorted = Add(TVI_ROOT, "Mező 15", 15, TVI_SORT);
  EXPECT_EQ(TreeView_GetCount(tree_), 8u);
  EXPECT_EQ(TreeView_GetRoot(tree_), first);
  EXPECT_EQ(TreeView_GetChild(tree_, nullptr), first);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, first), field1_);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, field1_), sorted);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, sorted), field2_);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, field2_), nullptr);
  EXPECT_EQ(TreeView_GetPrevSibling(tree_, field1_), first);
  EXPECT_EQ(TreeView_GetChild(tree_, field1_), cell_);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, cell_), between);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, between), cell2_);
  EXPECT_EQ(TreeView_GetParent(tree_, device_), cell_);
  EXPECT_EQ(TreeView_GetParent(tree_, field1_), nullptr);
  EXPECT_EQ(TreeView_GetChild(tree_, device_), nullptr);
  EXPECT_EQ(TreeView_GetSelection(tree_), nullptr);
  // Collapsed: only the top level shows.
  EXPECT_EQ(TreeView_GetNextVisible(tree_, field1_), sorted);
  EXPECT_EQ(TreeView_GetNextVisible(tree_, cell_), nullptr);
  EXPECT_EQ(Text(cell_), "Cella A");
  EXPECT_EQ(Text(reinterpret_cast<HTREEITEM>(0x7777)), "(none)");
  EXPECT_EQ(TreeView_GetNextItem(tree_, reinterpret_cast<HTREEITEM>(0x7777), TVGN_NEXT), nullptr);
  TVINSERTSTRUCTA orphan{};
  orphan.hParent = reinterpret_cast<HTREEITEM>(0x7777);
  EXPECT_EQ(TreeView_InsertItem(tree_, &orphan), nullptr);
  EXPECT_EQ(SendMessageA(tree_, TVM_INSERTITEMA, 0, 0), 0);
}

TEST_F(TreeView, ItemsAreReadAndChangedByMask) {
  Plant();
  TVITEMA it{};
  it.mask = TVIF_PARAM | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_CHILDREN | TVIF_STATE;
  it.hItem = cell_;
  it.stateMask = 0xFFFF;
  ASSERT_TRUE(TreeView_GetItem(tree_, &it));
  EXPECT_EQ(it.lParam, 11);
  EXPECT_EQ(it.iImage, 1);
  EXPECT_EQ(it.iSelectedImage, 2);
  EXPECT_EQ(it.cChildren, 1);
  EXPECT_EQ(it.state, 0u);

  TVITEMA change{};
  change.mask = TVIF_TEXT | TVIF_PARAM | TVIF_STATE;
  change.hItem = cell_;
  change.pszText = const_cast<char*>("Cella Á");
  change.lParam = 99;
  change.state = TVIS_BOLD;
  change.stateMask = TVIS_BOLD;
  ASSERT_TRUE(TreeView_SetItem(tree_, &change));
  EXPECT_EQ(Text(cell_), "Cella Á");
  EXPECT_EQ(TreeView_GetItemState(tree_, cell_, 0xFFFF), static_cast<UINT>(TVIS_BOLD));

  // A text the parent keeps is asked for each time.
  change.mask = TVIF_TEXT;
  change.pszText = LPSTR_TEXTCALLBACKA;
  ASSERT_TRUE(TreeView_SetItem(tree_, &change));
  EXPECT_EQ(Text(cell_), "adat 99");

  // The text is cut to the caller's buffer.
  char small[5];
  TVITEMA cut{};
  cut.mask = TVIF_TEXT;
  cut.hItem = device_;
  cut.pszText = small;
  cut.cchTextMax = sizeof small;
  ASSERT_TRUE(TreeView_GetItem(tree_, &cut));
  EXPECT_STREQ(small, "Megs");
}

TEST_F(TreeView, ExpandNotifiesOnceThroughTheMessageAndAlwaysForTheUser) {
  Plant();
  EXPECT_TRUE(TreeView_Expand(tree_, field1_, TVE_EXPAND));
  EXPECT_EQ(g_events, (std::vector<std::string>{"expanding 1 2", "expanded 1"}));
  EXPECT_EQ(TreeView_GetItemState(tree_, field1_, TVIS_EXPANDED | TVIS_EXPANDEDONCE),
            static_cast<UINT>(TVIS_EXPANDED | TVIS_EXPANDEDONCE));
  EXPECT_EQ(TreeView_GetNextVisible(tree_, field1_), cell_);
  EXPECT_EQ(TreeView_GetNextVisible(tree_, cell2_), field2_);

  g_events.clear();
  EXPECT_TRUE(TreeView_Expand(tree_, field1_, TVE_COLLAPSE));
  EXPECT_TRUE(TreeView_Expand(tree_, field1_, TVE_TOGGLE));
  EXPECT_TRUE(g_events.empty());  // expanded once: TVM_EXPAND stays silent
  EXPECT_TRUE(TreeView_Expand(tree_, field1_, TVE_COLLAPSE | TVE_COLLAPSERESET));
  EXPECT_EQ(TreeView_GetChild(tree_, field1_), nullptr);  // the reset drops the children
  EXPECT_EQ(TreeView_GetCount(tree_), 2u);

  // An item without children does not expand; a veto keeps it collapsed.
  EXPECT_FALSE(TreeView_Expand(tree_, field2_, TVE_EXPAND));
  const HTREEITEM bay = Add(field2_, "Cella C", 21);
  g_vetoExpand = true;
  EXPECT_FALSE(TreeView_Expand(tree_, field2_, TVE_EXPAND));
  EXPECT_EQ(TreeView_GetNextVisible(tree_, field2_), nullptr);

  // The user's double click expands, with notifications, each time.
  g_vetoExpand = false;
  g_events.clear();
  RECT r;
  ASSERT_TRUE(TreeView_GetItemRect(tree_, field2_, &r, TRUE));
  SendMessageA(tree_, WM_LBUTTONDBLCLK, 0, MAKELPARAM(r.left + 2, r.top + 2));
  EXPECT_EQ(TreeView_GetNextVisible(tree_, field2_), bay);
  EXPECT_EQ(g_events, (std::vector<std::string>{"expanding 2 2", "expanded 2"}));
  EXPECT_FALSE(TreeView_Expand(tree_, reinterpret_cast<HTREEITEM>(0x7777), TVE_EXPAND));
}

TEST_F(TreeView, SelectingNotifiesShowsTheItemAndHonoursAVeto) {
  Plant();
  ASSERT_TRUE(TreeView_SelectItem(tree_, device_));
  EXPECT_EQ(TreeView_GetSelection(tree_), device_);
  // Its branch was opened to show it.
  EXPECT_EQ(TreeView_GetItemState(tree_, cell_, TVIS_EXPANDED), static_cast<UINT>(TVIS_EXPANDED));
  EXPECT_EQ(TreeView_GetItemState(tree_, device_, TVIS_SELECTED), static_cast<UINT>(TVIS_SELECTED));
  EXPECT_EQ(g_events.front(), "selchanging 0>111 0");
  EXPECT_EQ(g_events.back(), "selchanged 111");

  g_events.clear();
  EXPECT_TRUE(TreeView_SelectItem(tree_, device_));  // already selected: nothing happens
  EXPECT_TRUE(g_events.empty());

  g_vetoSelection = true;
  EXPECT_FALSE(TreeView_SelectItem(tree_, field2_));
  EXPECT_EQ(TreeView_GetSelection(tree_), device_);
  g_vetoSelection = false;

  // Collapsing the branch moves the selection to the collapsed item.
  g_events.clear();
  TreeView_Expand(tree_, field1_, TVE_COLLAPSE);
  EXPECT_EQ(TreeView_GetSelection(tree_), field1_);
  EXPECT_EQ(TreeView_GetItemState(tree_, device_, TVIS_SELECTED), 0u);
  EXPECT_NE(std::find(g_events.begin(), g_events.end(), "selchanged 1"), g_events.end());

  EXPECT_FALSE(TreeView_SelectItem(tree_, reinterpret_cast<HTREEITEM>(0x7777)));
  EXPECT_TRUE(TreeView_SelectDropTarget(tree_, field2_));
  EXPECT_EQ(TreeView_GetDropHilight(tree_), field2_);
}

TEST_F(TreeView, DeletingABranchNotifiesEachItemAndMovesTheSelection) {
  Plant();
  TreeView_SelectItem(tree_, device_);
  g_events.clear();
  ASSERT_TRUE(TreeView_DeleteItem(tree_, cell_));
  EXPECT_EQ(g_events[0], "delete 111");
  EXPECT_EQ(g_events[1], "delete 11");
  EXPECT_EQ(TreeView_GetSelection(tree_), cell2_);  // the next sibling inherits it
  EXPECT_EQ(TreeView_GetCount(tree_), 3u);
  EXPECT_EQ(TreeView_GetChild(tree_, field1_), cell2_);
  EXPECT_FALSE(TreeView_DeleteItem(tree_, cell_));  // gone

  g_events.clear();
  ASSERT_TRUE(TreeView_DeleteAllItems(tree_));
  EXPECT_EQ(g_events.size(), 3u);
  EXPECT_EQ(TreeView_GetCount(tree_), 0u);
  EXPECT_EQ(TreeView_GetSelection(tree_), nullptr);
  EXPECT_EQ(TreeView_GetRoot(tree_), nullptr);
}

TEST_F(TreeView, ClicksAndKeysSelectAndOpen) {
  Plant();
  RECT r;
  ASSERT_TRUE(TreeView_GetItemRect(tree_, field1_, &r, TRUE));
  SendMessageA(tree_, WM_LBUTTONDOWN, 0, MAKELPARAM(r.left + 3, r.top + 3));
  EXPECT_EQ(TreeView_GetSelection(tree_), field1_);
  EXPECT_EQ(g_events.front(), "selchanging 0>1 1");  // TVC_BYMOUSE

  // The button left of the label expands without selecting.
  TVHITTESTINFO hit{{r.left - 12, r.top + 3}, 0, nullptr};
  EXPECT_EQ(TreeView_HitTest(tree_, &hit), field1_);
  EXPECT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
  SendMessageA(tree_, WM_LBUTTONDOWN, 0, MAKELPARAM(hit.pt.x, hit.pt.y));
  EXPECT_EQ(TreeView_GetNextVisible(tree_, field1_), cell_);

  g_events.clear();
  SendMessageA(tree_, WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(TreeView_GetSelection(tree_), cell_);
  EXPECT_EQ(g_events.front(), "selchanging 1>11 2");  // TVC_BYKEYBOARD
  SendMessageA(tree_, WM_KEYDOWN, VK_RIGHT, 0);  // opens the cubicle
  SendMessageA(tree_, WM_KEYDOWN, VK_RIGHT, 0);  // and steps into it
  EXPECT_EQ(TreeView_GetSelection(tree_), device_);
  SendMessageA(tree_, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(TreeView_GetSelection(tree_), cell_);
  SendMessageA(tree_, WM_KEYDOWN, VK_END, 0);
  EXPECT_EQ(TreeView_GetSelection(tree_), field2_);

  TVHITTESTINFO below{{10, 160}, 0, nullptr};
  EXPECT_EQ(TreeView_HitTest(tree_, &below), nullptr);
  EXPECT_EQ(below.flags, static_cast<UINT>(TVHT_NOWHERE));
}

TEST_F(TreeView, SortsChildrenByTextOrByTheCallersCompare) {
  const HTREEITEM c = Add(TVI_ROOT, "cölöp", 3);
  const HTREEITEM a = Add(TVI_ROOT, "Alap", 1);
  const HTREEITEM b = Add(TVI_ROOT, "bak", 2);
  ASSERT_TRUE(TreeView_SortChildren(tree_, TVI_ROOT, FALSE));
  EXPECT_EQ(TreeView_GetRoot(tree_), a);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, a), b);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, b), c);
  TVSORTCB sort{TVI_ROOT, [](LPARAM x, LPARAM y, LPARAM) { return static_cast<int>(y - x); }, 0};
  ASSERT_TRUE(TreeView_SortChildrenCB(tree_, &sort, FALSE));
  EXPECT_EQ(TreeView_GetRoot(tree_), c);
}

TEST_F(TreeView, KeepsImageListsColoursAndChecks) {
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 2, 2);
  EXPECT_EQ(TreeView_SetImageList(tree_, images, TVSIL_NORMAL), nullptr);
  EXPECT_EQ(TreeView_GetImageList(tree_, TVSIL_NORMAL), images);
  EXPECT_EQ(TreeView_GetImageList(tree_, TVSIL_STATE), nullptr);
  EXPECT_EQ(TreeView_SetTextColor(tree_, RGB(255, 0, 0)), CLR_NONE);
  EXPECT_EQ(SendMessageA(tree_, TVM_GETTEXTCOLOR, 0, 0), static_cast<LRESULT>(RGB(255, 0, 0)));
  Plant();
  UpdateWindow(tree_);  // paints through the image list
  ImageList_Destroy(images);

  HWND checks = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD | TVS_CHECKBOXES, 0, 0, 100, 100, parent_, nullptr,
                                nullptr, nullptr);
  TVINSERTSTRUCTA is{};
  is.hParent = TVI_ROOT;
  is.hInsertAfter = TVI_LAST;
  is.item.mask = TVIF_TEXT;
  is.item.pszText = const_cast<char*>("Kapcsoló");
  const HTREEITEM item = TreeView_InsertItem(checks, &is);
  EXPECT_EQ(TreeView_GetItemState(checks, item, TVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(1)));
  TreeView_SelectItem(checks, item);
  SendMessageA(checks, WM_KEYDOWN, VK_SPACE, 0);
  EXPECT_EQ(TreeView_GetItemState(checks, item, TVIS_STATEIMAGEMASK), static_cast<UINT>(INDEXTOSTATEIMAGEMASK(2)));
}

}  // namespace

TEST_F(TreeView, AutomationSelectsAShownRowAsAClickWould) {
  Plant();
  // Shown rows: the two fields (the first one closed).
  ASSERT_TRUE(AutomationSelect(parent_, 8001, 1));
  EXPECT_EQ(TreeView_GetSelection(tree_), field2_);
  EXPECT_EQ(g_events.back(), "selchanged 2");
  EXPECT_FALSE(AutomationSelect(parent_, 8001, 7));  // no such row
  EXPECT_FALSE(AutomationSelect(parent_, 9999, 0));  // no such control
}
