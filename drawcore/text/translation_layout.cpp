// The translation dialog sized by the user: the list grows with the dialog, the rows of
// controls under it keep to the bottom edge, the search row spreads across the width and
// the buttons keep to the bottom right; the document preview of the documentation dialog
// keeps its share of the width.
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
constexpr int32_t kSelectedFrame = 16012;
constexpr int32_t kSearchFrame = 16016;
constexpr int32_t kOrderFirst = 34201;
constexpr int32_t kFilterFirst = 34211;
constexpr int32_t kIcons[3] = {1001, 1002, 1003};
// The buttons from the right edge leftwards.
constexpr int32_t kButtons[4] = {IDCANCEL, IDOK, 16105, 2082};
constexpr int32_t kNone = -16384;

// One part of the search row: its label above, the history buttons, the combo and the
// keyboard button; the target languages' parts have a separator before them.
struct SearchPart {
  int32_t label, separator, store, add, combo, keyboard;
};
constexpr SearchPart kSearchParts[3] = {{34302, 0, 16002, 16003, 16001, 16103},
                                        {34312, 34304, 34222, 34322, 34122, 34117},
                                        {34313, 34303, 34223, 34323, 34123, 34118}};
// A target language's part is at most this many times as wide as its label.
constexpr double kPartPerLabel = 1.6;

struct Placed {
  HWND window;
  int32_t id;
  RECT rect;  // client coordinates of the dialog, as the template gave them
  int32_t group = 0;  // the frame it moves with: 1 selected text, 2 order, 3 filter
};

struct TemplateLayout {
  HWND dialog = nullptr;
  SIZE client{};
  std::vector<Placed> controls;
  RECT groups[4] = {};  // the template's frames of the groups above
};
TemplateLayout g_Template;

RECT ClientRectOf(HWND dialog, HWND control) {
  RECT r{};
  GetWindowRect(control, &r);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  MapWindowPoints(nullptr, dialog, corners, 2);
  return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

int32_t Width(const RECT& r) { return r.right - r.left; }
int32_t Height(const RECT& r) { return r.bottom - r.top; }

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.right <= outer.right && inner.top >= outer.top &&
         inner.bottom <= outer.bottom;
}

const Placed* Find(int32_t id) {
  for (const Placed& c : g_Template.controls)
    if (c.id == id) return &c;
  return nullptr;
}

RECT TemplateRect(int32_t id) {
  const Placed* c = Find(id);
  return c ? c->rect : RECT{};
}

void Place(const Placed& c, int32_t left, int32_t top, int32_t width, int32_t height) {
  MoveWindow(c.window, left, top, std::max(width, 0), std::max(height, 0), TRUE);
}

void PlaceId(int32_t id, int32_t left, int32_t top, int32_t width, int32_t height) {
  if (const Placed* c = Find(id)) Place(*c, left, top, width, height);
}

// The template's size of a control at a new place.
void MoveId(int32_t id, int32_t left, int32_t top) {
  const RECT r = TemplateRect(id);
  PlaceId(id, left, top, Width(r), Height(r));
}

// The smallest unnamed frame around a radio button: the order's and the filter's
// groups have no id of their own.
const Placed* FrameAround(int32_t radio) {
  const Placed* button = Find(radio);
  const Placed* best = nullptr;
  if (!button) return nullptr;
  for (const Placed& c : g_Template.controls) {
    if (&c == button || !Inside(button->rect, c.rect)) continue;
    if (!best || Width(c.rect) * Height(c.rect) < Width(best->rect) * Height(best->rect)) best = &c;
  }
  return best;
}

// The B controls are hidden at open when the second target language is not in use.
bool LanguageBShown() {
  const Placed* combo = Find(kSearchParts[2].combo);
  return combo && (GetWindowLongA(combo->window, GWL_STYLE) & WS_VISIBLE);
}

