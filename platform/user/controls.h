// The standard and common controls: their class registration and what they share
// (state kept behind the first extra slot, fonts, notifications to the parent).
#pragma once

#include <cstddef>
#include <string>

#include "win32_user.h"

namespace platform::user {

// Registers the dialog class and every control class once per process.
void EnsureSystemClasses();

// What every control keeps: its font. Each kind derives its own state from it.
struct ControlData {
  virtual ~ControlData() = default;
  HFONT font = nullptr;
};

// The state of a control, made at WM_NCCREATE and freed at WM_NCDESTROY; null when
// the window is not of that kind.
template <class T>
T* StateOf(HWND hwnd) {
  return dynamic_cast<T*>(reinterpret_cast<ControlData*>(GetWindowLongPtrA(hwnd, 0)));
}

// Handles the messages every control answers alike (state lifetime, fonts); true
// when the message is done with and `result` holds the answer.
template <class T>
bool ControlLifetime(HWND hwnd, UINT msg, WPARAM wParam, LRESULT& result) {
  switch (msg) {
    case WM_NCCREATE:
      SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(static_cast<ControlData*>(new T)));
      return false;
    case WM_NCDESTROY:
      delete reinterpret_cast<ControlData*>(SetWindowLongPtrA(hwnd, 0, 0));
      return false;
    case WM_SETFONT:
      if (auto* d = reinterpret_cast<ControlData*>(GetWindowLongPtrA(hwnd, 0))) {
        d->font = reinterpret_cast<HFONT>(wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
      }
      result = 0;
      return true;
    case WM_GETFONT:
      if (auto* d = reinterpret_cast<ControlData*>(GetWindowLongPtrA(hwnd, 0)))
        result = reinterpret_cast<LRESULT>(d->font);
      else
        result = 0;
      return true;
  }
  return false;
}

// WM_COMMAND from a control to its parent.
void NotifyCommand(HWND control, WORD code);
// WM_NOTIFY from a control to its parent; fills in the header.
LRESULT NotifyParent(HWND control, NMHDR& header, UINT code);
// The header of a notification laid out packed, as the key-down records are: it opens
// the record, which is declared alignas(NMHDR) so that the header is filled in place.
template <class Record>
NMHDR& PackedHeader(Record& record) {
  static_assert(offsetof(Record, hdr) == 0 && alignof(Record) == 1);
  return *reinterpret_cast<NMHDR*>(&record);
}

// The text a window holds (CP1250), read without a message.
std::string WindowText(HWND hwnd);

// Paints a control's background as its parent asks through WM_CTLCOLOR*, and
// selects its font; returns the brush used.
HBRUSH PrepareControlDc(HWND control, HDC dc, UINT ctlColorMessage);

// A user's choice of a row: in a combo box's list, or in a list view (selected and
// focused, with the notifications a click sends).
void ComboUserSelect(HWND combo, int index);
void ListViewUserSelect(HWND listView, int index);

LRESULT CALLBACK ButtonProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK EditProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK StaticProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ListBoxProc(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK ComboBoxProc(HWND, UINT, WPARAM, LPARAM);

}  // namespace platform::user
