// The on-screen keyboard ("KeyBoardBox"): 28 x 8 keys with the characters 32..255 of
// one font type into the keyboard's own edit, whose every change goes on to the
// calling dialog's field at once. Resting the mouse on a key opens a four times larger
// preview of its character ("FontExampleWnd"). Cancel puts the field's earlier text
// back.
#include <strings.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "../database/font_metrics.h"
#include "dialog_place.h"
#include "hover_preview.h"
#include "onscreen_keyboard.h"
#include "spin_buttons.h"

namespace drawrender {
namespace {

using drawbase::Host;

enum : int {
  kEdit = 305,
  kBackspace = 34101,
  kHome = 34102,
  kEnd = 34103,
  kDelete = 34104,
  kHelpButton = 2082,
  kFirstKey = 10000,
};
constexpr int32_t kColumns = 28;
constexpr int32_t kRows = 8;
constexpr int32_t kKeyCount = kColumns * kRows;
constexpr int32_t kLastKey = kFirstKey + kKeyCount - 1;
constexpr int32_t kKeySize = 30;
constexpr int32_t kGap = 1;
constexpr int32_t kSpacing = 4;            // between the controls under the keys
constexpr int32_t kBackspaceWidth = 90;
constexpr int32_t kEditLimit = 127;
constexpr UINT_PTR kPreviewTimer = 11000;
constexpr UINT kPreviewDelay = 1250;
constexpr int32_t kHelpTopic = 336;

constexpr COLORREF kBlack = 0x000000, kWhite = 0xffffff, kGrey = 0x808080, kDarkGrey = 0x606060;
constexpr COLORREF kKeyFace = 0xe2e2e2, kKeyFacePressed = 0xcecece;
constexpr char kPreviewClass[] = "FontExampleWnd";

struct Keyboard {
  HWND caller = nullptr;
  int32_t editControl = 0;
  RECT anchor{};
  bool belowAnchor = false;
  int32_t notifyCommand = 0;
  char face[40] = {};
  uint8_t charset = 0;
  HWND dialog = nullptr;
  HWND edit = nullptr;
  HFONT keyFont = nullptr;
  HFONT previewFont = nullptr;
  HPEN blackPen = nullptr, whitePen = nullptr, greyPen = nullptr, darkGreyPen = nullptr;
  HBRUSH faceBrush = nullptr, pressedBrush = nullptr;
  HWND keys[kKeyCount] = {};
  int32_t hover = 0;       // index + 1 of the key under the mouse, 0 none
  HWND preview = nullptr;
  RECT previewKey{};       // screen rectangle of the key the preview shows
  uint8_t previewChar = 0;
  bool filling = false;    // the keyboard sets its own edit's text
};
Keyboard g_Kb;

uint8_t KeyChar(int id) { return static_cast<uint8_t>(id - kFirstKey + 32); }

std::string WindowTextOf(HWND window) {
  const int length = window ? GetWindowTextLengthA(window) : 0;
  std::string text(static_cast<size_t>(std::max(length, 0)) + 1, '\0');
  const int got = window ? GetWindowTextA(window, text.data(), static_cast<int>(text.size())) : 0;
  text.resize(static_cast<size_t>(std::max(got, 0)));
  return text;
}

// --- fonts and title ---------------------------------------------------------------------

// Symbol fonts have square characters; the others are half as wide as high.
HFONT KeyFontMake(int32_t height) {
  const bool square = strcasecmp(g_Kb.face, "Wingdings") == 0 || strcasecmp(g_Kb.face, "Webdings") == 0;
  return CreateFontA(height, square ? height : height / 2, 0, 0, FW_NORMAL, 0, 0, 0, g_Kb.charset,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, g_Kb.face);
}

int CALLBACK FirstScriptProc(const LOGFONTA* font, const TEXTMETRICA*, DWORD, LPARAM context) {
  const auto* e = reinterpret_cast<const ENUMLOGFONTEXA*>(font);
  std::snprintf(reinterpret_cast<char*>(context), LF_FACESIZE, "%s", reinterpret_cast<const char*>(e->elfScript));
  return 0;
}

// The script of the first font with the face and character set, or the base's "no such
// font" text.
std::string ScriptName(HWND dialog) {
  char script[LF_FACESIZE] = {};
  LOGFONTA lf{};
  lf.lfCharSet = g_Kb.charset;
  std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%.*s", LF_FACESIZE - 1, g_Kb.face);
  HDC dc = GetDC(dialog);
  EnumFontFamiliesExA(dc, &lf, FirstScriptProc, reinterpret_cast<LPARAM>(script), 0);
  ReleaseDC(dialog, dc);
  if (script[0]) return script;
  const auto* table = static_cast<const char*>(Host()->BaseTextTable);
  return table && table[0] ? table : drawbase::BaseString(203);
}

void TitleSet(HWND dialog) {
  const std::string title = WindowTextOf(dialog) + " " + g_Kb.face + " -" + ScriptName(dialog);
  SetWindowTextA(dialog, title.c_str());
}

void ToolsMake() {
  g_Kb.keyFont = KeyFontMake(static_cast<int32_t>(kKeySize * 0.8666666666666667));
  g_Kb.previewFont = KeyFontMake(static_cast<int32_t>(4 * kKeySize * 0.8666666666666667));
  g_Kb.blackPen = CreatePen(PS_SOLID, 1, kBlack);
  g_Kb.whitePen = CreatePen(PS_SOLID, 1, kWhite);
  g_Kb.greyPen = CreatePen(PS_SOLID, 1, kGrey);
  g_Kb.darkGreyPen = CreatePen(PS_SOLID, 1, kDarkGrey);
  g_Kb.faceBrush = CreateSolidBrush(kKeyFace);
  g_Kb.pressedBrush = CreateSolidBrush(kKeyFacePressed);
}

template <typename Object>
void Free(Object& object) {
  if (object) DeleteObject(object);
  object = nullptr;
}

void ToolsFree() {
  Free(g_Kb.keyFont);
  Free(g_Kb.previewFont);
  Free(g_Kb.blackPen);
  Free(g_Kb.whitePen);
  Free(g_Kb.greyPen);
  Free(g_Kb.darkGreyPen);
  Free(g_Kb.faceBrush);
  Free(g_Kb.pressedBrush);
}

// --- layout ------------------------------------------------------------------------------

RECT ChildRect(HWND dialog, int id) {
  RECT r{};
  HWND child = GetDlgItem(dialog, id);
  if (!child) return r;
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Place(HWND dialog, int id, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (HWND child = GetDlgItem(dialog, id)) MoveWindow(child, x, y, width, height, TRUE);
}

void KeysCreate(HWND dialog, int32_t frame) {
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  for (int32_t i = 0; i < kKeyCount; ++i) {
    const int32_t row = i / kColumns, column = i % kColumns;
    g_Kb.keys[i] = CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                                   frame + column * (kKeySize + kGap), frame + row * (kKeySize + kGap), kKeySize,
                                   kKeySize, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(kFirstKey + i)),
                                   instance, nullptr);
  }
}

// Under the keys: Backspace, the edit and Home, End, Delete on one line, Help, Cancel
// and OK on the next; the dialog is sized to the keys and put at the anchor point.
void Layout(HWND dialog, int32_t frame) {
  const RECT ok = ChildRect(dialog, IDOK);
  const int32_t buttonWidth = ok.right - ok.left, buttonHeight = ok.bottom - ok.top;
  const int32_t right = frame + kColumns * (kKeySize + kGap) - kGap;
  const int32_t line1 = frame + kRows * (kKeySize + kGap) - kGap + frame;
  Place(dialog, kBackspace, frame, line1, kBackspaceWidth, kKeySize);
  int32_t x = right - buttonWidth;
  for (int id : {kDelete, kEnd, kHome}) {
    Place(dialog, id, x, line1, buttonWidth, kKeySize);
    x -= buttonWidth + kSpacing;
  }
  const int32_t editLeft = frame + kBackspaceWidth + kSpacing;
  Place(dialog, kEdit, editLeft, line1, x + buttonWidth - editLeft, kKeySize);
  const int32_t line2 = line1 + kKeySize + frame;
  Place(dialog, kHelpButton, frame, line2, buttonWidth, buttonHeight);
  Place(dialog, IDOK, right - buttonWidth, line2, buttonWidth, buttonHeight);
  Place(dialog, IDCANCEL, right - 2 * buttonWidth - kSpacing, line2, buttonWidth, buttonHeight);

  RECT window{}, client{};
  GetWindowRect(dialog, &window);
  GetClientRect(dialog, &client);
  const int32_t width = right + frame + (window.right - window.left) - client.right;
  const int32_t height = line2 + buttonHeight + frame + (window.bottom - window.top) - client.bottom;
  int32_t px = g_Kb.anchor.left;
  int32_t py = g_Kb.belowAnchor ? g_Kb.anchor.bottom : g_Kb.anchor.top;
  MoveDialogBoxToPoint(&px, &py, width, height);
  MoveWindow(dialog, px, py, width, height, TRUE);
}

// --- keys ----------------------------------------------------------------------------------

void KeyDraw(const DRAWITEMSTRUCT* item) {
  HDC dc = item->hDC;
  const RECT r = item->rcItem;
  const bool pressed = (item->itemState & ODS_SELECTED) != 0;
  HGDIOBJ previousPen = SelectObject(dc, pressed ? g_Kb.blackPen : g_Kb.whitePen);
  HGDIOBJ previousBrush = SelectObject(dc, pressed ? g_Kb.pressedBrush : g_Kb.faceBrush);
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  if (pressed) {
    SelectObject(dc, g_Kb.greyPen);
    MoveToEx(dc, r.left + 1, r.bottom - 2, nullptr);
    LineTo(dc, r.left + 1, r.top + 1);
    LineTo(dc, r.right - 1, r.top + 1);
  } else {
    SelectObject(dc, g_Kb.darkGreyPen);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.right - 1, r.top - 1);
    SelectObject(dc, g_Kb.greyPen);
    MoveToEx(dc, r.left + 1, r.bottom - 2, nullptr);
    LineTo(dc, r.right - 2, r.bottom - 2);
    LineTo(dc, r.right - 2, r.top);
  }
  const char text[2] = {static_cast<char>(KeyChar(static_cast<int>(item->CtlID))), 0};
  const LONG s = pressed ? 1 : 0;
  RECT place{r.left + s, r.top + s, r.right + s, r.bottom + s};
  HGDIOBJ previousFont = SelectObject(dc, g_Kb.keyFont);
  const int previousMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF previousColor = SetTextColor(dc, kBlack);
  DrawTextA(dc, text, 1, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SetTextColor(dc, previousColor);
  SetBkMode(dc, previousMode);
  SelectObject(dc, previousFont);
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
}

void EditSend(UINT message, WPARAM wParam) {
  if (!g_Kb.edit) return;
  SendMessageA(g_Kb.edit, message, wParam, 0);
  SetFocus(g_Kb.edit);
}

void Type(uint8_t character) { EditSend(WM_CHAR, character); }

// Every change of the keyboard's edit reaches the caller's field at once.
void EditChanged() {
  if (g_Kb.filling) return;
  SetDlgItemTextA(g_Kb.caller, g_Kb.editControl, WindowTextOf(g_Kb.edit).c_str());
  if (g_Kb.notifyCommand >= 1) SendMessageA(g_Kb.caller, WM_COMMAND, static_cast<WPARAM>(g_Kb.notifyCommand), 0);
}

void HelpShow() { drawbase::HelpTopicShow("ReveRozara", kHelpTopic); }

// --- the preview ---------------------------------------------------------------------------

void PreviewClose() { HoverPreviewClose(&g_Kb.preview); }

void HoverEnd(HWND dialog) { HoverPreviewEnd(dialog, kPreviewTimer, &g_Kb.preview, &g_Kb.hover); }

void PreviewPaint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT c{};
  GetClientRect(window, &c);
  HoverPreviewBackground(dc, c, drawbase::State().BackgroundColor);
  const char text[2] = {static_cast<char>(g_Kb.previewChar), 0};
  HGDIOBJ previousFont = SelectObject(dc, g_Kb.previewFont);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kBlack);
  DrawTextA(dc, text, 1, &c, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, previousFont);
  EndPaint(window, &ps);
}

