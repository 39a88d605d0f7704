// Common controls: the list view (report mode with columns, items, sub-items, states,
// check boxes, sorting, in-place editing) and its notifications.
#pragma once

#include "win32_base.h"
#include "win32_user_controls.h"

struct _IMAGELIST;
typedef struct _IMAGELIST* HIMAGELIST;

#define WC_LISTVIEWA "SysListView32"

// Notification codes shared by the common controls.
#define NM_FIRST (0U - 0U)
#define NM_OUTOFMEMORY (NM_FIRST - 1)
#define NM_CLICK (NM_FIRST - 2)
#define NM_DBLCLK (NM_FIRST - 3)
#define NM_RETURN (NM_FIRST - 4)
#define NM_RCLICK (NM_FIRST - 5)
#define NM_RDBLCLK (NM_FIRST - 6)
#define NM_SETFOCUS (NM_FIRST - 7)
#define NM_KILLFOCUS (NM_FIRST - 8)
#define NM_CUSTOMDRAW (NM_FIRST - 12)

#define LVM_FIRST 0x1000
#define LVM_GETBKCOLOR (LVM_FIRST + 0)
#define LVM_SETBKCOLOR (LVM_FIRST + 1)
#define LVM_GETIMAGELIST (LVM_FIRST + 2)
#define LVM_SETIMAGELIST (LVM_FIRST + 3)
#define LVM_GETITEMCOUNT (LVM_FIRST + 4)
#define LVM_GETITEMA (LVM_FIRST + 5)
#define LVM_SETITEMA (LVM_FIRST + 6)
#define LVM_INSERTITEMA (LVM_FIRST + 7)
#define LVM_DELETEITEM (LVM_FIRST + 8)
#define LVM_DELETEALLITEMS (LVM_FIRST + 9)
#define LVM_GETNEXTITEM (LVM_FIRST + 12)
#define LVM_FINDITEMA (LVM_FIRST + 13)
#define LVM_GETITEMRECT (LVM_FIRST + 14)
#define LVM_GETSTRINGWIDTHA (LVM_FIRST + 17)
#define LVM_HITTEST (LVM_FIRST + 18)
#define LVM_ENSUREVISIBLE (LVM_FIRST + 19)
#define LVM_SCROLL (LVM_FIRST + 20)
#define LVM_REDRAWITEMS (LVM_FIRST + 21)
#define LVM_ARRANGE (LVM_FIRST + 22)
#define LVM_EDITLABELA (LVM_FIRST + 23)
#define LVM_GETEDITCONTROL (LVM_FIRST + 24)
#define LVM_GETCOLUMNA (LVM_FIRST + 25)
#define LVM_SETCOLUMNA (LVM_FIRST + 26)
#define LVM_INSERTCOLUMNA (LVM_FIRST + 27)
#define LVM_DELETECOLUMN (LVM_FIRST + 28)
#define LVM_GETCOLUMNWIDTH (LVM_FIRST + 29)
#define LVM_SETCOLUMNWIDTH (LVM_FIRST + 30)
#define LVM_GETHEADER (LVM_FIRST + 31)
#define LVM_GETTEXTCOLOR (LVM_FIRST + 35)
#define LVM_SETTEXTCOLOR (LVM_FIRST + 36)
#define LVM_GETTEXTBKCOLOR (LVM_FIRST + 37)
#define LVM_SETTEXTBKCOLOR (LVM_FIRST + 38)
#define LVM_GETTOPINDEX (LVM_FIRST + 39)
#define LVM_GETCOUNTPERPAGE (LVM_FIRST + 40)
#define LVM_UPDATE (LVM_FIRST + 42)
#define LVM_SETITEMSTATE (LVM_FIRST + 43)
#define LVM_GETITEMSTATE (LVM_FIRST + 44)
#define LVM_GETITEMTEXTA (LVM_FIRST + 45)
#define LVM_SETITEMTEXTA (LVM_FIRST + 46)
#define LVM_SETITEMCOUNT (LVM_FIRST + 47)
#define LVM_SORTITEMS (LVM_FIRST + 48)
#define LVM_GETSELECTEDCOUNT (LVM_FIRST + 50)
#define LVM_SETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 54)
#define LVM_GETEXTENDEDLISTVIEWSTYLE (LVM_FIRST + 55)
#define LVM_GETSUBITEMRECT (LVM_FIRST + 56)
#define LVM_SUBITEMHITTEST (LVM_FIRST + 57)
#define LVM_GETSELECTIONMARK (LVM_FIRST + 66)
#define LVM_SETSELECTIONMARK (LVM_FIRST + 67)
#define LVM_SORTITEMSEX (LVM_FIRST + 81)

