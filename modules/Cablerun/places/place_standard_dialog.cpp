// The place standards dialog as a kind of the shared standards box, and the operations
// on a standards list.
#include "places/place_standard_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_globals.h"
#include "list_control.h"
#include "base/dialog_positions.h"
#include "base/state_files.h"
#include "places/place_attrib_dialog.h"
#include "base/standard_box.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

constexpr int kList = 2049;
constexpr int kNewEntryText = 9202;
constexpr int kRowTitle = 9231;
constexpr UINT kRowHeight = 44;
constexpr COLORREF kNavy = RGB(0, 0, 128), kFocusGrey = 0xA7A7A7, kSilver = RGB(192, 192, 192);

ListControlDesc& StandardListRecord() {
  static const int32_t widths[2] = {90, 280};
  static ListControlDesc record = ListCtrlRecordMake("SetPlaceStandardS", 2, 9232, kList, widths);
  return record;
}

PlaceStandardList& Shown() { return PlaceEdit().working; }
const PlaceStandard& Current() { return PlaceEdit().standard; }

std::string ModuleText(int id) {
  char text[128] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

constexpr StandardBoxKind::Face kPlaceFace{"KabelPlaceStandardBox", kList, StandardListRecord, /*helpTopic*/ 0,
                                           /*doubleClickIsOk*/ false, /*insertNeedsRow*/ true,
                                           /*insertSelectsStored*/ false, /*dropOnNewEntryRowMovesLast*/ false,
                                           /*emptyChoosePlaceholder*/ false, /*widthsResetCommand*/ false};

// A place standard is stored when its graphics match whatever the place's own label and
// link; the list keeps the project's file, and OK in store mode is offered only once the
// list differs from the dialog's.
class PlaceKind : public StandardListKind<PlaceStandardList, PlaceStandard, &PlaceStandardList::standards> {
 public:
  PlaceKind() : StandardListKind(kPlaceFace, Current, {LoadPlaceTemplatesState, SavePlaceTemplatesState, 0}) {}
  int32_t StoredAt() override { return PlaceStandardListFind(working, Current()); }
  int32_t InsertCurrent(int32_t at) override { return PlaceStandardListInsert(working, at, Current()); }
  UINT RowHeight(UINT) override { return kRowHeight; }
  bool OkEnabled(bool choose, bool) override {
    return choose || std::memcmp(&working, &Shown(), sizeof working) != 0;
  }
  void RowPaint(const DRAWITEMSTRUCT* item, HWND list, bool choose) override;
};

void PlaceKind::RowPaint(const DRAWITEMSTRUCT* item, HWND, bool choose) {
  ListColumnWidthsGet(item, &StandardListRecord());
  const int32_t value = static_cast<int32_t>(item->itemData);
  const bool newEntry = value == kStandardNewEntryRow;
  const bool selected = item->itemState & ODS_SELECTED;
  const bool focused = item->itemState & ODS_FOCUS;
  COLORREF back = RGB(255, 255, 255), fore = RGB(0, 0, 0);
  if (newEntry) back = kSilver, fore = RGB(255, 0, 0);
  else if (selected) back = kNavy, fore = RGB(255, 255, 255);
  else if (focused) back = kFocusGrey;
  HDC dc = item->hDC;
  StandardRowBackground(dc, item->rcItem, back);
  const int32_t firstWidth = StandardListRecord().currentWidths[0] > 0 ? StandardListRecord().currentWidths[0] : 90;
  RECT text = item->rcItem;
  text.right = text.left + firstWidth;
  text.left += 4;
  char label[64];
  if (newEntry) std::snprintf(label, sizeof label, "%s", ModuleText(kNewEntryText).c_str());
  else std::snprintf(label, sizeof label, "%s%c", ModuleText(kRowTitle).c_str(), 'A' + value);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  DrawTextA(dc, label, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (newEntry || value < 0 || value >= working.count) return;
  RECT preview = item->rcItem;
  preview.left += firstWidth + 2;
  preview.top += 2;
  preview.bottom -= 2;
  preview.right -= 2;
  if (preview.right <= preview.left) return;
  // In store mode the row that will take the current graphics shows them already.
  const bool current = !choose && value == working.selected;
  const PlaceStandard& shown = current ? Current() : working.standards[value];
  PlaceElementRecord place = PlaceEdit().place;
  DrawPlacePreview(dc, PreviewBackground(), preview, place, shown.graphics);
}

void TakeResult(PlaceStandardList& working, bool choose) {
  PlaceAttribEditState& e = PlaceEdit();
  const uint8_t link = e.standard.graphics.standardLink;
  const uint16_t number = e.standard.graphics.labelNumber;
  if (choose) {
    if (working.selected >= 0 && working.selected < working.count) e.standard = working.standards[working.selected];
    e.standard.graphics.standardLink = link;
    e.standard.graphics.labelNumber = number;
  } else if (working.selected >= 0 && working.selected < working.count) {
    working.standards[working.selected] = e.standard;
  }
  if (std::memcmp(&working, &e.working, sizeof working) != 0) e.working = working;
}

}  // namespace

namespace {

StandardSlots<PlaceStandard> Slots(PlaceStandardList& list) { return {list.count, list.selected, list.standards}; }

}  // namespace

void PlaceStandardListNormalise(PlaceStandardList& list) { StandardSlotsNormalise(Slots(list)); }

int32_t PlaceStandardListFind(const PlaceStandardList& list, const PlaceStandard& standard) {
  const int32_t count = std::clamp(list.count, 0, 16);
  for (int32_t i = 0; i < count; ++i)
    if (PlaceStandardEquals(list.standards[i], standard)) return i;
  return -1;
}

int32_t PlaceStandardListInsert(PlaceStandardList& list, int32_t position, const PlaceStandard& standard) {
  // What the list holds is a standard, not a place: no link and no label of its own.
  PlaceStandard stored = standard;
  stored.graphics.standardLink = 0;
  stored.graphics.labelNumber = 0;
  PlaceStandardListNormalise(list);
  return StandardSlotsInsert(Slots(list), position, stored, PlaceStandardListFind(list, standard));
}

int32_t PlaceStandardListDelete(PlaceStandardList& list, int32_t index) { return StandardSlotsDelete(Slots(list), index); }

int32_t PlaceStandardListMove(PlaceStandardList& list, int32_t from, int32_t to) {
  return StandardSlotsMove(Slots(list), from, to);
}

int32_t OpenPlaceStandardDialog(HWND owner, int32_t choose) {
  auto box = std::make_unique<PlaceKind>();
  box->working = Shown();
  if (!StandardBoxRun(owner, *box, choose != 0)) return 0;
  TakeResult(box->working, choose != 0);
  return 1;
}
