// The editing of a hand-made materials list in the item table of the working data: the
// current item, the edits pending on it, adding, deleting, moving and the quantity and
// status stores; what the device and terminal list dialogs do, callable without them.
#pragma once

#include <cstdint>
#include <string>

#include "materialsedit/devices_list_item.h"
#include "win32.h"

namespace materialsedit {

constexpr int32_t kQuantityMost = 100000;

struct DevicesListEditing {
  int32_t deviceMode = 1;        // 1 "KeszulekListaBox", 0 "SorkapocsListaBox"
  int32_t current = 0;
  // The edits pending on the current item, taken from it whenever it is shown.
  uint8_t status = 0;
  char unit[11] = "";
  int32_t number1 = 0, number2 = 0;
  int32_t materialPicked = 0, devicePicked = 0, terminalPicked = 0;
  // The in-place editor (1 the status combo, 2 the quantity text) whose arrow key is on its
  // way to the list, opened again on the row it selects; 0 none.
  int32_t lastEditor = 0;
};
DevicesListEditing& DevicesListEdit();

// The project may be written: every edit needs it.
bool DevicesListWritable();
DevicesListItem* CurrentListItem();
ListItemKind ListItemKindOfItem(const DevicesListItem& item);
// The pending edits taken from the current item, the picked flags cleared.
void PendingEditsTake();

// The new items: the kind mark, the texts and numbers given, quantity 1.0, the unit.
DevicesListItem NewDeviceItem(int32_t number, const char* type, const char* data1, const char* data2,
                              const char* data3, int32_t typeNumber, int32_t dataNumber);
DevicesListItem NewTerminalItem(const char* type, const char* data, int32_t number1, int32_t number2);
DevicesListItem NewOtherItem(const char* name, const char* code, int32_t number1, int32_t number2, const char* unit);
// Appends the item and makes it current; -1 on a full list (the module's message 703
// over `owner`), else its index.
int32_t ListItemAppend(HWND owner, const DevicesListItem& item);
// The current item moved to `row` (the items between shift by one); false for a row
// outside the list, the current row or a read-only project.
bool MoveCurrentItem(int32_t row);
// The current item taken out of the list (it goes to the last slot); the current index
// stays unless it is past the end.
void CurrentItemRemove();
void AllItemsRemove();

// The number at the start of a quantity text (the unit after it is left).
double QuantityOfText(const char* text);
// "%.2f" and the unit.
std::string QuantityText(double quantity, const char* unit);
// The spin buttons' step: up to at most 100,000; down only while above 1. The text the
// edit then shows, or "" when the step does nothing.
std::string QuantityStepped(const char* text, bool up, const char* unit);
// The stores into the current item; true when it changed (the items then marked changed).
bool ItemQuantityStore(double quantity);
bool ItemStatusStore(uint8_t status);

}  // namespace materialsedit
