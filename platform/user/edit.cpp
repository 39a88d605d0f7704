// Edit controls: single and multi-line text with a selection, a text limit, read-only
// and number-only input, upper/lower case forcing, and EN_* notifications.
#include <algorithm>
#include <cstring>
#include <vector>

#include "controls.h"
#include "cp1250.h"
#include "win32_gdi_clipboard.h"
#include "win32_system.h"

namespace platform::user {
namespace {

constexpr DWORD kDefaultLimit = 32767;  // what a user may type before EM_LIMITTEXT

struct EditState : ControlData {
  std::string text;  // CP1250, lines separated by CR LF
  DWORD selStart = 0, selEnd = 0;
  DWORD limit = kDefaultLimit;
  bool modified = false;
  bool focus = false;
  char password = 0;
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE)); }

void ForceCase(HWND hwnd, std::string& text) {
  const DWORD style = Style(hwnd);
  for (char& c : text) {
    if (style & ES_UPPERCASE) c = static_cast<char>(cp1250::ToUpper(static_cast<uint8_t>(c)));
    if (style & ES_LOWERCASE) c = static_cast<char>(cp1250::ToLower(static_cast<uint8_t>(c)));
  }
}

// Replaces the selection, as typing or EM_REPLACESEL does; the text is cut to the
// limit, and the parent hears EN_MAXTEXT when it was.
void ReplaceSelection(HWND hwnd, EditState& s, std::string insert) {
  ForceCase(hwnd, insert);
  if (!(Style(hwnd) & ES_MULTILINE)) {
    // A single line keeps no line breaks.
    const size_t cut = insert.find_first_of("\r\n");
    if (cut != std::string::npos) insert.resize(cut);
  }
  const DWORD start = std::min(s.selStart, s.selEnd), end = std::max(s.selStart, s.selEnd);
  const size_t kept = s.text.size() - (end - start);
  if (kept + insert.size() > s.limit) {
    insert.resize(s.limit > kept ? s.limit - kept : 0);
    NotifyCommand(hwnd, EN_MAXTEXT);
  }
  if (insert.empty() && start == end) return;
  s.text.replace(start, end - start, insert);
  s.selStart = s.selEnd = start + static_cast<DWORD>(insert.size());
  s.modified = true;
  DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s.text.c_str()));
  InvalidateRect(hwnd, nullptr, TRUE);
  NotifyCommand(hwnd, EN_UPDATE);
  NotifyCommand(hwnd, EN_CHANGE);
}

void Type(HWND hwnd, EditState& s, char c) {
  const DWORD style = Style(hwnd);
  const bool multiline = (style & ES_MULTILINE) != 0;
  if (style & ES_READONLY) {
    MessageBeep(MB_OK);
    return;
  }
  if (c == 8) {  // backspace
    if (s.selStart == s.selEnd && s.selStart > 0) {
      s.selStart--;
      if (s.selStart > 0 && s.text[s.selStart] == '\n' && s.text[s.selStart - 1] == '\r')
        s.selStart--;
    }
    ReplaceSelection(hwnd, s, "");
    return;
  }
  if (c == '\r') {
    if (multiline && (style & ES_WANTRETURN)) ReplaceSelection(hwnd, s, "\r\n");
    return;
  }
  if (static_cast<uint8_t>(c) < 0x20 && c != '\t') return;
  if ((style & ES_NUMBER) && !(c >= '0' && c <= '9')) {
    MessageBeep(MB_OK);
    return;
  }
  ReplaceSelection(hwnd, s, std::string(1, c));
}

// Start offsets of the lines.
std::vector<DWORD> LineStarts(const std::string& text) {
  std::vector<DWORD> starts{0};
  for (size_t i = 0; i + 1 < text.size(); ++i)
    if (text[i] == '\r' && text[i + 1] == '\n') starts.push_back(static_cast<DWORD>(i + 2));
  return starts;
}

DWORD LineLength(const std::string& text, DWORD start) {
  const size_t end = text.find("\r\n", start);
  return static_cast<DWORD>((end == std::string::npos ? text.size() : end) - start);
}

