// Command 399: the user profile box over the working values, written back after OK.
#include "user_profile.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "host_base_state.h"
#include "message_box.h"
#include "qv_settings.h"
#include "recent_drawings.h"
#include "settings_frame.h"
#include "toolbar_state.h"
#include "user_state.h"
#include "win32_commctrl.h"
#include "win32_ini.h"

namespace {

constexpr int kTabs = 4100, kPages = 10;
// What a changed value calls for in UserProfileApply: a redraw reported to the caller, a new
// layout of the main window, the restart message, or a call of SetRubberCoursor. The bits of
// several changed values are combined.
constexpr int kRedraw = 1, kRelayout = 2, kRestart = 4, kRubber = 8;

// The pages edit this copy through ProfileWorking. The host and the base state are written by
// UserProfileApply when its write argument is set.
UserProfileValues g_Work = {};
HWND g_Box = nullptr;
HWND g_Page = nullptr;
int32_t g_PageIndex = 0;

// One working value and its place: compared bytewise, or by the mask's bits of a word.
struct Binding {
  // Both pointers must lead to at least size bytes. A mask of 0 means the whole value; any other
  // mask requires both sides to be 32-bit words.
  void* work;
  void* place;
  size_t size;
  int32_t mask;
  int effect;
};

template <typename T>
Binding Bind(T& work, T& place, int effect = 0) {
  // Both sides share the type T, so a working field whose type differs from the host's does not
  // compile, and the size fits both.
  return Binding{&work, &place, sizeof(T), 0, effect};
}
// A field of the packed base state, reached through its offset.
Binding StateField(int32_t& work, BaseState& s, size_t offset, int effect = 0) {
  // A packed field may lie at an unaligned address, so it is kept as a plain pointer and moved
  // with memcpy. The field must be four bytes wide, as nothing here checks it.
  return Binding{&work, reinterpret_cast<uint8_t*>(&s) + offset, sizeof(int32_t), 0, effect};
}
Binding Bits(int32_t& work, int32_t& place, int32_t mask, int effect = 0) {
  return Binding{&work, &place, sizeof(int32_t), mask, effect};
}

bool Differs(const Binding& b) {
  if (b.mask == 0) return std::memcmp(b.work, b.place, b.size) != 0;
  // The exclusive or leaves the bits that differ, and the mask picks those that belong to this
  // row. Work 6 against place 2 differs under mask 4 but is equal under mask 2.
  return ((*static_cast<int32_t*>(b.work) ^ *static_cast<int32_t*>(b.place)) & b.mask) != 0;
}
void Store(const Binding& b) {
  if (b.mask == 0) {
    std::memcpy(b.place, b.work, b.size);
    return;
  }
  int32_t& place = *static_cast<int32_t*>(b.place);
  // Bits outside the mask keep the host's value: place 9 with work 4 and mask 4 becomes 13.
  place = (place & ~b.mask) | (*static_cast<int32_t*>(b.work) & b.mask);
}

// The places of the values kept whole in the host record and the base state; the
// screen colours of the base state are its background, preview background, highlight,
// mark and back-light colours, and its status line's text and background.
int BindingsOf(ApplDllVezMu& h, BaseState& s, UserProfileValues& w, Binding* out) {
  // Fills out without checking its length and returns the number of rows. There are 56 of them now
  // and both callers offer room for 80, so added rows must stay within that.
  int n = 0;
  uint8_t* state = reinterpret_cast<uint8_t*>(&s);
  // The order is that of UserProfileValues::screen and of the default colours in
  // UserProfileDefaults. Changing it in one place would swap colours.
  void* screenPlaces[9] = {state + offsetof(BaseState, BackgroundColor), state + offsetof(BaseState, PreviewBackgroundColor),
                           state + offsetof(BaseState, HighlightColor),  state + offsetof(BaseState, MarkColor),
                           state + offsetof(BaseState, BackLightColor),  &h.ModificationColor,
                           &h.ModificationColor2,                        state + offsetof(BaseState, StatusTextColor),
                           state + offsetof(BaseState, StatusBackgroundColor)};
  for (int i = 0; i < 9; ++i) out[n++] = Binding{&w.screen[i], screenPlaces[i], 4, 0, kRedraw};
  out[n++] = StateField(w.pageASwitch[0], s, offsetof(BaseState, GridOn), kRedraw);
  out[n++] = StateField(w.pageASwitch[1], s, offsetof(BaseState, BaseAxesShown), kRedraw);
  out[n++] = Bind(w.layoutA, h.RootIconPlacement, kRelayout);
  out[n++] = Bind(w.layoutB, h.LayerComboMode, kRelayout);
  out[n++] = Bind(w.windowC, h.ScrollBarsShown, kRelayout);
  out[n++] = Bind(w.messageLine, h.StatusLineMode, kRelayout);
  out[n++] = Bits(w.firstOptions, h.SystemOptionBits, 4, kRelayout);
  // The mouse word is split into two rows that together cover all its bits. A change of the
  // floating menu bit has the kRubber effect, while the other bits have none.
  out[n++] = Bits(w.mouseBits, h.MouseModeBits, PROFILE_FLOATING_MENU, kRubber);
  out[n++] = Bits(w.mouseBits, h.MouseModeBits, ~PROFILE_FLOATING_MENU);
  out[n++] = Bits(w.interactionBits, h.InteractionBits, PROFILE_CURSOR_TO_PREVIOUS);
  out[n++] = Bind(w.cursorSize, h.CursorSize);
  out[n++] = Bind(w.cursorRate, h.CursorSizeRate);
  out[n++] = Bind(w.cursorTrack, h.CursorTrack);
  out[n++] = Bind(w.pointToolTime, h.PointToolTime);
  out[n++] = Bind(w.pointBrush, h.PointToolBrush);
  out[n++] = Bind(w.pointText, h.PointToolTextColor);
  out[n++] = Bind(w.snapSize, h.SnapSize);
  out[n++] = Bind(w.snapColor, h.SnapColor);
  out[n++] = Bind(w.trackSize, h.TrackSize);
  out[n++] = Bind(w.trackTime, h.TrackTime);
  for (int i = 0; i < 8; ++i) out[n++] = Bind(w.track[i], h.TrackColors[i]);
  out[n++] = Bind(w.zeroLines, h.NullaHosszuVonalElhagy, kRedraw);
  out[n++] = Bind(w.quickText, h.GyorsSzoveg, kRedraw);
  out[n++] = Bind(w.quickBmp, h.GyorsBmp, kRedraw);
  out[n++] = Bind(w.minPixelPerMm, h.MinPixelPerMm, kRedraw);
  out[n++] = Bind(w.minSymbolHeight, h.JelMinYPixelMeret, kRedraw);
  out[n++] = Bind(w.minCharSize, h.MinKarakterSize, kRedraw);
  out[n++] = Bind(w.bmpNeed, h.BmpNeed, kRestart);
  out[n++] = Bind(w.tmpFile, h.UsingTmpFileSign, kRedraw);
  out[n++] = Bind(w.windowZoom, h.WindowZoom);
  out[n++] = Bind(w.toolTime, h.ToolWindowDelay);
  out[n++] = Bind(w.toolBrush, h.ToolWindowBrush);
  out[n++] = Bind(w.toolText, h.ToolWindowTextColor);
  out[n++] = StateField(w.pageCSwitch[0], s, offsetof(BaseState, OrthoAxesShown));
  out[n++] = StateField(w.pageCSwitch[1], s, offsetof(BaseState, PolarDisplay));
  out[n++] = StateField(w.pageCSwitch[2], s, offsetof(BaseState, FullContentDrag));
  out[n++] = Bind(w.thinLines, h.AllLinesThin, kRedraw);
  out[n++] = Bind(w.wheelZoom, h.GorgetoKerekZoom, kRubber);
  out[n++] = Bind(w.findTime, h.FindToolDelay);
  out[n++] = Bind(w.findBrush, h.FindToolBrush);
  return n;
}

// The host may have no size reference; its size then counts as 0 both when loading and when
// comparing.
int32_t CurrentSize(int32_t* size) { return size ? *size : 0; }

// The floating menu needs the wheel zoom, the floating bitmap and the element tool's
// designation need both.
void Interlocks(UserProfileValues& w) {
  // The order matters: with the wheel zoom off the menu bit goes first, and the two bits that
  // depend on it follow. UserProfileApply calls this before comparing, so a forbidden combination
  // is never stored by it.
  if (!w.wheelZoom) w.mouseBits &= ~PROFILE_FLOATING_MENU;
  if (!w.wheelZoom || !(w.mouseBits & PROFILE_FLOATING_MENU))
    w.mouseBits &= ~(PROFILE_FLOATING_BMP | PROFILE_DESIGNATION_TOOL);
}

void MemoryWrite(const char* key, int32_t value) {
  // Sixteen characters hold any 32-bit number: the longest, -2147483648, takes eleven and the
  // terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  WritePrivateProfileStringA("mem", key, text, SettingsHost()->MainIniPath);
}

// Called with mode 0 when the box opens, to learn which page to show, and with mode 1 when it
// closes, to keep the page last shown.
int32_t PageIndexStored(int32_t mode, int32_t page) {
  int32_t value = page;
  UserState_Int("UserState", "UserProfilePage", "%i", 0, &value, mode, 0, kPages - 1);
  return value;
}

void PageShow(HWND box, int32_t k) {
  // One page window exists at a time, so the previous one goes before the next is made. If
  // creation fails g_Page is null, yet the index still follows the tab.
  if (g_Page) DestroyWindow(g_Page);
  g_Page = UserProfilePageCreate(GetDlgItem(box, kTabs), k);
  g_PageIndex = k;
}

INT_PTR CALLBACK UserProfileDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      // Set before the first page is created, so that UserProfileBox already answers with this
      // window while the page starts.
      g_Box = dialog;
      HWND tabs = GetDlgItem(dialog, kTabs);
      for (int i = 0; i < kPages; ++i) {
        char title[64] = "";
        SettingsString(4000 + i, title, sizeof title, "");
        TCITEMA item{};
        item.mask = TCIF_TEXT;
        item.pszText = title;
        TabCtrl_InsertItem(tabs, i, &item);
      }
      g_PageIndex = PageIndexStored(0, 0);
      TabCtrl_SetCurSel(tabs, g_PageIndex);
      // TabCtrl_SetCurSel sends no TCN_SELCHANGE, so the first page has to be created here
      // explicitly.
      PageShow(dialog, g_PageIndex);
      if (ApplDllVezMu* host = SettingsHost()) DialogBoxKozepre(host->MainWindowHandle, dialog);
      // Nothing has been changed yet. UserProfileApply opens or closes OK later when it is given
      // the box's window.
      DlgEnable(dialog, IDOK, false);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* notification = reinterpret_cast<const NMHDR*>(lParam);
      if (notification->idFrom == static_cast<UINT_PTR>(kTabs) && notification->code == TCN_SELCHANGE)
        PageShow(dialog, TabCtrl_GetCurSel(notification->hwndFrom));
      if (notification->code == TTN_NEEDTEXTA) {
        auto* info = reinterpret_cast<NMTTDISPINFOA*>(lParam);
        // The tab control's tooltip reports the tab's index as its id, so tab 2 takes string 4012.
        // The text goes into the buffer inside the notification, which needs no freeing.
        SettingsString(4010 + static_cast<int>(notification->idFrom), info->szText, sizeof info->szText, "");
        info->lpszText = info->szText;
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); break;
        case IDCANCEL: EndDialog(dialog, 0); break;
        // Each page has its own help topic: page index 3 opens topic 264.
        case 2082: SettingsHelp("ReveRozara", 261 + g_PageIndex); break;
        default: break;
      }
      return TRUE;
    case WM_HELP:
      SettingsHelp("ReveRozara", 261 + g_PageIndex);
      return TRUE;
    case WM_DESTROY:
      if (g_Page) DestroyWindow(g_Page);
      // Cleared so that the next opening does not destroy an old handle in PageShow. The page
      // index is stored after Cancel as well as after OK.
      g_Page = nullptr;
      PageIndexStored(1, g_PageIndex);
      g_Box = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

