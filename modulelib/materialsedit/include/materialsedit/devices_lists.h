// The hand-made lists in store: a mounting place's devices list and terminal list in the
// field's materials list unit, and the facility's list files ".Kes" and ".Mis" in the
// data folder; each loaded into and saved from the one item table of the working data,
// the older "V6.00" layout converted on the way in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "materialsedit/devices_list_item.h"

namespace materialsedit {

constexpr char kDevicesListText[] = "TarvoCAD VOLMARK V10.0 Devices Lists file!";
constexpr char kDevicesListOldText[] = "TarvoCAD VOLMARK V6.00 Keszuleklista file!";

#pragma pack(push, 1)
struct [[gnu::packed]] DevicesListHeader {
  char text[43];
  int32_t count;
  uint8_t reserved[128];
};
// An item of the "V6.00" lists.
struct [[gnu::packed]] DevicesListItemOld {
  int16_t origin;
  char kindMark[17];
  char type[21];
  char data1[13];
  char data2[13];
  char data3[13];
  char unit[11];
  uint8_t status;
  double quantity;
  int16_t number1;
  int16_t number2;
};
#pragma pack(pop)
static_assert(sizeof(DevicesListHeader) == 175);
static_assert(offsetof(DevicesListHeader, count) == 43);
static_assert(sizeof(kDevicesListText) == 43 && sizeof(kDevicesListOldText) == 43);
static_assert(sizeof(DevicesListItemOld) == 103);
static_assert(offsetof(DevicesListItemOld, type) == 19);
static_assert(offsetof(DevicesListItemOld, data1) == 40);
static_assert(offsetof(DevicesListItemOld, data2) == 53);
static_assert(offsetof(DevicesListItemOld, data3) == 66);
static_assert(offsetof(DevicesListItemOld, unit) == 79);
static_assert(offsetof(DevicesListItemOld, status) == 90);
static_assert(offsetof(DevicesListItemOld, quantity) == 91);
static_assert(offsetof(DevicesListItemOld, number1) == 99);
static_assert(offsetof(DevicesListItemOld, number2) == 101);

// Beside the item table (MaterialsWork: items, count, changed flag): the header of the
// list loaded and the next entry an automatic collection appends at.
struct DevicesListBuffer {
  DevicesListHeader header{};
  int32_t nextEntry = 0;
};
DevicesListBuffer& DevicesListStore();

// kind 0 the devices list, 1 the terminal list of the current place.
void PlaceDevicesListLoad(int kind);
void PlaceDevicesListSave(int kind);
// 1 when the file was read, 0 when it is missing or refused (an unknown header: the
// module's message 702 with the name). Memory that runs out while the file is opened or
// read throws std::bad_alloc, as any allocation does.
int ReadDevicesListFile(const char* name, const char* extension);
void WriteDevicesListFile(const char* name, const char* extension);
// The table's count of older items in `block` converted into the item table.
void DevicesListConvertV6(const DevicesListItemOld* block);

}  // namespace materialsedit