LRESULT CALLBACK FontExampleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      PreviewPaint(window);
      return 0;
    case WM_LBUTTONDOWN:
      Type(g_Kb.previewChar);
      return 0;
  }
  if (HoverPreviewMessage(window, message, wParam, g_Kb.dialog, g_Kb.previewKey, &g_Kb.preview, &g_Kb.hover))
    return 0;
  return DefWindowProcA(window, message, wParam, lParam);
}

HoverPreviewClass g_PreviewClass{kPreviewClass, FontExampleWndProc, -1};

void PreviewOpen(HWND dialog) {
  KillTimer(dialog, kPreviewTimer);
  HWND key = g_Kb.hover ? g_Kb.keys[g_Kb.hover - 1] : nullptr;
  if (!key || !HoverPreviewClassReady(g_PreviewClass, dialog)) return;
  PreviewClose();
  GetWindowRect(key, &g_Kb.previewKey);
  g_Kb.previewChar = KeyChar(kFirstKey + g_Kb.hover - 1);
  const int32_t side = 4 * (g_Kb.previewKey.right - g_Kb.previewKey.left);
  g_Kb.preview =
      HoverPreviewCreate(g_PreviewClass, dialog, g_Kb.previewKey, side, WS_POPUP | WS_BORDER | WS_VISIBLE);
}

