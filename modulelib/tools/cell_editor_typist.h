// Test support: a user at a list's in-place editors. Each editor that opens gets its
// step's input as posted keyboard input (text typed, a combo entry chosen, then the key
// that ends it), and the row current when it opened is noted.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "win32.h"

struct CellEditorTypist {
  struct Step {
    const char* text;
    int entry;  // the combo entry chosen before the key, -1 none
    WPARAM key;
  };
  std::vector<Step> steps;
  std::function<int()> row;  // the list's current row, as the test reads it
  size_t next = 0;
  HWND handled = nullptr;
  std::vector<int> openedOn;
};

inline CellEditorTypist*& CurrentCellEditorTypist() {
  static CellEditorTypist* typist = nullptr;
  return typist;
}

// The in-place editor's popup that holds the focus, or null.
inline HWND CellEditorPopup() {
  HWND focus = GetFocus();
  char name[64] = "";
  for (HWND w = focus ? GetParent(focus) : nullptr; w; w = GetParent(w)) {
    GetClassNameA(w, name, sizeof name);
    const std::string kind = name;
    if (kind == "ListControlTextWnd" || kind == "ListControlComboWnd" || kind == "KabelListControlComboWnd") return w;
  }
  return nullptr;
}

inline void CALLBACK CellEditorTypistTick(HWND, UINT, UINT_PTR, DWORD) {
  CellEditorTypist* t = CurrentCellEditorTypist();
  HWND popup = CellEditorPopup();
  if (!t || !popup || popup == t->handled || t->next >= t->steps.size()) return;
  t->handled = popup;
  t->openedOn.push_back(t->row ? t->row() : -1);
  const CellEditorTypist::Step& step = t->steps[t->next++];
  HWND focus = GetFocus();
  for (const char* c = step.text; *c; ++c) PostMessageA(focus, WM_CHAR, static_cast<WPARAM>(*c), 1);
  if (step.entry >= 0) SendMessageA(focus, CB_SETCURSEL, static_cast<WPARAM>(step.entry), 0);
  PostMessageA(focus, WM_KEYDOWN, step.key, 1);
}

inline void CellEditorMessagesPump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// The typist at work on a timer of `window` while `open` opens the first editor. With
// `follow`, the messages are handled on until every step is taken and no editor is
// open (at most 10 s): an editor's key moves the list after that editor is gone, so
// the next editor opens from the dialog's own queue.
inline void CellEditorTypistRun(HWND window, CellEditorTypist& typist, const std::function<void()>& open,
                                bool follow = true) {
  constexpr UINT_PTR kTimer = 4711;
  CurrentCellEditorTypist() = &typist;
  SetTimer(window, kTimer, 5, CellEditorTypistTick);
  open();
  const DWORD start = GetTickCount();
  while (follow && (typist.next < typist.steps.size() || CellEditorPopup()) && GetTickCount() - start < 10000) {
    MSG msg;
    if (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageA(&msg);
    }
  }
  KillTimer(window, kTimer);
  if (follow) CellEditorMessagesPump();
  CurrentCellEditorTypist() = nullptr;
}

// A double click on the cell of `row` that begins after the list's first `columnsBefore`
// columns, with the mouse over that cell, as the dialog hears it from its list.
inline void ListCellDoubleClick(HWND dialog, int listId, int row, int columnsBefore) {
  HWND list = GetDlgItem(dialog, listId);
  RECT rect{};
  rect.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect));
  POINT at{rect.left + 3, (rect.top + rect.bottom) / 2};
  for (int k = 0; k < columnsBefore; ++k) at.x += static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, k, 0));
  ClientToScreen(list, &at);
  SetCursorPos(at.x, at.y);
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = list;
  click.hdr.idFrom = static_cast<UINT_PTR>(listId);
  click.hdr.code = static_cast<UINT>(NM_DBLCLK);
  click.iItem = row;
  SendMessageA(dialog, WM_NOTIFY, static_cast<WPARAM>(listId), reinterpret_cast<LPARAM>(&click));
}
