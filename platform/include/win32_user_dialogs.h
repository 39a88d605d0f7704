// Dialog boxes from the templates of resource libraries, their items, keyboard
// navigation, and the structures of owner-drawn items and help requests.
#pragma once

#include "win32_base.h"
#include "win32_user_windows.h"

// Declares the calls that build a dialog from a resource template, run it through a DLGPROC and
// reach its controls by id. A dialog procedure answers TRUE or FALSE for a message and leaves the
// message's real result in the DWLP_MSGRESULT slot; what it declines falls to DefDlgProcA. A modal
// dialog runs its own message loop until EndDialog supplies the result, while a modeless one
// depends on the thread's loop offering messages to IsDialogMessageA before translating and
// dispatching them. Owner-drawn controls send their owner the item structures declared here.
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);

#define WC_DIALOG MAKEINTRESOURCEA(0x8002)  // the dialog class, "#32770"

// Extra bytes of the dialog class (pointer-sized slots, as 64-bit Windows lays them).
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
// The application's own pointer, the third of the 8-byte slots at 0, 8 and 16.
#define DWLP_USER 16
// A window class of one's own whose windows run as dialogs must ask for at least this many
// cbWndExtra bytes; its private data then begins at offset 48.
#define DLGWINDOWEXTRA 48

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DM_REPOSITION (WM_USER + 2)
// High word of the DM_GETDEFID answer when a default button exists, with the id in the low word:
// id 1 comes back as 0x534B0001.
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE answers.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// Same bit as DLGC_WANTALLKEYS, so the two answers cannot be told apart.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Owner-drawn items.
#define ODT_MENU 1
#define ODT_LISTBOX 2
#define ODT_COMBOBOX 3
#define ODT_BUTTON 4
#define ODT_STATIC 5
#define ODT_LISTVIEW 102
#define ODA_DRAWENTIRE 0x0001
#define ODA_SELECT 0x0002
#define ODA_FOCUS 0x0004
#define ODS_SELECTED 0x0001
#define ODS_GRAYED 0x0002
#define ODS_DISABLED 0x0004
#define ODS_CHECKED 0x0008
#define ODS_FOCUS 0x0010
#define ODS_DEFAULT 0x0020
#define ODS_COMBOBOXEDIT 0x1000

struct DRAWITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  // For an empty list box this is -1, seen here as 0xFFFFFFFF because the field is unsigned.
  UINT itemID;
  UINT itemAction;
  UINT itemState;
  HWND hwndItem;
  HDC hDC;
  RECT rcItem;
  ULONG_PTR itemData;
};
typedef DRAWITEMSTRUCT* LPDRAWITEMSTRUCT;

// Travels with WM_MEASUREITEM: the owner fills in itemWidth and itemHeight before returning, since
// the sender reads them back.
struct MEASUREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  UINT itemWidth;
  UINT itemHeight;
  ULONG_PTR itemData;
};
typedef MEASUREITEMSTRUCT* LPMEASUREITEMSTRUCT;

struct DELETEITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  UINT itemID;
  HWND hwndItem;
  ULONG_PTR itemData;
};

struct COMPAREITEMSTRUCT {
  UINT CtlType;
  UINT CtlID;
  HWND hwndItem;
  UINT itemID1;
  ULONG_PTR itemData1;
  UINT itemID2;
  ULONG_PTR itemData2;
  DWORD dwLocaleId;
};

#define HELPINFO_WINDOW 0x0001
#define HELPINFO_MENUITEM 0x0002
struct HELPINFO {
  UINT cbSize;
  int iContextType;
  int iCtrlId;
  HANDLE hItemHandle;
  DWORD_PTR dwContextId;
  POINT MousePos;
};
typedef HELPINFO* LPHELPINFO;

// Modal and modeless dialogs. A modal dialog is answered by automation (see
// win32_automation.h); DialogBoxParamA returns -1 when the template is missing.
TARVO_EXPORT INT_PTR DialogBoxParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                     DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define DialogBoxA(i, t, p, f) DialogBoxParamA(i, t, p, f, 0)
TARVO_EXPORT HWND CreateDialogParamA(HINSTANCE hInstance, LPCSTR lpTemplateName, HWND hWndParent,
                                     DLGPROC lpDialogFunc, LPARAM dwInitParam);
#define CreateDialogA(i, t, p, f) CreateDialogParamA(i, t, p, f, 0)
TARVO_EXPORT BOOL EndDialog(HWND hDlg, INT_PTR nResult);
TARVO_EXPORT LRESULT DefDlgProcA(HWND hDlg, UINT Msg, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT BOOL IsDialogMessageA(HWND hDlg, LPMSG lpMsg);
TARVO_EXPORT BOOL MapDialogRect(HWND hDlg, LPRECT lpRect);
TARVO_EXPORT LONG GetDialogBaseUnits(void);

// Items.
TARVO_EXPORT int GetDlgCtrlID(HWND hWnd);
TARVO_EXPORT HWND GetDlgItem(HWND hDlg, int nIDDlgItem);
TARVO_EXPORT BOOL SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
TARVO_EXPORT UINT GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);
TARVO_EXPORT BOOL SetDlgItemInt(HWND hDlg, int nIDDlgItem, UINT uValue, BOOL bSigned);
// A result of 0 may be a real zero or a failed conversion; lpTranslated tells them apart.
TARVO_EXPORT UINT GetDlgItemInt(HWND hDlg, int nIDDlgItem, BOOL* lpTranslated, BOOL bSigned);
TARVO_EXPORT BOOL CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
TARVO_EXPORT UINT IsDlgButtonChecked(HWND hDlg, int nIDButton);
TARVO_EXPORT BOOL CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton,
                                   int nIDCheckButton);
TARVO_EXPORT LRESULT SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam,
                                         LPARAM lParam);
TARVO_EXPORT HWND GetNextDlgTabItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
TARVO_EXPORT HWND GetNextDlgGroupItem(HWND hDlg, HWND hCtl, BOOL bPrevious);
