// The base's message box with its wrappers, and the message line of the main window.
#include "message_box.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "base.h"
#include "base_messages.h"
#include "context.h"
#include "main_window_place.h"
#include "platform_paths.h"
#include "win32_automation.h"
#include "win32_status_echo.h"

using namespace drawbase;

namespace drawbase {
namespace {

constexpr int kTextControl = 2049;

struct MessageBoxState {
  char text[520];
  char caption[544];
  HICON icons[4];
  int32_t result;
  int32_t buttons;
  bool cancelShown;
  bool yesMode;
  bool noShown;
  int iconIndex;
  int defaultButton;  // the control that Enter presses and that has the focus
} g_Box;

char g_MessageText[260];
char g_ShownText[260];
RECT g_MessageArea{};
int32_t g_MessageRoomRight = 0;
int32_t g_MessageDrawnRight = 0;  // where the message line's frame ended when it was last drawn
bool g_MainWindowAwaitingPlace = false;
char g_ToolTipText[4100];

bool TextFits(HDC dc, const std::string& text, int width) {
  SIZE size{};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx <= width;
}

// A text wider than the message line keeps its sentence and the name of the file it
// names: the folders before the name give way to "...", so that the designer still reads
// which file was written; a text without a path is cut at its end.
std::string MessageLineFit(HDC dc, const std::string& text, int width) {
  if (TextFits(dc, text, width)) return text;
  const size_t name = text.find_last_of("/\\");
  if (name != std::string::npos) {
    const std::string tail = text.substr(name);
    for (size_t n = name; n-- > 0;) {
      const std::string candidate = text.substr(0, n) + "..." + tail;
      if (TextFits(dc, candidate, width)) return candidate;
    }
  }
  return TextEndCut(dc, text, width);
}

const char* const kIconNames[4] = {"IconStop", "IconQuest", "IconHand", "tarvowin"};

// The platform's message box type with the buttons and the icon the box shows.
UINT PlatformType(uint32_t flags) {
  UINT type = MB_OK;
  if (g_Box.yesMode) type = g_Box.cancelShown ? MB_YESNOCANCEL : MB_YESNO;
  type |= flags & MB_DEFMASK;
  if (flags & 0x10)
    type |= MB_ICONSTOP;
  else if (flags & 0x20)
    type |= MB_ICONQUESTION;
  else if (flags & 0x40)
    type |= MB_ICONINFORMATION;
  return type;
}

// The box's buttons left to right are OK (Yes), No, Cancel; the caller's MB_DEFBUTTON2 or
// MB_DEFBUTTON3 makes the second or third of those shown the default, so that a question
// whose safe answer is No is not answered Yes by Enter. A default past the last button
// falls back to the first, as the platform's box does.
int DefaultButton(uint32_t flags) {
  const int shown[3] = {IDOK, IDNO, IDCANCEL};
  const int index = static_cast<int>((flags & MB_DEFMASK) >> 8);
  return index < g_Box.buttons ? shown[index] : IDOK;
}

// Without the base resource library the platform's message box shows the same text
// with the same buttons, and answers alike.
int32_t PlatformBox(HWND owner, uint32_t flags) {
  const int answer = MessageBoxA(owner, g_Box.text, g_Box.caption, PlatformType(flags));
  switch (answer) {
    case IDYES: return IDYES;
    case IDNO: return IDNO;
    case IDCANCEL: return g_Box.yesMode ? IDCANCEL : 2;
    default: return 1;
  }
}

void MoveControl(HWND dialog, int id, int x, int y, int w, int h) {
  if (HWND c = GetDlgItem(dialog, id)) MoveWindow(c, x, y, w, h, FALSE);
}

// A line wider than the screen allows gets line breaks of its own: after the path
// separator nearest before the edge, or at the last character that fits.
void BreakLongLines(HDC dc, int maxWidth) {
  std::string out;
  std::string line;
  auto width = [dc](const std::string& s) {
    SIZE size{};
    GetTextExtentPoint32A(dc, s.c_str(), static_cast<int>(s.size()), &size);
    return static_cast<int>(size.cx);
  };
  for (const char* p = g_Box.text;; ++p) {
    if (*p == '\0' || *p == '\n') {
      out += line;
      if (*p == '\0') break;
      out += '\n';
      line.clear();
      continue;
    }
    line.push_back(*p);
    if (line.size() > 1 && width(line) > maxWidth) {
      const size_t sep = line.find_last_of("\\/ ", line.size() - 2);
      const size_t cut = sep != std::string::npos && sep > 0 ? sep + 1 : line.size() - 1;
      std::string head = line.substr(0, cut);
      while (!head.empty() && head.back() == ' ') head.pop_back();
      out += head;
      out += '\n';
      line.erase(0, cut);
    }
  }
  std::snprintf(g_Box.text, sizeof g_Box.text, "%s", out.c_str());
}

// The middle the box stands on, in screen pixels: the main window's client area, or, while
// the start has not yet moved the window to where it opens, that place, on which the start
// picture and the dialogs over it are centred too.
POINT BoxCentre(HWND main) {
  if (g_MainWindowAwaitingPlace) {
    RECT opens{};
    MainWindowOpenRect(&opens);
    return POINT{(opens.left + opens.right) / 2, (opens.top + opens.bottom) / 2};
  }
  RECT client{};
  GetClientRect(main, &client);
  POINT centre{client.right / 2, client.bottom / 2};
  ClientToScreen(main, &centre);
  return centre;
}

void BoxLayout(HWND dialog) {
  ApplDllVezMu* host = Host();
  const int ix = GetSystemMetrics(SM_CXICON), iy = GetSystemMetrics(SM_CYICON);
  const int fy = GetSystemMetrics(SM_CYDLGFRAME);
  RECT window{}, client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int nw = (window.right - window.left) - client.right;
  const int nh = (window.bottom - window.top) - client.bottom;
  HWND textControl = GetDlgItem(dialog, kTextControl);
  RECT t{};
  if (textControl) GetClientRect(textControl, &t);
  RECT measure = t;
  HDC dc = GetDC(dialog);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(dialog, WM_GETFONT, 0, 0)));
  DrawTextA(dc, g_Box.text, -1, &measure, DT_CALCRECT | DT_WORDBREAK);
  // A word wider than the text control (a long path) keeps a line of its own: the box
  // grows to the measured text, up to the width of the screen.
  int tw = t.right - t.left;
  const int widest = GetSystemMetrics(SM_CXSCREEN) - (ix + nw + 18);
  if (measure.right - measure.left > tw) {
    tw = measure.right - measure.left;
    if (widest > 0 && tw > widest) {
      tw = widest;
      BreakLongLines(dc, tw);
      measure = RECT{0, 0, tw, 0};
      DrawTextA(dc, g_Box.text, -1, &measure, DT_CALCRECT | DT_WORDBREAK);
    }
  }
  SelectObject(dc, old);
  ReleaseDC(dialog, dc);
  const int th = measure.bottom - measure.top;
  const int h = th > iy + 6 ? th : iy + 6;
  RECT ok{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  const int bw = ok.right - ok.left, bh = ok.bottom - ok.top;
  const int W = ix + tw + nw + 18;
  int by = iy + 18;
  int H = nh + bh + iy + 24;
  if (h + 6 + fy > iy + 18) {
    by = h + 6 + fy;
    H = bh + by + nh + fy;
  }
  const POINT centre = BoxCentre(host->MainWindowHandle);
  MoveWindow(dialog, centre.x - W / 2, centre.y - H / 2, W, H, FALSE);
  MoveControl(dialog, kTextControl, ix + 12, 6, tw, h);
  const int c = W / 2 - bw / 2;
  const int gap = bw + 6;
  ShowWindow(GetDlgItem(dialog, IDCANCEL), g_Box.cancelShown ? SW_SHOW : SW_HIDE);
  ShowWindow(GetDlgItem(dialog, IDNO), g_Box.noShown ? SW_SHOW : SW_HIDE);
  if (g_Box.buttons == 1) {
    MoveControl(dialog, IDOK, c, by, bw, bh);
  } else if (g_Box.buttons == 2) {
    MoveControl(dialog, IDOK, c - gap / 2, by, bw, bh);
    MoveControl(dialog, g_Box.noShown ? IDNO : IDCANCEL, c + gap / 2, by, bw, bh);
  } else {
    MoveControl(dialog, IDOK, c - gap, by, bw, bh);
    MoveControl(dialog, IDNO, c, by, bw, bh);
    MoveControl(dialog, IDCANCEL, c + gap, by, bw, bh);
  }
  SetCursorPos(centre.x, centre.y);
}

}  // namespace

