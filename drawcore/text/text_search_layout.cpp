// The search dialog sized by the user: the search row spans the width, the sort group
// and the buttons keep to the bottom, and the result list takes the room between.
#include <algorithm>
#include <cstring>

#include "../base/context.h"
#include "dialog_place.h"
#include "text_search.h"

namespace drawtext {
namespace {

// Places a dialog and its controls in pixels from the current client size. TextSearchDlgLayout
// drives it: on opening it may first place the window, then it sets the search row from the right
// edge inwards, the bottom row, the sort group above that, and gives the list what remains.
// TextDlgPlacementMessage runs a layout again after each WM_SIZE and records the user's placement.
// Sizes of buttons and labels are read back from the controls, so only positions and the
// stretching parts are computed.
constexpr int32_t kUnset = -16384;

int32_t Width(const RECT& r) { return r.right - r.left; }
int32_t Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// Gives the control's rectangle in the dialog's client coordinates, the ones MoveWindow expects
// for a child. A missing control gives an empty rectangle, so it counts as zero width in the sums.
RECT TextDlgChildRect(HWND dialog, int32_t id) {
  RECT r{};
  HWND child = GetDlgItem(dialog, id);
  if (!child) return r;
  GetWindowRect(child, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  MapWindowPoints(nullptr, dialog, corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A negative size, which a narrow dialog can produce in the callers' sums, becomes 0. Nothing is
// repainted here; the layout does that once at its end.
void TextDlgChildMove(HWND dialog, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h) {
  HWND child = GetDlgItem(dialog, id);
  if (child) MoveWindow(child, x, y, std::max(w, 0), std::max(h, 0), FALSE);
}

bool TextDlgPlace(HWND dialog, const int32_t* placement, int32_t minWidth, int32_t minHeight) {
  // One unknown value of the four is enough to treat the whole record as not set.
  if (std::find(placement, placement + 4, kUnset) != placement + 4) {
    // Not yet placed by the user: only into the drawing area, as the template is.
    const ApplDllVezMu* host = drawbase::Host();
    if (host->MainWindowHandle)
      DlgCentreInArea(dialog, host->MainWindowHandle, host->WorkAreaRect.left, host->WorkAreaRect.top,
                      host->WorkAreaRect.right, host->WorkAreaRect.bottom, nullptr);
    return false;
  }
  // The least size is applied first; the adjusting call takes all four by pointer, and the window
  // is moved to whatever it leaves in them.
  int32_t x = placement[0], y = placement[1], w = std::max(placement[2], minWidth), h = std::max(placement[3], minHeight);
  MoveDialogBoxToPoint_EXtend(&x, &y, &w, &h);
  MoveWindow(dialog, x, y, w, h, FALSE);
  return true;
}

namespace {

struct SortGroupMetrics {
  SortRadioRow radios;
  int32_t inset, radioHeight, height;
};

SortGroupMetrics SortGroupMeasure(HWND dialog, int32_t inner) {
  RECT units{4, 10, 0, 0};  // frame inset, radio row height in dialog units
  MapDialogRect(dialog, &units);
  SortGroupMetrics g{};
  g.inset = units.left;
  g.radioHeight = units.top;
  g.radios = SortRadioLayout(inner, std::max(GetSystemMetrics(SM_CXDLGFRAME), 1), TextSearchRussianWidths());
  // Two insets stand above the radios and one below. With an inset of 8 and rows of 20, one row
  // gives 44 and two give 64.
  g.height = g.inset * 3 + (g.radios.oneRow ? 1 : 2) * g.radioHeight;
  return g;
}

}  // namespace

// Asked before the group is placed, because its top is reckoned upwards from the bottom row.
// TextDlgSortGroup must get the same inner width, or the number of rows could differ.
int32_t TextDlgSortGroupHeight(HWND dialog, int32_t inner) { return SortGroupMeasure(dialog, inner).height; }

void TextDlgSortGroup(HWND dialog, int32_t left, int32_t top, int32_t inner) {
  const SortGroupMetrics g = SortGroupMeasure(dialog, inner);
  TextDlgChildMove(dialog, 16016, left, top, inner, g.height);
  for (int32_t k = 0; k < 5; ++k)
    TextDlgChildMove(dialog, 16017 + k, left + g.radios.left[k], top + g.inset * 2 + g.radios.line[k] * g.radioHeight,
                     g.radios.width[k], g.radioHeight);
}

int32_t TextDlgBottomRow(HWND dialog, int32_t m, int32_t gap) {
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t width = Width(client), height = Height(client);
  const RECT help = TextDlgChildRect(dialog, 2082), ok = TextDlgChildRect(dialog, IDOK);
  const RECT cancel = TextDlgChildRect(dialog, IDCANCEL), status = TextDlgChildRect(dialog, 32017);
  const int32_t buttonTop = height - m - Height(help);
  TextDlgChildMove(dialog, 2082, m, buttonTop, Width(help), Height(help));
  TextDlgChildMove(dialog, IDCANCEL, width - m - Width(cancel), buttonTop, Width(cancel), Height(cancel));
  const int32_t okLeft = width - m - Width(cancel) - gap - Width(ok);
  TextDlgChildMove(dialog, IDOK, okLeft, buttonTop, Width(ok), Height(ok));
  const int32_t statusLeft = m + Width(help) + gap * 2;
  // A status of one line stands beside the buttons, a taller one ends with them.
  const int32_t statusTop = Height(status) <= Height(help) ? buttonTop + (Height(help) - Height(status)) / 2
                                                           : buttonTop + Height(help) - Height(status);
  // With buttons 24 high, a status of 16 starts 4 below their top and one of 40 starts 16 above
  // it. The smaller top is returned, so what stands above clears both.
  TextDlgChildMove(dialog, 32017, statusLeft, statusTop, okLeft - gap * 2 - statusLeft, Height(status));
  return std::min(buttonTop, statusTop);
}

bool TextDlgPlacementMessage(HWND dialog, UINT message, LPARAM lParam, RECT* last, int32_t* placement,
                             SIZE least, void (*layout)(HWND, int32_t*, bool)) {
  if (message == WM_GETMINMAXINFO) {
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    if (!info) return false;
    SetSizeableDlgMaxSize(dialog, info);
    info->ptMinTrackSize = POINT{least.cx, least.cy};
    return true;
  }
  if (message != WM_MOVE && message != WM_SIZE) return false;
  POINT position{};
  SIZE size{};
  if (DlgPlacementTrack(dialog, last, least.cx, least.cy, &position, &size)) {
    placement[0] = position.x, placement[1] = position.y, placement[2] = size.cx, placement[3] = size.cy;
  }
  // Passes false for placing: the window already has its new size, and moving it from within its
  // own WM_SIZE would work against the user's drag.
  if (message == WM_SIZE) layout(dialog, placement, false);
  return true;
}

TextDlgMetrics TextDlgMeasure(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  RECT units{7, 2, 0, 0};  // margin and gap in dialog units
  MapDialogRect(dialog, &units);
  return TextDlgMetrics{units.left, units.top, Width(client)};
}

bool TextSearchRussianWidths() { return std::strncmp(drawbase::Host()->RcLanguageSuffix, "Rus", 3) == 0; }

SortRadioRow SortRadioLayout(int32_t innerWidth, int32_t frame, bool russian) {
  SortRadioRow row{};
  row.factor = russian ? 2 : 1;
  row.oneRow = innerWidth >= 498;
  const int32_t units = row.oneRow ? 1 + 4 * row.factor : 1 + 2 * row.factor;
  // The first radio takes one unit, the others factor units each. For 498 wide, frame 3 and factor
  // 1 the unit is (498 - 18) / 5 = 96, with lefts at 3, 102, 201, 300 and 399. For 400 wide only
  // three share the row: the unit is 382 / 3 = 127, with lefts at 3, 133 and 263.
  row.unit = std::max((innerWidth - 6 * frame) / units, 0);
  int32_t x = frame;
  for (int32_t k = 0; k < 5; ++k) {
    const int32_t width = k == 0 ? row.unit : row.factor * row.unit;
    if (row.oneRow || k < 3) {
      row.left[k] = x;
      row.width[k] = width;
      row.line[k] = 0;
      x += width + frame;
    } else {
      // The last two stand under the second and third.
      row.left[k] = row.left[k - 2];
      row.width[k] = row.width[k - 2];
      row.line[k] = 1;
    }
  }
  return row;
}

void TextSearchDlgLayout(HWND dialog, int32_t* placement, bool place) {
  // Without a full record the controls keep their template positions until the first WM_SIZE lays
  // them out.
  if (place && !TextDlgPlace(dialog, placement, 288, 260)) return;
  const auto [m, gap, width] = TextDlgMeasure(dialog);

  // The search row: label, combo, keyboard button at its right end, then the history
  // buttons at the dialog's right edge.
  const RECT label = TextDlgChildRect(dialog, 16012), combo = TextDlgChildRect(dialog, 16001);
  const RECT keyboard = TextDlgChildRect(dialog, 16103), store = TextDlgChildRect(dialog, 16002);
  const RECT add = TextDlgChildRect(dialog, 16003);
  const int32_t rowHeight = std::max(Height(keyboard), 1);
  // Works leftwards, each control taking its width and a gap off the right edge. With width 400,
  // margin 11, gap 3 and buttons of 24, they start at 365, 338 and 311; the combo gets what is
  // left after the label.
  int32_t right = width - m;
  right -= Width(add);
  TextDlgChildMove(dialog, 16003, right, m, Width(add), Height(add));
  right -= gap + Width(store);
  TextDlgChildMove(dialog, 16002, right, m, Width(store), Height(store));
  right -= gap + Width(keyboard);
  TextDlgChildMove(dialog, 16103, right, m, Width(keyboard), Height(keyboard));
  TextDlgChildMove(dialog, 16012, m, m + (rowHeight - Height(label)) / 2, Width(label), Height(label));
  const int32_t comboLeft = m + Width(label) + gap;
  TextDlgChildMove(dialog, 16001, comboLeft, m, right - gap - comboLeft, Height(combo));

  // The bottom row, the sort group above it, the list between.
  const int32_t bottom = TextDlgBottomRow(dialog, m, gap);
  const int32_t inner = width - 2 * m;
  const int32_t groupTop = bottom - gap * 2 - TextDlgSortGroupHeight(dialog, inner);
  TextDlgSortGroup(dialog, m, groupTop, inner);
  const int32_t listTop = m + rowHeight + gap * 2;
  // The list is kept at least 20 pixels high, however little room remains.
  TextDlgChildMove(dialog, kTextList, m, listTop, inner, std::max(groupTop - gap * 2 - listTop, 20));
  // The moves above suppressed repainting, so the whole client area is redrawn here in one go.
  InvalidateRect(dialog, nullptr, TRUE);
}

}  // namespace drawtext
