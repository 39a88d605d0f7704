// The device catalogue as one in-memory table for the TERONIS refresh: a row for every
// subgroup without types, every type without nominal entries and every nominal entry,
// searched for types and nominal data and extended with what TERONIS knows and the
// catalogue lacks. Also the import record the refresh compares with the plan.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int32_t kCatalogueRowsMost = 16000;
constexpr int32_t kCatalogueDataTexts = 50;
constexpr int32_t kCatalogueUnit = 2;
// The catalogue keeps a nominal entry's data texts cut to this many characters; a
// nameplate value is compared with its entry over as much.
constexpr int32_t kCatalogueDataText = 63;

// Message ids of the module's string table.
constexpr int32_t kCatalogueTableFull = 2417;
constexpr int32_t kCatalogueNoSubgroup = 2418;
constexpr int32_t kCatalogueTypeRowsFull = 2419;

#pragma pack(push, 1)
struct [[gnu::packed]] DeviceCatalogueRow {
  uint8_t unused[4];
  int16_t mainElement;
  char mainName[37];
  int16_t groupElement;
  char groupName[37];
  int16_t subgroupElement;  // the PELO device code
  char subgroupName[37];
  int16_t typeElement;      // 0 or less: no type
  char typeName[37];
  int16_t dataCode;
  char nominalText[63];
  char data[kCatalogueDataTexts][72];
  uint8_t tail[1004];
};
#pragma pack(pop)
static_assert(sizeof(DeviceCatalogueRow) == 4829);
static_assert(offsetof(DeviceCatalogueRow, groupElement) == 43);
static_assert(offsetof(DeviceCatalogueRow, subgroupElement) == 82);
static_assert(offsetof(DeviceCatalogueRow, typeElement) == 121);
static_assert(offsetof(DeviceCatalogueRow, dataCode) == 160);
static_assert(offsetof(DeviceCatalogueRow, nominalText) == 162);
static_assert(offsetof(DeviceCatalogueRow, data) == 225);

struct DeviceCatalogueTable {
  int32_t count;
  DeviceCatalogueRow row[kCatalogueRowsMost];
};
static_assert(sizeof(DeviceCatalogueTable) == 77264004);

// The table of the running refresh (null outside it).
DeviceCatalogueTable*& CatalogueTable();

// The refresh's list buffers of the catalogue, global blocks taken before the table is
// built: three name lists (main, groups, subgroups), a type list and a nominal list.
constexpr int32_t kCatalogueNameBuffer = 5046, kCatalogueTypeBuffer = 5562, kCatalogueNominalBuffer = 8919;
struct CatalogueListBlocks {
  uint8_t* mains = nullptr;
  uint8_t* groups = nullptr;
  uint8_t* subgroups = nullptr;
  uint8_t* types = nullptr;
  uint8_t* nominals = nullptr;
};
const CatalogueListBlocks& CatalogueLists();
// Takes the five list blocks: 1 taken; 0 when one could not be (the allocator's memory
// message shown, the ones taken so far freed).
int32_t CatalogueListsTake();
void CatalogueListsFree();

struct TeronisImportRecordState {
  int16_t deviceCode = -1;
  int16_t typeNumber = -1;
  int16_t nominalNumber = -1;
  char typeName[37] = "";
  char dataValue[3][21] = {};
  int32_t labelsUsed = 0;
  char dataText[63] = "";
};
TeronisImportRecordState& TeronisImportRecord();
// Numbers -1, type name and data text empty, the data values `NoneCaption`.
void TeronisImportRecordReset();

// The PELO device code of a voltage index and kind.
int32_t TeronisDeviceCode(int32_t voltage, int32_t kind);

// Needs the list blocks taken; without them the table stays empty.
void DeviceCatalogueTableBuild(int32_t unit, DeviceCatalogueTable* table);
int32_t CatalogueTypeFind(const char* typeName, int32_t voltage, int32_t kind);
int32_t CatalogueNominalFind();
int32_t CatalogueTypeAdd(const char* typeName, int32_t voltage, int32_t kind);
void TeronisTypeNameClean(int32_t keyNumber, char* name);

// The catalogue's identification text written as the name of element (0,1), once per
// refresh (table).
void TeronisCatalogueIdentWrite(int32_t unit);
// Writes the 64 nameplate slots as the nominal element's data texts; the Segbase result.
int32_t TeronisDataTextsWrite(int32_t unit, int32_t element);