std::string TextEndCut(HDC dc, const std::string& text, int width) {
  if (TextFits(dc, text, width)) return text;
  for (size_t n = text.size(); n-- > 0;) {
    const std::string candidate = text.substr(0, n) + "...";
    if (TextFits(dc, candidate, width)) return candidate;
  }
  return std::string();
}

void MessageLineAreaSet(const RECT& area, int32_t roomRight) {
  g_MessageArea = area;
  g_MessageRoomRight = roomRight;
  g_MessageDrawnRight = 0;
}
void MainWindowAwaitingPlaceSet(bool awaiting) { g_MainWindowAwaitingPlace = awaiting; }
char* ToolTipText() { return g_ToolTipText; }

}  // namespace drawbase

TARVO_EXPORT INT_PTR CALLBACK BaseMessageBoxDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                    LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowTextA(dialog, g_Box.caption);
      BoxLayout(dialog);
      SetDlgItemTextA(dialog, kTextControl, g_Box.text);
      if (g_Box.yesMode && Host()->BaseTextTable)
        SetDlgItemTextA(dialog, IDOK, static_cast<const char*>(Host()->BaseTextTable) + 2938);
      if (g_Box.defaultButton != IDOK) {
        SendMessageA(dialog, DM_SETDEFID, static_cast<WPARAM>(g_Box.defaultButton), 0);
        SendMessageA(dialog, WM_NEXTDLGCTL,
                     reinterpret_cast<WPARAM>(GetDlgItem(dialog, g_Box.defaultButton)), TRUE);
      }
      {
        // Scripts and tests answer the box by its text as they answer a platform box
        // of the type the opening passes; Yes is the OK button.
        static const AutomationBoxButton kButtons[] = {
            {IDOK, IDOK}, {IDYES, IDOK}, {IDNO, 7}, {IDCANCEL, IDCANCEL}};
        AutomationDialogIsMessageBox(dialog, kTextControl, static_cast<UINT>(lParam), kButtons, 4);
      }
      return g_Box.defaultButton == IDOK;
    case WM_PAINT: {
      // The icon goes into the painted client area, left of the text: drawn before the
      // dialog's own painting, its background would cover it again.
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(dialog, &paint);
      if (HICON icon = g_Box.icons[g_Box.iconIndex]) DrawIcon(dc, 6, 6, icon);
      EndPaint(dialog, &paint);
      MessageBeep(MB_OK);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          g_Box.result = 1;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          g_Box.result = 2;
          EndDialog(dialog, 0);
          return TRUE;
        case IDNO:
          g_Box.result = 7;
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_LBUTTONDOWN:
      if (g_Box.noShown) {
        g_Box.result = 7;
        EndDialog(dialog, 0);
      } else {
        MessageBeep(MB_OK);
      }
      return TRUE;
    case WM_RBUTTONDOWN:
      g_Box.result = 2;
      EndDialog(dialog, 1);
      return TRUE;
    case WM_MBUTTONDOWN:
      // A middle click confirms an OK box only: in a question box it would answer Yes
      // to something the user never looked at.
      if (g_Box.yesMode) {
        MessageBeep(MB_OK);
        return TRUE;
      }
      g_Box.result = 1;
      EndDialog(dialog, 1);
      return TRUE;
  }
  return FALSE;
}