#define LVIF_TEXT 0x0001
#define LVIF_IMAGE 0x0002
#define LVIF_PARAM 0x0004
#define LVIF_STATE 0x0008
#define LVIF_INDENT 0x0010
#define LVIF_NORECOMPUTE 0x0800
#define LVIF_DI_SETITEM 0x1000

#define LVIS_FOCUSED 0x0001
#define LVIS_SELECTED 0x0002
#define LVIS_CUT 0x0004
#define LVIS_DROPHILITED 0x0008
#define LVIS_OVERLAYMASK 0x0F00
#define LVIS_STATEIMAGEMASK 0xF000
#define INDEXTOSTATEIMAGEMASK(i) ((i) << 12)

#define LPSTR_TEXTCALLBACKA ((LPSTR)(LONG_PTR)-1)
#define I_IMAGECALLBACK (-1)

#define LVNI_ALL 0x0000
#define LVNI_FOCUSED 0x0001
#define LVNI_SELECTED 0x0002
#define LVNI_CUT 0x0004
#define LVNI_DROPHILITED 0x0008
#define LVNI_ABOVE 0x0100
#define LVNI_BELOW 0x0200
#define LVNI_TOLEFT 0x0400
#define LVNI_TORIGHT 0x0800

#define LVCF_FMT 0x0001
#define LVCF_WIDTH 0x0002
#define LVCF_TEXT 0x0004
#define LVCF_SUBITEM 0x0008
#define LVCF_IMAGE 0x0010
#define LVCF_ORDER 0x0020
#define LVCFMT_LEFT 0x0000
#define LVCFMT_RIGHT 0x0001
#define LVCFMT_CENTER 0x0002
#define LVCFMT_IMAGE 0x0800
#define LVCFMT_BITMAP_ON_RIGHT 0x1000
#define LVSCW_AUTOSIZE (-1)
#define LVSCW_AUTOSIZE_USEHEADER (-2)

#define LVFI_PARAM 0x0001
#define LVFI_STRING 0x0002
#define LVFI_PARTIAL 0x0008
#define LVFI_WRAP 0x0020
#define LVFI_NEARESTXY 0x0040

#define LVIR_BOUNDS 0
#define LVIR_ICON 1
#define LVIR_LABEL 2
#define LVIR_SELECTBOUNDS 3

#define LVHT_NOWHERE 0x0001
#define LVHT_ONITEMICON 0x0002
#define LVHT_ONITEMLABEL 0x0004
#define LVHT_ONITEMSTATEICON 0x0008
#define LVHT_ONITEM (LVHT_ONITEMICON | LVHT_ONITEMLABEL | LVHT_ONITEMSTATEICON)
#define LVHT_ABOVE 0x0008
#define LVHT_BELOW 0x0010
#define LVHT_TORIGHT 0x0020
#define LVHT_TOLEFT 0x0040

#define LVSIL_NORMAL 0
#define LVSIL_SMALL 1
#define LVSIL_STATE 2

#define LVS_EX_GRIDLINES 0x00000001
#define LVS_EX_SUBITEMIMAGES 0x00000002
#define LVS_EX_CHECKBOXES 0x00000004
#define LVS_EX_TRACKSELECT 0x00000008
#define LVS_EX_HEADERDRAGDROP 0x00000010
#define LVS_EX_FULLROWSELECT 0x00000020
#define LVS_EX_ONECLICKACTIVATE 0x00000040
#define LVS_EX_TWOCLICKACTIVATE 0x00000080
#define LVS_EX_FLATSB 0x00000100
#define LVS_EX_INFOTIP 0x00000400
#define LVS_EX_LABELTIP 0x00004000
#define LVS_EX_DOUBLEBUFFER 0x00010000

