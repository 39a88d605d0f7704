// The tree view: items under items, each with a text (or the parent's on demand,
// TVN_GETDISPINFO), images for the normal and the selected look, data and states;
// expanding and collapsing with TVN_ITEMEXPANDING/TVN_ITEMEXPANDED, the selection
// with TVN_SELCHANGING/TVN_SELCHANGED, the walks of TVM_GETNEXTITEM, check boxes,
// sorting, hit tests, and the clicks and keys a user makes.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "common_controls.h"
#include "controls.h"
#include "win32_string.h"

namespace platform::user {
namespace {

constexpr int kChildrenUnset = -2;  // cChildren never given: the real children count
constexpr int kStateIconWidth = 16;

struct TvNode {
  HTREEITEM parent = nullptr;  // null at the top level
  std::vector<HTREEITEM> children;
  std::string text;
  bool textCallback = false;
  int image = 0;
  int selectedImage = 0;
  int childrenFlag = kChildrenUnset;
  LPARAM param = 0;
  UINT state = 0;
};

struct Row {
  HTREEITEM item;
  int depth;
};

struct TreeState : ControlData {
  std::unordered_map<HTREEITEM, TvNode> nodes;
  std::vector<HTREEITEM> roots;
  HTREEITEM caret = nullptr;
  HTREEITEM drop = nullptr;
  HTREEITEM top = nullptr;
  uintptr_t nextHandle = 1;
  HIMAGELIST normal = nullptr;
  HIMAGELIST stateImages = nullptr;
  COLORREF text = CLR_NONE;
  COLORREF bk = CLR_NONE;
  int indent = 19;
  int itemHeight = 16;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

TvNode* Node(TreeState& s, HTREEITEM h) {
  auto it = s.nodes.find(h);
  return it == s.nodes.end() ? nullptr : &it->second;
}

bool IsRoot(HTREEITEM h) { return h == nullptr || h == TVI_ROOT; }

std::vector<HTREEITEM>& Siblings(TreeState& s, HTREEITEM parent) {
  return parent ? s.nodes[parent].children : s.roots;
}

bool HasChildren(const TvNode& n) {
  return n.childrenFlag == kChildrenUnset ? !n.children.empty() : n.childrenFlag != 0;
}

// The rows shown: top-level items and the children of expanded items, in order.
void AddRows(TreeState& s, const std::vector<HTREEITEM>& items, int depth, std::vector<Row>& rows) {
  for (HTREEITEM h : items) {
    rows.push_back(Row{h, depth});
    const TvNode& n = s.nodes[h];
    if (n.state & TVIS_EXPANDED) AddRows(s, n.children, depth + 1, rows);
  }
}

std::vector<Row> Rows(TreeState& s) {
  std::vector<Row> rows;
  AddRows(s, s.roots, 0, rows);
  return rows;
}

int RowOf(const std::vector<Row>& rows, HTREEITEM h) {
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].item == h) return static_cast<int>(i);
  return -1;
}

int TopRow(TreeState& s, const std::vector<Row>& rows) { return std::max(0, RowOf(rows, s.top)); }

int PerPage(HWND hwnd, const TreeState& s) {
  RECT r;
  GetClientRect(hwnd, &r);
  return std::max(1, static_cast<int>(r.bottom / s.itemHeight));
}

bool IsInside(TreeState& s, HTREEITEM item, HTREEITEM ancestor) {
  for (HTREEITEM h = item; h; h = s.nodes[h].parent)
    if (h == ancestor) return true;
  return false;
}

void Describe(TreeState& s, HTREEITEM h, TVITEMA& out) {
  out.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
  out.hItem = h;
  out.stateMask = 0xFFFF;
  if (TvNode* n = Node(s, h)) {
    out.state = n->state;
    out.lParam = n->param;
    out.iImage = n->image;
    out.iSelectedImage = n->selectedImage;
  }
}

LRESULT NotifyTree(HWND hwnd, TreeState& s, UINT code, UINT action, HTREEITEM oldItem, HTREEITEM newItem) {
  NMTREEVIEWA nm{};
  nm.action = action;
  if (oldItem) Describe(s, oldItem, nm.itemOld);
  if (newItem) Describe(s, newItem, nm.itemNew);
  return NotifyParent(hwnd, nm.hdr, code);
}

std::string TextOf(HWND hwnd, TreeState& s, HTREEITEM h) {
  const TvNode* found = Node(s, h);
  if (!found) return std::string();
  const TvNode& n = *found;
  if (!n.textCallback) return n.text;
  char buffer[1024] = "";
  NMTVDISPINFOA di{};
  di.item.mask = TVIF_TEXT;
  di.item.hItem = h;
  di.item.state = n.state;
  di.item.lParam = n.param;
  di.item.pszText = buffer;
  di.item.cchTextMax = sizeof buffer;
  NotifyParent(hwnd, di.hdr, TVN_GETDISPINFOA);
  if (!di.item.pszText || di.item.pszText == LPSTR_TEXTCALLBACKA) return std::string();
  return std::string(di.item.pszText, strnlen(di.item.pszText, di.item.pszText == buffer ? sizeof buffer - 1 : 65535));
}

int ChildrenOf(HWND hwnd, TreeState& s, HTREEITEM h) {
  const TvNode* found = Node(s, h);
  if (!found) return 0;
  const TvNode& n = *found;
  if (n.childrenFlag != I_CHILDRENCALLBACK) return HasChildren(n) ? 1 : 0;
  NMTVDISPINFOA di{};
  di.item.mask = TVIF_CHILDREN;
  di.item.hItem = h;
  di.item.lParam = n.param;
  NotifyParent(hwnd, di.hdr, TVN_GETDISPINFOA);
  return di.item.cChildren;
}

bool Select(HWND hwnd, TreeState& s, HTREEITEM h, UINT action);

// Expands, collapses or toggles; `byMessage` is TVM_EXPAND, which stays silent once
// the item has been expanded (TVIS_EXPANDEDONCE), as Windows documents.
bool Expand(HWND hwnd, TreeState& s, HTREEITEM h, UINT code, bool byMessage) {
  TvNode* n = Node(s, h);
  if (!n) return false;
  UINT action = code & TVE_TOGGLE;
  if (action == TVE_TOGGLE) action = (n->state & TVIS_EXPANDED) ? TVE_COLLAPSE : TVE_EXPAND;
  if (action != TVE_EXPAND && action != TVE_COLLAPSE) return false;
  if (action == TVE_EXPAND && !ChildrenOf(hwnd, s, h)) return false;
  n = Node(s, h);  // the parent that gave the children count may have changed the tree
  if (!n) return false;
  const bool expanded = (n->state & TVIS_EXPANDED) != 0;
  if (expanded == (action == TVE_EXPAND) && !(code & TVE_COLLAPSERESET)) return true;
  const bool silent = byMessage && (n->state & TVIS_EXPANDEDONCE);
  if (!silent && NotifyTree(hwnd, s, TVN_ITEMEXPANDINGA, action, nullptr, h)) return false;
  n = Node(s, h);  // the parent may have changed the tree
  if (!n) return false;
  if (action == TVE_EXPAND) {
    n->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
  } else {
    n->state &= ~static_cast<UINT>(TVIS_EXPANDED);
    if (code & TVE_COLLAPSERESET) {
      n->state &= ~static_cast<UINT>(TVIS_EXPANDEDONCE);
      const std::vector<HTREEITEM> children = n->children;
      for (HTREEITEM c : children) SendMessageA(hwnd, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(c));
    }
    // A selection that disappears in the collapse moves to the collapsed item.
    if (s.caret && s.caret != h && IsInside(s, s.caret, h)) Select(hwnd, s, h, TVC_UNKNOWN);
  }
  if (!silent) NotifyTree(hwnd, s, TVN_ITEMEXPANDEDA, action, nullptr, h);
  InvalidateRect(hwnd, nullptr, TRUE);
  return true;
}

// Expands every ancestor so that the item is on a row; true when one was expanded.
bool ShowItem(HWND hwnd, TreeState& s, HTREEITEM h) {
  std::vector<HTREEITEM> up;
  for (HTREEITEM p = s.nodes[h].parent; p; p = s.nodes[p].parent) up.push_back(p);
  bool expanded = false;
  for (auto it = up.rbegin(); it != up.rend(); ++it)
    if (Node(s, *it) && !(s.nodes[*it].state & TVIS_EXPANDED)) expanded |= Expand(hwnd, s, *it, TVE_EXPAND, false);
  return expanded;
}

// Scrolls the rows so that the item's row is on the page; true when it scrolled.
bool ScrollTo(HWND hwnd, TreeState& s, HTREEITEM h) {
  const std::vector<Row> rows = Rows(s);
  const int row = RowOf(rows, h);
  if (row < 0) return false;
  const int top = TopRow(s, rows), page = PerPage(hwnd, s);
  int newTop = top;
  if (row < top) newTop = row;
  if (row >= top + page) newTop = row - page + 1;
  s.top = rows[static_cast<size_t>(newTop)].item;
  return newTop != top;
}

bool Select(HWND hwnd, TreeState& s, HTREEITEM h, UINT action) {
  if (h && !Node(s, h)) return false;
  if (h == s.caret) return true;
  const HTREEITEM old = s.caret;
  if (NotifyTree(hwnd, s, TVN_SELCHANGINGA, action, old, h)) return false;
  if (h && !Node(s, h)) return false;
  if (TvNode* o = Node(s, old)) o->state &= ~static_cast<UINT>(TVIS_SELECTED);
  s.caret = h;
  if (h) {
    s.nodes[h].state |= TVIS_SELECTED;
    ShowItem(hwnd, s, h);
    ScrollTo(hwnd, s, h);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyTree(hwnd, s, TVN_SELCHANGEDA, action, Node(s, old) ? old : nullptr, h);
  return true;
}

HTREEITEM Insert(HWND hwnd, TreeState& s, const TVINSERTSTRUCTA& in) {
  const HTREEITEM parent = IsRoot(in.hParent) ? nullptr : in.hParent;
  if (parent && !Node(s, parent)) return nullptr;
  TvNode n;
  n.parent = parent;
  const TVITEMA& item = in.item;
  if (item.mask & TVIF_TEXT) {
    n.textCallback = item.pszText == LPSTR_TEXTCALLBACKA;
    if (!n.textCallback && item.pszText) n.text = item.pszText;
  }
  if (item.mask & TVIF_IMAGE) n.image = item.iImage;
  if (item.mask & TVIF_SELECTEDIMAGE) n.selectedImage = item.iSelectedImage;
  if (item.mask & TVIF_PARAM) n.param = item.lParam;
  if (item.mask & TVIF_CHILDREN) n.childrenFlag = item.cChildren;
  if (item.mask & TVIF_STATE)
    n.state = item.state & item.stateMask & ~static_cast<UINT>(TVIS_SELECTED);
  if ((Style(hwnd) & TVS_CHECKBOXES) && !(n.state & TVIS_STATEIMAGEMASK)) n.state |= INDEXTOSTATEIMAGEMASK(1);
  const HTREEITEM handle = reinterpret_cast<HTREEITEM>(s.nextHandle++);
  const std::string sortKey = n.text;
  s.nodes.emplace(handle, std::move(n));
  std::vector<HTREEITEM>& siblings = Siblings(s, parent);
  auto at = siblings.end();
  if (in.hInsertAfter == TVI_FIRST) {
    at = siblings.begin();
  } else if (in.hInsertAfter == TVI_SORT) {
    at = std::find_if(siblings.begin(), siblings.end(), [&](HTREEITEM o) {
      return lstrcmpiA(s.nodes[o].text.c_str(), sortKey.c_str()) > 0;
    });
  } else if (in.hInsertAfter && in.hInsertAfter != TVI_LAST) {
    // Searched from the end: callers mostly insert after the item they added last.
    auto after = std::find(siblings.rbegin(), siblings.rend(), in.hInsertAfter);
    if (after != siblings.rend()) at = after.base();
  }
  siblings.insert(at, handle);
  InvalidateRect(hwnd, nullptr, TRUE);
  return handle;
}

// Deletes an item after its children, each with TVN_DELETEITEM; only the top of the
// branch is taken out of its parent's list (`detach`), the rest go with it.
void DeleteSubtree(HWND hwnd, TreeState& s, HTREEITEM h, bool detach) {
  if (!Node(s, h)) return;
  const std::vector<HTREEITEM> children = s.nodes[h].children;
  for (HTREEITEM c : children) DeleteSubtree(hwnd, s, c, false);
  NotifyTree(hwnd, s, TVN_DELETEITEMA, 0, h, nullptr);
  TvNode* n = Node(s, h);
  if (!n) return;
  if (detach) {
    std::vector<HTREEITEM>& siblings = Siblings(s, n->parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), h), siblings.end());
  }
  if (s.drop == h) s.drop = nullptr;
  if (s.top == h) s.top = nullptr;
  s.nodes.erase(h);
}

