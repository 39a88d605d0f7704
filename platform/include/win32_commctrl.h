// The common controls beside the list view: tree view, tab control, trackbar, up-down,
// progress bar, animation, toolbar, tooltip and image lists; and scroll bars, both the
// scroll bar control and the bars of a window (the SetScrollInfo family).
#pragma once

#include <stddef.h>

#include "win32_base.h"
#include "win32_gdi.h"
#include "win32_user.h"

// Setting-up.
struct INITCOMMONCONTROLSEX {
  DWORD dwSize;
  // Takes an OR of the ICC_ bits below, so one call can ask for several control classes. For
  // example, tree view plus tab is 0x02 | 0x08 = 0x0A.
  DWORD dwICC;
};
typedef INITCOMMONCONTROLSEX* LPINITCOMMONCONTROLSEX;
#define ICC_LISTVIEW_CLASSES 0x00000001
#define ICC_TREEVIEW_CLASSES 0x00000002
#define ICC_BAR_CLASSES 0x00000004
#define ICC_TAB_CLASSES 0x00000008
#define ICC_UPDOWN_CLASS 0x00000010
#define ICC_PROGRESS_CLASS 0x00000020
#define ICC_HOTKEY_CLASS 0x00000040
#define ICC_ANIMATE_CLASS 0x00000080
// This is the OR of the eight single bits from 0x01 to 0x80 above it. The classes from
// ICC_DATE_CLASSES onward lie outside it and must be requested by their own bits.
#define ICC_WIN95_CLASSES 0x000000FF
#define ICC_DATE_CLASSES 0x00000100
#define ICC_USEREX_CLASSES 0x00000200
#define ICC_COOL_CLASSES 0x00000400
#define ICC_STANDARD_CLASSES 0x00004000

TARVO_EXPORT void InitCommonControls(void);
TARVO_EXPORT BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* picce);

// Base of the messages shared between control classes. It sits well above the WM_USER range, so
// CCM_SETBKCOLOR (0x2001) does not collide with a control's own numbers; the progress bar reuses
// it below.
#define CCM_FIRST 0x2000
#define CCM_SETBKCOLOR (CCM_FIRST + 1)

// ---------------------------------------------------------------------------------
// Image lists.
#define CLR_NONE 0xFFFFFFFFu
// A COLORREF made from red, green and blue has a zero top byte, so this value and CLR_NONE cannot
// be mistaken for a real colour.
#define CLR_DEFAULT 0xFF000000u

// ILC_MASK is a separate bit to OR in. The numbered ILC_COLOR values hold the bit depth itself
// (0x18 is 24), so pick one depth rather than combining them.
#define ILC_MASK 0x00000001
#define ILC_COLOR 0x00000000
#define ILC_COLORDDB 0x000000FE
#define ILC_COLOR4 0x00000004
#define ILC_COLOR8 0x00000008
#define ILC_COLOR16 0x00000010
#define ILC_COLOR24 0x00000018
#define ILC_COLOR32 0x00000020
#define ILC_PALETTE 0x00000800

#define ILD_NORMAL 0x00000000
#define ILD_TRANSPARENT 0x00000001
#define ILD_BLEND25 0x00000002
#define ILD_FOCUS ILD_BLEND25
#define ILD_BLEND50 0x00000004
#define ILD_SELECTED ILD_BLEND50
#define ILD_BLEND ILD_BLEND50
#define ILD_MASK 0x00000010
#define ILD_IMAGE 0x00000020
// Bits 8 to 11 of the draw style hold a one-based overlay index, not flags: overlay 2 is passed as
// 2 << 8 = 0x200, and zero draws no overlay.
#define ILD_OVERLAYMASK 0x00000F00

// cInitial is the room reserved at the start and cGrow is how many images to make room for when
// the list is full. Neither is the image count, which starts at zero.
TARVO_EXPORT HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int cInitial, int cGrow);
TARVO_EXPORT BOOL ImageList_Destroy(HIMAGELIST himl);
TARVO_EXPORT int ImageList_GetImageCount(HIMAGELIST himl);
TARVO_EXPORT BOOL ImageList_GetIconSize(HIMAGELIST himl, int* cx, int* cy);
TARVO_EXPORT int ImageList_Add(HIMAGELIST himl, HBITMAP hbmImage, HBITMAP hbmMask);
// Pixels of the colour crMask become the transparent part, so no separate mask bitmap is needed as
// it is with ImageList_Add.
TARVO_EXPORT int ImageList_AddMasked(HIMAGELIST himl, HBITMAP hbmImage, COLORREF crMask);
// An index of -1 appends the icon instead of replacing one. The result is the index used, or -1 on
// failure.
TARVO_EXPORT int ImageList_ReplaceIcon(HIMAGELIST himl, int i, HICON hicon);
TARVO_EXPORT COLORREF ImageList_SetBkColor(HIMAGELIST himl, COLORREF clrBk);
TARVO_EXPORT COLORREF ImageList_GetBkColor(HIMAGELIST himl);
TARVO_EXPORT BOOL ImageList_Draw(HIMAGELIST himl, int i, HDC hdcDst, int x, int y, UINT fStyle);
TARVO_EXPORT HIMAGELIST ImageList_LoadImageA(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow,
                                             COLORREF crMask, UINT uType, UINT uFlags);
inline int ImageList_AddIcon(HIMAGELIST himl, HICON hicon) { return ImageList_ReplaceIcon(himl, -1, hicon); }
// Fixes the image type to bitmap and passes no load flags. A caller who needs loading options has
// to call ImageList_LoadImageA directly.
inline HIMAGELIST ImageList_LoadBitmap(HINSTANCE hi, LPCSTR lpbmp, int cx, int cGrow, COLORREF crMask) {
  return ImageList_LoadImageA(hi, lpbmp, cx, cGrow, crMask, IMAGE_BITMAP, 0);
}

// The NM_CLICK of a toolbar.
struct NMMOUSE {
  // The header must stay the first field: a WM_NOTIFY handler reads lParam as an NMHDR to learn
  // the code, then casts the same pointer to the larger struct. The other NM structs here rely on
  // the same layout.
  NMHDR hdr;
  DWORD_PTR dwItemSpec;
  DWORD_PTR dwItemData;
  POINT pt;
  LPARAM dwHitInfo;
};
typedef NMMOUSE* LPNMMOUSE;

// ---------------------------------------------------------------------------------
// Tree view.
#define WC_TREEVIEWA "SysTreeView32"