#define LVN_FIRST (0U - 100U)
#define LVN_ITEMCHANGING (LVN_FIRST - 0)
#define LVN_ITEMCHANGED (LVN_FIRST - 1)
#define LVN_INSERTITEM (LVN_FIRST - 2)
#define LVN_DELETEITEM (LVN_FIRST - 3)
#define LVN_DELETEALLITEMS (LVN_FIRST - 4)
#define LVN_BEGINLABELEDITA (LVN_FIRST - 5)
#define LVN_ENDLABELEDITA (LVN_FIRST - 6)
#define LVN_COLUMNCLICK (LVN_FIRST - 8)
#define LVN_BEGINDRAG (LVN_FIRST - 9)
#define LVN_BEGINRDRAG (LVN_FIRST - 11)
#define LVN_ITEMACTIVATE (LVN_FIRST - 14)
#define LVN_GETDISPINFOA (LVN_FIRST - 50)
#define LVN_SETDISPINFOA (LVN_FIRST - 51)
#define LVN_KEYDOWN (LVN_FIRST - 55)

struct LVITEMA {
  UINT mask;
  int iItem;
  int iSubItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
  int iIndent;
};
typedef LVITEMA* LPLVITEMA;

struct LVCOLUMNA {
  UINT mask;
  int fmt;
  int cx;
  LPSTR pszText;
  int cchTextMax;
  int iSubItem;
  int iImage;
  int iOrder;
};
typedef LVCOLUMNA* LPLVCOLUMNA;

struct LVFINDINFOA {
  UINT flags;
  LPCSTR psz;
  LPARAM lParam;
  POINT pt;
  UINT vkDirection;
};

struct LVHITTESTINFO {
  POINT pt;
  UINT flags;
  int iItem;
  int iSubItem;
};
typedef LVHITTESTINFO* LPLVHITTESTINFO;

struct NMLISTVIEW {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
};
typedef NMLISTVIEW* LPNMLISTVIEW;

struct NMITEMACTIVATE {
  NMHDR hdr;
  int iItem;
  int iSubItem;
  UINT uNewState;
  UINT uOldState;
  UINT uChanged;
  POINT ptAction;
  LPARAM lParam;
  UINT uKeyFlags;
};
typedef NMITEMACTIVATE* LPNMITEMACTIVATE;

struct NMLVDISPINFOA {
  NMHDR hdr;
  LVITEMA item;
};

#pragma pack(push, 1)
struct [[gnu::packed]] NMLVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
#pragma pack(pop)

typedef int(CALLBACK* PFNLVCOMPARE)(LPARAM, LPARAM, LPARAM);

