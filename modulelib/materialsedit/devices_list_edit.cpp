// The list editing on the item table.
#include "materialsedit/devices_list_edit.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/ell.h"
#include "frame/module_shell.h"
#include "docfiles/list_markers.h"
#include "materialsedit/materials_work_data.h"
#include "numeric_fields.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace materialsedit {

namespace {

constexpr int32_t kListFullMessage = 703;
constexpr int32_t kStopIcon = 16;

template <size_t N>
void TextPut(char (&field)[N], const char* text) {
  std::memset(field, 0, N);
  if (text) std::memcpy(field, text, strnlen(text, N - 1));
}

// A text that runs on over the field after it (an other item's name and code).
void LongTextPut(char* field, size_t size, const char* text) {
  std::memset(field, 0, size);
  if (text) std::memcpy(field, text, strnlen(text, size - 1));
}

DevicesListItem ItemBase(const char* mark, int32_t number1, int32_t number2) {
  DevicesListItem item{};
  TextPut(item.kindMark, mark);
  item.quantity = 1.0;
  item.number1 = static_cast<int16_t>(number1);
  item.number2 = static_cast<int16_t>(number2);
  return item;
}

void Modified() { MaterialsWork().itemsModified = 1; }

// One item taken from index `from` to index `to`, the items between shifted by one; the
// table's spare last slot holds it meanwhile.
void ItemsMove(int32_t from, int32_t to) {
  ArrayItemMove(reinterpret_cast<uint8_t*>(MaterialsWork().items), sizeof(DevicesListItem), from + 1, to + 1,
                kListItemMost);
}

}  // namespace

DevicesListEditing& DevicesListEdit() {
  static DevicesListEditing editing;
  return editing;
}

bool DevicesListWritable() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable != 0;
}

DevicesListItem* CurrentListItem() {
  MaterialsWorkData& w = MaterialsWork();
  const int32_t current = DevicesListEdit().current;
  if (!w.items || current < 0 || current >= w.itemCount) return nullptr;
  return &w.items[current];
}

ListItemKind ListItemKindOfItem(const DevicesListItem& item) {
  return ListItemKindOf(item, kTerminalItemMark, kOtherMaterialMark);
}

void PendingEditsTake() {
  DevicesListEditing& e = DevicesListEdit();
  e.materialPicked = e.devicePicked = e.terminalPicked = 0;
  const DevicesListItem* item = CurrentListItem();
  if (!item) {
    e.status = 0;
    e.unit[0] = 0;
    e.number1 = e.number2 = 0;
    return;
  }
  e.status = item->status;
  std::memcpy(e.unit, item->unit, sizeof e.unit);
  e.unit[sizeof e.unit - 1] = 0;
  e.number1 = item->number1;
  e.number2 = item->number2;
}

DevicesListItem NewDeviceItem(int32_t number, const char* type, const char* data1, const char* data2,
                              const char* data3, int32_t typeNumber, int32_t dataNumber) {
  char mark[17];
  std::snprintf(mark, sizeof mark, "K: %3i", static_cast<int>(number));
  DevicesListItem item = ItemBase(mark, typeNumber, dataNumber);
  TextPut(item.type, type);
  TextPut(item.data1, data1);
  TextPut(item.data2, data2);
  TextPut(item.data3, data3);
  TextPut(item.unit, MaterialsWork().texts.pieceUnit);
  return item;
}

DevicesListItem NewTerminalItem(const char* type, const char* data, int32_t number1, int32_t number2) {
  DevicesListItem item = ItemBase(kTerminalItemMark, number1, number2);
  TextPut(item.type, type);
  TextPut(item.data2, data);
  TextPut(item.unit, MaterialsWork().texts.pieceUnit);
  return item;
}

DevicesListItem NewOtherItem(const char* name, const char* code, int32_t number1, int32_t number2, const char* unit) {
  DevicesListItem item = ItemBase(kOtherMaterialMark, number1, number2);
  // The name runs over the type and the first data text, the code over the second and
  // the third, 40 characters each.
  LongTextPut(item.type, 41, name);
  LongTextPut(item.data2, 41, code);
  TextPut(item.unit, unit);
  return item;
}

int32_t ListItemAppend(HWND owner, const DevicesListItem& item) {
  MaterialsWorkData& w = MaterialsWork();
  if (!w.items) return -1;
  if (w.itemCount >= kListItemMost) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kListFullMessage, "", kStopIcon, 0);
    return -1;
  }
  const int32_t at = w.itemCount++;
  std::memcpy(&w.items[at], &item, sizeof item);
  DevicesListEdit().current = at;
  Modified();
  return at;
}

bool MoveCurrentItem(int32_t row) {
  MaterialsWorkData& w = MaterialsWork();
  DevicesListEditing& e = DevicesListEdit();
  if (!DevicesListWritable() || row < 0 || row >= w.itemCount || row == e.current || !CurrentListItem()) return false;
  ItemsMove(e.current, row);
  e.current = row;
  Modified();
  return true;
}

void CurrentItemRemove() {
  MaterialsWorkData& w = MaterialsWork();
  DevicesListEditing& e = DevicesListEdit();
  if (!CurrentListItem()) return;
  ItemsMove(e.current, w.itemCount - 1);
  --w.itemCount;
  if (e.current >= w.itemCount) e.current = w.itemCount > 0 ? w.itemCount - 1 : 0;
  Modified();
}

void AllItemsRemove() {
  MaterialsWork().itemCount = 0;
  DevicesListEdit().current = 0;
  Modified();
}

double QuantityOfText(const char* text) { return std::strtod(text, nullptr); }

std::string QuantityText(double quantity, const char* unit) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %s", quantity, unit ? unit : "");
  return text;
}

std::string QuantityStepped(const char* text, bool up, const char* unit) {
  const double quantity = QuantityOfText(text);
  if (up) return QuantityText(quantity + 1.0 > kQuantityMost ? kQuantityMost : quantity + 1.0, unit);
  if (quantity <= 1.0) return "";
  return QuantityText(quantity - 1.0, unit);
}

bool ItemQuantityStore(double quantity) {
  DevicesListItem* item = CurrentListItem();
  if (!item || item->quantity == quantity) return false;
  item->quantity = quantity;
  Modified();
  return true;
}

bool ItemStatusStore(uint8_t status) {
  DevicesListItem* item = CurrentListItem();
  if (!item || item->status == status) return false;
  item->status = status;
  Modified();
  return true;
}

}  // namespace materialsedit
