// The dictionary dialog follows its size: the controls below the list keep their
// distance from the bottom, the buttons their corner, and the controls of each language
// move and stretch with that language's list column, so that what is typed stands under
// the texts of its language.
#include "dictionary_dialog_layout.h"

#include <algorithm>
#include <array>

#include "../base/context.h"
#include "dialog_place.h"
#include "text.h"

namespace drawtext {
namespace {

constexpr int32_t kLanguages = 1 + DICTIONARY_MAX_FOREIGN;
constexpr int32_t kFrame = 32017;
constexpr int32_t kHelp = 2082;

struct Place {
  RECT rect{};  // the template's place in client coordinates
  bool shown = false;
};

struct Layout {
  bool ready = false;
  SIZE client{};
  Place list, frame, ok, cancel, help;
  // Per group: the template's span (the least left, the greatest right) and each
  // control's place.
  std::array<RECT, kLanguages> span{};
  std::array<std::array<Place, kDictionaryGroupSize>, kLanguages> groups{};
  int32_t languages = 1;
  std::array<int32_t, kLanguages> widths{};
  int32_t scroll = -1;
};
Layout g_Layout;

Place PlaceOf(HWND dialog, int32_t id) {
  Place p;
  HWND control = GetDlgItem(dialog, id);
  if (!control) return p;
  GetWindowRect(control, &p.rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&p.rect), 2);
  p.shown = true;
  return p;
}

void MoveTo(HWND dialog, int32_t id, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  HWND control = GetDlgItem(dialog, id);
  if (control) MoveWindow(control, left, top, std::max(0, right - left), std::max(0, bottom - top), TRUE);
}

int32_t FrameWidth() { return GetSystemMetrics(SM_CXDLGFRAME); }

}  // namespace

void DictionaryGroupIds(int32_t g, int32_t ids[kDictionaryGroupSize]) {
  const int32_t list[kDictionaryGroupSize] = {34101 + g,     34111 + g, 34301 + g, 34201 + 2 * g,
                                              34202 + 2 * g, 34311 + g, 34221 + g, g == 0 ? 34341 : 34321 + g,
                                              34121 + g,     34116 + g};
  std::copy(list, list + kDictionaryGroupSize, ids);
}

void DictionaryDlgGroupsInit(HWND dialog, int32_t languages) {
  Layout& l = g_Layout;
  l = Layout{};
  l.languages = std::clamp<int32_t>(languages, 1, kLanguages);
  RECT client{};
  GetClientRect(dialog, &client);
  l.client = {client.right, client.bottom};
  l.list = PlaceOf(dialog, kDictionaryList);
  l.frame = PlaceOf(dialog, kFrame);
  l.ok = PlaceOf(dialog, IDOK);
  l.cancel = PlaceOf(dialog, IDCANCEL);
  l.help = PlaceOf(dialog, kHelp);
  for (int32_t g = 0; g < kLanguages; ++g) {
    int32_t ids[kDictionaryGroupSize];
    DictionaryGroupIds(g, ids);
    RECT span{INT32_MAX, 0, INT32_MIN, 0};
    for (int32_t c = 0; c < kDictionaryGroupSize; ++c) {
      Place& p = l.groups[g][c];
      p = PlaceOf(dialog, ids[c]);
      if (!p.shown) continue;
      span.left = std::min(span.left, p.rect.left);
      span.right = std::max(span.right, p.rect.right);
      if (g >= l.languages) ShowWindow(GetDlgItem(dialog, ids[c]), SW_HIDE);
    }
    if (span.left > span.right) span = RECT{0, 0, 0, 0};
    l.span[g] = span;
  }
  l.ready = true;
}

void DictionaryDlgInitialSize(HWND dialog, const RECT* caller, int32_t storedHeight) {
  HWND list = GetDlgItem(dialog, kDictionaryList);
  int32_t width = 0;
  for (int32_t c = 0; c < g_Layout.languages; ++c)
    width += static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
  width += drawbase::Host()->DialogFrameExtraWidth + 5 * FrameWidth() + 1;
  RECT r{};
  GetWindowRect(dialog, &r);
  const int32_t height = storedHeight > 0 ? storedHeight : r.bottom - r.top;
  const int32_t x = caller ? caller->left : r.left;
  const int32_t y = caller ? caller->bottom : r.top;
  MoveWindow(dialog, x, y, std::max(width, kDictionaryMinWidth), std::max(height, kDictionaryMinHeight), TRUE);
  CheckDialogBoxInMultiMonitorScreen(dialog);
  DictionaryDlgLayout(dialog);
}

