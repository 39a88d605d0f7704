// The shell's folder browser (SHBrowseForFolderA) with its item lists, answered like the
// common dialogs (see win32_automation.h: the answer is the folder's Windows path).
#pragma once

#include "win32_base.h"
#include "win32_user_windows.h"

// The chosen folder comes back as an item list of the shell that only
// SHGetPathFromIDListA reads and CoTaskMemFree releases. The callback sees
// BFFM_INITIALIZED when the browser opens and BFFM_SELCHANGED (the folder's item list in
// lParam) at every folder gone into; while it runs it may send the browser
// BFFM_SETSELECTIONA (wParam TRUE, lParam the path), BFFM_SETOKTEXT (lParam a UTF-16
// text), BFFM_SETSTATUSTEXTA and BFFM_ENABLEOK.
struct ITEMIDLIST;
typedef ITEMIDLIST* LPITEMIDLIST;
typedef const ITEMIDLIST* LPCITEMIDLIST;
typedef int(CALLBACK* BFFCALLBACK)(HWND hwnd, UINT uMsg, LPARAM lParam, LPARAM lpData);

struct BROWSEINFOA {
  HWND hwndOwner;
  LPCITEMIDLIST pidlRoot;
  LPSTR pszDisplayName;  // MAX_PATH characters: the chosen folder's name
  LPCSTR lpszTitle;      // the text above the folders
  UINT ulFlags;
  BFFCALLBACK lpfn;
  LPARAM lParam;
  int iImage;
};
typedef BROWSEINFOA* LPBROWSEINFOA;

#define BIF_RETURNONLYFSDIRS 0x0001
#define BIF_STATUSTEXT 0x0004
#define BIF_EDITBOX 0x0010
#define BIF_NEWDIALOGSTYLE 0x0040

#define BFFM_INITIALIZED 1
#define BFFM_SELCHANGED 2
#define BFFM_SETSTATUSTEXTA (WM_USER + 100)
#define BFFM_ENABLEOK (WM_USER + 101)
#define BFFM_SETSELECTIONA (WM_USER + 102)
#define BFFM_SETOKTEXT (WM_USER + 105)

TARVO_EXPORT LPITEMIDLIST SHBrowseForFolderA(LPBROWSEINFOA lpbi);
TARVO_EXPORT BOOL SHGetPathFromIDListA(LPCITEMIDLIST pidl, LPSTR pszPath);
TARVO_EXPORT void CoTaskMemFree(void* pv);