// Left incomplete on purpose of typing: HTREEITEM is an opaque handle that cannot be dereferenced
// here, yet the compiler still tells it apart from other pointer types.
struct _TREEITEM;
typedef struct _TREEITEM* HTREEITEM;

// The four TVI_ values are small negative numbers widened to pointer size, so they sit at the very
// top of the address range. With 64-bit pointers TVI_ROOT is 0xFFFFFFFFFFFF0000 and TVI_FIRST is
// one higher.
#define TVI_ROOT ((HTREEITEM)(ULONG_PTR)-0x10000)
#define TVI_FIRST ((HTREEITEM)(ULONG_PTR)-0x0FFFF)
#define TVI_LAST ((HTREEITEM)(ULONG_PTR)-0x0FFFE)
#define TVI_SORT ((HTREEITEM)(ULONG_PTR)-0x0FFFD)

// The TVIF_ bits go into the mask of an item struct and say which of its fields count. A field
// whose bit is clear is neither read on a set nor to be relied on after a get.
#define TVIF_TEXT 0x0001
#define TVIF_IMAGE 0x0002
#define TVIF_PARAM 0x0004
#define TVIF_STATE 0x0008
#define TVIF_HANDLE 0x0010
#define TVIF_SELECTEDIMAGE 0x0020
#define TVIF_CHILDREN 0x0040
// Belongs to iIntegral, which exists in TVITEMEXA but not in TVITEMA, so it must not be set on the
// shorter struct.
#define TVIF_INTEGRAL 0x0080

#define TVIS_SELECTED 0x0002
#define TVIS_CUT 0x0004
#define TVIS_DROPHILITED 0x0008
#define TVIS_BOLD 0x0010
#define TVIS_EXPANDED 0x0020
#define TVIS_EXPANDEDONCE 0x0040
#define TVIS_EXPANDPARTIAL 0x0080
#define TVIS_OVERLAYMASK 0x0F00
// Bits 12 to 15 hold a state image index, as bits 8 to 11 hold the overlay index. State image 2 is
// 2 << 12 = 0x2000, and changing it needs this mask in stateMask.
#define TVIS_STATEIMAGEMASK 0xF000
#define TVIS_USERMASK 0xF000

// Put in cChildren, this makes the control ask its parent through TVN_GETDISPINFO whether the item
// has children, instead of storing the answer.
#define I_CHILDRENCALLBACK (-1)

// These codes serve two messages. TVM_GETNEXTITEM takes them to walk the tree, and TVM_SELECTITEM
// takes a few, such as TVGN_CARET and TVGN_DROPHILITE, to say what kind of selection to set.
#define TVGN_ROOT 0x0000
#define TVGN_NEXT 0x0001
#define TVGN_PREVIOUS 0x0002
#define TVGN_PARENT 0x0003
#define TVGN_CHILD 0x0004
#define TVGN_FIRSTVISIBLE 0x0005
#define TVGN_NEXTVISIBLE 0x0006
#define TVGN_PREVIOUSVISIBLE 0x0007
#define TVGN_DROPHILITE 0x0008
#define TVGN_CARET 0x0009
#define TVGN_LASTVISIBLE 0x000A

#define TVE_COLLAPSE 0x0001
#define TVE_EXPAND 0x0002
// TVE_TOGGLE equals TVE_COLLAPSE | TVE_EXPAND, so testing the expand bit alone also matches a
// toggle. Compare the low two bits as one value.
#define TVE_TOGGLE 0x0003
#define TVE_EXPANDPARTIAL 0x4000
// A modifier to be combined with TVE_COLLAPSE, giving 0x8001. It also removes the child items, so
// their handles are no longer valid afterwards.
#define TVE_COLLAPSERESET 0x8000

#define TVSIL_NORMAL 0
#define TVSIL_STATE 2

#define TVC_UNKNOWN 0x0000
#define TVC_BYMOUSE 0x0001
#define TVC_BYKEYBOARD 0x0002

#define TVHT_NOWHERE 0x0001
#define TVHT_ONITEMICON 0x0002
#define TVHT_ONITEMLABEL 0x0004
#define TVHT_ONITEMINDENT 0x0008
#define TVHT_ONITEMBUTTON 0x0010
#define TVHT_ONITEMRIGHT 0x0020
#define TVHT_ONITEMSTATEICON 0x0040
// Equals 0x46: icon, label and state icon. A hit on the indent, the expand button or the space to
// the right of the label is not counted as on the item.
#define TVHT_ONITEM (TVHT_ONITEMICON | TVHT_ONITEMLABEL | TVHT_ONITEMSTATEICON)
#define TVHT_ABOVE 0x0100
#define TVHT_BELOW 0x0200
#define TVHT_TORIGHT 0x0400
#define TVHT_TOLEFT 0x0800

#define TV_FIRST 0x1100
#define TVM_INSERTITEMA (TV_FIRST + 0)
#define TVM_DELETEITEM (TV_FIRST + 1)
#define TVM_EXPAND (TV_FIRST + 2)
#define TVM_GETITEMRECT (TV_FIRST + 4)
#define TVM_GETCOUNT (TV_FIRST + 5)
#define TVM_GETINDENT (TV_FIRST + 6)
#define TVM_SETINDENT (TV_FIRST + 7)
#define TVM_GETIMAGELIST (TV_FIRST + 8)
#define TVM_SETIMAGELIST (TV_FIRST + 9)
#define TVM_GETNEXTITEM (TV_FIRST + 10)
#define TVM_SELECTITEM (TV_FIRST + 11)
#define TVM_GETITEMA (TV_FIRST + 12)
#define TVM_SETITEMA (TV_FIRST + 13)
#define TVM_EDITLABELA (TV_FIRST + 14)
#define TVM_GETEDITCONTROL (TV_FIRST + 15)
#define TVM_GETVISIBLECOUNT (TV_FIRST + 16)
#define TVM_HITTEST (TV_FIRST + 17)
#define TVM_SORTCHILDREN (TV_FIRST + 19)
#define TVM_ENSUREVISIBLE (TV_FIRST + 20)
#define TVM_SORTCHILDRENCB (TV_FIRST + 21)
#define TVM_SETITEMHEIGHT (TV_FIRST + 27)
#define TVM_GETITEMHEIGHT (TV_FIRST + 28)
#define TVM_SETBKCOLOR (TV_FIRST + 29)
#define TVM_SETTEXTCOLOR (TV_FIRST + 30)
#define TVM_GETBKCOLOR (TV_FIRST + 31)
#define TVM_GETTEXTCOLOR (TV_FIRST + 32)
#define TVM_GETITEMSTATE (TV_FIRST + 39)

