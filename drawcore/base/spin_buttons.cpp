// The repeating increment buttons of the dialogs: owner-drawn arrow buttons whose held
// press repeats their command on the dialog's timer 32000, faster and faster. The pace
// comes from section "UpDownTimeSet" of the main ini file, read at the first use. One
// button repeats at a time in the whole library.
#include <algorithm>

#include "base_messages.h"
#include "context.h"
#include "spin_buttons.h"

namespace drawbase {
namespace {

constexpr char kPaceSection[] = "UpDownTimeSet";

struct RepeatPace {
  UINT timer = 200;       // first repeat interval, milliseconds
  int32_t stepMax = 3;    // how many times the interval is shortened
  int32_t speed = 5;      // repeats between two shortenings
  UINT divide = 5;        // divisor of the interval at each shortening
};

struct IncrementRepeat {
  HWND dialog = nullptr;
  int32_t command = 0;  // id of the held button, 0 none
  UINT interval = 0;
  int32_t ticks = 0;
  int32_t shortenings = 0;
  bool paceLoaded = false;
  RepeatPace pace;
};
IncrementRepeat g_Repeat;

// A value outside its range takes the fallback, which is not always the default.
int32_t PaceValue(const char* key, int32_t standard, int32_t low, int32_t high, int32_t fallback) {
  const ApplDllVezMu* host = drawbase::Host();
  if (!host || !host->MainIniPath[0]) return standard;
  const auto value = static_cast<int32_t>(GetPrivateProfileIntA(kPaceSection, key, standard, host->MainIniPath));
  return value >= low && value <= high ? value : fallback;
}

void PaceLoad() {
  if (g_Repeat.paceLoaded) return;
  RepeatPace& p = g_Repeat.pace;
  p.timer = static_cast<UINT>(PaceValue("Timer", 200, 2, 2000, 200));
  p.stepMax = PaceValue("StepMax", 3, 0, 10, 3);
  p.speed = PaceValue("Speed", 5, 2, 20, 5);
  p.divide = static_cast<UINT>(PaceValue("Devide", 5, 1, 10, 2));
  g_Repeat.paceLoaded = true;
}

void RepeatEnd(HWND dialog) {
  g_Repeat.command = 0;
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
}

// Only a change of the pressed state of an enabled button counts; a repaint does not.
void RepeatFollow(const DRAWITEMSTRUCT* item, HWND dialog) {
  if (item->CtlType != ODT_BUTTON || (item->itemState & ODS_DISABLED) || item->itemAction == ODA_DRAWENTIRE)
    return;
  g_Repeat.ticks = 0;
  g_Repeat.shortenings = 0;
  if (!(item->itemState & ODS_SELECTED)) {
    RepeatEnd(dialog);
    return;
  }
  g_Repeat.dialog = dialog;
  g_Repeat.command = static_cast<int32_t>(item->CtlID);
  g_Repeat.interval = g_Repeat.pace.timer;
  SetTimer(dialog, INCREMENT_BUTTON_TIMER, g_Repeat.interval, nullptr);
}

void RepeatTick(HWND dialog) {
  // A repeat left by a dialog that closed while its button was held is not this one's.
  if (!g_Repeat.command || dialog != g_Repeat.dialog) return;
  // A button disabled while held (its value reached a limit) is drawn released only as
  // disabled, which ends no repeat: its repeat ends here instead of stepping on.
  HWND button = GetDlgItem(dialog, g_Repeat.command);
  if (button && !IsWindowEnabled(button)) {
    RepeatEnd(dialog);
    return;
  }
  PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(g_Repeat.command), 0);
  const RepeatPace& p = g_Repeat.pace;
  if (++g_Repeat.ticks < p.speed || g_Repeat.shortenings >= p.stepMax) return;
  g_Repeat.ticks = 0;
  g_Repeat.interval = std::max<UINT>(1, g_Repeat.interval / p.divide);
  ++g_Repeat.shortenings;
  SetTimer(dialog, INCREMENT_BUTTON_TIMER, g_Repeat.interval, nullptr);
}

// The arrow inside the item rectangle, pushed by one pixel while pressed.
bool ArrowPoints(const RECT& r, int32_t direction, bool pressed, POINT* arrow) {
  const LONG s = pressed ? 1 : 0;
  const LONG m = (r.left + r.right) / 2;
  if (direction == 1) {
    arrow[0] = {m + s, r.top + 2 + s};
    arrow[1] = {r.left + 2 + s, r.bottom - 3 + s};
    arrow[2] = {r.right - 2 + s, r.bottom - 3 + s};
    return true;
  }
  if (direction == 2) {
    arrow[0] = {r.right - 2 + s, r.top + 2 + s};
    arrow[1] = {r.left + 2 + s, r.top + 2 + s};
    arrow[2] = {m + s, r.bottom - 3 + s};
    return true;
  }
  return false;
}

void IncrementButtonDraw(const DRAWITEMSTRUCT* item, int32_t direction) {
  HDC dc = item->hDC;
  if (!dc) return;
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  const RECT& r = item->rcItem;
  HPEN pen = CreatePen(PS_SOLID, 1, disabled ? 0x7F7F7F : 0);
  HGDIOBJ previousPen = SelectObject(dc, pen);
  HGDIOBJ previousBrush = SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  Rectangle(dc, r.left, r.top, r.right, r.bottom);
  POINT arrow[3];
  if (ArrowPoints(r, direction, (item->itemState & ODS_SELECTED) != 0, arrow)) {
    SelectObject(dc, GetStockObject(disabled ? DKGRAY_BRUSH : BLACK_BRUSH));
    Polygon(dc, arrow, 3);
  }
  SelectObject(dc, previousBrush);
  SelectObject(dc, previousPen);
  DeleteObject(pen);
}

}  // namespace
}  // namespace drawbase

using namespace drawbase;

TARVO_EXPORT void CheckIncrementButton(const DRAWITEMSTRUCT* drawItem, int32_t direction, HWND dialog) {
  if (!drawItem) return;
  IncrementButtonDraw(drawItem, direction);
  IncrementButtonTimer(drawItem, dialog);
}

TARVO_EXPORT void IncrementButtonTimer(const DRAWITEMSTRUCT* drawItem, HWND dialog) {
  PaceLoad();
  if (drawItem) RepeatFollow(drawItem, dialog);
  else RepeatTick(dialog);
}