UserProfileValues& ProfileWorking() { return g_Work; }
HWND UserProfileBox() { return g_Box; }

// Fills the working values from the host, the base state and the stored menu length. The host
// pointer is used unchecked, so this may run only after the host was accepted.
void UserProfileLoad() {
  ApplDllVezMu& h = *SettingsHost();
  BaseState& s = *HostBaseState(&h);
  Binding bindings[80];
  const int n = BindingsOf(h, s, g_Work, bindings);
  for (int i = 0; i < n; ++i) {
    const Binding& b = bindings[i];
    // Masked rows are skipped because their words are copied whole just below. Only the masked
    // bits return to the host, so for SystemOptionBits that is bit 4 alone.
    if (b.mask == 0) std::memcpy(b.work, b.place, b.size);
  }
  g_Work.firstOptions = h.SystemOptionBits;
  g_Work.mouseBits = h.MouseModeBits;
  g_Work.interactionBits = h.InteractionBits;
  // The working value counts thousands: 4096000 in the host is 4096 here, and UserProfileApply
  // multiplies it by 1000 again.
  g_Work.bmpSlice = h.BitmapSliceSize / 1000;
  g_Work.drawingMemory = CurrentSize(h.DrawingBufferSizeRef);
  g_Work.pasteMemory = CurrentSize(h.PasteBufferSizeRef);
  g_Work.recentDrawings = GetMaxMenuRajFromIni();
}