// The message wrappers of the Windows headers.
inline int ListView_GetItemCount(HWND h) { return (int)SendMessageA(h, LVM_GETITEMCOUNT, 0, 0); }
inline int ListView_InsertItem(HWND h, const LVITEMA* pi) { return (int)SendMessageA(h, LVM_INSERTITEMA, 0, (LPARAM)pi); }
inline BOOL ListView_GetItem(HWND h, LVITEMA* pi) { return (BOOL)SendMessageA(h, LVM_GETITEMA, 0, (LPARAM)pi); }
inline BOOL ListView_SetItem(HWND h, const LVITEMA* pi) { return (BOOL)SendMessageA(h, LVM_SETITEMA, 0, (LPARAM)pi); }
inline BOOL ListView_DeleteItem(HWND h, int i) { return (BOOL)SendMessageA(h, LVM_DELETEITEM, (WPARAM)i, 0); }
inline BOOL ListView_DeleteAllItems(HWND h) { return (BOOL)SendMessageA(h, LVM_DELETEALLITEMS, 0, 0); }
inline int ListView_InsertColumn(HWND h, int i, const LVCOLUMNA* pc) {
  return (int)SendMessageA(h, LVM_INSERTCOLUMNA, (WPARAM)i, (LPARAM)pc);
}
inline BOOL ListView_GetColumn(HWND h, int i, LVCOLUMNA* pc) { return (BOOL)SendMessageA(h, LVM_GETCOLUMNA, (WPARAM)i, (LPARAM)pc); }
inline BOOL ListView_SetColumn(HWND h, int i, const LVCOLUMNA* pc) {
  return (BOOL)SendMessageA(h, LVM_SETCOLUMNA, (WPARAM)i, (LPARAM)pc);
}
inline BOOL ListView_DeleteColumn(HWND h, int i) { return (BOOL)SendMessageA(h, LVM_DELETECOLUMN, (WPARAM)i, 0); }
inline int ListView_GetColumnWidth(HWND h, int i) { return (int)SendMessageA(h, LVM_GETCOLUMNWIDTH, (WPARAM)i, 0); }
inline BOOL ListView_SetColumnWidth(HWND h, int i, int cx) {
  return (BOOL)SendMessageA(h, LVM_SETCOLUMNWIDTH, (WPARAM)i, MAKELPARAM(cx, 0));
}
inline int ListView_GetNextItem(HWND h, int i, UINT flags) {
  return (int)SendMessageA(h, LVM_GETNEXTITEM, (WPARAM)i, MAKELPARAM(flags, 0));
}
inline int ListView_FindItem(HWND h, int start, const LVFINDINFOA* pf) {
  return (int)SendMessageA(h, LVM_FINDITEMA, (WPARAM)start, (LPARAM)pf);
}
inline UINT ListView_GetSelectedCount(HWND h) { return (UINT)SendMessageA(h, LVM_GETSELECTEDCOUNT, 0, 0); }
inline int ListView_GetSelectionMark(HWND h) { return (int)SendMessageA(h, LVM_GETSELECTIONMARK, 0, 0); }
inline int ListView_SetSelectionMark(HWND h, int i) { return (int)SendMessageA(h, LVM_SETSELECTIONMARK, 0, (LPARAM)i); }
inline BOOL ListView_EnsureVisible(HWND h, int i, BOOL partial) {
  return (BOOL)SendMessageA(h, LVM_ENSUREVISIBLE, (WPARAM)i, MAKELPARAM(partial, 0));
}
inline int ListView_GetTopIndex(HWND h) { return (int)SendMessageA(h, LVM_GETTOPINDEX, 0, 0); }
inline int ListView_GetCountPerPage(HWND h) { return (int)SendMessageA(h, LVM_GETCOUNTPERPAGE, 0, 0); }
inline BOOL ListView_RedrawItems(HWND h, int first, int last) {
  return (BOOL)SendMessageA(h, LVM_REDRAWITEMS, (WPARAM)first, (LPARAM)last);
}
inline BOOL ListView_Update(HWND h, int i) { return (BOOL)SendMessageA(h, LVM_UPDATE, (WPARAM)i, 0); }
inline void ListView_SetItemCount(HWND h, int n) { SendMessageA(h, LVM_SETITEMCOUNT, (WPARAM)n, 0); }
inline BOOL ListView_SortItems(HWND h, PFNLVCOMPARE fn, LPARAM l) {
  return (BOOL)SendMessageA(h, LVM_SORTITEMS, (WPARAM)l, (LPARAM)fn);
}
inline BOOL ListView_SortItemsEx(HWND h, PFNLVCOMPARE fn, LPARAM l) {
  return (BOOL)SendMessageA(h, LVM_SORTITEMSEX, (WPARAM)l, (LPARAM)fn);
}
inline DWORD ListView_SetExtendedListViewStyle(HWND h, DWORD s) {
  return (DWORD)SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)s);
}
inline DWORD ListView_SetExtendedListViewStyleEx(HWND h, DWORD m, DWORD s) {
  return (DWORD)SendMessageA(h, LVM_SETEXTENDEDLISTVIEWSTYLE, (WPARAM)m, (LPARAM)s);
}
inline DWORD ListView_GetExtendedListViewStyle(HWND h) { return (DWORD)SendMessageA(h, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0); }
inline HIMAGELIST ListView_SetImageList(HWND h, HIMAGELIST himl, int type) {
  return (HIMAGELIST)SendMessageA(h, LVM_SETIMAGELIST, (WPARAM)type, (LPARAM)himl);
}
inline HIMAGELIST ListView_GetImageList(HWND h, int type) { return (HIMAGELIST)SendMessageA(h, LVM_GETIMAGELIST, (WPARAM)type, 0); }
inline BOOL ListView_SetBkColor(HWND h, COLORREF c) { return (BOOL)SendMessageA(h, LVM_SETBKCOLOR, 0, (LPARAM)c); }
inline BOOL ListView_SetTextColor(HWND h, COLORREF c) { return (BOOL)SendMessageA(h, LVM_SETTEXTCOLOR, 0, (LPARAM)c); }
inline BOOL ListView_SetTextBkColor(HWND h, COLORREF c) { return (BOOL)SendMessageA(h, LVM_SETTEXTBKCOLOR, 0, (LPARAM)c); }
inline HWND ListView_GetEditControl(HWND h) { return (HWND)SendMessageA(h, LVM_GETEDITCONTROL, 0, 0); }
inline HWND ListView_EditLabel(HWND h, int i) { return (HWND)SendMessageA(h, LVM_EDITLABELA, (WPARAM)i, 0); }
inline HWND ListView_GetHeader(HWND h) { return (HWND)SendMessageA(h, LVM_GETHEADER, 0, 0); }
inline int ListView_HitTest(HWND h, LVHITTESTINFO* pinfo) { return (int)SendMessageA(h, LVM_HITTEST, 0, (LPARAM)pinfo); }
inline int ListView_SubItemHitTest(HWND h, LVHITTESTINFO* pinfo) {
  return (int)SendMessageA(h, LVM_SUBITEMHITTEST, 0, (LPARAM)pinfo);
}
inline BOOL ListView_GetItemRect(HWND h, int i, RECT* prc, int code) {
  if (!prc) return FALSE;
  prc->left = code;
  return (BOOL)SendMessageA(h, LVM_GETITEMRECT, (WPARAM)i, (LPARAM)prc);
}
inline BOOL ListView_GetSubItemRect(HWND h, int i, int sub, int code, RECT* prc) {
  if (!prc) return FALSE;
  prc->top = sub;
  prc->left = code;
  return (BOOL)SendMessageA(h, LVM_GETSUBITEMRECT, (WPARAM)i, (LPARAM)prc);
}
inline void ListView_SetItemState(HWND h, int i, UINT data, UINT mask) {
  LVITEMA item = {};
  item.stateMask = mask;
  item.state = data;
  SendMessageA(h, LVM_SETITEMSTATE, (WPARAM)i, (LPARAM)&item);
}
inline UINT ListView_GetItemState(HWND h, int i, UINT mask) {
  return (UINT)SendMessageA(h, LVM_GETITEMSTATE, (WPARAM)i, (LPARAM)mask);
}
inline void ListView_SetCheckState(HWND h, int i, BOOL check) {
  ListView_SetItemState(h, i, INDEXTOSTATEIMAGEMASK(check ? 2 : 1), LVIS_STATEIMAGEMASK);
}
inline BOOL ListView_GetCheckState(HWND h, int i) {
  return (BOOL)((ListView_GetItemState(h, i, LVIS_STATEIMAGEMASK) >> 12) - 1);
}
inline void ListView_GetItemText(HWND h, int i, int sub, LPSTR text, int max) {
  LVITEMA item = {};
  item.iSubItem = sub;
  item.cchTextMax = max;
  item.pszText = text;
  SendMessageA(h, LVM_GETITEMTEXTA, (WPARAM)i, (LPARAM)&item);
}
inline void ListView_SetItemText(HWND h, int i, int sub, LPSTR text) {
  LVITEMA item = {};
  item.iSubItem = sub;
  item.pszText = text;
  SendMessageA(h, LVM_SETITEMTEXTA, (WPARAM)i, (LPARAM)&item);
}