TARVO_EXPORT int32_t BaseMessageBox(HWND owner, const char* text, const char* caption,
                                    uint32_t flags) {
  ApplDllVezMu* host = Host();
  HINSTANCE library = host->BaseResourceInstance;
  g_Box.iconIndex = (flags & 0x10) ? 0 : (flags & 0x20) ? 1 : (flags & 0x40) ? 2 : 3;
  if (library && !g_Box.icons[g_Box.iconIndex])
    g_Box.icons[g_Box.iconIndex] = LoadIconA(library, kIconNames[g_Box.iconIndex]);
  std::snprintf(g_Box.text, sizeof g_Box.text, "%s", text ? text : "");
  // A box without a caption shows an empty one.
  std::snprintf(g_Box.caption, sizeof g_Box.caption, "%s", caption ? caption : "");
  g_Box.cancelShown = (flags & 3) != 0;
  g_Box.yesMode = (flags & 7) != 0;
  g_Box.noShown = g_Box.yesMode;
  g_Box.buttons = 1 + (g_Box.cancelShown ? 1 : 0) + (g_Box.yesMode ? 1 : 0);
  g_Box.defaultButton = DefaultButton(flags);
  g_Box.result = 1;
  ++host->OpenMessageBoxCount;
  INT_PTR shown = -1;
  if (library) {
    // The platform's box, standing in without the library, sounds by itself.
    MessageBeep(MB_OK);
    shown = DialogBoxParamA(library, "BaseMessageBox", owner, BaseMessageBoxDlgProc,
                            static_cast<LPARAM>(PlatformType(flags)));
  }
  int32_t result = shown == -1 ? PlatformBox(owner, flags) : g_Box.result;
  --host->OpenMessageBoxCount;
  if (shown != -1) {
    if (result == 1 && g_Box.yesMode) result = IDYES;
    if ((flags & 4) && result == 2) result = IDNO;
  }
  return result;
}