// WM_SETCURSOR: the mouse moving onto another key arms the preview timer.
void HoverTrack(HWND dialog, HWND under, LPARAM lParam) {
  const int id = HoverControlId(dialog, under, lParam);
  if (id < 0) return;
  if (id < kFirstKey || id > kLastKey) {
    HoverEnd(dialog);
    return;
  }
  const int32_t hover = id - kFirstKey + 1;
  if (hover == g_Kb.hover) return;
  PreviewClose();
  g_Kb.hover = hover;
  SetTimer(dialog, kPreviewTimer, kPreviewDelay, nullptr);
}

// --- the dialog ------------------------------------------------------------------------------

void Init(HWND dialog) {
  g_Kb.dialog = dialog;
  g_Kb.hover = 0;
  g_Kb.preview = nullptr;
  TitleSet(dialog);
  ToolsMake();
  g_Kb.edit = GetDlgItem(dialog, kEdit);
  SendMessageA(g_Kb.edit, WM_SETFONT, reinterpret_cast<WPARAM>(g_Kb.keyFont), FALSE);
  SendMessageA(g_Kb.edit, EM_LIMITTEXT, kEditLimit, 0);
  g_Kb.filling = true;
  SetWindowTextA(g_Kb.edit, WindowTextOf(GetDlgItem(g_Kb.caller, g_Kb.editControl)).c_str());
  g_Kb.filling = false;
  const int32_t length = GetWindowTextLengthA(g_Kb.edit);
  SendMessageA(g_Kb.edit, EM_SETSEL, static_cast<WPARAM>(length), length);
  const int32_t frame = GetSystemMetrics(SM_CXDLGFRAME);
  KeysCreate(dialog, frame);
  Layout(dialog, frame);
  SetFocus(g_Kb.edit);
}