BOOL Delete(HWND hwnd, TreeState& s, HTREEITEM h) {
  if (IsRoot(h)) {
    s.caret = nullptr;
    const std::vector<HTREEITEM> roots = s.roots;
    for (HTREEITEM r : roots) DeleteSubtree(hwnd, s, r, false);
    // Items a parent added while hearing of the deletions stay.
    s.roots.erase(std::remove_if(s.roots.begin(), s.roots.end(), [&](HTREEITEM r) { return !Node(s, r); }),
                  s.roots.end());
    InvalidateRect(hwnd, nullptr, TRUE);
    return TRUE;
  }
  TvNode* n = Node(s, h);
  if (!n) return FALSE;
  // A selection inside the deleted branch moves to a neighbour, else to the parent.
  HTREEITEM heir = nullptr;
  const bool selectionGoes = s.caret && IsInside(s, s.caret, h);
  if (selectionGoes) {
    const std::vector<HTREEITEM>& siblings = Siblings(s, n->parent);
    auto it = std::find(siblings.begin(), siblings.end(), h);
    if (it + 1 != siblings.end()) heir = *(it + 1);
    else if (it != siblings.begin()) heir = *(it - 1);
    else heir = n->parent;
    s.caret = nullptr;
  }
  DeleteSubtree(hwnd, s, h, true);
  if (heir && Node(s, heir)) Select(hwnd, s, heir, TVC_UNKNOWN);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

HTREEITEM Next(TreeState& s, UINT code, HTREEITEM h) {
  switch (code) {
    case TVGN_ROOT: return s.roots.empty() ? nullptr : s.roots.front();
    case TVGN_CARET: return s.caret;
    case TVGN_DROPHILITE: return s.drop;
    case TVGN_FIRSTVISIBLE: {
      const std::vector<Row> rows = Rows(s);
      return rows.empty() ? nullptr : rows[static_cast<size_t>(TopRow(s, rows))].item;
    }
    case TVGN_LASTVISIBLE: {
      const std::vector<Row> rows = Rows(s);
      return rows.empty() ? nullptr : rows.back().item;
    }
    case TVGN_CHILD:
      if (IsRoot(h)) return s.roots.empty() ? nullptr : s.roots.front();
      break;
  }
  TvNode* n = Node(s, h);
  if (!n) return nullptr;
  switch (code) {
    case TVGN_PARENT: return n->parent;
    case TVGN_CHILD: return n->children.empty() ? nullptr : n->children.front();
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
      const std::vector<HTREEITEM>& siblings = Siblings(s, n->parent);
      auto it = std::find(siblings.begin(), siblings.end(), h);
      if (code == TVGN_NEXT) return it + 1 == siblings.end() ? nullptr : *(it + 1);
      return it == siblings.begin() ? nullptr : *(it - 1);
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
      const std::vector<Row> rows = Rows(s);
      const int row = RowOf(rows, h);
      if (row < 0) return nullptr;
      const int to = row + (code == TVGN_NEXTVISIBLE ? 1 : -1);
      return to < 0 || to >= static_cast<int>(rows.size()) ? nullptr : rows[static_cast<size_t>(to)].item;
    }
  }
  return nullptr;
}

