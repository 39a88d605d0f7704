// Edit controls: single and multi-line text with a selection, a text limit, read-only
// and number-only input, upper/lower case forcing, and EN_* notifications. The user
// selects with the mouse (dragging, Shift+click, a double click for a word) and the
// keys (Shift with the arrows, Home and End, Control+A), as in any desktop edit field.
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "controls.h"
#include "cp1250.h"
#include "display.h"
#include "win32_gdi_clipboard.h"
#include "win32_system.h"

namespace platform::user {
namespace {

constexpr DWORD kDefaultLimit = 32767;  // what a user may type before EM_LIMITTEXT

struct EditState : ControlData {
  std::string text;  // CP1250, lines separated by CR LF
  // The selection's anchor and the caret, in either order: Shift moves only the caret.
  DWORD selStart = 0, selEnd = 0;
  int scrollX = 0;  // pixels of a single line scrolled out on the left
  bool dragging = false;
  DWORD limit = kDefaultLimit;
  bool modified = false;
  bool focus = false;
  char password = 0;
  // The tab stops of a multi-line field in dialog units (EM_SETTABSTOPS), ascending; a
  // single one is the distance of every stop. Empty: tabs are drawn as the text draws them.
  std::vector<int> tabStops;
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

DWORD SelectionLow(const EditState& s) { return std::min(s.selStart, s.selEnd); }
DWORD SelectionHigh(const EditState& s) { return std::max(s.selStart, s.selEnd); }

std::string Shown(const EditState& s) { return s.password ? std::string(s.text.size(), s.password) : s.text; }

// Where a single line's text begins, in client pixels, and how wide its first `count`
// characters are, in the control's font.
struct LineGeometry {
  int origin = 0;
  std::vector<int> x;  // x[k]: the left edge of character k, x[size]: the end
};

LineGeometry Measure(HWND hwnd, const EditState& s, HDC dc) {
  const std::string shown = Shown(s);
  LineGeometry g;
  g.x.resize(shown.size() + 1, 0);
  for (size_t k = 1; k <= shown.size(); ++k) {
    SIZE size{};
    GetTextExtentPoint32A(dc, shown.data(), static_cast<int>(k), &size);
    g.x[k] = size.cx;
  }
  RECT r;
  GetClientRect(hwnd, &r);
  const DWORD style = Style(hwnd);
  const int room = r.right - r.left - 1, width = g.x.back();
  g.origin = 1 - s.scrollX;
  if (style & ES_CENTER) g.origin = 1 + (room - width) / 2;
  if (style & ES_RIGHT) g.origin = r.right - width;
  return g;
}

template <typename Use>
auto WithFontDc(HWND hwnd, const EditState& s, Use use) {
  HDC dc = GetDC(hwnd);
  if (s.font) SelectObject(dc, s.font);
  auto result = use(dc);
  ReleaseDC(hwnd, dc);
  return result;
}

// The character offset nearest to a client x of a single line.
DWORD OffsetAt(HWND hwnd, const EditState& s, int x) {
  return WithFontDc(hwnd, s, [&](HDC dc) {
    const LineGeometry g = Measure(hwnd, s, dc);
    DWORD best = 0;
    for (DWORD k = 1; k < g.x.size(); ++k)
      if (std::abs(g.origin + g.x[k] - x) < std::abs(g.origin + g.x[best] - x)) best = k;
    return best;
  });
}

// A single line scrolls so that the caret stays in the field (ES_AUTOHSCROLL keeps
// the text going on beyond it).
void KeepCaretShown(HWND hwnd, EditState& s) {
  const DWORD style = Style(hwnd);
  if ((style & ES_MULTILINE) || (style & (ES_CENTER | ES_RIGHT))) return;
  RECT r;
  GetClientRect(hwnd, &r);
  const int room = std::max(1, static_cast<int>(r.right - r.left) - 3);
  const int caret = WithFontDc(hwnd, s, [&](HDC dc) {
    return Measure(hwnd, s, dc).x[std::min<size_t>(s.selEnd, s.text.size())];
  });
  if (caret - s.scrollX > room) s.scrollX = caret - room;
  if (caret < s.scrollX) s.scrollX = caret;
  if (s.scrollX < 0) s.scrollX = 0;
}

// The pixel of the first tab stop beyond x: one stop set is the distance of every stop;
// several are taken as set, and beyond the last the distance of the last two goes on.
int NextTabStop(const EditState& s, int x) {
  const int unit = std::max(1, static_cast<int>(LOWORD(GetDialogBaseUnits())));
  const auto pixels = [unit](int du) { return du * unit / 4; };
  const std::vector<int>& stops = s.tabStops;
  for (size_t i = 0; stops.size() > 1 && i < stops.size(); ++i)
    if (pixels(stops[i]) > x) return pixels(stops[i]);
  const int step = stops.size() == 1 ? stops[0] : stops.back() - stops[stops.size() - 2];
  int at = stops.size() == 1 ? 0 : pixels(stops.back());
  while (at <= x) at += std::max(1, pixels(step));
  return at;
}

// A multi-line field with tab stops: each line drawn in its tab-separated pieces, each
// piece from its stop; lines are not wrapped.
void PaintTabbed(HDC dc, const EditState& s, const RECT& r) {
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const int lineHeight = std::max<int>(1, metrics.tmHeight);
  int y = r.top;
  for (size_t at = 0; at <= s.text.size() && y < r.bottom; y += lineHeight) {
    size_t end = s.text.find("\r\n", at);
    if (end == std::string::npos) end = s.text.size();
    int x = 0;
    for (size_t piece = at; piece <= end;) {
      size_t tab = s.text.find('\t', piece);
      if (tab == std::string::npos || tab > end) tab = end;
      if (tab > piece) {
        TextOutA(dc, r.left + x, y, s.text.c_str() + piece, static_cast<int>(tab - piece));
        SIZE size{};
        GetTextExtentPoint32A(dc, s.text.c_str() + piece, static_cast<int>(tab - piece), &size);
        x += size.cx;
      }
      if (tab == end) break;
      x = NextTabStop(s, x);
      piece = tab + 1;
    }
    if (end == s.text.size()) break;
    at = end + 2;
  }
}

void Paint(HWND hwnd, EditState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  const DWORD style = Style(hwnd);
  const bool grey = (style & ES_READONLY) || !IsWindowEnabled(hwnd);
  PrepareControlDc(hwnd, dc, grey ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
  if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  const std::string shown = Shown(s);
  RECT r;
  GetClientRect(hwnd, &r);
  const bool multiline = (style & ES_MULTILINE) != 0;
  UINT format = DT_NOPREFIX | (multiline ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
  // The user at a display sees where typing goes: the caret and the selection of the
  // field that has the focus. Headless pictures stay what scripts have recorded.
  const bool marked = s.focus && !multiline && DisplayTakesInput();
  if (multiline && !s.tabStops.empty() && !s.password) {
    r.left += 1;
    PaintTabbed(dc, s, r);
    EndPaint(hwnd, &ps);
    return;
  }
  if (!marked) {
    r.left += 1;
    if (style & ES_CENTER) format |= DT_CENTER;
    if (style & ES_RIGHT) format |= DT_RIGHT;
    DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &r, format);
    EndPaint(hwnd, &ps);
    return;
  }
  const LineGeometry g = Measure(hwnd, s, dc);
  RECT line = r;
  line.left = g.origin;
  line.right = std::max<LONG>(r.right, g.origin + g.x.back() + 1);
  DrawTextA(dc, shown.c_str(), static_cast<int>(shown.size()), &line, format);
  const DWORD low = SelectionLow(s), high = std::min<DWORD>(SelectionHigh(s), static_cast<DWORD>(shown.size()));
  if (low < high) {
    RECT band{g.origin + g.x[low], r.top + 1, g.origin + g.x[high], r.bottom - 1};
    FillRect(dc, &band, GetSysColorBrush(COLOR_HIGHLIGHT));
    const COLORREF text = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    const int mode = SetBkMode(dc, TRANSPARENT);
    RECT part{band.left, r.top, band.right + 1, r.bottom};
    DrawTextA(dc, shown.c_str() + low, static_cast<int>(high - low), &part, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER);
    SetBkMode(dc, mode);
    SetTextColor(dc, text);
  }
  const int caret = g.origin + g.x[std::min<size_t>(s.selEnd, shown.size())];
  RECT bar{std::max<int>(caret, 0), r.top + 2, std::max<int>(caret, 0) + 1, r.bottom - 2};
  FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
  EndPaint(hwnd, &ps);
}

bool WordLetter(char c) {
  const auto b = static_cast<uint8_t>(c);
  return std::isalnum(b) || b >= 0x80 || c == '_';
}

// The word around an offset (a double click), or the run of blanks there.
std::pair<DWORD, DWORD> WordAt(const std::string& text, DWORD at) {
  if (text.empty()) return {0, 0};
  at = std::min<DWORD>(at, static_cast<DWORD>(text.size()));
  const DWORD probe = at == text.size() ? at - 1 : at;
  const bool letter = WordLetter(text[probe]);
  DWORD start = probe, end = probe + 1;
  while (start > 0 && WordLetter(text[start - 1]) == letter && text[start - 1] != '\n') --start;
  while (end < text.size() && WordLetter(text[end]) == letter && text[end] != '\r') ++end;
  return {start, end};
}

// The next word start to the left or the right of an offset (Control+arrow).
DWORD WordStep(const std::string& text, DWORD at, bool right) {
  const DWORD size = static_cast<DWORD>(text.size());
  if (right) {
    while (at < size && WordLetter(text[at])) ++at;
    while (at < size && !WordLetter(text[at])) ++at;
    return at;
  }
  while (at > 0 && !WordLetter(text[at - 1])) --at;
  while (at > 0 && WordLetter(text[at - 1])) --at;
  return at;
}

// The caret one character on, never inside a CR LF pair.
DWORD CharStep(const std::string& text, DWORD at, bool right) {
  const DWORD size = static_cast<DWORD>(text.size());
  if (right) {
    if (at >= size) return size;
    return at + ((text[at] == '\r' && at + 1 < size && text[at + 1] == '\n') ? 2 : 1);
  }
  if (at == 0) return 0;
  return at - ((at >= 2 && text[at - 1] == '\n' && text[at - 2] == '\r') ? 2 : 1);
}

// Moves the caret; without Shift the selection collapses onto it.
void CaretTo(HWND hwnd, EditState& s, DWORD at, bool extend) {
  s.selEnd = std::min<DWORD>(at, static_cast<DWORD>(s.text.size()));
  if (!extend) s.selStart = s.selEnd;
  KeepCaretShown(hwnd, s);
  InvalidateRect(hwnd, nullptr, TRUE);
}

void SelectAll(HWND hwnd, EditState& s) {
  s.selStart = 0;
  CaretTo(hwnd, s, static_cast<DWORD>(s.text.size()), true);
}

// The editing keys: the arrows, Home and End move the caret (with Shift they stretch
// the selection, with Control they go by words, or to the text's ends), Delete and
// Insert with Shift or Control cut, copy and paste as on Windows.
bool EditKey(HWND hwnd, EditState& s, WPARAM key) {
  const bool shift = GetKeyState(VK_SHIFT) < 0, control = GetKeyState(VK_CONTROL) < 0;
  const DWORD size = static_cast<DWORD>(s.text.size());
  const bool selected = s.selStart != s.selEnd;
  const auto starts = LineStarts(s.text);
  const int line = LineOf(starts, s.selEnd);
  const DWORD lineStart = starts[static_cast<size_t>(line)];
  switch (key) {
    case VK_LEFT:
      if (selected && !shift) CaretTo(hwnd, s, SelectionLow(s), false);
      else CaretTo(hwnd, s, control ? WordStep(s.text, s.selEnd, false) : CharStep(s.text, s.selEnd, false), shift);
      return true;
    case VK_RIGHT:
      if (selected && !shift) CaretTo(hwnd, s, SelectionHigh(s), false);
      else CaretTo(hwnd, s, control ? WordStep(s.text, s.selEnd, true) : CharStep(s.text, s.selEnd, true), shift);
      return true;
    case VK_HOME:
      CaretTo(hwnd, s, control ? 0 : lineStart, shift);
      return true;
    case VK_END:
      CaretTo(hwnd, s, control ? size : lineStart + LineLength(s.text, lineStart), shift);
      return true;
    case VK_UP:
    case VK_DOWN: {
      if (!(Style(hwnd) & ES_MULTILINE)) return false;
      const int to = line + (key == VK_UP ? -1 : 1);
      if (to < 0 || to >= static_cast<int>(starts.size())) return true;
      const DWORD start = starts[static_cast<size_t>(to)];
      CaretTo(hwnd, s, start + std::min(s.selEnd - lineStart, LineLength(s.text, start)), shift);
      return true;
    }
    case VK_INSERT:
      if (control) SendMessageA(hwnd, WM_COPY, 0, 0);
      else if (shift) SendMessageA(hwnd, WM_PASTE, 0, 0);
      return true;
    case VK_DELETE:
      if (shift) {
        SendMessageA(hwnd, WM_CUT, 0, 0);
        return true;
      }
      if (Style(hwnd) & ES_READONLY) return true;
      if (!selected && s.selEnd < size) s.selEnd = control ? WordStep(s.text, s.selEnd, true) : CharStep(s.text, s.selEnd, true);
      ReplaceSelection(hwnd, s, "");
      KeepCaretShown(hwnd, s);
      return true;
  }
  return false;
}

// A click places the caret (Shift stretches the selection to it), a drag selects.
void MouseAt(HWND hwnd, EditState& s, LPARAM lParam, bool extend) {
  const int x = static_cast<short>(LOWORD(lParam)), y = static_cast<short>(HIWORD(lParam));
  DWORD at = 0;
  if (Style(hwnd) & ES_MULTILINE) {
    const auto starts = LineStarts(s.text);
    const int height = WithFontDc(hwnd, s, [&](HDC dc) {
      TEXTMETRICA tm{};
      GetTextMetricsA(dc, &tm);
      return std::max<int>(1, tm.tmHeight);
    });
    const size_t line = std::min<size_t>(static_cast<size_t>(std::max(0, y / height)), starts.size() - 1);
    const DWORD start = starts[line], length = LineLength(s.text, start);
    at = start + WithFontDc(hwnd, s, [&](HDC dc) {
      DWORD best = 0;
      int bestDistance = std::abs(x - 1);
      for (DWORD k = 1; k <= length; ++k) {
        SIZE size{};
        GetTextExtentPoint32A(dc, s.text.data() + start, static_cast<int>(k), &size);
        if (std::abs(1 + size.cx - x) < bestDistance) bestDistance = std::abs(1 + size.cx - x), best = k;
      }
      return best;
    });
  } else {
    at = OffsetAt(hwnd, s, x);
  }
  CaretTo(hwnd, s, at, extend);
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
      s->scrollX = 0;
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
      if (wParam == 1) {  // Control+A
        SelectAll(hwnd, *s);
        return 0;
      }
      Type(hwnd, *s, static_cast<char>(wParam));
      KeepCaretShown(hwnd, *s);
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
    case WM_KEYDOWN:
      EditKey(hwnd, *s, wParam);
      return 0;
    case EM_GETSEL: {
      const DWORD low = SelectionLow(*s), high = SelectionHigh(*s);
      if (wParam) *reinterpret_cast<DWORD*>(wParam) = low;
      if (lParam) *reinterpret_cast<DWORD*>(lParam) = high;
      return (low > 0xFFFF || high > 0xFFFF) ? -1 : MAKELRESULT(low, high);
    }
    case EM_SETSEL: {
      // The start is the anchor and the end the caret, in either order; a start of -1
      // deselects and leaves the caret where it is, an end of -1 is the text's end.
      const DWORD size = static_cast<DWORD>(s->text.size());
      const int start = static_cast<int>(wParam), end = static_cast<int>(lParam);
      if (start == -1) {
        s->selStart = s->selEnd;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
      }
      s->selStart = static_cast<DWORD>(std::clamp(start, 0, static_cast<int>(size)));
      s->selEnd = end < 0 ? size : static_cast<DWORD>(std::min(end, static_cast<int>(size)));
      KeepCaretShown(hwnd, *s);
      InvalidateRect(hwnd, nullptr, TRUE);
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
    case EM_SETTABSTOPS: {
      // No stops: every 32 dialog units; the stops are kept ascending as given.
      s->tabStops.clear();
      const auto* stops = reinterpret_cast<const int*>(lParam);
      if (wParam == 0 || !stops) {
        s->tabStops.push_back(32);
      } else {
        for (WPARAM i = 0; i < wParam && i < 1024; ++i) {
          if (stops[i] <= 0 || (!s->tabStops.empty() && stops[i] <= s->tabStops.back())) return FALSE;
          s->tabStops.push_back(stops[i]);
        }
      }
      if (!(Style(hwnd) & ES_MULTILINE)) {
        s->tabStops.clear();
        return FALSE;
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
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
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyCommand(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focus = false;
      InvalidateRect(hwnd, nullptr, TRUE);
      NotifyCommand(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_LBUTTONDOWN:
      if (GetFocus() != hwnd) SetFocus(hwnd);
      MouseAt(hwnd, *s, lParam, (wParam & MK_SHIFT) != 0);
      s->dragging = true;
      SetCapture(hwnd);
      return 0;
    case WM_MOUSEMOVE:
      if (s->dragging && (wParam & MK_LBUTTON)) MouseAt(hwnd, *s, lParam, true);
      return 0;
    case WM_LBUTTONUP:
      if (s->dragging) {
        s->dragging = false;
        if (GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_CAPTURECHANGED:
      s->dragging = false;
      return 0;
    case WM_LBUTTONDBLCLK: {
      const auto [start, end] = WordAt(s->text, s->selEnd);
      s->selStart = start;
      CaretTo(hwnd, *s, end, true);
      return 0;
    }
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
