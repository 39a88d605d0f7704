// The module's one cable list: the ".Kab" file's header and row layouts, the row block in
// memory with its growth, the reading of every stored version (older ones converted),
// the writing, the row markers and the small state record "Cableroll.Sta".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "qualified_db.h"
#include "win32.h"

namespace cablelists {

#pragma pack(push, 1)

// One end of a listed cable (record offsets 21 and 170).
struct [[gnu::packed]] CableEnd {
  int16_t cableIndex;          // index in the cable file + 1; 0: not from a cable file
  uint8_t cableFileField;      // the field whose cable file holds the cable
  uint8_t placeField;          // the field of the end's mounting place
  uint8_t partnerField;        // the number of the cable file
  int16_t deviceNumber;        // or the place's number (negated without order number)
  uint8_t rail;                // places of kind 2 only
  int16_t deviceValue1;        // -1 none
  int16_t deviceValue2;        // -1 none; -2 after a V8.40 conversion
  ManufacturerReference device;
  char fieldText[18];
  char placeText[18];
  char endText[35];
  char description[33];
};
static_assert(sizeof(CableEnd) == 149);
static_assert(offsetof(CableEnd, cableFileField) == 2);
static_assert(offsetof(CableEnd, placeField) == 3);
static_assert(offsetof(CableEnd, partnerField) == 4);
static_assert(offsetof(CableEnd, deviceNumber) == 5);
static_assert(offsetof(CableEnd, rail) == 7);
static_assert(offsetof(CableEnd, deviceValue1) == 8);
static_assert(offsetof(CableEnd, deviceValue2) == 10);
static_assert(offsetof(CableEnd, device) == 12);
static_assert(offsetof(CableEnd, fieldText) == 45);
static_assert(offsetof(CableEnd, placeText) == 63);
static_assert(offsetof(CableEnd, endText) == 81);
static_assert(offsetof(CableEnd, description) == 116);

// The optical words of one end (record offsets 506 and 592).
struct [[gnu::packed]] CableOpticalEnd {
  int16_t connector[2];        // the connector code
  int16_t word3;
  int16_t word4;
  int16_t word5;
  int16_t word6;
};
static_assert(sizeof(CableOpticalEnd) == 12);

struct [[gnu::packed]] CableAccessory {
  int32_t number;
  ManufacturerReference reference;
};
static_assert(sizeof(CableAccessory) == 37);

// One row of the list: a cable with its two ends, or one other-material item.
struct [[gnu::packed]] CableListRecord {
  uint8_t origin;              // 0 editor, 1 generated, 2 reached through a page connection
  int16_t serial;
  char fieldText[18];          // the field, or a row marker
  CableEnd endA;
  CableEnd endB;
  uint8_t signCode;            // 1..63: letter code of value - 1; 0 none
  ManufacturerReference catalogue;
  char type[25];               // other material: its type text runs on into designation
  char designation[17];
  char construction[28];       // other material: its name runs on into name
  char name[31];
  int16_t catalogueEntry;      // 1..8192, 0 none
  char unit[11];
  uint8_t costCode;            // 0 new, 1 existing, 2 used, 3 dismantled, 4 replaced
  double length;
  uint8_t pathIndex;
  uint8_t compartment;
  uint8_t lengthFlags;         // bit 0: the path length is the one in force
  double pathLength;
  double pathValue2;
  double outerDiameter;
  uint8_t usedCores;
  uint8_t cores;
  uint8_t opticalKind;         // bit 0 optical, bit 1 patch, bit 3 crossed
  CableOpticalEnd opticalA;
  CableAccessory accessory1;
  CableAccessory accessory2;
  CableOpticalEnd opticalB;
  CableAccessory accessory3;
  CableAccessory accessory4;
  uint8_t accessoryBits;
  uint8_t endsReversed;
  uint8_t routeMarks;          // 680-683 are written as one word by the generation
  uint8_t linkKey1;
  uint8_t linkKey2;
  uint8_t linkLow;             // 683-684: the link number of the way assignment
  uint8_t byte684;
  uint8_t pickMark;
  uint8_t reserved[127];
};
static_assert(sizeof(CableListRecord) == 813);
static_assert(offsetof(CableListRecord, serial) == 1);
static_assert(offsetof(CableListRecord, fieldText) == 3);
static_assert(offsetof(CableListRecord, endA) == 21);
static_assert(offsetof(CableListRecord, endB) == 170);
static_assert(offsetof(CableListRecord, signCode) == 319);
static_assert(offsetof(CableListRecord, catalogue) == 320);
static_assert(offsetof(CableListRecord, type) == 353);
static_assert(offsetof(CableListRecord, designation) == 378);
static_assert(offsetof(CableListRecord, construction) == 395);
static_assert(offsetof(CableListRecord, name) == 423);
static_assert(offsetof(CableListRecord, catalogueEntry) == 454);
static_assert(offsetof(CableListRecord, unit) == 456);
static_assert(offsetof(CableListRecord, costCode) == 467);
static_assert(offsetof(CableListRecord, length) == 468);
static_assert(offsetof(CableListRecord, pathIndex) == 476);
static_assert(offsetof(CableListRecord, compartment) == 477);
static_assert(offsetof(CableListRecord, lengthFlags) == 478);
static_assert(offsetof(CableListRecord, pathLength) == 479);
static_assert(offsetof(CableListRecord, pathValue2) == 487);
static_assert(offsetof(CableListRecord, outerDiameter) == 495);
static_assert(offsetof(CableListRecord, usedCores) == 503);
static_assert(offsetof(CableListRecord, cores) == 504);
static_assert(offsetof(CableListRecord, opticalKind) == 505);
static_assert(offsetof(CableListRecord, opticalA) == 506);
static_assert(offsetof(CableListRecord, accessory1) == 518);
static_assert(offsetof(CableListRecord, accessory2) == 555);
static_assert(offsetof(CableListRecord, opticalB) == 592);
static_assert(offsetof(CableListRecord, accessory3) == 604);
static_assert(offsetof(CableListRecord, accessory4) == 641);
static_assert(offsetof(CableListRecord, accessoryBits) == 678);
static_assert(offsetof(CableListRecord, endsReversed) == 679);
static_assert(offsetof(CableListRecord, routeMarks) == 680);
static_assert(offsetof(CableListRecord, linkLow) == 683);
static_assert(offsetof(CableListRecord, byte684) == 684);
static_assert(offsetof(CableListRecord, pickMark) == 685);
static_assert(offsetof(CableListRecord, reserved) == 686);

// The first 427 bytes of a ".Kab" file.
struct [[gnu::packed]] CableListHeader {
  char signature[39];
  int32_t count;
  int8_t fieldGroup;           // 0 all, 1..64 a group, 65 the fields without a group
  uint8_t fieldMarks[255];     // byte 43 + n: field n took part
  uint8_t reserved[128];
};
static_assert(sizeof(CableListHeader) == 427);
static_assert(offsetof(CableListHeader, count) == 39);
static_assert(offsetof(CableListHeader, fieldGroup) == 43);
static_assert(offsetof(CableListHeader, fieldMarks) == 44);
static_assert(offsetof(CableListHeader, reserved) == 299);

// "Cableroll.Sta" in the data folder.
struct [[gnu::packed]] CableListStateRecord {
  uint8_t state;               // 255 read and unchanged; 1 or 2 to be written
  char listName[21];
  char logName[21];
  uint8_t unused[8];
  int32_t keepEditorRows;      // regeneration keeps the rows entered in the editor
  int32_t followPageConnections;
};
static_assert(sizeof(CableListStateRecord) == 59);
static_assert(offsetof(CableListStateRecord, logName) == 22);
static_assert(offsetof(CableListStateRecord, keepEditorRows) == 51);
static_assert(offsetof(CableListStateRecord, followPageConnections) == 55);

#pragma pack(pop)

constexpr size_t kCableListHeaderSize = sizeof(CableListHeader);
constexpr size_t kCableListRecordSize = sizeof(CableListRecord);
extern const char kCableListSignature[];        // the current "V10.0" text

// The in-memory list. The row count is the header's.
struct CableListStore {
  CableListHeader header{};
  HGLOBAL handle = nullptr;
  CableListRecord* rows = nullptr;
  int32_t capacity = 0;
  int32_t changed = 0;          // ListChangedFlag
  int32_t currentRow = 0;
};
CableListStore& CableList();
inline int32_t CableListCount() { return CableList().header.count; }
inline CableListRecord& CableListRow(int32_t i) { return CableList().rows[i]; }

// The row markers: the fixed texts of list_markers.h, which the list files hold as they
// are whatever the string tables say.
const char* OtherMaterialMarker();    // 9 bytes
const char* CommonCableMarker();      // 8 bytes
const char* ErrorRowMarker();         // 10 bytes
bool IsOtherMaterialRow(const CableListRecord& row);
bool IsCommonCableRow(const CableListRecord& row);
bool IsErrorRow(const CableListRecord& row);

// The letter code of a sign code (1..63: the letters of code - 1); nothing for 0, which
// names no sign.
void CableSignText(int32_t code, char* out, size_t size);

// The module's data folder of the list files (root-relative, ending with '\').
char* CableListDataFolder();    // 261 bytes, "TarvoWin32\Data\" until set
// Sets it at the module's start: the open project's data directory (its ".All" folder,
// or a utility project's own), else the data folder of the system paths record (on the
// installation's drive); the default stays when neither is known.
void CableListDataFolderFromProject();
// The current field number of the module (the list entry sets it) and whether a field
// is in use (state 2 in the project's field table); both are the project's by default.
struct CableListContext {
  int32_t (*currentField)() = nullptr;
  bool (*fieldInUse)(int32_t field) = nullptr;
};
CableListContext& CableListContextGet();
int32_t CableListCurrentField();
bool CableListFieldInUse(int32_t field);

// 0 when a row can be appended at index count, 1 when no memory (the list unchanged).
int CableListEnsureCapacity();
// Appends a zeroed row (after EnsureCapacity) and returns it; null without memory.
CableListRecord* CableListAppend();
void CableListMemoryFree();
// The empty current header, with the mark of the module's current field when in use.
void CableListHeaderReset(bool markCurrentField);

// 1 read (also converted), 0 missing, unknown version or unreadable (message 755 for
// an unknown or damaged file); the list is usable afterwards in every case.
int ReadKabFile(const char* path);
int LoadKabFile(const char* name);
// Writes data folder + name + ".Kab" while the list is changed: 1 written, 0 not.
int SaveKabFile(const char* name);
int WriteKabFile(const char* path);
// As WriteKabFile, a failure told to the designer in a box owned by `owner` that names
// the file and why; the old file stays.
int WriteKabFileTold(HWND owner, const char* path);
// The data folder's list file of that name.
std::string KabFilePath(const char* name);

// Message `id` of the module's string table with its argument: the electrical shell's
// box over the main window, or the platform's own before there is one (icon 16 stop,
// 64 information).
void CableListMessage(int32_t id, const char* argument, int32_t icon);

// An end's place as one text: its field, then its end designation. The field is not
// written twice where the designation already starts with it, as the far end of a cable
// between two fields does ("=H01" and "=H01+H01/Sorkapocs": "=H01+H01/Sorkapocs").
std::string CableEndPlaceText(const std::string& field, const std::string& end);
std::string CableEndPlaceText(const CableEnd& end);

// The state record with its defaults (module strings 904 and 905).
CableListStateRecord& CableListState();
void CableListStateDefaults();

// The cable lists' own resource library (CableListsRc.dll in the modules' folder of the
// installation), loaded once: the option dialogs' tab titles and tooltips and the
// collection's findings on cables listed twice. The module's resources when it is missing.
HINSTANCE CableListResources();

}  // namespace cablelists