// Changes the working values alone; the host sees the defaults only after an apply that writes.
// The firstOptions word is not reset here.
void UserProfileDefaults() {
  UserProfileValues& w = g_Work;
  const COLORREF screen[9] = {0, 0, RGB(192, 128, 0), RGB(0, 128, 128), RGB(0, 128, 0),
                              RGB(128, 128, 128), RGB(180, 180, 180), 0, RGB(255, 255, 255)};
  std::memcpy(w.screen, screen, sizeof screen);
  w.pageASwitch[0] = w.pageASwitch[1] = 1;
  w.layoutA = 2, w.layoutB = 8, w.windowC = 1, w.messageLine = 3;
  w.cursorSize = 16, w.cursorRate = 100, w.cursorTrack = 5;
  // The low eight bits are cleared and the listed ones set, while bits from 256 upward keep their
  // values.
  w.mouseBits = (w.mouseBits & ~0xFF) | PROFILE_FLOATING_MENU | PROFILE_FLOATING_BMP | PROFILE_POINT_TOOL |
                PROFILE_TOOL_WINDOW | PROFILE_FIND_TOOL | PROFILE_DESIGNATION_TOOL;
  w.interactionBits &= ~PROFILE_CURSOR_TO_PREVIOUS;
  w.pointToolTime = 120, w.pointBrush = RGB(255, 255, 185), w.pointText = 0;
  w.snapSize = 6, w.snapColor = RGB(255, 128, 64);
  w.trackSize = 5, w.trackTime = 500;
  const COLORREF track[8] = {RGB(0, 0, 255),   RGB(0, 0, 128), RGB(255, 128, 128), RGB(128, 64, 64),
                             RGB(0, 255, 0),   RGB(0, 128, 0), RGB(255, 0, 0),     RGB(128, 0, 0)};
  std::memcpy(w.track, track, sizeof track);
  w.zeroLines = w.quickText = w.quickBmp = 0;
  w.minPixelPerMm = 1.0, w.minSymbolHeight = 1.0, w.minCharSize = 1;
  // The slice is given in thousands, so 4096 stands for 4096000 in the host, while the two memory
  // sizes below are given in full.
  w.bmpNeed = 5.0, w.bmpSlice = 4096, w.tmpFile = 1;
  w.drawingMemory = 4096000, w.pasteMemory = 2048000;
  w.windowZoom = 1.5, w.recentDrawings = 4;
  w.toolTime = 750, w.toolBrush = RGB(248, 252, 232), w.toolText = RGB(156, 0, 0);
  w.pageCSwitch[0] = w.pageCSwitch[1] = w.pageCSwitch[2] = 1;
  w.thinLines = 0, w.wheelZoom = 1;
  w.findTime = 1200, w.findBrush = RGB(255, 255, 185);
}

