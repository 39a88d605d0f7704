// The tooltip control: tools (a window, or a rectangle of one) with their texts, kept
// as strings, as string resources or asked of the tool's window (TTN_GETDISPINFO).
// Mouse messages relayed to it, or seen in the tool windows it subclasses
// (TTF_SUBCLASS), show the tip of the tool under the mouse at once (a headless run
// has no delay to wait for); the text shown is logged and kept, so that
// a test reads what a user would have read.
#include <algorithm>
#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "automation_log.h"
#include "common_controls.h"
#include "controls.h"

namespace platform::user {
namespace {

struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  std::string text;
  LPSTR textRef = nullptr;  // LPSTR_TEXTCALLBACKA or a string resource number
  LPARAM param = 0;
};

struct TooltipState : ControlData {
  std::vector<Tool> tools;
  bool active = true;
  int current = -1;  // the tool whose tip shows
  std::string shown;
  int maxWidth = -1;
  int delays[4] = {500, 100, 5000, 500};  // TTDT_AUTOMATIC unused, RESHOW, AUTOPOP, INITIAL
  COLORREF bk = CLR_DEFAULT;
  COLORREF text = CLR_DEFAULT;
};

bool ValidInfo(const TOOLINFOA* info) { return info && info->cbSize >= TTTOOLINFOA_V1_SIZE; }

int FindTool(const TooltipState& s, HWND hwnd, UINT_PTR id) {
  for (size_t i = 0; i < s.tools.size(); ++i)
    if (s.tools[i].hwnd == hwnd && s.tools[i].id == id) return static_cast<int>(i);
  return -1;
}

int FindTool(const TooltipState& s, const TOOLINFOA* info) {
  return ValidInfo(info) ? FindTool(s, info->hwnd, info->uId) : -1;
}

void StoreText(Tool& tool, HINSTANCE hinst, LPSTR text) {
  tool.hinst = hinst;
  tool.text.clear();
  tool.textRef = nullptr;
  if (text == LPSTR_TEXTCALLBACKA || (text && IS_INTRESOURCE(text)))
    tool.textRef = text;
  else if (text)
    tool.text = text;
}

void StoreInfo(Tool& tool, const TOOLINFOA& info) {
  tool.flags = info.uFlags;
  tool.hwnd = info.hwnd;
  tool.id = info.uId;
  tool.rect = info.rect;
  StoreText(tool, info.hinst, info.lpszText);
  if (info.cbSize >= TTTOOLINFOA_V2_SIZE) tool.param = info.lParam;
}

std::string LoadText(HINSTANCE hinst, LPCSTR ref) {
  char buffer[4096] = "";
  if (hinst) LoadStringA(hinst, static_cast<UINT>(reinterpret_cast<ULONG_PTR>(ref)), buffer, sizeof buffer);
  return buffer;
}

// A tool's text now: its own, its string resource, or the answer of its window
// (which may change the tools while it answers).
std::string TextOf(HWND tooltip, TooltipState& s, size_t index) {
  const Tool tool = s.tools[index];
  if (!tool.textRef) return tool.text;
  if (tool.textRef != LPSTR_TEXTCALLBACKA) return LoadText(tool.hinst, tool.textRef);
  NMTTDISPINFOA di{};
  di.hdr.hwndFrom = tooltip;
  di.hdr.idFrom = tool.id;
  di.hdr.code = TTN_GETDISPINFOA;
  di.lpszText = di.szText;
  di.uFlags = tool.flags;
  di.lParam = tool.param;
  SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&di));
  std::string text;
  if (di.hinst && di.lpszText && IS_INTRESOURCE(di.lpszText))
    text = LoadText(di.hinst, di.lpszText);
  else if (di.lpszText && di.lpszText != LPSTR_TEXTCALLBACKA && di.lpszText != di.szText)
    text = di.lpszText;
  else
    text.assign(di.szText, strnlen(di.szText, sizeof di.szText));
  const int now = FindTool(s, tool.hwnd, tool.id);
  if ((di.uFlags & TTF_DI_SETITEM) && now >= 0) {
    s.tools[static_cast<size_t>(now)].textRef = nullptr;
    s.tools[static_cast<size_t>(now)].text = text;
  }
  return text;
}