// Notification codes are unsigned and count down from zero by wrapping: TVN_FIRST is 0xFFFFFE70
// and TVN_SELCHANGEDA is 0xFFFFFE6E. The U suffix keeps them the same type as an unsigned code
// field, avoiding signed comparison.
#define TVN_FIRST (0U - 400U)
#define TVN_SELCHANGINGA (TVN_FIRST - 1)
#define TVN_SELCHANGEDA (TVN_FIRST - 2)
#define TVN_GETDISPINFOA (TVN_FIRST - 3)
#define TVN_SETDISPINFOA (TVN_FIRST - 4)
#define TVN_ITEMEXPANDINGA (TVN_FIRST - 5)
#define TVN_ITEMEXPANDEDA (TVN_FIRST - 6)
#define TVN_BEGINDRAGA (TVN_FIRST - 7)
#define TVN_BEGINRDRAGA (TVN_FIRST - 8)
#define TVN_DELETEITEMA (TVN_FIRST - 9)
#define TVN_BEGINLABELEDITA (TVN_FIRST - 10)
#define TVN_ENDLABELEDITA (TVN_FIRST - 11)
#define TVN_KEYDOWN (TVN_FIRST - 12)
#define TVN_SELCHANGING TVN_SELCHANGINGA
#define TVN_SELCHANGED TVN_SELCHANGEDA
#define TVN_GETDISPINFO TVN_GETDISPINFOA
#define TVN_ITEMEXPANDING TVN_ITEMEXPANDINGA
#define TVN_ITEMEXPANDED TVN_ITEMEXPANDEDA
#define TVN_DELETEITEM TVN_DELETEITEMA

struct TVITEMA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  // Names the bits of state that take part. To clear bold, set TVIS_BOLD here and leave it zero in
  // state; bits outside the mask keep their value.
  UINT stateMask;
  LPSTR pszText;
  // Size of the buffer at pszText when text is being fetched. It is not needed when text is being
  // set, because the string is zero-terminated.
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
};
typedef TVITEMA* LPTVITEMA;
typedef TVITEMA TV_ITEMA;

// Repeats the fields of TVITEMA in the same order and adds one at the end. Keep the two in step,
// because TVINSERTSTRUCTA overlays them in a union.
struct TVITEMEXA {
  UINT mask;
  HTREEITEM hItem;
  UINT state;
  UINT stateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  int iSelectedImage;
  int cChildren;
  LPARAM lParam;
  int iIntegral;
};

struct TVINSERTSTRUCTA {
  HTREEITEM hParent;
  // Takes a sibling's handle or one of TVI_FIRST, TVI_LAST and TVI_SORT.
  HTREEITEM hInsertAfter;
  // Both members start with the same fields, so mask reads the same through either. Fill itemex
  // when TVIF_INTEGRAL is wanted, otherwise item is enough.
  union {
    TVITEMEXA itemex;
    TVITEMA item;
  };
};
typedef TVINSERTSTRUCTA* LPTVINSERTSTRUCTA;
typedef TVINSERTSTRUCTA TV_INSERTSTRUCTA;

struct NMTREEVIEWA {
  NMHDR hdr;
  // Its meaning depends on the code in hdr: a TVC_ value for selection changes, a TVE_ value for
  // expanding and collapsing.
  UINT action;
  TVITEMA itemOld;
  TVITEMA itemNew;
  POINT ptDrag;
};
typedef NMTREEVIEWA* LPNMTREEVIEWA;
typedef NMTREEVIEWA NM_TREEVIEWA;

struct NMTVDISPINFOA {
  NMHDR hdr;
  // For TVN_GETDISPINFO the mask tells the handler which fields to fill in. After label editing, a
  // null pszText means that the edit was cancelled.
  TVITEMA item;
};
typedef NMTVDISPINFOA TV_DISPINFOA;

#pragma pack(push, 1)
// Packed so that flags follows wVKey directly, two bytes past the end of hdr. Without packing, the
// compiler would insert two bytes of padding and a reader would take flags from the wrong place.
struct [[gnu::packed]] NMTVKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
#pragma pack(pop)

struct TVHITTESTINFO {
  // Set by the caller, in client coordinates, before the hit test. The flags and hItem fields are
  // filled in by it.
  POINT pt;
  UINT flags;
  HTREEITEM hItem;
};
typedef TVHITTESTINFO* LPTVHITTESTINFO;

// The first two arguments are the lParam values of the two items, not their handles, and the third
// is TVSORTCB::lParam. A negative result puts the first item earlier. Items inserted without an
// lParam give the callback nothing to compare.
typedef int(CALLBACK* PFNTVCOMPARE)(LPARAM, LPARAM, LPARAM);
struct TVSORTCB {
  HTREEITEM hParent;
  PFNTVCOMPARE lpfnCompare;
  LPARAM lParam;
};
typedef TVSORTCB* LPTVSORTCB;

