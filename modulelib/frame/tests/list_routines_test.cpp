// Trees built level by level, tab pages made on demand and the index sort.
#include "frame/list_routines.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "cp1250.h"
#include "platform_paths.h"
#include "win32.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

class ListRoutinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    dialog_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 400, 300, nullptr, nullptr, nullptr, nullptr);
    tree_ = CreateWindowExA(0, WC_TREEVIEWA, "", WS_CHILD, 0, 0, 300, 200, dialog_, reinterpret_cast<HMENU>(8001),
                            nullptr, nullptr);
  }
  void TearDown() override { DestroyWindow(dialog_); }
  LPARAM Data(HTREEITEM item) {
    TVITEMA t{};
    t.mask = TVIF_PARAM;
    t.hItem = item;
    TreeView_GetItem(tree_, &t);
    return t.lParam;
  }
  HWND dialog_ = nullptr;
  HWND tree_ = nullptr;
};

TEST_F(ListRoutinesTest, TreeBuiltLevelByLevelNestsUnderTheLastItemOneLevelUp) {
  TreeDeleteAll(tree_);
  HTREEITEM ied1 = TreeItemInsert(tree_, "IED1", 0, 0, 0, 1);
  HTREEITEM ld1 = TreeItemInsert(tree_, "LD1", 1, 1, 1, 11);
  HTREEITEM ln1 = TreeItemInsert(tree_, "LLN0", 2, 2, 2, 111);
  HTREEITEM ld2 = TreeItemInsert(tree_, "LD2", 1, 1, 1, 12);
  HTREEITEM ied2 = TreeItemInsert(tree_, "IED2", 0, 0, 0, 2);
  ASSERT_TRUE(ied1 && ld1 && ln1 && ld2 && ied2);
  EXPECT_EQ(TreeView_GetParent(tree_, ld1), ied1);
  EXPECT_EQ(TreeView_GetParent(tree_, ln1), ld1);
  EXPECT_EQ(TreeView_GetParent(tree_, ld2), ied1);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, ld1), ld2);
  EXPECT_EQ(TreeView_GetParent(tree_, ied2), nullptr);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, ied1), ied2);
  EXPECT_EQ(TreeItemInsert(tree_, "x", 3, 0, 0, 0), nullptr) << "LD2 has no children yet at level 3";
  EXPECT_EQ(TreeItemInsert(tree_, "x", -1, 0, 0, 0), nullptr);
  EXPECT_EQ(TreeItemInsert(tree_, "x", TREE_LEVELS, 0, 0, 0), nullptr);

  TreeItemDataSet(tree_, ld2, 99);
  EXPECT_EQ(Data(ld2), 99);
  TreeItemTextSet(tree_, ld2, "LD2 \xfaj");
  char text[32] = "";
  TVITEMA t{};
  t.mask = TVIF_TEXT | TVIF_IMAGE;
  t.hItem = ld2;
  t.pszText = text;
  t.cchTextMax = sizeof text;
  TreeItemImageSet(tree_, ld2, 4, 5);
  TreeView_GetItem(tree_, &t);
  EXPECT_STREQ(text, "LD2 \xfaj");
  EXPECT_EQ(t.iImage, 4);

  static LPARAM chosen;
  chosen = 0;
  NMTREEVIEWA change{};
  change.hdr.hwndFrom = tree_;
  change.hdr.code = TVN_SELCHANGEDA;
  change.itemNew.hItem = ln1;
  change.itemNew.lParam = 111;
  auto callback = [](HWND, LPARAM data, HTREEITEM) { chosen = data; };
  TreeSelChangeHandle(dialog_, 8002, &change.hdr, callback);
  EXPECT_EQ(chosen, 0) << "another control";
  TreeSelChangeHandle(dialog_, 8001, &change.hdr, callback);
  EXPECT_EQ(chosen, 111);

  TreeDeleteAll(tree_);
  HTREEITEM first = TreeItemInsert(tree_, "Uj", 0, 0, 0, 5);
  EXPECT_EQ(TreeView_GetRoot(tree_), first);
  EXPECT_EQ(TreeView_GetNextSibling(tree_, first), nullptr);
}

