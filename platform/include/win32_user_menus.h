// Menus: menu bars, popup menus and their items.
#pragma once

#include "win32_base.h"

// Declares the menu calls together with two ways of describing an item: MF_ flags packed into one
// argument, and MENUITEMINFOA, whose fMask picks the fields in play. A menu is built as a tree,
// with popups attached as items of a parent, then given to a window by SetMenu or tracked at a
// screen point. Items are addressed by command id or by zero-based position, and the flag or BOOL
// passed alongside decides which. Destroying a menu takes its submenus along, whereas a menu
// attached to no window has to be destroyed by its creator.
#define MF_INSERT 0x00000000L
#define MF_CHANGE 0x00000080L
#define MF_APPEND 0x00000100L
#define MF_DELETE 0x00000200L
#define MF_REMOVE 0x00001000L
// Zero, like MF_ENABLED and MF_STRING, so it is what a caller gets by naming neither kind, and it
// cannot be tested for with &.
#define MF_BYCOMMAND 0x00000000L
#define MF_BYPOSITION 0x00000400L
#define MF_SEPARATOR 0x00000800L
#define MF_ENABLED 0x00000000L
#define MF_GRAYED 0x00000001L
#define MF_DISABLED 0x00000002L
#define MF_UNCHECKED 0x00000000L
#define MF_CHECKED 0x00000008L
// The same bit as MF_DELETE; likewise MF_CHANGE equals MF_HILITE and MF_APPEND equals
// MF_OWNERDRAW. Which meaning holds depends on the call.
#define MF_USECHECKBITMAPS 0x00000200L
#define MF_STRING 0x00000000L
#define MF_BITMAP 0x00000004L
#define MF_OWNERDRAW 0x00000100L
#define MF_POPUP 0x00000010L
#define MF_MENUBARBREAK 0x00000020L
#define MF_MENUBREAK 0x00000040L
#define MF_UNHILITE 0x00000000L
#define MF_HILITE 0x00000080L
#define MF_DEFAULT 0x00001000L
#define MF_SYSMENU 0x00002000L
#define MF_HELP 0x00004000L
#define MF_RIGHTJUSTIFY 0x00004000L
#define MF_MOUSESELECT 0x00008000L

#define MIIM_STATE 0x00000001
#define MIIM_ID 0x00000002
#define MIIM_SUBMENU 0x00000004
#define MIIM_CHECKMARKS 0x00000008
#define MIIM_TYPE 0x00000010
#define MIIM_DATA 0x00000020
#define MIIM_STRING 0x00000040
#define MIIM_BITMAP 0x00000080
#define MIIM_FTYPE 0x00000100

#define MFT_STRING MF_STRING
#define MFT_BITMAP MF_BITMAP
#define MFT_MENUBARBREAK MF_MENUBARBREAK
#define MFT_MENUBREAK MF_MENUBREAK
#define MFT_OWNERDRAW MF_OWNERDRAW
#define MFT_RADIOCHECK 0x00000200L
#define MFT_SEPARATOR MF_SEPARATOR
#define MFT_RIGHTORDER 0x00002000L
#define MFT_RIGHTJUSTIFY MF_RIGHTJUSTIFY
// Holds both MF_GRAYED (1) and MF_DISABLED (2), so a state of 2 passes an & test without being
// equal to it.
#define MFS_GRAYED 0x00000003L
#define MFS_DISABLED MFS_GRAYED
#define MFS_CHECKED MF_CHECKED
#define MFS_HILITE MF_HILITE
#define MFS_ENABLED MF_ENABLED
#define MFS_UNCHECKED MF_UNCHECKED
#define MFS_UNHILITE MF_UNHILITE
#define MFS_DEFAULT MF_DEFAULT

struct MENUITEMINFOA {
  UINT cbSize;
  UINT fMask;
  UINT fType;
  UINT fState;
  UINT wID;
  HMENU hSubMenu;
  HBITMAP hbmpChecked;
  HBITMAP hbmpUnchecked;
  ULONG_PTR dwItemData;
  LPSTR dwTypeData;
  // On a text query, the buffer size going in and the text length coming out, so set it again
  // before reusing the structure.
  UINT cch;
  HBITMAP hbmpItem;
};
typedef MENUITEMINFOA* LPMENUITEMINFOA;
typedef const MENUITEMINFOA* LPCMENUITEMINFOA;