TARVO_EXPORT int32_t BoxMessage(int32_t id) {
  return BoxMessageHwnd(Host()->MainWindowHandle, id);
}

TARVO_EXPORT int32_t BoxMessageHwnd(HWND owner, int32_t id) {
  char text[260];
  BaseStringLoad(id, text, sizeof text);
  return BaseMessageBox(owner, text, BASE_MESSAGE_CAPTION, 0x40);
}

TARVO_EXPORT int32_t BoxQuestion(int32_t id, const char* argument, uint32_t flags) {
  return BoxQuestionHwnd(Host()->MainWindowHandle, id, argument, flags);
}

TARVO_EXPORT int32_t BoxQuestionHwnd(HWND owner, int32_t id, const char* text, uint32_t flags) {
  char out[520];
  if (id <= 0) {
    std::snprintf(out, sizeof out, "%s", text ? text : "");
  } else {
    char format[520];
    BaseStringLoad(id, format, sizeof format);
    // The argument is cut so that the formatted text stays inside the box's buffer; a
    // file's drive path names the file where the designer finds it.
    char argument[260];
    std::snprintf(argument, sizeof argument, "%s", PlatformShownArgument(text).c_str());
    wsprintfA(out, format, argument);
  }
  return BaseMessageBox(owner, out, BASE_MESSAGE_CAPTION, flags | 0x10);
}

TARVO_EXPORT int32_t ApplBoxQuestion(HWND owner, HINSTANCE instance, int32_t id,
                                     const char* argument, uint32_t flags) {
  char format[260] = {};
  if (!instance || LoadStringA(instance, static_cast<UINT>(id), format, sizeof format) <= 0)
    format[0] = '\0';
  char arg[128];
  std::snprintf(arg, sizeof arg, "%s", PlatformShownArgument(argument).c_str());
  char out[520];
  wsprintfA(out, format, arg);
  out[259] = '\0';
  return BaseMessageBox(owner, out, BASE_MESSAGE_CAPTION, flags);
}

TARVO_EXPORT const char* MessageLineShown(void) { return g_ShownText; }

