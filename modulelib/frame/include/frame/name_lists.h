// Small lists kept as segment 1 of a Segbase element with the entry count in the
// element's attribute record (names, types, nominal values, materials, cable types and
// constructions, terminal codes); the versioned ones begin with a tag and are upgraded
// from their older, narrower layout on read. Also the catalogue's device type list
// upgrades, the 39-byte "V10.0" data record and the tab-joined text parts.
#pragma once

#include <cstddef>
#include <cstdint>

// The entries of the lists, one layout each, as the catalogues store them: an element
// number first, then its name. The version tag of a tagged list precedes its entries.
#pragma pack(push, 1)

namespace modulekit {

// "NameList_V10.0" of the device catalogue: main groups, groups, devices.
struct [[gnu::packed]] NameListEntry {
  int16_t element;
  char name[37];
};
// "TypeList_V10.0": the types of a device.
struct [[gnu::packed]] TypeListEntry {
  int16_t element;
  char name[37];
  int32_t lifeCycle;
};
// "NominalList_V10.0": the nominal rows of a type, up to three values joined by tabs.
struct [[gnu::packed]] NominalListEntry {
  int16_t element;
  char text[63];
  int32_t lifeCycle;
};
// "Material_V10.0": the child lists of the material catalogue.
struct [[gnu::packed]] MaterialListEntry {
  int16_t element;
  char name[41];
  int32_t lifeCycle;
};
// "CableType_V10.0" and "CableConstruct_V10.0": the cable types and the constructions
// of a type.
struct [[gnu::packed]] CableListEntry {
  int16_t element;
  char name[25];
  int32_t lifeCycle;
};
// The plain kind and type lists of the terminal catalogue and its code lists
// ("Terminal_KOD_V9.10").
struct [[gnu::packed]] TerminalListEntry {
  int16_t element;
  char name[21];
};
// The index of a symbol database: segment 1 of element 1 of level 0 (of element 2 for
// the frames), its count that element's characteristic.
struct [[gnu::packed]] SymbolIndexEntry {
  int16_t number;
  char name[36];
};
#pragma pack(pop)
static_assert(sizeof(NameListEntry) == 39);
static_assert(sizeof(TypeListEntry) == 43);
static_assert(offsetof(TypeListEntry, lifeCycle) == 39);
static_assert(sizeof(NominalListEntry) == 69);
static_assert(offsetof(NominalListEntry, lifeCycle) == 65);
static_assert(sizeof(MaterialListEntry) == 47);
static_assert(offsetof(MaterialListEntry, lifeCycle) == 43);
static_assert(sizeof(CableListEntry) == 31);
static_assert(offsetof(CableListEntry, lifeCycle) == 27);
static_assert(sizeof(TerminalListEntry) == 23);
static_assert(sizeof(SymbolIndexEntry) == 38);
static_assert(offsetof(SymbolIndexEntry, name) == 2);

// Reads count x entrySize bytes into `buffer` (cleared first); the count is cut to
// mostEntries and to what the buffer holds, a length that differs gives count 0.
// -1 for a unit or element below 1, else the Segbase result.
int DataNameListBE(int unit, int level, int bufferSize, int entrySize, int mostEntries, void* buffer,
                   int element, int* count);
// The same after the tag (tagLength bytes with its zero); an older layout of a known
// tag is upgraded in place, a foreign tag reads as empty.
int DataNameListBE_Version(int unit, int level, int bufferSize, int entrySize, int mostEntries, void* buffer,
                           int element, int* count, const char* tag, int tagLength);
// Whether an older name, type or nominal list whose count had to be cut (to the caller's
// most entries or to the buffer) is still converted from its stored count, the shared
// way, or reads as empty, as the cable lists module has it: there an older list is
// converted only when the bytes read are its cut count of old entries. A module chooses
// once, at its load.
void DataNameListCutListsConvertedSet(bool converted);
// Writes the count and the entries (after the tag) and reopens the unit; the Segbase
// result, 0 for a unit or element below 1 (nothing written), -1 for a negative count.
int DataNameListKI(int unit, int level, int entrySize, const void* buffer, int element, int count);
int DataNameListKI_Version(int unit, int level, int entrySize, void* buffer, int element, int count,
                           const char* tag, int tagLength);

// The catalogue's device type list: an int16 count (at most 510), "V10.0" at 2 and
// 123-byte entries from 8.
constexpr int DEVICE_TYPE_LIST_SIZE = 62861;
constexpr int DEVICE_TYPE_LIST_MOST = 510;
// Each upgrade rewrites the record (DEVICE_TYPE_LIST_SIZE bytes) from its older layout.
void DeviceTypeListUpgradeV900(uint8_t* record);
void DeviceTypeListUpgradeV800(uint8_t* record);
void DeviceTypeListUpgradeOld(uint8_t* record);

// Reads a 39-byte record into `buffer` (39 bytes), left cleared unless it begins with
// "V10.0"; 0 for an element below 1, else the Segbase result.
int DataRecordV10Read(int unit, int level, int element, int segment, void* buffer);

// Joins the first `count` (1-3) texts with tabs into `target` (63 bytes); a join that
// does not fit is cut at 62 characters.
void TextPartsJoin(char* target, const char* text1, const char* text2, const char* text3, int count);
// The first three tab-separated parts of `text` (read up to position 61), each at most
// 20 characters, into three 21-byte outputs.
void TabTextSplit3(const char* text, char* out1, char* out2, char* out3);

}  // namespace modulekit