void DictionaryDlgLayout(HWND dialog) {
  const Layout& l = g_Layout;
  if (!l.ready) return;
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t dx = client.right - l.client.cx, dy = client.bottom - l.client.cy;
  // OK and Cancel keep the bottom right corner, Help the bottom left.
  for (const auto& [id, p] : {std::pair<int32_t, const Place*>{IDOK, &l.ok}, {IDCANCEL, &l.cancel}})
    if (p->shown) MoveTo(dialog, id, p->rect.left + dx, p->rect.top + dy, p->rect.right + dx, p->rect.bottom + dy);
  if (l.help.shown)
    MoveTo(dialog, kHelp, l.help.rect.left, l.help.rect.top + dy, l.help.rect.right, l.help.rect.bottom + dy);
  // The frame and the list take the rest of the size.
  for (const auto& [id, p] : {std::pair<int32_t, const Place*>{kFrame, &l.frame}, {kDictionaryList, &l.list}})
    if (p->shown) MoveTo(dialog, id, p->rect.left, p->rect.top, p->rect.right + dx, p->rect.bottom + dy);
  DictionaryEditRowAlign(dialog, true);
  CheckDialogBoxInMultiMonitorScreen(dialog);
}

bool DictionaryEditRowAlign(HWND dialog, bool force) {
  Layout& l = g_Layout;
  if (!l.ready) return false;
  HWND list = GetDlgItem(dialog, kDictionaryList);
  if (!list) return false;
  std::array<int32_t, kLanguages> widths{};
  for (int32_t c = 0; c < l.languages; ++c)
    widths[c] = static_cast<int32_t>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
  const int32_t scroll = GetScrollPos(list, SB_HORZ);
  if (!force && widths == l.widths && scroll == l.scroll) return false;
  l.widths = widths;
  l.scroll = scroll;
  // The list's client area in dialog coordinates: the columns start at its left.
  RECT area{};
  GetClientRect(list, &area);
  MapWindowPoints(list, dialog, reinterpret_cast<POINT*>(&area), 2);
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t dy = client.bottom - l.client.cy;
  int32_t columnLeft = area.left - scroll;
  for (int32_t g = 0; g < l.languages; ++g) {
    const int32_t columnRight = columnLeft + widths[g];
    const RECT& span = l.span[g];
    const int32_t spanWidth = span.right - span.left;
    int32_t ids[kDictionaryGroupSize];
    DictionaryGroupIds(g, ids);
    for (int32_t c = 0; c < kDictionaryGroupSize; ++c) {
      const Place& p = l.groups[g][c];
      if (!p.shown) continue;
      // A control as wide as most of its group stretches with the column; the others
      // keep their width at the side of the group they stood nearer to.
      const int32_t width = p.rect.right - p.rect.left;
      const int32_t fromLeft = p.rect.left - span.left, fromRight = span.right - p.rect.right;
      int32_t left, right;
      if (2 * width > spanWidth) {
        left = columnLeft + fromLeft;
        right = columnRight - fromRight;
      } else if (fromLeft <= fromRight) {
        left = columnLeft + fromLeft;
        right = left + width;
      } else {
        right = columnRight - fromRight;
        left = right - width;
      }
      const int32_t shownLeft = std::max(left, static_cast<int32_t>(area.left));
      const int32_t shownRight = std::min(right, static_cast<int32_t>(area.right));
      HWND control = GetDlgItem(dialog, ids[c]);
      if (shownRight - shownLeft <= FrameWidth()) {
        ShowWindow(control, SW_HIDE);
        continue;
      }
      MoveTo(dialog, ids[c], shownLeft, p.rect.top + dy, shownRight, p.rect.bottom + dy);
      ShowWindow(control, SW_SHOW);
    }
    columnLeft = columnRight;
  }
  InvalidateRect(dialog, nullptr, FALSE);
  return true;
}

}  // namespace drawtext