void Command(HWND dialog, int id, int code) {
  if (id >= kFirstKey && id <= kLastKey) {
    if (code == BN_CLICKED) Type(KeyChar(id));
    return;
  }
  switch (id) {
    case kEdit:
      if (code == EN_CHANGE) EditChanged();
      return;
    case kBackspace: if (code == BN_CLICKED) EditSend(WM_CHAR, 8); return;
    case kHome: if (code == BN_CLICKED) EditSend(WM_KEYDOWN, VK_HOME); return;
    case kEnd: if (code == BN_CLICKED) EditSend(WM_KEYDOWN, VK_END); return;
    case kDelete: if (code == BN_CLICKED) EditSend(WM_KEYDOWN, VK_DELETE); return;
    case IDOK: EndDialog(dialog, 1); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kHelpButton: HelpShow(); return;
  }
  MessageBeep(MB_OK);
}

INT_PTR CALLBACK KeyBoardBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int id = static_cast<int>(wParam);
      if (!item || id < kFirstKey || id > kLastKey) return FALSE;
      KeyDraw(item);
      return TRUE;
    }
    case WM_COMMAND:
      Command(dialog, LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    case WM_SETCURSOR:
      HoverTrack(dialog, reinterpret_cast<HWND>(wParam), lParam);
      return FALSE;
    case WM_TIMER:
      if (wParam != kPreviewTimer) return FALSE;
      PreviewOpen(dialog);
      return TRUE;
    case WM_HELP:
      HelpShow();
      return TRUE;
    case WM_DESTROY:
      HoverEnd(dialog);
      ToolsFree();
      g_Kb.dialog = nullptr;
      g_Kb.edit = nullptr;
      std::fill(std::begin(g_Kb.keys), std::end(g_Kb.keys), nullptr);
      return FALSE;
  }
  return FALSE;
}