// The search row across the list part: the source part keeps its width, the target
// languages' parts share the rest, each at most 1.6 times as wide as its label.
void SearchRowLayout(int32_t left, int32_t top, int32_t right, int32_t pieceGap) {
  const RECT frame = TemplateRect(kSearchFrame);
  PlaceId(kSearchFrame, left, top, right - left, Height(frame));
  const RECT firstStore = TemplateRect(kSearchParts[0].store);
  const int32_t pad = firstStore.left - frame.left;
  const int32_t innerLeft = left + pad, innerRight = right - pad;
  auto fixed = [pieceGap](const SearchPart& p) {
    return Width(TemplateRect(p.store)) + Width(TemplateRect(p.add)) + Width(TemplateRect(p.keyboard)) + 3 * pieceGap;
  };
  const SearchPart& source = kSearchParts[0];
  // The room between two parts, with the separator at its place in it.
  const int32_t between = TemplateRect(kSearchParts[1].store).left - TemplateRect(source.keyboard).right;
  const int32_t separatorAt = TemplateRect(kSearchParts[1].separator).left - TemplateRect(source.keyboard).right;
  const int32_t parts = LanguageBShown() ? 2 : 1;
  const int32_t leastCombo = pieceGap * 8;
  int32_t sourceCombo = Width(TemplateRect(source.combo));
  int32_t rest = innerRight - innerLeft - (fixed(source) + sourceCombo) - parts * between;
  // Too narrow for the target languages' least combos: the source combo gives way.
  const int32_t wanted = parts * (fixed(kSearchParts[1]) + leastCombo);
  if (rest < wanted) {
    const int32_t give = std::min(wanted - rest, std::max(sourceCombo - leastCombo, 0));
    sourceCombo -= give;
    rest += give;
  }
  auto place = [&](const SearchPart& p, int32_t x, int32_t combo) {
    const RECT label = TemplateRect(p.label);
    const int32_t width = fixed(p) + combo;
    PlaceId(p.label, x, top + label.top - frame.top, std::min(Width(label), width), Height(label));
    for (int32_t id : {p.store, p.add}) {
      MoveId(id, x, top + TemplateRect(id).top - frame.top);
      x += Width(TemplateRect(id)) + pieceGap;
    }
    const RECT c = TemplateRect(p.combo);
    PlaceId(p.combo, x, top + c.top - frame.top, combo, Height(c));
    x += combo + pieceGap;
    MoveId(p.keyboard, x, top + TemplateRect(p.keyboard).top - frame.top);
    return x + Width(TemplateRect(p.keyboard));
  };
  int32_t x = place(source, innerLeft, sourceCombo);
  const int32_t share = rest / parts;
  for (int32_t k = 1; k <= 2; ++k) {
    const SearchPart& p = kSearchParts[k];
    const RECT separator = TemplateRect(p.separator);
    PlaceId(p.separator, x + separatorAt, top + separator.top - frame.top, Width(separator), Height(separator));
    const int32_t cap = static_cast<int32_t>(Width(TemplateRect(p.label)) * kPartPerLabel);
    const int32_t combo = std::max(std::min(share, cap) - fixed(p), 0);
    x = place(p, x + between, combo);
  }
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
    g_Template.controls.push_back(Placed{child, GetDlgCtrlID(child), ClientRectOf(dialog, child)});
  }
  // The groups move whole: their frames with what lies inside them.
  const Placed* frames[4] = {nullptr, Find(kSelectedFrame), FrameAround(kOrderFirst), FrameAround(kFilterFirst)};
  for (int32_t g = 1; g < 4; ++g) {
    if (!frames[g]) continue;
    g_Template.groups[g] = frames[g]->rect;
    for (Placed& c : g_Template.controls)
      if (Inside(c.rect, frames[g]->rect)) c.group = g;
  }
}

int32_t TranslationDlgWidthFor(int32_t width, int32_t sizeProcent) {
  const int32_t share = std::clamp(sizeProcent, 10000, 90000);
  if (width - static_cast<int64_t>(width) * share / 100000 >= kTranslationMinWidth) return width;
  return static_cast<int32_t>(static_cast<int64_t>(kTranslationMinWidth) * 100000 / (100000 - share));
}