// Where an item's parts begin on its row: the state icon, the image, the text.
struct RowLayout {
  int button;  // left of the expand button's cell
  int stateIcon;
  int icon;
  int label;
};

RowLayout Layout(HWND hwnd, const TreeState& s, int depth) {
  const DWORD style = Style(hwnd);
  const int level = depth + ((style & TVS_LINESATROOT) ? 1 : 0);
  RowLayout l{};
  l.button = (level - 1) * s.indent;
  l.stateIcon = level * s.indent;
  l.icon = l.stateIcon + ((style & TVS_CHECKBOXES) || s.stateImages ? kStateIconWidth : 0);
  int cx = 0, cy = 0;
  l.label = l.icon + (s.normal && ImageList_GetIconSize(s.normal, &cx, &cy) ? cx + 2 : 0);
  return l;
}

int LabelWidth(HWND hwnd, const TreeState& s, const std::string& text) {
  HDC dc = GetDC(hwnd);
  if (!dc) return static_cast<int>(text.size()) * 6;
  HGDIOBJ old = s.font ? SelectObject(dc, s.font) : nullptr;
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  if (old) SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  return size.cx + 4;
}

HTREEITEM HitTest(HWND hwnd, TreeState& s, TVHITTESTINFO& info) {
  info.hItem = nullptr;
  RECT client;
  GetClientRect(hwnd, &client);
  if (info.pt.y < 0) { info.flags = TVHT_ABOVE; return nullptr; }
  if (info.pt.y >= client.bottom) { info.flags = TVHT_BELOW; return nullptr; }
  if (info.pt.x < 0) { info.flags = TVHT_TOLEFT; return nullptr; }
  if (info.pt.x >= client.right) { info.flags = TVHT_TORIGHT; return nullptr; }
  const std::vector<Row> rows = Rows(s);
  const int row = TopRow(s, rows) + info.pt.y / s.itemHeight;
  if (row >= static_cast<int>(rows.size())) { info.flags = TVHT_NOWHERE; return nullptr; }
  const Row& r = rows[static_cast<size_t>(row)];
  const RowLayout l = Layout(hwnd, s, r.depth);
  const int x = info.pt.x;
  const int labelRight = l.label + LabelWidth(hwnd, s, TextOf(hwnd, s, r.item));
  if (x >= l.button && x < l.stateIcon && (Style(hwnd) & TVS_HASBUTTONS) && HasChildren(s.nodes[r.item]))
    info.flags = TVHT_ONITEMBUTTON;
  else if (x < l.stateIcon) info.flags = TVHT_ONITEMINDENT;
  else if (x < l.icon) info.flags = TVHT_ONITEMSTATEICON;
  else if (x < l.label) info.flags = TVHT_ONITEMICON;
  else if (x < labelRight) info.flags = TVHT_ONITEMLABEL;
  else info.flags = TVHT_ONITEMRIGHT;
  info.hItem = r.item;
  return r.item;
}