TEST_F(ListRoutinesTest, ImageListNeedsEveryBitmap) {
  TreeImageTable table{};
  table.treeId = 8001;
  table.count = 1;
  std::strcpy(table.names[0], "NINCSILYENKEP");
  EXPECT_EQ(ImageListFromBitmaps(dialog_, nullptr, &table), nullptr);
  EXPECT_EQ(table.indexes[0], -1);
  table.count = TREE_IMAGES + 1;
  EXPECT_EQ(ImageListFromBitmaps(dialog_, nullptr, &table), nullptr) << "a count past the table";
}

TEST_F(ListRoutinesTest, TabPagesAreMadeOnDemand) {
  HWND tab = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD, 0, 0, 300, 200, dialog_, reinterpret_cast<HMENU>(700),
                             nullptr, nullptr);
  ASSERT_EQ(TabItemsInsert(dialog_, nullptr, 700, 3, 100), tab);
  EXPECT_EQ(TabCtrl_GetItemCount(tab), 3);
  static int made = -1;
  auto create = [](HWND parent, int32_t selection) -> HWND {
    made = selection;
    return CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  };
  HWND page = CreateWindowExA(0, "Static", "", WS_CHILD, 0, 0, 10, 10, tab, nullptr, nullptr, nullptr);
  HWND old = page;
  TabCtrl_SetCurSel(tab, 2);
  NMHDR header{tab, 700, static_cast<UINT>(TCN_SELCHANGE)};
  int32_t current = 0;
  EXPECT_EQ(TabNotifyHandle(&page, nullptr, 700, &header, &current, create, 200), 1);
  EXPECT_EQ(current, 2);
  EXPECT_EQ(made, 2);
  EXPECT_FALSE(IsWindow(old));
  EXPECT_TRUE(IsWindow(page));
  NMTTDISPINFOA tip{};
  tip.hdr.code = TTN_NEEDTEXTA;
  std::strcpy(tip.szText, "regi");
  EXPECT_EQ(TabNotifyHandle(&page, nullptr, 5, &tip.hdr, &current, create, 200), 1);
  EXPECT_STREQ(tip.lpszText, "") << "a string the instance lacks gives an empty tip";
  header.code = NM_CLICK;
  EXPECT_EQ(TabNotifyHandle(&page, nullptr, 700, &header, &current, create, 200), 0);
}

// The tooltip of a tab control asks its dialog about one tab (idFrom = the tab): the tip
// is the string after the first tip id by the tab's index, whatever the control's id;
// another tooltip of the dialog is left to its own handler.
namespace tips {
HINSTANCE g_strings = nullptr;
HWND g_page = nullptr;
int32_t g_tab = 0;
std::vector<LRESULT> g_answers;
LRESULT CALLBACK DialogProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_NOTIFY) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  const LRESULT answer = TabNotifyHandle(&g_page, g_strings, 700, header, &g_tab, nullptr, 6056);
  g_answers.push_back(answer);
  return answer;
}
}  // namespace tips

TEST_F(ListRoutinesTest, TabTipsAreTheStringsOfTheTabsIndexes) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  tips::g_strings = LoadLibraryA(windows);
  ASSERT_NE(tips::g_strings, nullptr);
  WNDCLASSA wc{};
  wc.lpfnWndProc = tips::DialogProc;
  wc.lpszClassName = "ListRoutinesTipDialog";
  RegisterClassA(&wc);
  HWND dialog = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                nullptr, nullptr);
  HWND tabs = CreateWindowExA(0, WC_TABCONTROLA, "", WS_CHILD | WS_VISIBLE | TCS_TOOLTIPS, 0, 0, 300, 100, dialog,
                              reinterpret_cast<HMENU>(700), nullptr, nullptr);
  ASSERT_NE(TabCtrl_GetToolTips(tabs), nullptr);
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  for (const char* text : {"Első"_cp.c_str(), "Második"_cp.c_str(), "Harmadik"}) {
    item.pszText = const_cast<char*>(text);
    TabCtrl_InsertItem(tabs, TabCtrl_GetItemCount(tabs), &item);
  }
  char expected[2][256];
  ASSERT_GT(LoadStringA(tips::g_strings, 6056, expected[0], sizeof expected[0]), 0);
  ASSERT_GT(LoadStringA(tips::g_strings, 6057, expected[1], sizeof expected[1]), 0);
  for (int tab : {1, 0}) {
    RECT r;
    TabCtrl_GetItemRect(tabs, tab, &r);
    AutomationReset();
    SendMessageA(tabs, WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 2, r.top + 2));
    EXPECT_GE(AutomationLogFind(AUTOMATION_TOOLTIP, cp1250::ToUtf8(expected[tab]).c_str(), 0), 0) << "tab " << tab;
  }
  // The tip of a tab past the strings is empty, not a neighbour's.
  RECT r;
  TabCtrl_GetItemRect(tabs, 2, &r);
  AutomationReset();
  SendMessageA(tabs, WM_MOUSEMOVE, 0, MAKELPARAM(r.left + 2, r.top + 2));
  EXPECT_LT(AutomationLogFind(AUTOMATION_TOOLTIP, "A tervlapok", 0), 0);

  // A toolbar's tooltip numbers its tools by command: not this tab control's business.
  HWND other = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP, 0, 0, 0, 0, dialog, nullptr, nullptr, nullptr);
  NMTTDISPINFOA asked{};
  asked.hdr = {other, 1, static_cast<UINT>(TTN_NEEDTEXTA)};
  std::strcpy(asked.szText, "sajat");
  tips::g_answers.clear();
  SendMessageA(dialog, WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&asked));
  EXPECT_EQ(tips::g_answers, std::vector<LRESULT>{0});
  EXPECT_STREQ(asked.szText, "sajat");
  DestroyWindow(other);
  DestroyWindow(dialog);
  FreeLibrary(tips::g_strings);
}