void Pop(HWND hwnd, TooltipState& s) {
  if (s.current < 0) return;
  const Tool tool = s.tools[static_cast<size_t>(s.current)];
  s.current = -1;
  s.shown.clear();
  ShowWindow(hwnd, SW_HIDE);
  NMHDR nm{hwnd, tool.id, TTN_POP};
  SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&nm));
}

UINT LoggedId(const Tool& tool) {
  return static_cast<UINT>((tool.flags & TTF_IDISHWND) ? GetDlgCtrlID(reinterpret_cast<HWND>(tool.id)) : tool.id);
}

void Show(HWND hwnd, TooltipState& s, int index) {
  if (!s.active || index < 0 || index >= static_cast<int>(s.tools.size())) return;
  if (s.current != index) Pop(hwnd, s);
  const HWND owner = s.tools[static_cast<size_t>(index)].hwnd;
  const UINT_PTR id = s.tools[static_cast<size_t>(index)].id;
  const std::string text = TextOf(hwnd, s, static_cast<size_t>(index));
  index = FindTool(s, owner, id);
  // An empty text shows no tip.
  if (text.empty() || index < 0) return;
  const Tool& tool = s.tools[static_cast<size_t>(index)];
  if (s.current == index && s.shown == text) return;
  const bool fresh = s.current != index;
  s.current = index;
  s.shown = text;
  SetWindowTextA(hwnd, text.c_str());
  AutomationRecord(AUTOMATION_TOOLTIP, "", "", text, LoggedId(tool), 0);
  if (fresh) {
    NMHDR nm{hwnd, tool.id, TTN_SHOW};
    SendMessageA(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&nm));
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  InvalidateRect(hwnd, nullptr, TRUE);
}

// The tool under a mouse message's point, or -1.
int ToolAt(const TooltipState& s, HWND window, POINT pt) {
  for (size_t i = 0; i < s.tools.size(); ++i) {
    const Tool& t = s.tools[i];
    if ((t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) == window : (t.hwnd == window && Contains(t.rect, pt)))
      return static_cast<int>(i);
  }
  return -1;
}

void Relay(HWND hwnd, TooltipState& s, const MSG& m) {
  switch (m.message) {
    case WM_MOUSEMOVE: {
      const int index = ToolAt(s, m.hwnd, MousePoint(m.lParam));
      if (index < 0) Pop(hwnd, s);
      else Show(hwnd, s, index);
      break;
    }
    case WM_LBUTTONDOWN: case WM_RBUTTONDOWN: case WM_MBUTTONDOWN:
    case WM_LBUTTONUP: case WM_RBUTTONUP:
      Pop(hwnd, s);
      break;
  }
}

// Tools added with TTF_SUBCLASS: the tooltip sits in front of the tool window's
// procedure and sees its mouse messages, as if they were relayed to it.
struct Hook {
  WNDPROC original = nullptr;
  std::vector<HWND> tooltips;
};

struct HookTable {
  std::mutex lock;
  std::unordered_map<HWND, Hook> windows;
};

HookTable& Hooks() {
  static HookTable* t = new HookTable;
  return *t;
}

bool IsMouseMessage(UINT msg) {
  return msg == WM_MOUSEMOVE || msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_RBUTTONDOWN ||
         msg == WM_RBUTTONUP || msg == WM_MBUTTONDOWN;
}

LRESULT CALLBACK HookProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Hook hook;
  {
    std::lock_guard<std::mutex> guard(Hooks().lock);
    auto it = Hooks().windows.find(hwnd);
    if (it == Hooks().windows.end()) return DefWindowProcA(hwnd, msg, wParam, lParam);
    hook = it->second;
    if (msg == WM_NCDESTROY) Hooks().windows.erase(it);
  }
  if (IsMouseMessage(msg)) {
    MSG m{hwnd, msg, wParam, lParam, 0, {}};
    for (HWND tip : hook.tooltips)
      if (IsWindow(tip)) SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&m));
  }
  if (msg == WM_NCDESTROY) SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(hook.original));
  return CallWindowProcA(hook.original, hwnd, msg, wParam, lParam);
}