// Bottom up: the buttons at the bottom right; above them the order group with the
// summary and its icons beside it; above that the selected text with the filter beside
// it; then the search row; the list takes what is left at the top.
void TranslationDlgLayout(HWND dialog, int32_t type, int32_t sizeProcent) {
  if (dialog != g_Template.dialog || g_Template.controls.empty()) return;
  RECT client{};
  GetClientRect(dialog, &client);
  const int32_t width = client.right - client.left, height = client.bottom - client.top;
  RECT units{4, 4, 2, 0};
  MapDialogRect(dialog, &units);
  const int32_t gapX = units.left, gapY = units.top, pieceGap = units.right;
  const RECT list = TemplateRect(kList);
  const RECT cancel = TemplateRect(IDCANCEL);
  // The list part: in the documentation dialog the preview takes its share on the left.
  int32_t left = list.left;
  if (type == 2) {
    const int32_t split = static_cast<int32_t>(static_cast<int64_t>(width) * std::clamp(sizeProcent, 10000, 90000) / 100000);
    left = std::max(split, 40);
  }
  const int32_t right = width - (static_cast<int32_t>(g_Template.client.cx) - list.right);
  const int32_t bottom = height - (static_cast<int32_t>(g_Template.client.cy) - cancel.bottom);

  int32_t x = right;
  for (int32_t id : kButtons) {
    const RECT r = TemplateRect(id);
    x -= Width(r);
    MoveId(id, x, bottom - Height(r));
    x -= gapX;
  }
  const RECT* groups = g_Template.groups;
  const int32_t orderTop = bottom - Height(cancel) - gapY - Height(groups[2]);
  const int32_t selectedTop = orderTop - gapY - Height(groups[1]);
  const int32_t searchTop = selectedTop - gapY - Height(TemplateRect(kSearchFrame));
  const POINT groupAt[4] = {{}, {left, selectedTop}, {left, orderTop}, {left + Width(groups[1]) + gapX, selectedTop}};
  for (const Placed& c : g_Template.controls) {
    if (!c.group) continue;
    const RECT& frame = groups[c.group];
    Place(c, groupAt[c.group].x + c.rect.left - frame.left, groupAt[c.group].y + c.rect.top - frame.top, Width(c.rect),
          Height(c.rect));
  }
  // The summary and its icons beside the order group, up to the right edge.
  const int32_t iconLeft = left + Width(groups[2]) + gapX;
  const RECT icon = TemplateRect(kIcons[0]);
  for (int32_t id : kIcons) MoveId(id, iconLeft, orderTop + icon.top - groups[2].top);
  const RECT summary = TemplateRect(kSummary);
  const int32_t summaryLeft = iconLeft + summary.left - icon.left;
  PlaceId(kSummary, summaryLeft, orderTop + summary.top - groups[2].top, right - summaryLeft, Height(summary));

  SearchRowLayout(left, searchTop, right, pieceGap);
  PlaceId(kList, left, list.top, right - left, std::max(searchTop - gapY - list.top, 0));

  if (type == 2) {
    // The preview and its frame fill the left part; the bar stands between them and the list.
    const RECT frame = TemplateRect(kPreviewFrame), preview = TemplateRect(kPreview);
    const int32_t frameRight = left - (list.left - frame.right);
    const int32_t frameBottom = height - (static_cast<int32_t>(g_Template.client.cy) - frame.bottom);
    PlaceId(kPreviewFrame, frame.left, frame.top, frameRight - frame.left, frameBottom - frame.top);
    PlaceId(kPreview, preview.left, preview.top, frameRight - (frame.right - preview.right) - preview.left,
            frameBottom - (frame.bottom - preview.bottom) - preview.top);
    if (TranslationSplitterWindow())
      MoveWindow(TranslationSplitterWindow(), frameRight + 1, frame.top, std::max<int32_t>(left - frameRight - 2, 3),
                 std::max<int32_t>(frameBottom - frame.top, 0), TRUE);
  }
  InvalidateRect(dialog, nullptr, TRUE);
}

void TranslationDlgPlace(HWND dialog, const int32_t* position, const int32_t* size) {
  RECT r{};
  GetWindowRect(dialog, &r);
  if (position[0] == kNone || position[1] == kNone) {
    const RECT& area = drawbase::Host()->WorkAreaRect;
    HWND main = drawbase::Host()->MainWindowHandle;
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
