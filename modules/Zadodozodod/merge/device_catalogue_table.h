// The device catalogue as one table for the merge: a row per data entry of each type
// (or one for a type without data), with its path of three groups, and for rows the
// merge imported the source catalogue's numbers they came from. Also the name lists of
// the catalogue tree the merge reads and extends.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct CatalogueTypeRow {
  int16_t group[3] = {};
  char groupName[3][37] = {};
  int16_t type = 0;
  char typeName[37] = "";
  int16_t sourceType = 0;
  int16_t data = 0;
  char dataName[63] = "";
  int16_t sourceData = 0;
};

struct CatalogueTypeTable {
  std::vector<CatalogueTypeRow> rows;  // at most 16000
};
constexpr int kCatalogueTypeTableMost = 16000;

// A list of the tree: "NameList_V10.0" (39-byte entries), "TypeList_V10.0" (43) or
// "NominalList_V10.0" (69), each an int16 element number and its name.
struct DeviceNameList {
  int level = 0;
  int element = 0;
  const char* tag = "";
  int tagLength = 0;
  int entrySize = 0;
  int count = 0;
  std::vector<uint8_t> bytes;
  int16_t number(int i) const;
  std::string name(int i) const;
  void append(int number, const std::string& name);
};
constexpr int kDeviceListMost = 128;
enum DeviceListKind { kGroupList, kTypeList, kNominalList };
// Reads the list of (level, element); the Segbase result.
int DeviceListRead(int unit, int level, int element, DeviceListKind kind, DeviceNameList& list);
int DeviceListWrite(int unit, DeviceNameList& list);

void DeviceCatalogueTableBuild(int unit, CatalogueTypeTable& table);