HWND ToolWindow(const Tool& tool) {
  return (tool.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(tool.id) : tool.hwnd;
}

void HookTool(HWND tooltip, const Tool& tool) {
  const HWND window = ToolWindow(tool);
  if (!(tool.flags & TTF_SUBCLASS) || !IsWindow(window)) return;
  std::lock_guard<std::mutex> guard(Hooks().lock);
  auto [it, added] = Hooks().windows.try_emplace(window);
  if (added)
    it->second.original = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(HookProc)));
  auto& tips = it->second.tooltips;
  if (std::find(tips.begin(), tips.end(), tooltip) == tips.end()) tips.push_back(tooltip);
}

// Lets go of a tool's window once no tool of this tooltip needs it; the procedure is
// given back unless someone has subclassed the window after us.
void UnhookTool(HWND tooltip, const TooltipState& s, const Tool& tool) {
  const HWND window = ToolWindow(tool);
  if (!(tool.flags & TTF_SUBCLASS)) return;
  for (const Tool& other : s.tools)
    if (&other != &tool && (other.flags & TTF_SUBCLASS) && ToolWindow(other) == window) return;
  std::lock_guard<std::mutex> guard(Hooks().lock);
  auto it = Hooks().windows.find(window);
  if (it == Hooks().windows.end()) return;
  auto& tips = it->second.tooltips;
  tips.erase(std::remove(tips.begin(), tips.end(), tooltip), tips.end());
  if (tips.empty() && GetWindowLongPtrA(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(HookProc)) {
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second.original));
    Hooks().windows.erase(it);
  }
}

void FillInfo(const Tool& tool, TOOLINFOA& out) {
  out.uFlags = tool.flags;
  out.hwnd = tool.hwnd;
  out.uId = tool.id;
  out.rect = tool.rect;
  out.hinst = tool.hinst;
  if (tool.textRef) {
    out.lpszText = tool.textRef;
  } else if (out.lpszText && out.lpszText != LPSTR_TEXTCALLBACKA) {
    // The caller's buffer holds the 80 characters Windows promises at most.
    const size_t n = std::min<size_t>(tool.text.size(), 79);
    std::memcpy(out.lpszText, tool.text.data(), n);
    out.lpszText[n] = 0;
  }
  if (out.cbSize >= TTTOOLINFOA_V2_SIZE) out.lParam = tool.param;
}

void SetDelay(TooltipState& s, WPARAM which, int value) {
  if (which == TTDT_AUTOMATIC) {
    const int v = value < 0 ? 500 : value;
    s.delays[TTDT_INITIAL] = v;
    s.delays[TTDT_AUTOPOP] = 10 * v;
    s.delays[TTDT_RESHOW] = v / 5;
    return;
  }
  static const int kDefaults[4] = {500, 100, 5000, 500};
  if (which < 4) s.delays[which] = value < 0 ? kDefaults[which] : value;
}

void Paint(HWND hwnd, const TooltipState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (!dc) return;
  RECT r;
  GetClientRect(hwnd, &r);
  FillSolid(dc, r, s.bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : s.bk);
  FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
  if (s.font) SelectObject(dc, s.font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, s.text == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : s.text);
  RECT text{r.left + 3, r.top + 2, r.right - 2, r.bottom - 2};
  DrawTextA(dc, s.shown.c_str(), -1, &text, s.maxWidth >= 0 ? DT_WORDBREAK : DT_SINGLELINE);
  EndPaint(hwnd, &ps);
}

}  // namespace