TARVO_EXPORT void MessageLine(int32_t id, HINSTANCE instance) {
  ApplDllVezMu* host = Host();
  if (!host->MainWindowHandle || host->StatusLineMode < 2) return;
  if (id == 32000) {
    std::snprintf(g_ShownText, sizeof g_ShownText, "%s", g_MessageText);
    // A job's own sentence (where its file went) is read by scripts and their tests.
    AutomationStatusLineEcho(g_ShownText);
  } else if (id > 0) {
    char text[128] = {};
    if (!instance || instance == host->BaseResourceInstance)
      BaseStringLoad(id, text, sizeof text);
    else if (LoadStringA(instance, static_cast<UINT>(id), text, sizeof text) <= 0)
      text[0] = '\0';
    std::snprintf(g_ShownText, sizeof g_ShownText, "%s", text);
  }
  if (g_MessageArea.right <= g_MessageArea.left) return;
  HWND main = host->MainWindowHandle;
  HDC dc = GetDC(main);
  HGDIOBJ oldFont = host->DialogFont ? SelectObject(dc, host->DialogFont) : nullptr;
  RECT area = g_MessageArea;
  if (!TextFits(dc, g_ShownText, area.right - area.left - 4)) area.right = std::max(area.right, g_MessageRoomRight);
  // What a longer text drew beyond the area goes back to the window's own background.
  if (g_MessageDrawnRight > area.right) {
    HRGN strip = CreateRectRgn(area.right, area.top, g_MessageDrawnRight, area.bottom);
    SelectClipRgn(dc, strip);
    SendMessageA(main, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    DeleteObject(strip);
  }
  g_MessageDrawnRight = area.right;
  const RECT frame{area.left - 2, area.top, area.right, area.bottom};
  HRGN clip = CreateRectRgn(frame.left, frame.top, frame.right, frame.bottom);
  SelectClipRgn(dc, clip);
  const COLORREF background = GetSysColor(COLOR_BTNFACE);
  HBRUSH brush = CreateSolidBrush(background);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(127, 127, 127));
  HGDIOBJ oldBrush = SelectObject(dc, brush);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  Rectangle(dc, frame.left, frame.top, frame.right, frame.bottom);
  SetBkColor(dc, background);
  SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  const std::string shown = MessageLineFit(dc, g_ShownText, area.right - area.left - 4);
  DrawTextA(dc, shown.c_str(), -1, &area, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (oldFont) SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  SelectObject(dc, oldBrush);
  DeleteObject(pen);
  DeleteObject(brush);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  ReleaseDC(main, dc);
}

TARVO_EXPORT void SetMessageText(const char* text) {
  std::memset(g_MessageText, 0, sizeof g_MessageText);
  if (!text) return;
  const size_t length = std::strlen(text);
  if (length < sizeof g_MessageText) {
    std::memcpy(g_MessageText, text, length);
    return;
  }
  std::memcpy(g_MessageText, text, 68);
  std::memcpy(g_MessageText + 68, "...", 4);
}

TARVO_EXPORT void ListDialogFitHeight(HWND owner, HWND dialog, int32_t listHeight) {
  HWND list = GetDlgItem(dialog, 34102);
  RECT r{}, c{}, l{};
  if (!list || !GetWindowRect(dialog, &r) || !GetClientRect(dialog, &c) || !GetWindowRect(list, &l))
    return;
  const int n = (r.bottom - r.top) - c.bottom;
  const int fy = GetSystemMetrics(SM_CYDLGFRAME), cap = GetSystemMetrics(SM_CYCAPTION);
  const int width = 2 * ((r.right - r.left) - GetSystemMetrics(SM_CXDLGFRAME)) - c.right;
  const int height = (r.bottom - r.top) - 2 * fy - (l.bottom - l.top) - cap + n + listHeight;
  MoveWindow(list, l.left - r.left, l.top - r.top - cap - fy, l.right - l.left, listHeight, FALSE);
  RECT ok{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  RECT help{};
  GetWindowRect(GetDlgItem(dialog, 2082), &help);
  const int y = height - (help.bottom - help.top) - n - fy;
  for (int id : {2082, IDOK, 7, IDCANCEL}) {
    HWND button = GetDlgItem(dialog, id);
    RECT b{};
    if (!button || !GetWindowRect(button, &b)) continue;
    const bool own = id == 2082;
    MoveWindow(button, b.left - r.left, y, own ? b.right - b.left : ok.right - ok.left,
               own ? b.bottom - b.top : ok.bottom - ok.top, FALSE);
  }
  RECT o{};
  GetWindowRect(owner, &o);
  POINT corner{(o.right - o.left) / 2 - width / 2, (o.bottom - o.top) / 2 - height / 2};
  ClientToScreen(owner, &corner);
  MoveWindow(dialog, corner.x, corner.y, width, height, FALSE);
}

TARVO_EXPORT void ToolTipTextWrap(HDC dc, RECT* out, int32_t width, double ratio) {
  if (!dc || !out || ratio <= 0) return;
  const int limit = static_cast<int>(width / ratio);
  char* text = g_ToolTipText;
  // With no space remembered yet the break falls on the first character.
  size_t remembered = 0;
  for (size_t i = 0; text[i]; ++i) {
    if (text[i] != ' ') continue;
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, text, static_cast<int>(i), &r, DT_CALCRECT);
    if (r.right - r.left > limit) text[remembered] = '\n';
    remembered = i;
  }
  *out = RECT{0, 0, 0, 0};
  DrawTextA(dc, text, -1, out, DT_CALCRECT);
}

namespace drawbase {

// The drawing database's boxes are the base's message box.
int BaseBox(HWND owner, const char* text, const char* caption, UINT flags) {
  return BaseMessageBox(owner, text, caption, flags);
}

void MemoryErrorBox(const char* tag) { BoxQuestion(36, tag, MB_ICONSTOP); }

}  // namespace drawbase

namespace drawbase {

void MessageLineText(const char* text) {
  SetMessageText(text);
  MessageLine(32000, nullptr);
}

}  // namespace drawbase