// Runs the keyboard over the caller's field; Cancel gives the field its earlier text
// back, whole, however long it was.
int32_t KeyboardRun(HWND dialog, int32_t anchorControl, int32_t editControl, int32_t notifyCommand) {
  HWND field = GetDlgItem(dialog, editControl);
  const std::string saved = WindowTextOf(field);
  g_Kb.caller = dialog;
  g_Kb.editControl = editControl;
  g_Kb.notifyCommand = notifyCommand;
  g_Kb.anchor = RECT{};
  HWND anchor = GetDlgItem(dialog, anchorControl);
  GetWindowRect(anchor ? anchor : dialog, &g_Kb.anchor);
  const INT_PTR result =
      DialogBoxParamA(Host()->BaseResourceInstance, "KeyBoardBox", dialog, KeyBoardBoxProc, 0);
  if (result == 1) return 1;
  if (field) SetWindowTextA(field, saved.c_str());
  if (notifyCommand > 0) SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(notifyCommand), 0);
  return 0;
}

void FaceSet(const char* face, int32_t charset) {
  std::snprintf(g_Kb.face, sizeof g_Kb.face, "%s", face ? face : "");
  g_Kb.charset = static_cast<uint8_t>(charset);
}

}  // namespace
}  // namespace drawrender

using namespace drawrender;

TARVO_EXPORT int32_t UsedVirtualKeyBord(HWND dialog, int32_t fontSlot, int32_t anchorControl, int32_t editControl,
                                        int32_t notifyCommand) {
  const FontSlot& slot = drawbase::Settings().Fonts[drawdb::FontSlotIndex(fontSlot)];
  char face[sizeof slot.Name + 1] = {};
  std::memcpy(face, slot.Name, sizeof slot.Name);
  FaceSet(face, slot.CharSetWanted);
  g_Kb.belowAnchor = false;
  return KeyboardRun(dialog, anchorControl, editControl, notifyCommand);
}

TARVO_EXPORT int32_t KeyboardForFont(HWND dialog, int32_t anchorControl, int32_t editControl, int32_t notifyCommand,
                                     const char* faceName, int32_t charset) {
  FaceSet(faceName, charset);
  g_Kb.belowAnchor = true;
  return KeyboardRun(dialog, anchorControl, editControl, notifyCommand);
}
