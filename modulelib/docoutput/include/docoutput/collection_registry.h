// The collection registry of the plan register: the register page entries collected
// from the page stores of the configured plan types, the volume breaks kept in the
// project's settings file, and the walk that turns the entries into the register's rows
// with field, plan type and volume rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plandata/plan_data.h"
#include "stores/places.h"
#include "win32.h"

struct ListControlDesc;

namespace docoutput {

#pragma pack(push, 1)
// One listed page, page set or revision.
struct [[gnu::packed]] RegisterPageEntry {
  int32_t field;          // 255 for the project's common pages
  int32_t revisionPart;   // 0 single revision, 1 first, 2 middle, 3 last
  int32_t type;           // register type 0-7, 11, 12
  char typeName[72];
  int32_t placeField;     // byte 4 of the place record (types 2 and 3)
  char placeName[17];
  char placeDescription[33];
  // The plan data's number, code and date, then its texts in the register's column order:
  // type, kind, name.
  char title1[25], title2[25], title3[16];
  char planType[73], planKind[73], planName[73];
  char revisionMark[4];
  char revisionText[73];
  char revisionShort[16];
  int32_t pageCount;
  int32_t pageNumber;     // within a page set listed page by page, else 0
  char scale[9];
  char size[14];
  int32_t includedCount;  // plan-nature mode only
  int32_t storePages;     // plan-nature mode only
  uint8_t included;       // plan-nature mode only
  int32_t sequence;       // the place's position (types 2, 3), the general plan's index (5)
};
#pragma pack(pop)
static_assert(sizeof(RegisterPageEntry) == 560);
static_assert(offsetof(RegisterPageEntry, typeName) == 12);
static_assert(offsetof(RegisterPageEntry, placeField) == 84);
static_assert(offsetof(RegisterPageEntry, placeName) == 88);
static_assert(offsetof(RegisterPageEntry, title1) == 138);
static_assert(offsetof(RegisterPageEntry, planType) == 204);
static_assert(offsetof(RegisterPageEntry, planKind) == 277);
static_assert(offsetof(RegisterPageEntry, planName) == 350);
static_assert(offsetof(RegisterPageEntry, revisionMark) == 423);
static_assert(offsetof(RegisterPageEntry, pageCount) == 516);
static_assert(offsetof(RegisterPageEntry, scale) == 524);
static_assert(offsetof(RegisterPageEntry, size) == 533);
static_assert(offsetof(RegisterPageEntry, includedCount) == 547);
static_assert(offsetof(RegisterPageEntry, included) == 555);
static_assert(offsetof(RegisterPageEntry, sequence) == 556);

// The entry being filled, and the collected list with its read cursor.
RegisterPageEntry& CurrentRegisterPageEntry();
void RegisterPageAdd(const RegisterPageEntry& entry);
void RegisterPageClear();
// The cursor to the first entry; the number of entries.
int RegisterPageRewind();
// The entry under the cursor into the current entry, and on; 0 at the end.
int RegisterPageNext(RegisterPageEntry* out);
// The index of the entry RegisterPageNext gave last.
int RegisterPageCursorIndex();

// What a collector hands over of the page store it stands on.
struct RegisterPageSource {
  const modulekit::PlanDataRecord* plan = nullptr;   // the current page's title data
  const modulekit::PlaceRecord* place = nullptr;     // types 2 and 3
  std::string scale, size;                // the current page's scale and size texts
  int32_t pageCount = 0;
  int32_t includedCount = 0, storePages = 0;
  bool included = false;
  bool planNature = false;                // plan-nature mode stores the three values above
};

// Fills the current entry (cleared first) and appends it once or once per revision.
void RegisterPageEntryAppend(int field, int type, int sequence, const RegisterPageSource& source, int pageNumber,
                             bool scaleFlag, bool sizeFlag, bool detailFlag, const char* typeName);

// A volume break: before a field (type -1), before a plan type of a field (sequence -1)
// or before every entry of that type and sequence.
struct VolumeBreak {
  int32_t field;
  int32_t type;
  int32_t sequence;
};
static_assert(sizeof(VolumeBreak) == 12);

void VolumeBreakAdd(int field, int type, int sequence);
// The break that stands before an entry of the field, type and sequence: the index of a
// whole-field break (once per field), a type break (once per type) or the entry's own;
// -1 for none. The last field and type a break was found for are kept by the caller.
int RegisterBreakMatch(int field, int type, int sequence, int* lastField, int* lastType);
void VolumeBreakClear();
int VolumeBreakRewind();
int VolumeBreakNext(VolumeBreak* out);
// The section "RegistryVolume" of a settings file (Windows path).
void ReadCollectionRegistrySettings(const char* fileName);
// Rewrites the section with the breaks ordered by field, then empties the list.
void WriteCollectionRegistrySettings(const char* fileName);

// The plan register list settings the walk follows.
struct RegistryListSettings {
  std::string HeadLine, FittingPlans;
  std::string BreakPreText = "- ", BreakPostText = " -", BreakSeparator = "./";
  int32_t MaxVolumePages = 400;
  int32_t AutomatikBreak = 1;
  int32_t MindenValtozas = 0;
  int32_t LeptekLapMeret = 1;
  int32_t TervtipusKulon = 1;
  int32_t DuvezidoSzerel = 1;
  int32_t MindenLapArany = 1;
  int32_t MindenLapMeret = 1;
  int32_t volumeTotal = 1;          // the number of volumes in every volume name
  int32_t typeEnabled[8] = {1, 1, 1, 1, 1, 1, 1, 1};
  std::string typeName[8];                        // the plan type headings
  int32_t typeSort[8] = {0, 1, 2, 3, 4, 5, 6, 7};   // each type's position in the order
  int32_t scaleColumn = 1, sizeColumn = 1;        // register columns 13 and 14 shown
  bool planNature = false;
  std::string sheetWord = "lap..";
  std::string fieldLabel;
};
// The settings in force (the built-in defaults until a caller sets them).
RegistryListSettings& RegistryListOpt();
RegistryListSettings RegistryListDefaults();
// The keys of the section "PlansLists" of a settings file that the registry follows, over
// the values in force.
void RegistryListSettingsRead(const char* fileName);
// The register types in the order of collection.
std::vector<int> RegistryTypeOrder();

// Collects the register entries of the fields in the register's scope (mode 1 keeps the
// current field open afterwards, mode 0 closes the field unit); 0. A collection whose
// settings and pages are unchanged is kept.
int CollectRegisterPages(int mode);
// The collectors of one open field, in the order of the plan types.
void CollectFieldPlans(bool detail);
// Whether the current circuit page store, with its plan data loaded, is a plan to list:
// one of several pages, or a single page with its plan number set or with a drawing.
bool CircuitPlanListed(int pageCount, const modulekit::PlanDataRecord& plan);
// The eight register type labels (plan texts 128-135, blank-padded to 17 characters) and
// the field label (plan text 112), loaded once while the module is loaded.
void RegisterKindTextsLoad();
const char* RegisterKindLabel(int type);
std::string* RegisterKindLabels();
// The start of the register module's work: the field titles read, the plan register
// pages made current; 0.
int CollectionRegistryInit();
// Makes the plan register pages the current pages of the current page record.
void PlanRegisterPagesSelect();
// Set by operations that change the project's pages: the next collection starts afresh.
void RegisterCollectionInvalidate();
// Whether such an operation came since the last complete collection; cleared as a
// collection starts afresh.
bool& RegisterCollectionInvalidated();

// "BreakPreText", the number, with the total "BreakSeparator" and the total, then
// "BreakPostText".
std::string VolumeNameFormat(int volume, int total);

// One row of the register list: its code (-4096 head line, -2048 volume 1, -2049 an
// automatic break, -2050 - i break i, -1024 - t plan type heading, -f field heading, 0
// and above the entry index) and its column texts.
struct RegistryListRow {
  int code;
  std::vector<std::string> columns;
};
// What the walk needs of the project for its field headings and place columns.
struct RegistryFieldTexts {
  std::string (*fieldHeading)(int field) = nullptr;   // prefix, name, designations
  std::string (*fieldName)(int field) = nullptr;      // prefix and name
  std::string placePrefix = "+";
};
RegistryFieldTexts& RegistryFieldTextsOpt();

// The walk over the collected entries. With rows it builds the list's rows; the volume
// count (0 when no break was met) is returned and the largest volume's sheets kept.
int RegistryListWalk(int firstTotal, std::vector<RegistryListRow>* rows);
int RegistryLargestVolume();

// The register list into a list view (fill), through the plan register's HTML writer
// (output) or only counted; the number of volumes. The volume-break dialog gives its list
// and its list record "SetBreak" (their row counter and selected row are used).
int BuildCollectionRegistryList(HWND list, ListControlDesc* record, int firstTotal, int fill, int progress, int output);
// The list and record the registry dialog's worker fills.
void CollectionRegistryListSet(HWND list, ListControlDesc* record);
// The counting walk for the dialog's list.
int RegisterVolumeCount();
// Paints one row of the owner-drawn register list.
void RegistryListDrawItem(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record);
// Collects and lists behind the page progress dialog "CollectionRegistry"; ignored while
// a walk runs.
int ShowCollectionRegistryDialog(HWND owner);
DWORD WINAPI CollectionRegistryWorker(LPVOID);

// The column texts of an entry: place, place name, the six title texts, the revision's
// mark, date and text, the sheets, scale and size, and the running sheet count.
std::vector<std::string> RegisterPageColumns(const RegisterPageEntry& e, int running);
// The collected entry at an index of the list; null outside it.
const RegisterPageEntry* RegisterPageAt(int index);
// The field headings and the place's other field named from the open project's tables.
void RegistryFieldTextsFromProject();

}  // namespace docoutput