// With write 0 it only compares, so that OK can be opened or closed; with write set it also stores
// the values and carries out their effects. It returns 1 when a changed value needs a redraw. The
// dialog may be null.
int32_t UserProfileApply(HWND dialog, int32_t write) {
  ApplDllVezMu& h = *SettingsHost();
  BaseState& s = *HostBaseState(&h);
  Interlocks(g_Work);
  Binding bindings[80];
  const int n = BindingsOf(h, s, g_Work, bindings);
  int effects = 0;
  bool anything = false;
  for (int i = 0; i < n; ++i) {
    // The comparison and the effects come before Store, which makes both sides equal and would
    // hide the change.
    if (!Differs(bindings[i])) continue;
    anything = true;
    effects |= bindings[i].effect;
    if (write) Store(bindings[i]);
  }
  // These four values have no binding row: the slice has another unit, the memory sizes are
  // reached through references that may be null, and the menu length is not in the host record.
  const bool sliceChanged = g_Work.bmpSlice * 1000 != h.BitmapSliceSize;
  const bool drawingChanged = g_Work.drawingMemory != CurrentSize(h.DrawingBufferSizeRef);
  const bool pasteChanged = g_Work.pasteMemory != CurrentSize(h.PasteBufferSizeRef);
  const bool recentChanged = g_Work.recentDrawings != GetMaxMenuRajFromIni();
  if (sliceChanged || drawingChanged || pasteChanged) effects |= kRestart;
  anything = anything || sliceChanged || drawingChanged || pasteChanged || recentChanged;
  if (dialog) DlgEnable(dialog, IDOK, anything);
  // A comparing call ends here, before anything outside the working copy and the OK button is
  // touched.
  if (!write) return (effects & kRedraw) ? 1 : 0;
  if (sliceChanged) h.BitmapSliceSize = g_Work.bmpSlice * 1000;
  // The new sizes take effect at the next start.
  if (drawingChanged) MemoryWrite("RajzMem", g_Work.drawingMemory);
  // The new size goes to the ini file alone; the size in the running host is left as it is.
  if (pasteChanged) MemoryWrite("PasteMem", g_Work.pasteMemory);
  if (recentChanged) WriteMaxMenuRajFromIni(g_Work.recentDrawings);
  // Called after the loop above, so the new wheel zoom and floating menu values are already in the
  // host.
  if (effects & kRubber) SetRubberCoursor(1);
  UserStateSync(1);
  if (effects & kRelayout) {
    PostMessageA(h.MainWindowHandle, WM_SIZE, SIZE_RESTORED, 0);
    InvalidateRect(h.MainWindowHandle, nullptr, TRUE);
    PostMessageA(h.MainWindowHandle, WM_PAINT, 0, 0);
    // The toolbar procedure is optional, and it is called only when the root icon placement is not
    // 0.
    if (h.RootIconPlacement && h.ToolbarRelayoutProc) h.ToolbarRelayoutProc();
  }
  if (effects & kRestart) {
    MessageBeep(MB_OK);
    char text[300] = "";
    SettingsString(126, text, sizeof text,
                   "A módosított memória és bitkép beállítások a program következő indításakor lépnek életbe."_cp.c_str());
    BaseMessageBox(GetFocus(), text, "TarvoCAD V10.1", 64);
  }
  return (effects & kRedraw) ? 1 : 0;
}