int LineOf(const std::vector<DWORD>& starts, DWORD offset) {
  return static_cast<int>(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
}

void Paint(HWND hwnd, EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  const DWORD style = Style(hwnd);
  const bool grey = (style & ES_READONLY) || !IsWindowEnabled(hwnd);
  PrepareControlDc(hwnd, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  std::string shown = s.password ? std::string(s.text.size(), s.password) : s.text;
  RECT r;
  GetClientRect(hwnd, &r);
  r.left += 1;
  UINT format = DT_NOPREFIX | ((style & ES_MULTILINE) ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
  if (style & ES_CENTER) format |= DT_CENTER;
  if (style & ES_RIGHT) format |= DT_RIGHT;
  DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &r, format);
  EndPaint(hwnd, &ps);
}

// The selection on the clipboard as text (WM_COPY); false when there is nothing to copy
// or the clipboard is taken.
bool CopySelection(HWND hwnd, const EditState& s) {
  const DWORD start = std::min(s.selStart, s.selEnd), end = std::max(s.selStart, s.selEnd);
  if (start == end || s.password) return false;
  const std::string text = s.text.substr(start, end - start);
  if (!OpenClipboard(hwnd)) return false;
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
  if (memory) {
    std::memcpy(GlobalLock(memory), text.c_str(), text.size() + 1);
    GlobalUnlock(memory);
    if (!SetClipboardData(CF_TEXT, memory)) GlobalFree(memory);
  }
  CloseClipboard();
  return memory != nullptr;
}

// The clipboard's text in place of the selection (WM_PASTE).
void Paste(HWND hwnd, EditState& s) {
  if (Style(hwnd) & ES_READONLY) return;
  if (!OpenClipboard(hwnd)) return;
  std::string text;
  if (HANDLE memory = GetClipboardData(CF_TEXT)) {
    const auto* p = static_cast<const char*>(GlobalLock(memory));
    if (p) text.assign(p, strnlen(p, GlobalSize(memory)));
    GlobalUnlock(memory);
  }
  CloseClipboard();
  if (!text.empty()) ReplaceSelection(hwnd, s, text);
}

}  // namespace

LRESULT CALLBACK EditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<EditState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<EditState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_NCCREATE: {
      const auto* cs = reinterpret_cast<CREATESTRUCTA*>(lParam);
      if (cs->style & ES_PASSWORD) s->password = '*';
      if (cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) s->text = cs->lpszName;
      ForceCase(hwnd, s->text);
      DefWindowProcA(hwnd, msg, wParam, lParam);
      DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s->text.c_str()));
      return TRUE;
    }
    case WM_SETTEXT: {
      std::string text = lParam ? reinterpret_cast<LPCSTR>(lParam) : "";
      ForceCase(hwnd, text);
      s->text = text;
      s->selStart = s->selEnd = 0;
      s->modified = false;
      DefWindowProcA(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(s->text.c_str()));
      InvalidateRect(hwnd, nullptr, TRUE);
      // A multi-line edit stays silent about text set from outside, as on Windows.
      if (!(Style(hwnd) & ES_MULTILINE)) {
        NotifyCommand(hwnd, EN_UPDATE);
        NotifyCommand(hwnd, EN_CHANGE);
      }
      return TRUE;
    }
    case WM_GETTEXT: {
      if (!lParam || wParam == 0) return 0;
      const size_t n = std::min(s->text.size(), static_cast<size_t>(wParam - 1));
      std::memcpy(reinterpret_cast<char*>(lParam), s->text.data(), n);
      reinterpret_cast<char*>(lParam)[n] = 0;
      return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(s->text.size());
    case WM_CHAR:
      // Control+C, Control+V and Control+X, as a Windows edit takes them.
      if (wParam == 3) return SendMessageA(hwnd, WM_COPY, 0, 0);
      if (wParam == 22) return SendMessageA(hwnd, WM_PASTE, 0, 0);
      if (wParam == 24) return SendMessageA(hwnd, WM_CUT, 0, 0);
      Type(hwnd, *s, static_cast<char>(wParam));
      return 0;
    case WM_COPY:
      CopySelection(hwnd, *s);
      return 0;
    case WM_CUT:
      if (!(Style(hwnd) & ES_READONLY) && CopySelection(hwnd, *s)) ReplaceSelection(hwnd, *s, "");
      return 0;
    case WM_PASTE:
      Paste(hwnd, *s);
      return 0;
    case WM_KEYDOWN: {
      const DWORD size = static_cast<DWORD>(s->text.size());
      switch (wParam) {
        case VK_DELETE:
          if (Style(hwnd) & ES_READONLY) return 0;
          if (s->selStart == s->selEnd && s->selEnd < size) s->selEnd++;
          ReplaceSelection(hwnd, *s, "");
          return 0;
        case VK_LEFT: s->selStart = s->selEnd = s->selEnd > 0 ? s->selEnd - 1 : 0; return 0;
        case VK_RIGHT: s->selStart = s->selEnd = std::min(size, s->selEnd + 1); return 0;
        case VK_HOME: s->selStart = s->selEnd = 0; return 0;
        case VK_END: s->selStart = s->selEnd = size; return 0;
      }
      return 0;
    }
    case EM_GETSEL:
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = s->selStart;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = s->selEnd;
      return (s->selStart > 0xFFFF || s->selEnd > 0xFFFF) ? -1 : MAKELRESULT(s->selStart, s->selEnd);
    case EM_SETSEL: {
      const DWORD size = static_cast<DWORD>(s->text.size());
      const int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
      if (start == -1) {
        s->selStart = s->selEnd;  // deselects, the caret stays
        return 0;
      }
      DWORD a = static_cast<DWORD>(std::clamp(start, 0, static_cast<int>(size)));
      DWORD b = end < 0 ? size : static_cast<DWORD>(std::min(end, static_cast<int>(size)));
      if (a > b) std::swap(a, b);
      s->selStart = a;
      s->selEnd = b;
      return 0;
    }
    case EM_REPLACESEL:
      ReplaceSelection(hwnd, *s, lParam ? reinterpret_cast<LPCSTR>(lParam) : "");
      return 0;
    case EM_LIMITTEXT:
      s->limit = wParam ? static_cast<DWORD>(wParam)
                        : ((Style(hwnd) & ES_MULTILINE) ? 0xFFFFFFFFu : 0x7FFFFFFEu);
      return 0;
    case EM_GETLIMITTEXT:
      return s->limit;
    case EM_SETREADONLY: {
      const LONG style = GetWindowLongA(hwnd, GWL_STYLE);
      SetWindowLongA(hwnd, GWL_STYLE, wParam ? (style | ES_READONLY) : (style & ~ES_READONLY));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case EM_GETMODIFY:
      return s->modified;
    case EM_SETMODIFY:
      s->modified = wParam != 0;
      return 0;
    case EM_SETPASSWORDCHAR:
      s->password = static_cast<char>(wParam);
      InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case EM_GETPASSWORDCHAR:
      return static_cast<uint8_t>(s->password);
    case EM_GETLINECOUNT:
      return (Style(hwnd) & ES_MULTILINE) ? static_cast<LRESULT>(LineStarts(s->text).size()) : 1;
    case EM_LINEINDEX: {
      const auto starts = LineStarts(s->text);
      const int line = static_cast<int>(wParam) < 0 ? LineOf(starts, s->selEnd) : static_cast<int>(wParam);
      return line < static_cast<int>(starts.size()) ? starts[static_cast<size_t>(line)] : -1;
    }
    case EM_LINEFROMCHAR: {
      const auto starts = LineStarts(s->text);
      const DWORD at = static_cast<int>(wParam) < 0 ? s->selEnd : static_cast<DWORD>(wParam);
      return LineOf(starts, std::min<DWORD>(at, static_cast<DWORD>(s->text.size())));
    }
    case EM_LINELENGTH: {
      const auto starts = LineStarts(s->text);
      const DWORD at = static_cast<int>(wParam) < 0 ? s->selEnd : static_cast<DWORD>(wParam);
      if (at > s->text.size()) return 0;
      return LineLength(s->text, starts[static_cast<size_t>(LineOf(starts, at))]);
    }
    case EM_GETLINE: {
      const auto starts = LineStarts(s->text);
      if (!lParam || wParam >= starts.size()) return 0;
      auto* buffer = reinterpret_cast<char*>(lParam);
      WORD room;
      std::memcpy(&room, buffer, sizeof room);  // the buffer's size, as Windows reads it
      const DWORD length = std::min<DWORD>(room, LineLength(s->text, starts[wParam]));
      std::memcpy(buffer, s->text.data() + starts[wParam], length);
      return length;
    }
    case EM_CANUNDO:
    case EM_UNDO:
    case EM_EMPTYUNDOBUFFER:
    case EM_SCROLLCARET:
    case EM_SETMARGINS:
      return 0;
    case EM_GETFIRSTVISIBLELINE:
      return 0;
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS |
             ((Style(hwnd) & ES_MULTILINE) ? DLGC_WANTALLKEYS : 0);
    case WM_SETFOCUS:
      s->focus = true;
      NotifyCommand(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focus = false;
      NotifyCommand(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      SetFocus(hwnd);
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
