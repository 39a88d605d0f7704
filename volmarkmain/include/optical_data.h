// Optical cable data: the five code tables that the qualified optical database holds
// (fibre nature, fibre size, wavelength, connector type, connector nature), loaded once
// into the optical tables block of `Ell`; the texts and checks of the optical codes, the
// last choices of the user in "Optical.ini", and a cable's 54-byte optical record.
// A fibre code has the nature in its low word and the size in its high word; a
// connector code the type in its low word and the nature in its high word; a code part
// of 0 or below is "none".
#pragma once

#include <cstddef>
#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#define OPTICAL_TABLE_ENTRIES 64
#define OPTICAL_TEXT_SIZE 64
#define OPTICAL_TABLES 5
#define OPTICAL_CABLE_RECORD_SIZE 54

#pragma pack(push, 1)
struct [[gnu::packed]] OpticalTableEntry {
  int32_t Code;
  char Text[OPTICAL_TEXT_SIZE];  // zero-terminated when shorter
};
// One table: a segment of element 2 on level 0 of the optical database.
struct [[gnu::packed]] OpticalTable {
  char Identification[26];
  int32_t Count;  // 0-64
  OpticalTableEntry Entries[OPTICAL_TABLE_ENTRIES];
};
static_assert(sizeof(OpticalTable) == 4382);
static_assert(offsetof(OpticalTable, Count) == 26);
static_assert(offsetof(OpticalTable, Entries) == 30);

// The optical tables block of `Ell`: the five tables one after the other.
struct [[gnu::packed]] OpticalTables {
  OpticalTable Nature;
  OpticalTable Size;
  OpticalTable Wave;
  OpticalTable JackType;
  OpticalTable JackNature;
};
static_assert(sizeof(OpticalTables) == 21910);

struct [[gnu::packed]] OpticalSettingEntry {
  int32_t Current;  // 1 at start
  int32_t Saved;    // 1 at start
  int32_t ChoiceRead;
  int32_t TableLoaded;
  char Key[16];     // the key in "Optical.ini"
};
// The optical settings table that `Ell` points to.
struct [[gnu::packed]] OpticalSettings {
  int32_t DatabaseRead;
  OpticalSettingEntry Entries[OPTICAL_TABLES];  // nature, size, wave, jack type, jack nature
};
static_assert(sizeof(OpticalSettingEntry) == 32);
static_assert(sizeof(OpticalSettings) == 164);

// The optical record of a cable: fibre code and wavelength code, then the cable data of
// the modules, moved unchanged.
struct [[gnu::packed]] CableOpticalRecord {
  int32_t FiberCode;
  int32_t WaveCode;
  uint8_t CableData[46];
};
static_assert(sizeof(CableOpticalRecord) == OPTICAL_CABLE_RECORD_SIZE);
#pragma pack(pop)

struct ListControlDesc;
struct ListSortState;

TARVO_EXPORT int32_t LoadOpticalDataBase(HWND window);
TARVO_EXPORT int32_t ReadOpticalNaturalData(int32_t unit);
TARVO_EXPORT int32_t ReadOpticalJackData(int32_t unit);
TARVO_EXPORT int32_t ReadOpticalData(int32_t unit, int32_t segment, OpticalTable* table, const char* identification);
TARVO_EXPORT int32_t GetOpticalFiberText(int32_t fiber, int32_t wave, int32_t, int32_t, char* nature,
                                         int32_t natureSize, char* size, int32_t sizeSize, char* waveText,
                                         int32_t waveSize);
TARVO_EXPORT int32_t GetOpticalJackTypeText(int32_t jack, int32_t, int32_t, char* type, int32_t typeSize,
                                            char* nature, int32_t natureSize);
TARVO_EXPORT int32_t IsOpticalFiber(int32_t fiber, int32_t wave);
TARVO_EXPORT int32_t IsOpticalJack(int32_t jack);
TARVO_EXPORT int32_t IsThisCableOptical(int32_t fiber, int32_t wave);
TARVO_EXPORT int32_t LoadCableOpticalData(int32_t unit, int32_t element, CableOpticalRecord* record);
TARVO_EXPORT int32_t SaveCableOpticalData(int32_t unit, int32_t element, CableOpticalRecord record);
TARVO_EXPORT void ListDrawSetItemsOptical(HWND list, ListControlDesc* descriptor, ListSortState* sort,
                                          OpticalTable table, int32_t selected, const char* secondColumn);
TARVO_EXPORT void ReadOpticalLastElems(void);
TARVO_EXPORT void SaveOpticalLastElems(void);
TARVO_EXPORT void LoadOpticalSettingInt(const char* path, OpticalSettingEntry* entry);
TARVO_EXPORT void SaveOpticalSettingInt(const char* path, OpticalSettingEntry* entry);
TARVO_EXPORT int32_t SetNewOptical_Nature(int32_t, int32_t choice);
TARVO_EXPORT int32_t SetNewOptical_Size(int32_t, int32_t choice);
TARVO_EXPORT int32_t SetNewOptical_Wave(int32_t, int32_t choice);
TARVO_EXPORT int32_t SetNewOptical_JackType(int32_t, int32_t choice);
TARVO_EXPORT int32_t SetNewOptical_JackNature(int32_t, int32_t choice);

// Small shared routines.
// The 270-byte material properties record (segment 4 of a level-3 element): 0 read (all
// zero unless it begins with "V10.0"), 1 bad arguments or a failed read.
TARVO_EXPORT int32_t LoadMaterialProperies(int32_t unit, int32_t element, uint8_t* record);
// Cuts trailing blanks: the index of the last character kept, -1 when nothing is left.
TARVO_EXPORT int32_t ClearEndSpace(char* text);
// The text of a code ("?" when no entry has it); no terminator is added.
TARVO_EXPORT void OpticalTableTextFind(OpticalTable table, int32_t code, char* out, int32_t size);