BOOL ItemRect(HWND hwnd, TreeState& s, HTREEITEM h, bool textOnly, RECT& out) {
  if (!Node(s, h)) return FALSE;
  const std::vector<Row> rows = Rows(s);
  const int row = RowOf(rows, h);
  if (row < 0) return FALSE;
  const int y = (row - TopRow(s, rows)) * s.itemHeight;
  RECT client;
  GetClientRect(hwnd, &client);
  out = RECT{0, y, client.right, y + s.itemHeight};
  if (textOnly) {
    out.left = Layout(hwnd, s, rows[static_cast<size_t>(row)].depth).label;
    out.right = out.left + LabelWidth(hwnd, s, TextOf(hwnd, s, h));
  }
  return TRUE;
}

void ToggleCheck(HWND hwnd, TreeState& s, HTREEITEM h) {
  TvNode& n = s.nodes[h];
  const UINT image = (n.state & TVIS_STATEIMAGEMASK) >> 12;
  n.state = (n.state & ~static_cast<UINT>(TVIS_STATEIMAGEMASK)) | INDEXTOSTATEIMAGEMASK(image == 2 ? 1 : 2);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void Notify(HWND hwnd, UINT code) {
  NMHDR nm{};
  NotifyParent(hwnd, nm, code);
}

void Click(HWND hwnd, TreeState& s, POINT pt, UINT msg) {
  SetFocus(hwnd);
  TVHITTESTINFO hit{pt, 0, nullptr};
  const HTREEITEM h = HitTest(hwnd, s, hit);
  if (msg == WM_RBUTTONDOWN) {
    Notify(hwnd, NM_RCLICK);
    return;
  }
  if (msg == WM_LBUTTONDBLCLK) {
    NMHDR nm{};
    if (!NotifyParent(hwnd, nm, NM_DBLCLK) && h && (hit.flags & TVHT_ONITEM))
      Expand(hwnd, s, h, TVE_TOGGLE, false);
    return;
  }
  if (h && hit.flags == TVHT_ONITEMBUTTON) {
    Expand(hwnd, s, h, TVE_TOGGLE, false);
  } else if (h && hit.flags == TVHT_ONITEMSTATEICON && (Style(hwnd) & TVS_CHECKBOXES)) {
    ToggleCheck(hwnd, s, h);
  } else if (h && ((hit.flags & TVHT_ONITEM) || (Style(hwnd) & TVS_FULLROWSELECT))) {
    Select(hwnd, s, h, TVC_BYMOUSE);
  }
  Notify(hwnd, NM_CLICK);
}

void KeyDown(HWND hwnd, TreeState& s, WPARAM key) {
  alignas(NMHDR) NMTVKEYDOWN kd{};
  kd.wVKey = static_cast<WORD>(key);
  NotifyParent(hwnd, PackedHeader(kd), TVN_KEYDOWN);
  const HTREEITEM h = s.caret;
  HTREEITEM target = nullptr;
  switch (key) {
    case VK_UP: target = h ? Next(s, TVGN_PREVIOUSVISIBLE, h) : Next(s, TVGN_ROOT, nullptr); break;
    case VK_DOWN: target = h ? Next(s, TVGN_NEXTVISIBLE, h) : Next(s, TVGN_ROOT, nullptr); break;
    case VK_HOME: target = Next(s, TVGN_ROOT, nullptr); break;
    case VK_END: target = Next(s, TVGN_LASTVISIBLE, nullptr); break;
    case VK_LEFT:
      if (!h) return;
      if (s.nodes[h].state & TVIS_EXPANDED) Expand(hwnd, s, h, TVE_COLLAPSE, false);
      else target = s.nodes[h].parent;
      break;
    case VK_RIGHT:
      if (!h) return;
      if (!(s.nodes[h].state & TVIS_EXPANDED)) Expand(hwnd, s, h, TVE_EXPAND, false);
      else target = Next(s, TVGN_CHILD, h);
      break;
    case VK_ADD: if (h) Expand(hwnd, s, h, TVE_EXPAND, false); return;
    case VK_SUBTRACT: if (h) Expand(hwnd, s, h, TVE_COLLAPSE, false); return;
    case VK_SPACE: if (h && (Style(hwnd) & TVS_CHECKBOXES)) ToggleCheck(hwnd, s, h); return;
    case VK_RETURN: Notify(hwnd, NM_RETURN); return;
  }
  if (target) Select(hwnd, s, target, TVC_BYKEYBOARD);
}

void Paint(HWND hwnd, TreeState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillSolid(dc, client, s.bk == CLR_NONE ? GetSysColor(COLOR_WINDOW) : s.bk);
  if (s.font) SelectObject(dc, s.font);
  SetBkMode(dc, TRANSPARENT);
  const std::vector<Row> rows = Rows(s);
  const int first = TopRow(s, rows);
  const int last = std::min(static_cast<int>(rows.size()), first + PerPage(hwnd, s) + 1);
  const DWORD style = Style(hwnd);
  const bool enabled = IsWindowEnabled(hwnd);
  for (int i = first; i < last; ++i) {
    const Row& row = rows[static_cast<size_t>(i)];
    const TvNode& n = s.nodes[row.item];
    const RowLayout l = Layout(hwnd, s, row.depth);
    const int y = (i - first) * s.itemHeight;
    if ((style & TVS_HASBUTTONS) && HasChildren(n) && l.button >= 0) {
      RECT box{l.button + 4, y + 4, l.button + 13, y + 13};
      FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
      RECT minus{box.left + 2, y + 8, box.right - 2, y + 9};
      FillRect(dc, &minus, GetSysColorBrush(COLOR_WINDOWTEXT));
      if (!(n.state & TVIS_EXPANDED)) {
        RECT plus{l.button + 8, box.top + 2, l.button + 9, box.bottom - 2};
        FillRect(dc, &plus, GetSysColorBrush(COLOR_WINDOWTEXT));
      }
    }
    if (style & TVS_CHECKBOXES) {
      RECT box{l.stateIcon + 2, y + 2, l.stateIcon + 14, y + 14};
      FrameRect(dc, &box, GetSysColorBrush(COLOR_WINDOWTEXT));
      if (((n.state & TVIS_STATEIMAGEMASK) >> 12) == 2) {
        MoveToEx(dc, box.left + 3, box.top + 6, nullptr);
        LineTo(dc, box.left + 5, box.top + 9);
        LineTo(dc, box.left + 10, box.top + 3);
      }
    }
    const bool selected = (n.state & (TVIS_SELECTED | TVIS_DROPHILITED)) != 0 || row.item == s.drop;
    if (s.normal) ImageList_Draw(s.normal, row.item == s.caret ? n.selectedImage : n.image, dc, l.icon, y, ILD_TRANSPARENT);
    const std::string text = TextOf(hwnd, s, row.item);
    RECT label{l.label, y, l.label + LabelWidth(hwnd, s, text), y + s.itemHeight};
    if (selected && (row.item != s.caret || GetFocus() == hwnd || (style & TVS_SHOWSELALWAYS)))
      FillRect(dc, &label, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(dc, !enabled ? GetSysColor(COLOR_GRAYTEXT)
                     : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                     : s.text == CLR_NONE ? GetSysColor(COLOR_WINDOWTEXT) : s.text);
    label.left += 2;
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &label, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  EndPaint(hwnd, &ps);
}

BOOL GetItem(HWND hwnd, TreeState& s, TVITEMA& out) {
  if (!Node(s, out.hItem)) return FALSE;
  const TvNode n = s.nodes[out.hItem];
  if ((out.mask & TVIF_TEXT) && out.pszText && out.cchTextMax > 0) {
    const std::string text = TextOf(hwnd, s, out.hItem);
    const size_t count = std::min(text.size(), static_cast<size_t>(out.cchTextMax - 1));
    std::memcpy(out.pszText, text.data(), count);
    out.pszText[count] = 0;
  }
  if (out.mask & TVIF_IMAGE) out.iImage = n.image;
  if (out.mask & TVIF_SELECTEDIMAGE) out.iSelectedImage = n.selectedImage;
  if (out.mask & TVIF_PARAM) out.lParam = n.param;
  if (out.mask & TVIF_STATE) out.state = n.state & out.stateMask;
  if (out.mask & TVIF_CHILDREN) out.cChildren = ChildrenOf(hwnd, s, out.hItem);
  return TRUE;
}

BOOL SetItem(HWND hwnd, TreeState& s, const TVITEMA& in) {
  TvNode* n = Node(s, in.hItem);
  if (!n) return FALSE;
  if (in.mask & TVIF_TEXT) {
    n->textCallback = in.pszText == LPSTR_TEXTCALLBACKA;
    n->text = n->textCallback || !in.pszText ? std::string() : std::string(in.pszText);
  }
  if (in.mask & TVIF_IMAGE) n->image = in.iImage;
  if (in.mask & TVIF_SELECTEDIMAGE) n->selectedImage = in.iSelectedImage;
  if (in.mask & TVIF_PARAM) n->param = in.lParam;
  if (in.mask & TVIF_CHILDREN) n->childrenFlag = in.cChildren;
  if (in.mask & TVIF_STATE) n->state = (n->state & ~in.stateMask) | (in.state & in.stateMask);
  InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

void SortChildren(HWND hwnd, TreeState& s, HTREEITEM parent, bool recurse, PFNTVCOMPARE compare, LPARAM data) {
  std::vector<HTREEITEM>& children = Siblings(s, parent);
  if (compare)
    std::stable_sort(children.begin(), children.end(), [&](HTREEITEM a, HTREEITEM b) {
      return compare(s.nodes[a].param, s.nodes[b].param, data) < 0;
    });
  else
    std::stable_sort(children.begin(), children.end(), [&](HTREEITEM a, HTREEITEM b) {
      return lstrcmpiA(TextOf(hwnd, s, a).c_str(), TextOf(hwnd, s, b).c_str()) < 0;
    });
  if (recurse)
    for (HTREEITEM c : std::vector<HTREEITEM>(children)) SortChildren(hwnd, s, c, true, compare, data);
  InvalidateRect(hwnd, nullptr, TRUE);
}

}  // namespace

bool TreeViewUserSelect(HWND tree, int row) {
  auto* s = StateOf<TreeState>(tree);
  if (!s) return false;
  const std::vector<Row> rows = Rows(*s);
  if (row < 0 || row >= static_cast<int>(rows.size())) return false;
  SetFocus(tree);
  const bool done = Select(tree, *s, rows[static_cast<size_t>(row)].item, TVC_BYMOUSE);
  Notify(tree, NM_CLICK);
  return done && s->caret == rows[static_cast<size_t>(row)].item;
}

LRESULT CALLBACK TreeViewProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (msg == WM_DESTROY)
    if (auto* s = StateOf<TreeState>(hwnd)) Delete(hwnd, *s, TVI_ROOT);  // TVN_DELETEITEM for each
  if (ControlLifetime<TreeState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<TreeState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const auto item = reinterpret_cast<HTREEITEM>(lParam);
  switch (msg) {
    case TVM_INSERTITEMA:
      return lParam ? reinterpret_cast<LRESULT>(Insert(hwnd, *s, *reinterpret_cast<const TVINSERTSTRUCTA*>(lParam))) : 0;
    case TVM_DELETEITEM:
      return Delete(hwnd, *s, item);
    case TVM_EXPAND:
      return Expand(hwnd, *s, item, static_cast<UINT>(wParam), true);
    case TVM_GETCOUNT:
      return static_cast<LRESULT>(s->nodes.size());
    case TVM_GETNEXTITEM:
      return reinterpret_cast<LRESULT>(Next(*s, static_cast<UINT>(wParam), item));
    case TVM_SELECTITEM:
      switch (wParam) {
        case TVGN_CARET:
          return Select(hwnd, *s, item, TVC_UNKNOWN) && s->caret == item;
        case TVGN_DROPHILITE:
          if (item && !Node(*s, item)) return FALSE;
          s->drop = item;
          InvalidateRect(hwnd, nullptr, TRUE);
          return TRUE;
        case TVGN_FIRSTVISIBLE:
          if (!Node(*s, item)) return FALSE;
          ShowItem(hwnd, *s, item);
          s->top = item;
          InvalidateRect(hwnd, nullptr, TRUE);
          return TRUE;
      }
      return FALSE;
    case TVM_GETITEMA:
      return lParam ? GetItem(hwnd, *s, *reinterpret_cast<TVITEMA*>(lParam)) : FALSE;
    case TVM_SETITEMA:
      return lParam ? SetItem(hwnd, *s, *reinterpret_cast<const TVITEMA*>(lParam)) : FALSE;
    case TVM_GETITEMSTATE: {
      TvNode* n = Node(*s, reinterpret_cast<HTREEITEM>(wParam));
      return n ? static_cast<LRESULT>(n->state & static_cast<UINT>(lParam)) : 0;
    }
    case TVM_ENSUREVISIBLE: {
      if (!Node(*s, item)) return FALSE;
      const bool expanded = ShowItem(hwnd, *s, item);
      const bool scrolled = ScrollTo(hwnd, *s, item);
      InvalidateRect(hwnd, nullptr, TRUE);
      return scrolled && !expanded;
    }
    case TVM_GETITEMRECT: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      if (!r) return FALSE;
      HTREEITEM h;
      std::memcpy(&h, r, sizeof h);
      return ItemRect(hwnd, *s, h, wParam != 0, *r);
    }
    case TVM_HITTEST:
      return lParam ? reinterpret_cast<LRESULT>(HitTest(hwnd, *s, *reinterpret_cast<TVHITTESTINFO*>(lParam))) : 0;
    case TVM_GETVISIBLECOUNT:
      return PerPage(hwnd, *s);
    case TVM_SETIMAGELIST: {
      HIMAGELIST& slot = wParam == TVSIL_STATE ? s->stateImages : s->normal;
      if (wParam != TVSIL_NORMAL && wParam != TVSIL_STATE) return 0;
      HIMAGELIST old = slot;
      slot = reinterpret_cast<HIMAGELIST>(lParam);
      int cx = 0, cy = 0;
      if (wParam == TVSIL_NORMAL && ImageList_GetIconSize(slot, &cx, &cy)) s->itemHeight = std::max(16, cy);
      InvalidateRect(hwnd, nullptr, TRUE);
      return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST:
      return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? s->stateImages : wParam == TVSIL_NORMAL ? s->normal : nullptr);
    case TVM_GETINDENT:
      return s->indent;
    case TVM_SETINDENT:
      s->indent = std::max(0, static_cast<int>(wParam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case TVM_SETITEMHEIGHT: {
      const int old = s->itemHeight;
      if (static_cast<int>(wParam) > 0) s->itemHeight = static_cast<int>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case TVM_GETITEMHEIGHT:
      return s->itemHeight;
    case TVM_SETTEXTCOLOR:
    case TVM_SETBKCOLOR: {
      COLORREF& colour = msg == TVM_SETTEXTCOLOR ? s->text : s->bk;
      const COLORREF old = colour;
      colour = static_cast<COLORREF>(lParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return static_cast<LRESULT>(static_cast<LONG>(old));
    }
    case TVM_GETTEXTCOLOR:
      return static_cast<LRESULT>(static_cast<LONG>(s->text));
    case TVM_GETBKCOLOR:
      return static_cast<LRESULT>(static_cast<LONG>(s->bk));
    case TVM_SORTCHILDREN:
      if (!IsRoot(item) && !Node(*s, item)) return FALSE;
      SortChildren(hwnd, *s, IsRoot(item) ? nullptr : item, wParam != 0, nullptr, 0);
      return TRUE;
    case TVM_SORTCHILDRENCB: {
      const auto* sort = reinterpret_cast<const TVSORTCB*>(lParam);
      if (!sort || !sort->lpfnCompare || (!IsRoot(sort->hParent) && !Node(*s, sort->hParent))) return FALSE;
      SortChildren(hwnd, *s, IsRoot(sort->hParent) ? nullptr : sort->hParent, wParam != 0, sort->lpfnCompare,
                   sort->lParam);
      return TRUE;
    }
    case TVM_GETEDITCONTROL:
    case TVM_EDITLABELA:
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
      Click(hwnd, *s, MousePoint(lParam), msg);
      return 0;
    case WM_KEYDOWN:
      KeyDown(hwnd, *s, wParam);
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      Notify(hwnd, NM_SETFOCUS);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_KILLFOCUS:
      Notify(hwnd, NM_KILLFOCUS);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_ENABLE:
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user
