// The To type of a device type change: looked up in the project's change table and
// completed from its catalogue (names, nominal data, the symbol structure with frames
// and connection names), and taken over into the target of the multi-device box.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "devices/type_change_match.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "plans/device_nominal.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "typechange/device_type_change.h"
#include "typechange/type_change_tables.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kCatalogueUnit = 12;
constexpr int32_t kDeviceKind = 5;
constexpr int32_t kQualifiedBase = 2048;
constexpr char kCatalogueIdentification[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";

template <size_t N>
void TextSet(char (&out)[N], const char* text, size_t length = N - 1) {
  std::memset(out, 0, N);
  const size_t n = strnlen(text, std::min(length, N - 1));
  std::memcpy(out, text, n);
}

}  // namespace

std::string DeviceCatalogueFolder() {
  const Ell* ell = ModuleEll();
  if (!ell || ell->SingleLineProjectKind < 1) return ChangeTablePath("");
  const size_t length = strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder);
  if (length == 0) return std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  std::string folder(ell->UtilityCentreFolder, length);
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

int16_t MappedSymbolNumber(int16_t number) {
  if (number <= 0 || number > kQualifiedBase) return number;
  const int32_t mapped = EffectiveSymbolNumber(4, 1, number);
  return mapped > 0 ? static_cast<int16_t>(mapped) : number;
}

int32_t DeviceTypeCatalogueOpen(HWND owner, const ManufacturerReference& maker, bool select) {
  if (maker.Name[0]) {
    char name[QUALIFIED_NAME_SIZE + 1] = {};
    std::memcpy(name, maker.Name, QUALIFIED_NAME_SIZE);
    const int32_t unit = OpenQualifiedDataBase_Manufacturer(owner, kDeviceKind, name, select ? 1 : 0);
    return unit >= 17 && unit <= 127 ? unit : -1;
  }
  const std::string folder = DeviceCatalogueFolder();
  DataBaseSetNoError(10);
  const int opened =
      MsfDataBaseOpen(kCatalogueUnit, folder.c_str(), kCatalogueApparatus, "Keszulek", kCatalogueIdentification, 0);
  DataBaseSetNoError(0);
  return opened >= 0 ? kCatalogueUnit : -1;
}

void DeviceTypeCatalogueClose(int32_t unit) {
  // A qualified database stays open for the next reads of its kind.
  if (unit == kCatalogueUnit) DataBaseUnitClose(unit);
}

void DeviceSideFramesLoad(DeviceTypeChangeSide& side) {
  const int32_t count = std::clamp<int32_t>(side.symbolCount, 0, kTypeChangeSymbols);
  for (int32_t i = 0; i < count; ++i) {
    std::memset(&side.frames[i], 0, sizeof side.frames[i]);
    side.frameIds[i] = 0;
    if (side.symbolNumbers[i] <= 0) continue;
    side.frameIds[i] = static_cast<int16_t>(SymbolFrameRecordLoad(side.symbolNumbers[i], side.frames[i]));
  }
}

void DeviceSideFromCatalogue(int32_t unit, DeviceTypeChangeSide& side) {
  char typeName[38] = {}, nominal[64] = {};
  DataBaseNameRead(unit, 3, side.typeId, typeName, 37);
  if (side.nominalId > 0) DataBaseNameRead(unit, 4, side.nominalId, nominal, 63);
  AttributeRecordClear();
  int16_t attribute = 0;
  int length = 0;
  if (DataBaseSegmensRead(unit, 3, side.typeId, 2, &attribute, sizeof attribute, &length) == 0 && length == 2 &&
      attribute > 0)
    AttributeRecordRead(unit, attribute);
  NormalizeNominalDataText(nominal);
  DeviceTypeList248Read(unit, side.typeId);
  DeviceTypeListRead(unit, side.typeId);
  const DeviceTypeSymbolList& symbols = CatalogueRecords().symbols;
  int16_t terminals = 0;
  std::memcpy(&terminals, DeviceTypeTerminalList(), sizeof terminals);
  side.symbolCount = static_cast<int16_t>(std::clamp<int32_t>(symbols.count, 0, kTypeChangeSymbols));
  side.terminalCount = static_cast<int16_t>(std::clamp<int32_t>(terminals, 0, kTypeChangeTerminals));
  side.flags = 0;
  if (side.symbolCount > 0 && side.terminalCount > 0) {
    uint8_t data[39] = {};
    DataRecordV10Read(unit, 3, side.typeId, 12, data);
    side.flags = data[6] & 1;
  }
  TextSet(side.typeText, typeName);
  TextSet(side.nominalText, nominal);
  TabTextSplit3(side.nominalText, side.nominalValue[0], side.nominalValue[1], side.nominalValue[2]);
  std::memcpy(&side.nominalData, CatalogueRecords().attributes, sizeof side.nominalData);
  std::memset(side.symbolNumbers, 0, sizeof side.symbolNumbers);
  std::memset(side.connectionNames, 0, sizeof side.connectionNames);
  for (int32_t i = 0; i < side.symbolCount; ++i) side.symbolNumbers[i] = MappedSymbolNumber(symbols.entry[i].value);
  DeviceSideFramesLoad(side);
  for (int32_t i = 0; i < side.symbolCount; ++i) {
    const int32_t names = std::clamp<int32_t>(side.frames[i].terminalCount, 0, 16);
    for (int32_t n = 0; n < names; ++n) std::memcpy(side.connectionNames[i][n], symbols.entry[i].terminal[n], 8);
  }
}

int32_t LoadTargetDeviceType(HWND owner) {
  LookupDeviceTypeChange();
  DeviceTypeChangeSide& to = DeviceChangeTo();
  if (to.typeId <= 0) {
    TextSet(to.typeText, "Nincs tipusa");
    TextSet(to.nominalText, "Nincs...  ");
    TextSet(to.nominalValue[0], "Nincs...  ");
    return 0;
  }
  const ManufacturerReference maker = to.manufacturer;
  const int16_t type = to.typeId, nominal = to.nominalId;
  const int32_t unit = DeviceTypeCatalogueOpen(owner, maker, true);
  if (unit < 0) return 1;
  to.typeId = type;
  to.nominalId = nominal;
  to.manufacturer = maker;
  DeviceSideFromCatalogue(unit, to);
  DeviceTypeCatalogueClose(unit);
  return 0;
}

MultiDeviceTarget& MultiDeviceTargetSlot() {
  static MultiDeviceTarget slot;
  return slot;
}

bool TakeOverTargetDeviceType(HWND owner) {
  const DeviceTypeChangeSide& to = DeviceChangeTo();
  MultiDeviceTarget& slot = MultiDeviceTargetSlot();
  slot.typeId = to.typeId;
  slot.nominalId = to.nominalId;
  TextSet(slot.typeText, to.typeText);
  TextSet(slot.nominalText, to.nominalText);
  slot.manufacturer = to.manufacturer;
  std::memcpy(CatalogueRecords().attributes, &to.nominalData, sizeof CatalogueRecords().attributes);
  NormalizeNominalDataText(slot.nominalText);
  if (to.typeId <= 0) return true;
  const int32_t unit = DeviceTypeCatalogueOpen(owner, to.manufacturer, true);
  if (unit < 0) return true;
  DeviceTypeList248Read(unit, to.typeId);
  DeviceTypeCatalogueClose(unit);
  return false;
}

}  // namespace circuit