TEST_F(ListRoutinesTest, ItemsFillSelectsTheRowOfTheSelectedValue) {
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0, 300, 200,
                              dialog_, reinterpret_cast<HMENU>(2025), nullptr, nullptr);
  ListControlDesc record{};
  record.currentRow = 5;
  const int32_t map[] = {7, 3, 9};
  ListCtrlItemsFill(list, &record, map, 3, 9);
  EXPECT_EQ(record.rowCount, 3);
  EXPECT_EQ(record.currentRow, 2);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMSTATE, 2, LVIS_SELECTED | LVIS_FOCUSED),
            static_cast<LRESULT>(LVIS_SELECTED | LVIS_FOCUSED));
  ListCtrlItemsFill(list, &record, map, 3, 4);
  EXPECT_EQ(record.currentRow, -1) << "no row has that value";
  ListCtrlItemsFill(list, &record, map, -2, 7);
  EXPECT_EQ(record.rowCount, 0);
  EXPECT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 1) << "the placeholder row";
  EXPECT_FALSE(IsWindowEnabled(list));
}

struct Items {
  std::vector<int32_t> index;
  std::vector<int32_t> keys;
  int compares = 0;
};

int32_t CompareKeys(void* context, int32_t i, int32_t j) {
  auto* items = static_cast<Items*>(context);
  ++items->compares;
  const int32_t a = items->keys[items->index[i]], b = items->keys[items->index[j]];
  return a == b ? 2 : (a < b ? 1 : -1);
}

void SwapIndex(void* context, int32_t i, int32_t j) { IndexSwap(static_cast<Items*>(context)->index.data(), i, j); }

TEST(IndexSortTest, SortsBothWaysAndRefusesBadArguments) {
  Items items{{0, 1, 2, 3, 4, 5}, {5, 3, 5, 1, 9, 3}};
  EXPECT_EQ(IndexBubbleSort(&items, 6, 1, CompareKeys, SwapIndex), 0);
  std::vector<int32_t> sorted;
  for (int32_t i : items.index) sorted.push_back(items.keys[i]);
  EXPECT_EQ(sorted, (std::vector<int32_t>{1, 3, 3, 5, 5, 9}));
  EXPECT_LT(items.compares, 100) << "equal items do not keep the passes going";
  EXPECT_EQ(IndexBubbleSort(&items, 6, -1, CompareKeys, SwapIndex), 0);
  sorted.clear();
  for (int32_t i : items.index) sorted.push_back(items.keys[i]);
  EXPECT_EQ(sorted, (std::vector<int32_t>{9, 5, 5, 3, 3, 1}));
  EXPECT_EQ(IndexBubbleSort(&items, 1, 1, CompareKeys, SwapIndex), -2);
  EXPECT_EQ(IndexBubbleSort(&items, 6, 0, CompareKeys, SwapIndex), -1);
  Items same{{0, 1, 2}, {4, 4, 4}};
  EXPECT_EQ(IndexBubbleSort(&same, 3, 1, CompareKeys, SwapIndex), 0);
  EXPECT_EQ(same.index, (std::vector<int32_t>{0, 1, 2}));
}

}  // namespace