#define TPM_LEFTBUTTON 0x0000L
#define TPM_RIGHTBUTTON 0x0002L
#define TPM_LEFTALIGN 0x0000L
#define TPM_CENTERALIGN 0x0004L
#define TPM_RIGHTALIGN 0x0008L
#define TPM_TOPALIGN 0x0000L
#define TPM_VCENTERALIGN 0x0010L
#define TPM_BOTTOMALIGN 0x0020L
#define TPM_HORIZONTAL 0x0000L
#define TPM_VERTICAL 0x0040L
#define TPM_NONOTIFY 0x0080L
// Makes the tracking call return the chosen command id instead of success; 0 then means nothing
// was chosen.
#define TPM_RETURNCMD 0x0100L
#define TPM_RECURSE 0x0001L

struct TPMPARAMS {
  UINT cbSize;
  RECT rcExclude;
};
typedef TPMPARAMS* LPTPMPARAMS;

TARVO_EXPORT HMENU CreateMenu(void);
TARVO_EXPORT HMENU CreatePopupMenu(void);
TARVO_EXPORT BOOL DestroyMenu(HMENU hMenu);
TARVO_EXPORT BOOL IsMenu(HMENU hMenu);
TARVO_EXPORT HMENU LoadMenuA(HINSTANCE hInstance, LPCSTR lpMenuName);
TARVO_EXPORT BOOL AppendMenuA(HMENU hMenu, UINT uFlags, UINT_PTR uIDNewItem, LPCSTR lpNewItem);
TARVO_EXPORT BOOL InsertMenuA(HMENU hMenu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem,
                              LPCSTR lpNewItem);
TARVO_EXPORT BOOL InsertMenuItemA(HMENU hmenu, UINT item, BOOL fByPosition, LPCMENUITEMINFOA lpmi);
TARVO_EXPORT BOOL ModifyMenuA(HMENU hMnu, UINT uPosition, UINT uFlags, UINT_PTR uIDNewItem,
                              LPCSTR lpNewItem);
// Detaches the item but leaves its submenu alive for reuse; DeleteMenu destroys the submenu as
// well.
TARVO_EXPORT BOOL RemoveMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
TARVO_EXPORT BOOL DeleteMenu(HMENU hMenu, UINT uPosition, UINT uFlags);
TARVO_EXPORT BOOL EnableMenuItem(HMENU hMenu, UINT uIDEnableItem, UINT uEnable);
TARVO_EXPORT DWORD CheckMenuItem(HMENU hMenu, UINT uIDCheckItem, UINT uCheck);
TARVO_EXPORT BOOL CheckMenuRadioItem(HMENU hmenu, UINT first, UINT last, UINT check, UINT flags);
TARVO_EXPORT int GetMenuItemCount(HMENU hMenu);
// Gives (UINT)-1 for an item that opens a submenu, since such an item has no command id.
TARVO_EXPORT UINT GetMenuItemID(HMENU hMenu, int nPos);
TARVO_EXPORT HMENU GetSubMenu(HMENU hMenu, int nPos);
TARVO_EXPORT int GetMenuStringA(HMENU hMenu, UINT uIDItem, LPSTR lpString, int cchMax, UINT flags);
// For a submenu item the low byte holds the flags and the next byte the item count: a popup of 3
// items gives 0x0310. A missing item gives (UINT)-1.
TARVO_EXPORT UINT GetMenuState(HMENU hMenu, UINT uId, UINT uFlags);
TARVO_EXPORT BOOL GetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPosition, LPMENUITEMINFOA lpmii);
TARVO_EXPORT BOOL SetMenuItemInfoA(HMENU hmenu, UINT item, BOOL fByPositon, LPCMENUITEMINFOA lpmii);
TARVO_EXPORT BOOL SetMenu(HWND hWnd, HMENU hMenu);
TARVO_EXPORT HMENU GetMenu(HWND hWnd);
TARVO_EXPORT BOOL DrawMenuBar(HWND hWnd);
// The window's copy of the system menu, made on first use; bRevert drops the copy.
TARVO_EXPORT HMENU GetSystemMenu(HWND hWnd, BOOL bRevert);
// Headless, the choice in a popup menu comes from automation (win32_automation.h);
// without one the menu is dismissed, as with Escape.
TARVO_EXPORT BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int nReserved, HWND hWnd,
                                 const RECT* prcRect);
TARVO_EXPORT BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd,
                                   LPTPMPARAMS lptpm);
