// The specification's module-wide lists: every occurrence of a catalogue item in the
// project's fields, places and project-wide lists, one description record per used
// catalogue entry, and the table's quantity columns. One collection run fills them in
// a fixed order; the plan-page table and the table exports read them; the release
// empties them. Nothing is merged or sorted: quantities are added up when a cell is
// written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "qualified_db.h"
#include "stores/catalogue_records.h"

namespace materialsedit {

// Item kinds; the numbers travel with rows and lookups.
enum SpecificationKind : int32_t {
  kSpecDevice = 2,
  kSpecCabinet = 7,
  kSpecCable = 8,
  kSpecTerminal = 9,
  kSpecMaterial = 10,
};

// Field index and place of the project-wide lists.
constexpr int32_t kProjectWide = -1;
constexpr int kMaterialNumberWidth = 15;

#pragma pack(push, 1)
struct [[gnu::packed]] DeviceOccurrence {
  int32_t field;
  int32_t place;
  int32_t type;                  // level 3 of the device catalogue
  int32_t nominal;               // level 4; -1 when only the type is named
  double quantity;
  uint8_t reserved[8];
  ManufacturerReference reference;
};
// The material occurrences and the cabinet occurrences.
struct [[gnu::packed]] MaterialOccurrence {
  int32_t field;
  int32_t place;
  int32_t element;               // material: level 3 of its catalogue; cabinet: level 1
  double quantity;
  uint8_t reserved[8];
  ManufacturerReference reference;
};
struct [[gnu::packed]] TerminalOccurrence {
  uint8_t found;                 // claimed by the first catalogue walk that meets its type
  int32_t field;
  int32_t place;
  int32_t first;                 // copied from the place list entry, not matched
  int32_t type;                  // level 3 of the terminal catalogue
  double quantity;
  uint8_t reserved[8];
  ManufacturerReference reference;
};
struct [[gnu::packed]] CableOccurrence {
  int32_t field;                 // always project-wide
  int32_t place;
  int32_t construction;          // level 2 of the cable catalogue
  double length;
  double reserved;
  int32_t count;                 // the cables the entry stands for
  ManufacturerReference reference;
};

struct [[gnu::packed]] DeviceItem {
  int32_t nominal;               // -1 for a type-only item
  int32_t type;
  char deviceName[37];
  char typeName[37];
  char nominalText[3][42];       // label=value
  char maker[33];
  char materialNumber[kMaterialNumberWidth];
  modulekit::CostDataRecord cost;
  ManufacturerReference reference;
};
struct [[gnu::packed]] TerminalItem {
  int32_t type;
  char family[21];
  char typeName[21];
  char maker[33];
  char materialNumber[kMaterialNumberWidth];
  modulekit::CostDataRecord cost;
  ManufacturerReference reference;
};
struct [[gnu::packed]] CabinetItem {
  int32_t cabinet;
  char name[36];
  char maker[33];
  char materialNumber[kMaterialNumberWidth];
  modulekit::CostDataRecord cost;
  ManufacturerReference reference;
};
struct [[gnu::packed]] MaterialItem {
  int32_t element;
  char subGroup[47];
  char name[47];
  char maker[33];
  char materialNumber[kMaterialNumberWidth];
  modulekit::CostDataRecord cost;
  ManufacturerReference reference;
};
struct [[gnu::packed]] CableItem {
  int32_t construction;
  char cableType[25];
  char constructionName[25];
  char endNumber[2][kMaterialNumberWidth];   // end materials A and B
  char maker[33];
  char materialNumber[kMaterialNumberWidth];
  modulekit::CostDataRecord cost;
  ManufacturerReference reference;
  ManufacturerReference endReference[2];
  int16_t endElement[2];
};

struct [[gnu::packed]] SpecificationColumn {
  char caption1[18];
  char caption2[18];
  int32_t field;                 // 0-based; -1 project-wide
  int32_t place;                 // the place's element; 0 a field column; -1 project-wide
};
#pragma pack(pop)
static_assert(sizeof(DeviceOccurrence) == 65);
static_assert(offsetof(DeviceOccurrence, quantity) == 16);
static_assert(offsetof(DeviceOccurrence, reference) == 32);
static_assert(sizeof(MaterialOccurrence) == 61);
static_assert(offsetof(MaterialOccurrence, reference) == 28);
static_assert(sizeof(TerminalOccurrence) == 66);
static_assert(offsetof(TerminalOccurrence, type) == 13);
static_assert(offsetof(TerminalOccurrence, reference) == 33);
static_assert(sizeof(CableOccurrence) == 65);
static_assert(offsetof(CableOccurrence, count) == 28);
static_assert(sizeof(DeviceItem) == 2405);
static_assert(offsetof(DeviceItem, nominalText) == 82);
static_assert(offsetof(DeviceItem, cost) == 256);
static_assert(sizeof(TerminalItem) == 2243);
static_assert(sizeof(CabinetItem) == 2237);
static_assert(sizeof(MaterialItem) == 2295);
static_assert(sizeof(CableItem) == 2351);
static_assert(offsetof(CableItem, endReference) == 2281);
static_assert(sizeof(SpecificationColumn) == 44);

struct SpecificationLists {
  std::vector<DeviceOccurrence> deviceUses;
  std::vector<TerminalOccurrence> terminalUses;
  std::vector<MaterialOccurrence> cabinetUses;
  std::vector<MaterialOccurrence> materialUses;
  std::vector<CableOccurrence> cableUses;
  std::vector<DeviceItem> devices;
  std::vector<TerminalItem> terminals;
  std::vector<CabinetItem> cabinets;
  std::vector<MaterialItem> materials;
  std::vector<CableItem> cables;
  std::vector<SpecificationColumn> columns;
  // Run switches, set by the caller before a run.
  int32_t materialNumbers = 0;   // read and check material numbers
  int32_t deviceDataSheets = 0;  // build device type data sheets from the catalogue
};
SpecificationLists& Specification();

// Two references are the same catalogue when their names compare equal as texts.
bool SameCatalogue(const ManufacturerReference& a, const ManufacturerReference& b);
// The project cable list has a record and the list includes it.
bool CablesTakePart();

// 1 when the run failed or was stopped, 0 when every list is filled.
int SpecificationItemsCollect();
// Empties every list and closes the material catalogue's unit quietly.
void SpecificationListsRelease();

bool DeviceNominalReferenced(int32_t element, const ManufacturerReference& reference);
bool DeviceTypeReferenced(int32_t element, const ManufacturerReference& reference);
bool CabinetReferenced(int32_t element, const ManufacturerReference& reference);
bool CableConstructionReferenced(int32_t element, const ManufacturerReference& reference);
bool MaterialReferenced(int32_t element, const ManufacturerReference& reference);
// Marks every unclaimed terminal occurrence of the type and catalogue; true when one was.
bool TerminalReferencedMark(int32_t element, const ManufacturerReference& reference);
// The associated materials of the cost data read last as material occurrences of every
// occurrence of the catalogue entry (kinds 2, 7, 8 and 9; another kind adds nothing).
void AssociatedMaterialsAdd(int32_t kind, int32_t element, const ManufacturerReference& reference);

}  // namespace materialsedit

// The collectors of the catalogue items (each 1 on failure or stop, else 0), a part of
// their own: the cost collections of the library have a cable collector of the same name.
namespace materialsedit::specification {
int DeviceItemsCollect();
int TerminalItemsCollect();
int CabinetItemsCollect();
int CableItemsCollect();
int MaterialItemsCollect();
}  // namespace materialsedit::specification