inline HTREEITEM TreeView_InsertItem(HWND h, const TVINSERTSTRUCTA* is) {
  return (HTREEITEM)SendMessageA(h, TVM_INSERTITEMA, 0, (LPARAM)is);
}
inline BOOL TreeView_DeleteItem(HWND h, HTREEITEM i) { return (BOOL)SendMessageA(h, TVM_DELETEITEM, 0, (LPARAM)i); }
// Passing TVI_ROOT instead of an item handle is what makes the delete message empty the whole
// tree.
inline BOOL TreeView_DeleteAllItems(HWND h) { return (BOOL)SendMessageA(h, TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
inline BOOL TreeView_Expand(HWND h, HTREEITEM i, UINT code) {
  return (BOOL)SendMessageA(h, TVM_EXPAND, (WPARAM)code, (LPARAM)i);
}
inline UINT TreeView_GetCount(HWND h) { return (UINT)SendMessageA(h, TVM_GETCOUNT, 0, 0); }
inline HIMAGELIST TreeView_SetImageList(HWND h, HIMAGELIST himl, int type) {
  return (HIMAGELIST)SendMessageA(h, TVM_SETIMAGELIST, (WPARAM)type, (LPARAM)himl);
}
inline HIMAGELIST TreeView_GetImageList(HWND h, int type) {
  return (HIMAGELIST)SendMessageA(h, TVM_GETIMAGELIST, (WPARAM)type, 0);
}
// The relation goes in wParam and the starting item in lParam. The navigation helpers below differ
// just in the code they pass, and give null when there is no such item, which ends a loop over
// siblings.
inline HTREEITEM TreeView_GetNextItem(HWND h, HTREEITEM i, UINT code) {
  return (HTREEITEM)SendMessageA(h, TVM_GETNEXTITEM, (WPARAM)code, (LPARAM)i);
}
// The root, the selection, the first visible item and the drop target do not depend on a starting
// item, so those helpers pass null.
inline HTREEITEM TreeView_GetRoot(HWND h) { return TreeView_GetNextItem(h, nullptr, TVGN_ROOT); }
inline HTREEITEM TreeView_GetChild(HWND h, HTREEITEM i) { return TreeView_GetNextItem(h, i, TVGN_CHILD); }
inline HTREEITEM TreeView_GetNextSibling(HWND h, HTREEITEM i) { return TreeView_GetNextItem(h, i, TVGN_NEXT); }
inline HTREEITEM TreeView_GetPrevSibling(HWND h, HTREEITEM i) { return TreeView_GetNextItem(h, i, TVGN_PREVIOUS); }
inline HTREEITEM TreeView_GetParent(HWND h, HTREEITEM i) { return TreeView_GetNextItem(h, i, TVGN_PARENT); }
inline HTREEITEM TreeView_GetSelection(HWND h) { return TreeView_GetNextItem(h, nullptr, TVGN_CARET); }
inline HTREEITEM TreeView_GetFirstVisible(HWND h) { return TreeView_GetNextItem(h, nullptr, TVGN_FIRSTVISIBLE); }
inline HTREEITEM TreeView_GetNextVisible(HWND h, HTREEITEM i) { return TreeView_GetNextItem(h, i, TVGN_NEXTVISIBLE); }
inline HTREEITEM TreeView_GetDropHilight(HWND h) { return TreeView_GetNextItem(h, nullptr, TVGN_DROPHILITE); }
inline BOOL TreeView_Select(HWND h, HTREEITEM i, UINT code) {
  return (BOOL)SendMessageA(h, TVM_SELECTITEM, (WPARAM)code, (LPARAM)i);
}
// The caret item is the selected item in a tree view. A null handle clears the selection.
inline BOOL TreeView_SelectItem(HWND h, HTREEITEM i) { return TreeView_Select(h, i, TVGN_CARET); }
inline BOOL TreeView_SelectDropTarget(HWND h, HTREEITEM i) { return TreeView_Select(h, i, TVGN_DROPHILITE); }
// The struct is both input and output: set hItem and mask first, and for text also pszText and
// cchTextMax.
inline BOOL TreeView_GetItem(HWND h, TVITEMA* pi) { return (BOOL)SendMessageA(h, TVM_GETITEMA, 0, (LPARAM)pi); }
inline BOOL TreeView_SetItem(HWND h, const TVITEMA* pi) { return (BOOL)SendMessageA(h, TVM_SETITEMA, 0, (LPARAM)pi); }
inline BOOL TreeView_EnsureVisible(HWND h, HTREEITEM i) { return (BOOL)SendMessageA(h, TVM_ENSUREVISIBLE, 0, (LPARAM)i); }
inline HTREEITEM TreeView_HitTest(HWND h, TVHITTESTINFO* p) { return (HTREEITEM)SendMessageA(h, TVM_HITTEST, 0, (LPARAM)p); }
// The rectangle is used in both directions. The item handle is stored at its start for the control
// to read, and the control then overwrites it with coordinates. Use prc only when the result is
// TRUE; a null pointer is turned away before the store.
inline BOOL TreeView_GetItemRect(HWND h, HTREEITEM i, RECT* prc, BOOL textOnly) {
  if (!prc) return FALSE;
  *(HTREEITEM*)prc = i;
  return (BOOL)SendMessageA(h, TVM_GETITEMRECT, (WPARAM)textOnly, (LPARAM)prc);
}
inline UINT TreeView_GetVisibleCount(HWND h) { return (UINT)SendMessageA(h, TVM_GETVISIBLECOUNT, 0, 0); }
inline BOOL TreeView_SortChildren(HWND h, HTREEITEM i, BOOL recurse) {
  return (BOOL)SendMessageA(h, TVM_SORTCHILDREN, (WPARAM)recurse, (LPARAM)i);
}
inline BOOL TreeView_SortChildrenCB(HWND h, const TVSORTCB* p, BOOL recurse) {
  return (BOOL)SendMessageA(h, TVM_SORTCHILDRENCB, (WPARAM)recurse, (LPARAM)p);
}
inline COLORREF TreeView_SetTextColor(HWND h, COLORREF c) { return (COLORREF)SendMessageA(h, TVM_SETTEXTCOLOR, 0, (LPARAM)c); }
inline COLORREF TreeView_SetBkColor(HWND h, COLORREF c) { return (COLORREF)SendMessageA(h, TVM_SETBKCOLOR, 0, (LPARAM)c); }
// Here the item travels in wParam and the mask in lParam, the reverse of the usual tree view order
// of item last.
inline UINT TreeView_GetItemState(HWND h, HTREEITEM i, UINT mask) {
  return (UINT)SendMessageA(h, TVM_GETITEMSTATE, (WPARAM)i, (LPARAM)mask);
}

// ---------------------------------------------------------------------------------
// Tab control.
#define WC_TABCONTROLA "SysTabControl32"

// These bits do not match the TVIF_ ones: the param bit is 0x0008 here but 0x0004 for a tree view.
// The two sets must not be mixed.
#define TCIF_TEXT 0x0001
#define TCIF_IMAGE 0x0002
#define TCIF_RTLREADING 0x0004
#define TCIF_PARAM 0x0008
#define TCIF_STATE 0x0010

#define TCIS_BUTTONPRESSED 0x0001
#define TCIS_HIGHLIGHTED 0x0002

#define TCHT_NOWHERE 0x0001
#define TCHT_ONITEMICON 0x0002
#define TCHT_ONITEMLABEL 0x0004
#define TCHT_ONITEM (TCHT_ONITEMICON | TCHT_ONITEMLABEL)

#define TCM_FIRST 0x1300
#define TCM_GETIMAGELIST (TCM_FIRST + 2)
#define TCM_SETIMAGELIST (TCM_FIRST + 3)
#define TCM_GETITEMCOUNT (TCM_FIRST + 4)
#define TCM_GETITEMA (TCM_FIRST + 5)
#define TCM_SETITEMA (TCM_FIRST + 6)
#define TCM_INSERTITEMA (TCM_FIRST + 7)
#define TCM_DELETEITEM (TCM_FIRST + 8)
#define TCM_DELETEALLITEMS (TCM_FIRST + 9)
#define TCM_GETITEMRECT (TCM_FIRST + 10)
#define TCM_GETCURSEL (TCM_FIRST + 11)
#define TCM_SETCURSEL (TCM_FIRST + 12)
#define TCM_HITTEST (TCM_FIRST + 13)
#define TCM_ADJUSTRECT (TCM_FIRST + 40)
#define TCM_SETITEMSIZE (TCM_FIRST + 41)
#define TCM_GETROWCOUNT (TCM_FIRST + 44)
#define TCM_GETCURFOCUS (TCM_FIRST + 47)
#define TCM_SETCURFOCUS (TCM_FIRST + 48)
// These two numbers come before the focus messages above despite their place in the list:
// TCM_GETTOOLTIPS is 0x132D.
#define TCM_GETTOOLTIPS (TCM_FIRST + 45)
#define TCM_SETTOOLTIPS (TCM_FIRST + 46)

// The draw-item type of an owner-drawn tab (TCS_OWNERDRAWFIXED).
#define ODT_TAB 101

// Wraps below zero like TVN_FIRST, giving 0xFFFFFDDA. TCN_SELCHANGING comes before the change and
// can refuse it; TCN_SELCHANGE comes after it.
#define TCN_FIRST (0U - 550U)
#define TCN_KEYDOWN (TCN_FIRST - 0)
#define TCN_SELCHANGE (TCN_FIRST - 1)
#define TCN_SELCHANGING (TCN_FIRST - 2)

struct TCITEMA {
  UINT mask;
  DWORD dwState;
  DWORD dwStateMask;
  LPSTR pszText;
  int cchTextMax;
  int iImage;
  LPARAM lParam;
};
typedef TCITEMA* LPTCITEMA;
typedef TCITEMA TC_ITEMA;

#pragma pack(push, 1)
// Has the same packed layout as NMTVKEYDOWN, with flags directly after the two-byte key code.
struct [[gnu::packed]] NMTCKEYDOWN {
  NMHDR hdr;
  WORD wVKey;
  UINT flags;
};
#pragma pack(pop)

struct TCHITTESTINFO {
  POINT pt;
  UINT flags;
};
typedef TCHITTESTINFO* LPTCHITTESTINFO;

// Gives the index of the new tab, or -1 on failure. Inserting before existing tabs shifts their
// indexes up by one, so stored indexes go stale.
inline int TabCtrl_InsertItem(HWND h, int i, const TCITEMA* p) {
  return (int)SendMessageA(h, TCM_INSERTITEMA, (WPARAM)i, (LPARAM)p);
}
inline BOOL TabCtrl_DeleteItem(HWND h, int i) { return (BOOL)SendMessageA(h, TCM_DELETEITEM, (WPARAM)i, 0); }
inline BOOL TabCtrl_DeleteAllItems(HWND h) { return (BOOL)SendMessageA(h, TCM_DELETEALLITEMS, 0, 0); }
inline BOOL TabCtrl_GetItem(HWND h, int i, TCITEMA* p) { return (BOOL)SendMessageA(h, TCM_GETITEMA, (WPARAM)i, (LPARAM)p); }
inline BOOL TabCtrl_SetItem(HWND h, int i, const TCITEMA* p) {
  return (BOOL)SendMessageA(h, TCM_SETITEMA, (WPARAM)i, (LPARAM)p);
}
inline int TabCtrl_GetItemCount(HWND h) { return (int)SendMessageA(h, TCM_GETITEMCOUNT, 0, 0); }
inline int TabCtrl_GetCurSel(HWND h) { return (int)SendMessageA(h, TCM_GETCURSEL, 0, 0); }
// Gives the index that was selected before, or -1 if there was none, not a success flag.
inline int TabCtrl_SetCurSel(HWND h, int i) { return (int)SendMessageA(h, TCM_SETCURSEL, (WPARAM)i, 0); }
inline HWND TabCtrl_GetToolTips(HWND h) { return (HWND)SendMessageA(h, TCM_GETTOOLTIPS, 0, 0); }
inline void TabCtrl_SetToolTips(HWND h, HWND t) { SendMessageA(h, TCM_SETTOOLTIPS, (WPARAM)t, 0); }
inline BOOL TabCtrl_GetItemRect(HWND h, int i, RECT* prc) {
  return (BOOL)SendMessageA(h, TCM_GETITEMRECT, (WPARAM)i, (LPARAM)prc);
}
// Converts the rectangle in place. With larger set, a display area becomes the window rectangle
// needed to hold it; with it clear, a window rectangle shrinks to the area left for page content.
inline void TabCtrl_AdjustRect(HWND h, BOOL larger, RECT* prc) {
  SendMessageA(h, TCM_ADJUSTRECT, (WPARAM)larger, (LPARAM)prc);
}
inline int TabCtrl_HitTest(HWND h, TCHITTESTINFO* p) { return (int)SendMessageA(h, TCM_HITTEST, 0, (LPARAM)p); }
inline HIMAGELIST TabCtrl_SetImageList(HWND h, HIMAGELIST himl) {
  return (HIMAGELIST)SendMessageA(h, TCM_SETIMAGELIST, 0, (LPARAM)himl);
}
inline HIMAGELIST TabCtrl_GetImageList(HWND h) { return (HIMAGELIST)SendMessageA(h, TCM_GETIMAGELIST, 0, 0); }

// ---------------------------------------------------------------------------------
// Trackbar. It tells its parent WM_HSCROLL (WM_VSCROLL when vertical) with a TB_ code
// in the low word.
#define TRACKBAR_CLASSA "msctls_trackbar32"

// WM_USER numbers are private to each window class and overlap between them: WM_USER + 1 is
// TBM_GETRANGEMIN, PBM_SETRANGE, TTM_ACTIVATE and TB_ENABLEBUTTON. Sending one to the wrong class
// of window does something else rather than failing.
#define TBM_GETPOS (WM_USER + 0)
#define TBM_GETRANGEMIN (WM_USER + 1)
#define TBM_GETRANGEMAX (WM_USER + 2)
#define TBM_GETTIC (WM_USER + 3)
#define TBM_SETTIC (WM_USER + 4)
#define TBM_SETPOS (WM_USER + 5)
// Packs both ends into the two 16-bit halves of lParam, minimum in the low word. Wider limits need
// the separate minimum and maximum messages.
#define TBM_SETRANGE (WM_USER + 6)
#define TBM_SETRANGEMIN (WM_USER + 7)
#define TBM_SETRANGEMAX (WM_USER + 8)
#define TBM_CLEARTICS (WM_USER + 9)
#define TBM_GETPTICS (WM_USER + 14)
#define TBM_GETTICPOS (WM_USER + 15)
#define TBM_GETNUMTICS (WM_USER + 16)
#define TBM_SETTICFREQ (WM_USER + 20)
#define TBM_SETPAGESIZE (WM_USER + 21)
#define TBM_GETPAGESIZE (WM_USER + 22)
#define TBM_SETLINESIZE (WM_USER + 23)
#define TBM_GETLINESIZE (WM_USER + 24)
#define TBM_GETTHUMBRECT (WM_USER + 25)
#define TBM_GETCHANNELRECT (WM_USER + 26)

// The values 0 to 8 match the SB_ scroll codes, so one scroll handler can serve both. Despite the
// shared prefix they are not toolbar messages, which are numbered from WM_USER.
#define TB_LINEUP 0
#define TB_LINEDOWN 1
#define TB_PAGEUP 2
#define TB_PAGEDOWN 3
#define TB_THUMBPOSITION 4
#define TB_THUMBTRACK 5
#define TB_TOP 6
#define TB_BOTTOM 7
#define TB_ENDTRACK 8

// ---------------------------------------------------------------------------------
// Up-down control.
#define UPDOWN_CLASSA "msctls_updown32"

// Carries two signed 16-bit limits in lParam, with the upper one in the low word. UDM_SETRANGE32
// passes the lower limit in wParam and the upper in lParam at full width.
#define UDM_SETRANGE (WM_USER + 101)
#define UDM_GETRANGE (WM_USER + 102)
#define UDM_SETPOS (WM_USER + 103)
#define UDM_GETPOS (WM_USER + 104)
#define UDM_SETBUDDY (WM_USER + 105)
#define UDM_GETBUDDY (WM_USER + 106)
#define UDM_SETACCEL (WM_USER + 107)
#define UDM_GETACCEL (WM_USER + 108)
#define UDM_SETBASE (WM_USER + 109)
#define UDM_GETBASE (WM_USER + 110)
#define UDM_SETRANGE32 (WM_USER + 111)
#define UDM_GETRANGE32 (WM_USER + 112)
#define UDM_SETPOS32 (WM_USER + 113)
#define UDM_GETPOS32 (WM_USER + 114)

#define UD_MAXVAL 0x7FFF
// The range is symmetric, -32767 to 32767, so -32768 is left out although it fits in 16 bits.
#define UD_MINVAL (-UD_MAXVAL)

#define UDN_FIRST (0U - 721U)
// Sent before the position changes, so the parent can alter the step or refuse it.
#define UDN_DELTAPOS (UDN_FIRST - 1)

struct UDACCEL {
  // Seconds the arrow must be held before nInc becomes the step. With entries {0, 1} and {2, 5},
  // the step is 1 at first and 5 after two seconds.
  UINT nSec;
  UINT nInc;
};
typedef UDACCEL* LPUDACCEL;

struct NMUPDOWN {
  NMHDR hdr;
  int iPos;
  // The proposed change, not the result: iPos 10 with iDelta -1 would lead to 9.
  int iDelta;
};
typedef NMUPDOWN* LPNMUPDOWN;
typedef NMUPDOWN NM_UPDOWN;

// ---------------------------------------------------------------------------------
// Progress bar.
#define PROGRESS_CLASSA "msctls_progress32"

// Holds both limits in 16-bit halves of lParam; use PBM_SETRANGE32 for a larger maximum.
#define PBM_SETRANGE (WM_USER + 1)
#define PBM_SETPOS (WM_USER + 2)
#define PBM_DELTAPOS (WM_USER + 3)
#define PBM_SETSTEP (WM_USER + 4)
#define PBM_STEPIT (WM_USER + 5)
#define PBM_SETRANGE32 (WM_USER + 6)
#define PBM_GETRANGE (WM_USER + 7)
#define PBM_GETPOS (WM_USER + 8)
#define PBM_SETBARCOLOR (WM_USER + 9)
#define PBM_SETMARQUEE (WM_USER + 10)
#define PBM_SETBKCOLOR CCM_SETBKCOLOR

struct PBRANGE {
  int iLow;
  int iHigh;
};
typedef PBRANGE* PPBRANGE;

// ---------------------------------------------------------------------------------
// Animation control. The clip is not played here: opening, playing and stopping are
// logged (AUTOMATION_ANIMATION) and the control keeps whether it plays.
#define ANIMATE_CLASSA "SysAnimate32"

#define ACM_OPENA (WM_USER + 100)
#define ACM_PLAY (WM_USER + 101)
#define ACM_STOP (WM_USER + 102)
#define ACM_ISPLAYING (WM_USER + 104)
#define ACM_OPEN ACM_OPENA

// These arrive as the notification code of WM_COMMAND, not through WM_NOTIFY, which is why they
// are small positive numbers.
#define ACN_START 1
#define ACN_STOP 2

inline BOOL Animate_Open(HWND h, LPCSTR name) { return (BOOL)SendMessageA(h, ACM_OPENA, 0, (LPARAM)name); }
inline BOOL Animate_OpenEx(HWND h, HINSTANCE inst, LPCSTR name) {
  return (BOOL)SendMessageA(h, ACM_OPENA, (WPARAM)inst, (LPARAM)name);
}
// The frames share lParam as 16-bit halves, from in the low word. Passing 0 and (UINT)-1 gives
// 0xFFFF0000, where 0xFFFF stands for the last frame. A repeat count of (UINT)-1 plays without
// end.
inline BOOL Animate_Play(HWND h, UINT from, UINT to, UINT rep) {
  return (BOOL)SendMessageA(h, ACM_PLAY, (WPARAM)rep, (LPARAM)MAKELONG(from, to));
}
inline BOOL Animate_Stop(HWND h) { return (BOOL)SendMessageA(h, ACM_STOP, 0, 0); }
inline BOOL Animate_IsPlaying(HWND h) { return (BOOL)SendMessageA(h, ACM_ISPLAYING, 0, 0); }
// There is no close message; opening a null name is what releases the current clip.
inline BOOL Animate_Close(HWND h) { return Animate_Open(h, nullptr); }
// Plays a range of one frame once, so the control comes to rest on it. Frame 5 is sent as
// 0x00050005.
inline BOOL Animate_Seek(HWND h, UINT frame) { return Animate_Play(h, frame, frame, 1); }

// ---------------------------------------------------------------------------------
// Tooltip control.
#define TOOLTIPS_CLASSA "tooltips_class32"

// Says that uId in TOOLINFOA is a window handle rather than a number, so the tool is that whole
// window and rect is not used.
#define TTF_IDISHWND 0x0001
#define TTF_CENTERTIP 0x0002
#define TTF_RTLREADING 0x0004
// Lets the tooltip watch the tool window's mouse messages itself. Without it the owner has to
// forward them with TTM_RELAYEVENT or the tip will not appear.
#define TTF_SUBCLASS 0x0010
#define TTF_TRACK 0x0020
#define TTF_ABSOLUTE 0x0080
#define TTF_TRANSPARENT 0x0100
#define TTF_DI_SETITEM 0x8000

#define TTDT_AUTOMATIC 0
#define TTDT_RESHOW 1
#define TTDT_AUTOPOP 2
#define TTDT_INITIAL 3

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_ADDTOOLA (WM_USER + 4)
#define TTM_DELTOOLA (WM_USER + 5)
#define TTM_NEWTOOLRECTA (WM_USER + 6)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTM_GETTOOLINFOA (WM_USER + 8)
#define TTM_SETTOOLINFOA (WM_USER + 9)
#define TTM_GETTEXTA (WM_USER + 11)
#define TTM_UPDATETIPTEXTA (WM_USER + 12)
#define TTM_GETTOOLCOUNT (WM_USER + 13)
#define TTM_GETCURRENTTOOLA (WM_USER + 15)
#define TTM_TRACKACTIVATE (WM_USER + 17)
#define TTM_TRACKPOSITION (WM_USER + 18)
#define TTM_SETTIPBKCOLOR (WM_USER + 19)
#define TTM_SETTIPTEXTCOLOR (WM_USER + 20)
#define TTM_GETDELAYTIME (WM_USER + 21)
#define TTM_SETMAXTIPWIDTH (WM_USER + 24)
#define TTM_GETMAXTIPWIDTH (WM_USER + 25)
#define TTM_POP (WM_USER + 28)
#define TTM_UPDATE (WM_USER + 29)
#define TTM_POPUP (WM_USER + 34)
#define TTM_ADDTOOL TTM_ADDTOOLA
#define TTM_DELTOOL TTM_DELTOOLA
#define TTM_UPDATETIPTEXT TTM_UPDATETIPTEXTA

#define TTN_FIRST (0U - 520U)
#define TTN_GETDISPINFOA (TTN_FIRST - 0)
#define TTN_SHOW (TTN_FIRST - 1)
#define TTN_POP (TTN_FIRST - 2)
#define TTN_NEEDTEXTA TTN_GETDISPINFOA
#define TTN_GETDISPINFO TTN_GETDISPINFOA
#define TTN_NEEDTEXT TTN_NEEDTEXTA

struct TOOLINFOA {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
};
typedef TOOLINFOA* LPTOOLINFOA;
typedef TOOLINFOA TTTOOLINFOA;
// The struct grew at its end, and cbSize tells which form the caller fills. These sizes stop just
// before lParam and lpReserved: with 8-byte pointers and a 16-byte RECT they are 56 and 64.
#define TTTOOLINFOA_V1_SIZE offsetof(TOOLINFOA, lParam)
#define TTTOOLINFOA_V2_SIZE offsetof(TOOLINFOA, lpReserved)

struct NMTTDISPINFOA {
  NMHDR hdr;
  LPSTR lpszText;
  // Room for 79 characters and the terminator. Longer text has to live in the handler's own
  // storage, with lpszText pointing at it, and must outlast the handler's return.
  char szText[80];
  HINSTANCE hinst;
  UINT uFlags;
  LPARAM lParam;
};
typedef NMTTDISPINFOA* LPNMTTDISPINFOA;
typedef NMTTDISPINFOA TOOLTIPTEXTA;
typedef NMTTDISPINFOA* LPTOOLTIPTEXTA;

// ---------------------------------------------------------------------------------
// Toolbar. A button's command reaches the parent as WM_COMMAND.
#define TOOLBARCLASSNAMEA "ToolbarWindow32"

#define TBSTATE_CHECKED 0x01
#define TBSTATE_PRESSED 0x02
// Enabled is a set bit, so a button whose state is zero is visible but disabled.
#define TBSTATE_ENABLED 0x04
#define TBSTATE_HIDDEN 0x08
#define TBSTATE_INDETERMINATE 0x10
#define TBSTATE_WRAP 0x20
#define TBSTATE_ELLIPSES 0x40
#define TBSTATE_MARKED 0x80

#define BTNS_BUTTON TBSTYLE_BUTTON
#define BTNS_SEP TBSTYLE_SEP
#define BTNS_CHECK TBSTYLE_CHECK
#define BTNS_GROUP TBSTYLE_GROUP
#define BTNS_CHECKGROUP TBSTYLE_CHECKGROUP
#define BTNS_DROPDOWN TBSTYLE_DROPDOWN
#define BTNS_AUTOSIZE TBSTYLE_AUTOSIZE

// A marker rather than a real module: in TBADDBITMAP::hInst it selects the built-in button images,
// and nID then names the set.
#define HINST_COMMCTRL ((HINSTANCE)(LONG_PTR)-1)

// The state messages, from here to TB_GETSTATE, identify a button by its command id.
// TB_DELETEBUTTON, TB_GETBUTTON and TB_GETITEMRECT take a zero-based position; TB_COMMANDTOINDEX
// converts from the first to the second.
#define TB_ENABLEBUTTON (WM_USER + 1)
#define TB_CHECKBUTTON (WM_USER + 2)
#define TB_PRESSBUTTON (WM_USER + 3)
#define TB_HIDEBUTTON (WM_USER + 4)
#define TB_INDETERMINATE (WM_USER + 5)
#define TB_MARKBUTTON (WM_USER + 6)
#define TB_ISBUTTONENABLED (WM_USER + 9)
#define TB_ISBUTTONCHECKED (WM_USER + 10)
#define TB_ISBUTTONPRESSED (WM_USER + 11)
#define TB_ISBUTTONHIDDEN (WM_USER + 12)
#define TB_ISBUTTONINDETERMINATE (WM_USER + 13)
#define TB_SETSTATE (WM_USER + 17)
#define TB_GETSTATE (WM_USER + 18)
#define TB_ADDBITMAP (WM_USER + 19)
#define TB_ADDBUTTONSA (WM_USER + 20)
#define TB_INSERTBUTTONA (WM_USER + 21)
#define TB_DELETEBUTTON (WM_USER + 22)
#define TB_GETBUTTON (WM_USER + 23)
#define TB_BUTTONCOUNT (WM_USER + 24)
#define TB_COMMANDTOINDEX (WM_USER + 25)
#define TB_GETITEMRECT (WM_USER + 29)
// Tells the toolbar the caller's sizeof(TBBUTTON), and has to be sent before buttons are added.
#define TB_BUTTONSTRUCTSIZE (WM_USER + 30)
#define TB_SETBUTTONSIZE (WM_USER + 31)
#define TB_SETBITMAPSIZE (WM_USER + 32)
#define TB_AUTOSIZE (WM_USER + 33)
#define TB_GETTOOLTIPS (WM_USER + 35)
#define TB_SETTOOLTIPS (WM_USER + 36)
#define TB_SETPARENT (WM_USER + 37)
#define TB_SETIMAGELIST (WM_USER + 48)
#define TB_GETIMAGELIST (WM_USER + 49)
#define TB_GETBUTTONSIZE (WM_USER + 58)
#define TB_ADDBUTTONS TB_ADDBUTTONSA
#define TB_INSERTBUTTON TB_INSERTBUTTONA

struct TBBUTTON {
  int iBitmap;
  int idCommand;
  BYTE fsState;
  BYTE fsStyle;
  // Two ints and two bytes make 10, and these six bring dwData to offset 16.
  BYTE bReserved[6];  // pointer-sized alignment of the fields after, as on 64-bit Windows
  DWORD_PTR dwData;
  INT_PTR iString;
};
typedef TBBUTTON* LPTBBUTTON;
typedef const TBBUTTON* LPCTBBUTTON;

struct TBADDBITMAP {
  HINSTANCE hInst;
  // With a null hInst this holds a bitmap handle; otherwise it is a resource id.
  UINT_PTR nID;
};
typedef TBADDBITMAP* LPTBADDBITMAP;

// The last argument is the caller's sizeof(TBBUTTON), so no separate TB_BUTTONSTRUCTSIZE message
// is needed on this path.
TARVO_EXPORT HWND CreateToolbarEx(HWND hwnd, DWORD ws, UINT wID, int nBitmaps, HINSTANCE hBMInst,
                                  UINT_PTR wBMID, LPCTBBUTTON lpButtons, int iNumButtons, int dxButton,
                                  int dyButton, int dxBitmap, int dyBitmap, UINT uStructSize);

// ---------------------------------------------------------------------------------
// Scroll bars: the bars of a window with WS_HSCROLL/WS_VSCROLL, and the scroll bar
// control ("ScrollBar", SB_CTL).
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

#define SB_LINEUP 0
// Horizontal and vertical names share values in pairs. The code alone does not tell the direction;
// the message, WM_HSCROLL or WM_VSCROLL, does.
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// Equals 0x17 and leaves out SIF_DISABLENOSCROLL, which is not a field selector: it asks for an
// unneeded bar to be disabled instead of hidden.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_BOTH 0x0003
#define ESB_DISABLE_LEFT 0x0001
#define ESB_DISABLE_RIGHT 0x0002
#define ESB_DISABLE_UP 0x0001
#define ESB_DISABLE_DOWN 0x0002
#define ESB_DISABLE_LTUP ESB_DISABLE_LEFT
#define ESB_DISABLE_RTDN ESB_DISABLE_RIGHT

#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA
#define SBM_GETSCROLLBARINFO 0x00EB

// Cast to LONG these are small negative ids, here -6, matching the signed idObject of
// GetScrollBarInfo.
#define OBJID_HSCROLL ((LONG)0xFFFFFFFA)
#define OBJID_VSCROLL ((LONG)0xFFFFFFFB)
#define OBJID_CLIENT ((LONG)0xFFFFFFFC)

#define STATE_SYSTEM_UNAVAILABLE 0x00000001
#define STATE_SYSTEM_PRESSED 0x00000008
#define STATE_SYSTEM_INVISIBLE 0x00008000
#define STATE_SYSTEM_OFFSCREEN 0x00010000

#define CCHILDREN_SCROLLBAR 5

struct SCROLLINFO {
  UINT cbSize;
  // SIF_ bits choosing which fields are read or filled in; the others are left alone.
  UINT fMask;
  int nMin;
  int nMax;
  // The page shortens the reachable range: the highest position is nMax - nPage + 1. With 0 to 99
  // and a page of 10 that is 90, not 99.
  UINT nPage;
  int nPos;
  // The live thumb position during a drag, filled in on a get and ignored on a set. It is a full
  // int, whereas the scroll message carries just 16 bits.
  int nTrackPos;
};
typedef SCROLLINFO* LPSCROLLINFO;
typedef const SCROLLINFO* LPCSCROLLINFO;

struct SCROLLBARINFO {
  DWORD cbSize;
  RECT rcScrollBar;
  int dxyLineButton;
  int xyThumbTop;
  int xyThumbBottom;
  int reserved;
  // Entry 0 describes the bar as a whole and entries 1 to 5 its five parts, hence the extra
  // element. Each holds STATE_SYSTEM_ bits.
  DWORD rgstate[CCHILDREN_SCROLLBAR + 1];
};
typedef SCROLLBARINFO* PSCROLLBARINFO;

#ifndef ERROR_INVALID_SCROLLBAR_RANGE
#define ERROR_INVALID_SCROLLBAR_RANGE 1448L
#endif

// Gives the scroll position after the call, so zero can be a valid position and does not mean
// failure.
TARVO_EXPORT int SetScrollInfo(HWND hwnd, int nBar, LPCSCROLLINFO lpsi, BOOL redraw);
// Set cbSize and fMask before the call, since they tell it what to fill in.
TARVO_EXPORT BOOL GetScrollInfo(HWND hwnd, int nBar, LPSCROLLINFO lpsi);
TARVO_EXPORT int SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
TARVO_EXPORT int GetScrollPos(HWND hWnd, int nBar);
TARVO_EXPORT BOOL SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
TARVO_EXPORT BOOL GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);
TARVO_EXPORT BOOL ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
TARVO_EXPORT BOOL EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);
// Takes an OBJID_ value, not an SB_ one, and needs psbi->cbSize set beforehand. OBJID_CLIENT is
// for a scroll bar control's own window.
TARVO_EXPORT BOOL GetScrollBarInfo(HWND hwnd, LONG idObject, PSCROLLBARINFO psbi);
