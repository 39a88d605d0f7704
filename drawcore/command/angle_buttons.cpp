// The angle buttons of the block and paste dialogs: two groups of four owner-drawn
// buttons with a normal and a marked icon each, the one of the current dialog angle
// drawn marked.
#include "angle_buttons.h"

#include <cstdint>

#include "../base/base.h"
#include "../base/context.h"
#include "dialog_angle.h"
#include "../base/base_messages.h"
#include "base_state.h"
#include "view.h"
#include "window_redraw.h"
#include "record_api.h"
#include "layer_dialogs.h"

using drawbase::Host;

namespace drawcmd {
namespace {

struct AngleButton {
  HWND window = nullptr;
  HICON icon = nullptr;
  HICON marked = nullptr;
  POINT position{};
  // Set by a plain drawing and cleared by a pressed one, so AngleButtonDraw gives the pressed look
  // only to a button last drawn plain.
  bool drawn = false;
};
// Indexed by group, then by quarter turn. An entry whose window stays null is skipped by
// AngleButtonsShow, but AngleButtonDraw can still serve it.
AngleButton g_Buttons[2][4];

const char* const kIcons[4][2] = {
    {"OForg_0", "OForg_0M"}, {"OForg_90", "OForg_90M"}, {"OForg_180", "OForg_180M"}, {"OForg_270", "OForg_270M"}};

bool GroupValid(int32_t group) { return group == 0 || group == 1; }

}  // namespace

double& BlockDialogAngle() { return drawbase::UserValues().BlokkRotationNegated; }

// The comparison is exact: 180 gives 2, while 45, 360 or -90 give -1, and then no button is drawn
// marked.
int32_t AngleButtonMarked(double angle) {
  for (int32_t i = 0; i < 4; ++i)
    if (angle == 90.0 * i) return i;
  return -1;
}

}  // namespace drawcmd

using namespace drawcmd;

// Takes the row's top left corner in position and changes it for the caller: x ends right of the
// fourth button and y returns the icon height.
TARVO_EXPORT void AngleButtonsCreate(HWND dialog, POINT* position, int32_t besideMeasure, int32_t group) {
  if (!dialog || !position || !GroupValid(group)) return;
  const int32_t size = GetSystemMetrics(SM_CXICON), height = GetSystemMetrics(SM_CYICON);
  if (besideMeasure) {
    RECT measure{};
    HWND button = GetDlgItem(dialog, 32141);
    if (button && GetWindowRect(button, &measure)) {
      POINT corner{measure.right, measure.top};
      // GetWindowRect answers in screen coordinates, but a child window is placed in its parent's
      // client coordinates.
      ScreenToClient(dialog, &corner);
      position->x = corner.x + GetSystemMetrics(SM_CXDLGFRAME);
      // Centres the row on control 32141: a control 24 high with icons 32 high gives an offset of
      // -4. Without that control the caller's position stands.
      position->y = corner.y + ((measure.bottom - measure.top) - height) / 2;
    }
  }
  const HINSTANCE resources = Host()->BaseResourceInstance;
  for (int32_t i = 0; i < 4; ++i) {
    AngleButton& b = g_Buttons[group][i];
    b.position = *position;
    // Both groups use the control ids 19000 to 19003, so an id alone does not tell the group;
    // AngleButtonDraw gets it as an argument.
    b.window = CreateWindowExA(0, "button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, position->x, position->y,
                               size, height, dialog, reinterpret_cast<HMENU>(static_cast<intptr_t>(19000 + i)),
                               nullptr, nullptr);
    b.icon = LoadIconA(resources, kIcons[i][0]);
    b.marked = LoadIconA(resources, kIcons[i][1]);
    b.drawn = false;
    position->x += size;
  }
  position->y = height;
}

TARVO_EXPORT void BlockAngleButtonsCreate(HWND dialog) {
  POINT position{0, 0};
  AngleButtonsCreate(dialog, &position, 1, 0);
}

TARVO_EXPORT void AngleButtonsShow(HWND dialog, int32_t group) {
  if (!GroupValid(group)) return;
  const int32_t marked = AngleButtonMarked(BlockDialogAngle());
  for (int32_t i = 0; i < 4; ++i) {
    AngleButton& b = g_Buttons[group][i];
    if (!b.window) continue;
    SetWindowPos(b.window, nullptr, b.position.x, b.position.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    HDC dc = GetDC(b.window);
    if (dc) {
      DrawIcon(dc, 0, 0, i == marked ? b.marked : b.icon);
      ReleaseDC(b.window, dc);
    }
    b.drawn = true;
  }
  (void)dialog;
}

TARVO_EXPORT void AngleButtonDraw(HWND, int32_t controlId, const DRAWITEMSTRUCT* item, int32_t group) {
  // The id range is checked before use because the id less 19000 indexes both g_Buttons and
  // kIcons.
  if (!item || !GroupValid(group) || controlId < 19000 || controlId > 19003) return;
  AngleButton& b = g_Buttons[group][controlId - 19000];
  // Buttons of a template have their icons loaded at their first drawing.
  if (!b.icon) {
    b.icon = LoadIconA(Host()->BaseResourceInstance, kIcons[controlId - 19000][0]);
    b.marked = LoadIconA(Host()->BaseResourceInstance, kIcons[controlId - 19000][1]);
  }
  const bool pressed = (item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED);
  HICON icon = AngleButtonMarked(BlockDialogAngle()) == controlId - 19000 ? b.marked : b.icon;
  // The pressed look is a grey left and top edge with the icon moved 2 pixels in.
  if (pressed && b.drawn) {
    HPEN pen = CreatePen(PS_SOLID, 2, 0x808080);
    HGDIOBJ old = SelectObject(item->hDC, pen);
    MoveToEx(item->hDC, item->rcItem.left, item->rcItem.bottom, nullptr);
    LineTo(item->hDC, item->rcItem.left, item->rcItem.top);
    LineTo(item->hDC, item->rcItem.right, item->rcItem.top);
    // A pen must not be deleted while it is selected into a device context, so the old one goes
    // back first.
    SelectObject(item->hDC, old);
    DeleteObject(pen);
    DrawIcon(item->hDC, item->rcItem.left + 2, item->rcItem.top + 2, icon);
    b.drawn = false;
    return;
  }
  DrawIcon(item->hDC, item->rcItem.left, item->rcItem.top, icon);
  b.drawn = true;
}