int32_t UserProfileBoxRun(HWND owner) {
  HINSTANCE resources = SettingsResources();
  if (!resources) return 0;
  // Only OK ends the box with 1. Cancel gives 0 and a box that could not be created gives 0 or -1,
  // so all of these are answered with 0.
  return DialogBoxParamA(resources, "UserProfileBox", owner, UserProfileDlgProc, 0) == 1 ? 1 : 0;
}

HWND UserProfilePageCreate(HWND tabControl, int32_t k) {
  if (!tabControl || k < 0 || k >= kPages) return nullptr;
  char name[32];
  // The template name ends in a letter: page 0 is UserProfileBox_A and page 9 is UserProfileBox_J.
  // The range check above keeps k within these ten.
  std::snprintf(name, sizeof name, "UserProfileBox_%c", 'A' + k);
  // The page becomes a child of the box, not of the tab control, so its position must be in the
  // box's client coordinates. The index k reaches the page's procedure as the lParam of
  // WM_INITDIALOG.
  HWND page = CreateDialogParamA(SettingsResources(), name, GetParent(tabControl), UserProfilePageProc, k);
  if (!page) return nullptr;
  RECT area{};
  GetWindowRect(tabControl, &area);
  // With FALSE the call turns the rectangle of the whole control into the area below the tabs. It
  // is still in screen coordinates, hence the conversion that follows.
  TabCtrl_AdjustRect(tabControl, FALSE, &area);
  POINT corner{area.left, area.top};
  ScreenToClient(GetParent(tabControl), &corner);
  SetWindowPos(page, nullptr, corner.x, corner.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(page, SW_SHOW);
  return page;
}

extern "C" TARVO_EXPORT int32_t SetUserProfile(HWND owner, ApplDllVezMu* host) {
  if (!SettingsHostAcceptedOrAsk(host, "SetUserProfile")) return 0;
  for (int i = 0; i < 16; ++i) ColorChooserCustom()[i] = RGB(128, 128, 128);
  UserProfileLoad();
  if (!UserProfileBoxRun(owner)) return 0;
  // The box is closed by now, so there is no OK button to update and null is passed. The result is
  // 1 only if a redraw is needed: after OK with just a new cursor size, for example, it is 0.
  return UserProfileApply(nullptr, 1);
}
