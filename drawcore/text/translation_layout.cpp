// The translation dialog sized by the user: the list grows with the dialog, the rows of
// controls under it follow the bottom edge, the right-hand groups and the buttons the
// right edge; the document preview of the documentation dialog keeps its share of the
// width.
#include "translation_layout.h"

#include <algorithm>
#include <vector>

#include "../base/context.h"
#include "dialog_place.h"

namespace drawtext {
namespace {

constexpr int32_t kList = 32015;
constexpr int32_t kSummary = 32017;
constexpr int32_t kPreviewFrame = 32023;
constexpr int32_t kPreview = 8001;
constexpr int32_t kNone = -16384;

struct Placed {
  HWND window;
  int32_t id;
  RECT rect;  // client coordinates of the dialog, as the template gave them
};

struct TemplateLayout {
  HWND dialog = nullptr;
  SIZE client{};
  RECT list{};
  std::vector<Placed> controls;
};
TemplateLayout g_Template;

RECT ClientRectOf(HWND dialog, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  MapWindowPoints(nullptr, dialog, corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

void Place(const Placed& c, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  MoveWindow(c.window, left, top, std::max(right - left, 0), std::max(bottom - top, 0), TRUE);
}

}  // namespace

void TranslationDlgControlsInit(HWND dialog) {
  g_Template = TemplateLayout{};
  g_Template.dialog = dialog;
  RECT client{};
  GetClientRect(dialog, &client);
  g_Template.client = SIZE{client.right - client.left, client.bottom - client.top};
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    if (child == TranslationSplitterWindow()) continue;
    const Placed c{child, GetDlgCtrlID(child), ClientRectOf(dialog, child)};
    if (c.id == kList) g_Template.list = c.rect;
    g_Template.controls.push_back(c);
  }
}

int32_t TranslationDlgWidthFor(int32_t width, int32_t sizeProcent) {
  const int32_t share = std::clamp(sizeProcent, 10000, 90000);
  if (width - static_cast<int64_t>(width) * share / 100000 >= kTranslationMinWidth) return width;
  return static_cast<int32_t>(static_cast<int64_t>(kTranslationMinWidth) * 100000 / (100000 - share));
}

void TranslationDlgLayout(HWND dialog, int32_t type, int32_t sizeProcent) {
  if (dialog != g_Template.dialog || g_Template.controls.empty()) return;
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t width = client.right - client.left, height = client.bottom - client.top;
  const RECT& list = g_Template.list;
  // The shift of the list part: in the documentation dialog the preview takes its share.
  int32_t shift = 0;
  if (type == 2) {
    const int32_t split = static_cast<int32_t>(static_cast<int64_t>(width) * std::clamp(sizeProcent, 10000, 90000) / 100000);
    shift = std::max(split, 40) - list.left;
  }
  const int32_t dx = width - static_cast<int32_t>(g_Template.client.cx);
  const int32_t dy = height - static_cast<int32_t>(g_Template.client.cy);
  // Controls right of the middle of the template's list keep to the right edge.
  const int32_t middle = (list.left + list.right) / 2;
  for (const Placed& c : g_Template.controls) {
    const RECT& r = c.rect;
    if (c.id == kList) {
      Place(c, r.left + shift, r.top, std::max(r.right + dx, r.left + shift + 60), std::max(r.bottom + dy, r.top + 40));
    } else if (c.id == kPreviewFrame || c.id == kPreview) {
      Place(c, r.left, r.top, r.right + shift, r.bottom + dy);
      if (c.id == kPreviewFrame && TranslationSplitterWindow())
        MoveWindow(TranslationSplitterWindow(), r.right + shift + 1, r.top, std::max<int32_t>(list.left - r.right - 2, 3),
                   std::max<int32_t>(r.bottom + dy - r.top, 0), TRUE);
    } else if (r.top >= list.bottom) {
      const bool right = r.left >= middle;
      const int32_t h = right ? dx : shift;
      // The summary runs from its place on the left to the buttons on the right.
      const int32_t grow = c.id == kSummary ? dx : h;
      Place(c, r.left + h, r.top + dy, r.right + grow, r.bottom + dy);
    }
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

void TranslationDlgPlace(HWND dialog, const int32_t* position, const int32_t* size) {
  RECT r{};
  GetWindowRect(dialog, &r);
  if (position[0] == kNone || position[1] == kNone) {
    const RECT& area = drawdb::Host()->WorkAreaRect;
    HWND main = drawdb::Host()->MainWindowHandle;
    if (main) DlgCentreInArea(dialog, main, area.left, area.top, area.right, area.bottom, nullptr);
    return;
  }
  int32_t x = position[0], y = position[1];
  int32_t w = size[0] == kNone ? r.right - r.left : std::max(size[0], kTranslationMinWidth);
  int32_t h = size[1] == kNone ? r.bottom - r.top : std::max(size[1], kTranslationMinHeight);
  MoveDialogBoxToPoint_EXtend(&x, &y, &w, &h);
  MoveWindow(dialog, x, y, w, h, TRUE);
}

}  // namespace drawtext