LRESULT CALLBACK TooltipProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (ControlLifetime<TooltipState>(hwnd, msg, wParam, result)) return result;
  auto* s = StateOf<TooltipState>(hwnd);
  if (!s) return DefWindowProcA(hwnd, msg, wParam, lParam);
  const auto* info = reinterpret_cast<const TOOLINFOA*>(lParam);
  switch (msg) {
    case TTM_ACTIVATE:
      s->active = wParam != 0;
      if (!s->active) Pop(hwnd, *s);
      return 0;
    case TTM_ADDTOOLA: {
      if (!ValidInfo(info)) return FALSE;
      const int existing = FindTool(*s, info);
      Tool tool;
      StoreInfo(tool, *info);
      if (existing >= 0) s->tools[static_cast<size_t>(existing)] = tool;
      else s->tools.push_back(tool);
      HookTool(hwnd, tool);
      return TRUE;
    }
    case TTM_DELTOOLA: {
      const int index = FindTool(*s, info);
      if (index < 0) return 0;
      if (index == s->current) Pop(hwnd, *s);
      UnhookTool(hwnd, *s, s->tools[static_cast<size_t>(index)]);
      s->tools.erase(s->tools.begin() + index);
      if (s->current > index) s->current--;
      return 0;
    }
    case TTM_NEWTOOLRECTA: {
      const int index = FindTool(*s, info);
      if (index >= 0) s->tools[static_cast<size_t>(index)].rect = info->rect;
      return 0;
    }
    case TTM_SETTOOLINFOA: {
      const int index = FindTool(*s, info);
      if (index >= 0) StoreInfo(s->tools[static_cast<size_t>(index)], *info);
      return 0;
    }
    case TTM_GETTOOLINFOA: {
      const int index = FindTool(*s, info);
      if (index < 0) return FALSE;
      FillInfo(s->tools[static_cast<size_t>(index)], *reinterpret_cast<TOOLINFOA*>(lParam));
      return TRUE;
    }
    case TTM_GETCURRENTTOOLA: {
      if (s->current < 0) return FALSE;
      if (ValidInfo(info)) FillInfo(s->tools[static_cast<size_t>(s->current)], *reinterpret_cast<TOOLINFOA*>(lParam));
      return TRUE;
    }
    case TTM_GETTEXTA: {
      const int index = FindTool(*s, info);
      auto* out = reinterpret_cast<TOOLINFOA*>(lParam);
      if (index < 0 || !out->lpszText) return 0;
      const std::string text = TextOf(hwnd, *s, static_cast<size_t>(index));
      const size_t room = wParam ? wParam : 80;
      const size_t n = std::min(text.size(), room - 1);
      std::memcpy(out->lpszText, text.data(), n);
      out->lpszText[n] = 0;
      return 0;
    }
    case TTM_UPDATETIPTEXTA: {
      const int index = FindTool(*s, info);
      if (index < 0) return 0;
      StoreText(s->tools[static_cast<size_t>(index)], info->hinst, info->lpszText);
      if (index == s->current) Show(hwnd, *s, index);
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return static_cast<LRESULT>(s->tools.size());
    case TTM_RELAYEVENT:
      if (const auto* m = reinterpret_cast<const MSG*>(lParam)) Relay(hwnd, *s, *m);
      return 0;
    case TTM_POPUP: {
      POINT pt;
      GetCursorPos(&pt);
      for (size_t i = 0; i < s->tools.size(); ++i) {
        POINT local = pt;
        const Tool& t = s->tools[i];
        HWND window = (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd;
        ScreenToClient(window, &local);
        if (ToolAt(*s, window, local) == static_cast<int>(i)) {
          Show(hwnd, *s, static_cast<int>(i));
          break;
        }
      }
      return 0;
    }
    case TTM_TRACKACTIVATE: {
      const int index = FindTool(*s, info);
      if (wParam && index >= 0) Show(hwnd, *s, index);
      else if (!wParam && index == s->current) Pop(hwnd, *s);
      return 0;
    }
    case TTM_TRACKPOSITION:
      SetWindowPos(hwnd, nullptr, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)), 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    case TTM_POP:
      Pop(hwnd, *s);
      return 0;
    case TTM_UPDATE:
      if (s->current >= 0) Show(hwnd, *s, s->current);
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      const int old = s->maxWidth;
      s->maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH:
      return s->maxWidth;
    case TTM_SETDELAYTIME:
      SetDelay(*s, wParam, static_cast<SHORT>(LOWORD(lParam)));
      return 0;
    case TTM_GETDELAYTIME:
      return wParam < 4 ? s->delays[wParam == TTDT_AUTOMATIC ? TTDT_INITIAL : wParam] : 0;
    case TTM_SETTIPBKCOLOR:
      s->bk = static_cast<COLORREF>(wParam);
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      s->text = static_cast<COLORREF>(wParam);
      return 0;
    case WM_DESTROY:
      while (!s->tools.empty()) {
        UnhookTool(hwnd, *s, s->tools.back());
        s->tools.pop_back();
      }
      s->current = -1;
      break;
    case WM_PAINT:
      Paint(hwnd, *s);
      return 0;
    case WM_ERASEBKGND:
      return 1;
  }
  return DefWindowProcA(hwnd, msg, wParam, lParam);
}

}  // namespace platform::user
