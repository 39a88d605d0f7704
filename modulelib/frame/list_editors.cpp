// The module list control on the graphic base's list utilities.
#include "frame/list_editors.h"

#include <cstddef>
#include <cstring>

#include "list_control.h"

namespace {

// The module's list record and the base's list descriptor are one layout.
static_assert(sizeof(ListCtrlRecord) == sizeof(ListControlDesc));
static_assert(offsetof(ListCtrlRecord, rowCount) == offsetof(ListControlDesc, rowCount));
static_assert(offsetof(ListCtrlRecord, selectedRow) == offsetof(ListControlDesc, currentRow));
static_assert(offsetof(ListCtrlRecord, controlId) == offsetof(ListControlDesc, controlId));
static_assert(offsetof(ListCtrlRecord, alignment) == offsetof(ListControlDesc, rightAligned));
static_assert(offsetof(ListCtrlRecord, widths) == offsetof(ListControlDesc, storedWidths));
static_assert(offsetof(ListCtrlRecord, drawWidths) == offsetof(ListControlDesc, currentWidths));
static_assert(sizeof(ListCtrlButtonBar) == sizeof(ListColumnEdits));
static_assert(offsetof(ListCtrlButtonBar, controls) == offsetof(ListColumnEdits, edits));
static_assert(offsetof(ListCtrlButtonBar, widths) == offsetof(ListColumnEdits, widths));

// The record as the base's descriptor for one call, and back.
struct AsDescriptor {
  ListCtrlRecord* record;
  ListControlDesc desc;
  explicit AsDescriptor(ListCtrlRecord* r) : record(r) { std::memcpy(&desc, r, sizeof desc); }
  ~AsDescriptor() { std::memcpy(record, &desc, sizeof desc); }
};

struct AsEdits {
  ListCtrlButtonBar* bar;
  ListColumnEdits edits;
  explicit AsEdits(ListCtrlButtonBar* b) : bar(b) { std::memcpy(&edits, b, sizeof edits); }
  ~AsEdits() { std::memcpy(bar, &edits, sizeof edits); }
};

}  // namespace

void ListCtrlTextEditorRun(HWND dialog, HWND list, ListCtrlRecord* record, int32_t column, char* text,
                           int32_t size, int32_t itemId, int32_t selectAll, HFONT font, int32_t* move) {
  if (move) *move = 0;
  if (record == nullptr || text == nullptr || size < 1) return;
  AsDescriptor d(record);
  // The base limits the edit to the length given: one byte stays for the zero.
  ListCellEditOpen(dialog, list, &d.desc, column, text, size - 1, itemId, move, selectAll, font);
}

uint8_t ListCtrlComboEditorRun(HWND dialog, HWND list, ListCtrlRecord* record, int32_t column, uint8_t selected,
                               const char* entry1, const char* entry2, const char* entry3, const char* entry4,
                               int32_t* move) {
  if (move) *move = 0;
  if (record == nullptr) return 255;
  AsDescriptor d(record);
  return ListCellComboOpen(dialog, list, &d.desc, column, selected, entry1, entry2, entry3, entry4, move);
}

void ListCtrlDragTrack(WPARAM keys, LPARAM position, int32_t mode) { ListDragTrack(keys, position, mode); }

void ListCtrlDropMarkErase() { ListDragMarkErase(); }

void ListCtrlButtonBarInit(HWND dialog, ListCtrlRecord* record, ListCtrlButtonBar* bar, int32_t firstControlId,
                           int32_t dialogFrame) {
  if (record == nullptr || bar == nullptr) return;
  AsDescriptor d(record);
  AsEdits e(bar);
  ListColumnEditsInit(dialog, &d.desc, &e.edits, firstControlId, dialogFrame ? 0 : 1);
}

int32_t ListCtrlEditsPlace(HWND list, ListCtrlRecord* record, ListCtrlButtonBar* bar) {
  if (record == nullptr || bar == nullptr) return 0;
  AsDescriptor d(record);
  AsEdits e(bar);
  return ListColumnEditsAlign(list, &d.desc, &e.edits);
}

void ListCtrlManufacturerCellDraw(HDC dc, RECT* rect, ManufacturerReference reference, int32_t show) {
  char name[36] = {};
  GetManufacturerNameText(reference, show, name, sizeof name);
  TextDrawFitted(dc, name, static_cast<int32_t>(std::strlen(name)), sizeof name, rect,
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER);
}
