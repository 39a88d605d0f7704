// The records of the project data file (unit 0) and the field state record: their
// packed layouts, defaults, and the readers that upgrade every older layout by its
// version text or length. Writers always write the current layout.
#pragma once

#include <cstddef>
#include <cstdint>

#pragma pack(push, 1)

namespace modulekit {

// Segment (1, 1, 1): the project header. Current version "V7.00".
struct [[gnu::packed]] ProjectHeaderRecord {
  char version[6];
  char designation[37];
  char title[41];
  char text84[42];
  char text126[31];
  char text157[31];
  char text188[31];
  char text219[31];
  uint8_t rest[186];
};
static_assert(sizeof(ProjectHeaderRecord) == 436);
static_assert(offsetof(ProjectHeaderRecord, designation) == 6);
static_assert(offsetof(ProjectHeaderRecord, title) == 43);
static_assert(offsetof(ProjectHeaderRecord, text84) == 84);
static_assert(offsetof(ProjectHeaderRecord, text126) == 126);
static_assert(offsetof(ProjectHeaderRecord, text157) == 157);
static_assert(offsetof(ProjectHeaderRecord, text188) == 188);
static_assert(offsetof(ProjectHeaderRecord, text219) == 219);

constexpr int kFieldSlots = 255;   // fields 1-254 and the common part (entry 254)
constexpr int kCommonPart = 255;   // field number of the common part

// Segment (1, 1, 3): the field name table. Current version "V10.0".
struct [[gnu::packed]] FieldNameTable {
  char version[6];
  char designation[kFieldSlots][17];
  int32_t indent[kFieldSlots];
  int16_t titleBlockField[kFieldSlots];   // 0 or less: the project data directory
  uint8_t entry[kFieldSlots][4];          // first int16 cleared by defaults and V8.40
  uint8_t rest[5446];
};
static_assert(sizeof(FieldNameTable) == 12337);
static_assert(offsetof(FieldNameTable, designation) == 6);
static_assert(offsetof(FieldNameTable, indent) == 4341);
static_assert(offsetof(FieldNameTable, titleBlockField) == 5361);
static_assert(offsetof(FieldNameTable, entry) == 5871);

// Segment (1, 1, 4): the field title table. Current version "V8.40".
struct [[gnu::packed]] FieldTitleTable {
  char version[6];
  uint8_t flag[kFieldSlots];              // 2: the field is in use
  char title[kFieldSlots][37];
  char title2[kFieldSlots][37];
  char text3[kFieldSlots][31];
};
static_assert(sizeof(FieldTitleTable) == 27036);
static_assert(offsetof(FieldTitleTable, flag) == 6);
static_assert(offsetof(FieldTitleTable, title) == 261);
static_assert(offsetof(FieldTitleTable, title2) == 9696);
static_assert(offsetof(FieldTitleTable, text3) == 19131);

// Segment (1, 1, 5): one state word per field (index field - 1).
struct [[gnu::packed]] FieldStateWords {
  int16_t word[kFieldSlots];
};
static_assert(sizeof(FieldStateWords) == 510);

// Segment (1, 1, 6): the project's drawing settings. Current version "V8.40".
struct [[gnu::packed]] ProjectDrawSettings {
  char version[6];
  int32_t switches[3];
  uint8_t font[8][42];
  int32_t pen[8][4];
  double value[8];
  uint8_t drawSettings[552];   // the project's copy of the drawing system's block
};
static_assert(sizeof(ProjectDrawSettings) == 1098);
static_assert(offsetof(ProjectDrawSettings, switches) == 6);
static_assert(offsetof(ProjectDrawSettings, font) == 18);
static_assert(offsetof(ProjectDrawSettings, pen) == 354);
static_assert(offsetof(ProjectDrawSettings, value) == 482);
static_assert(offsetof(ProjectDrawSettings, drawSettings) == 546);

// Segment (2, field, 1): the header of one field. Current version "V7.00".
struct [[gnu::packed]] FieldHeaderRecord {
  char version[6];
  uint8_t state;               // 1 new, 2 in use
  char designation[17];
  char title[37];
  char title2[41];
  char text3[42];
  uint8_t rest[310];
};
static_assert(sizeof(FieldHeaderRecord) == 454);
static_assert(offsetof(FieldHeaderRecord, state) == 6);
static_assert(offsetof(FieldHeaderRecord, designation) == 7);
static_assert(offsetof(FieldHeaderRecord, title) == 24);
static_assert(offsetof(FieldHeaderRecord, title2) == 61);
static_assert(offsetof(FieldHeaderRecord, text3) == 102);

// The current page and field record ("Mezo.Sta"): where the user stands in a field.
struct [[gnu::packed]] FieldStateRecord {
  uint8_t changed;             // 255 unchanged
  char version[6];             // "V7.00"
  uint8_t pageKind;
  int16_t placeNumber;
  uint8_t placeMark;
  int16_t pageNumber;
  int16_t kept[7];
  uint8_t option;
  int16_t subNumber;           // pages of kinds 12 and 14
  int16_t kept2[4];
  uint8_t rest[17];
};
static_assert(sizeof(FieldStateRecord) == 55);
static_assert(offsetof(FieldStateRecord, version) == 1);
static_assert(offsetof(FieldStateRecord, pageKind) == 7);
static_assert(offsetof(FieldStateRecord, placeNumber) == 8);
static_assert(offsetof(FieldStateRecord, placeMark) == 10);
static_assert(offsetof(FieldStateRecord, pageNumber) == 11);
static_assert(offsetof(FieldStateRecord, kept) == 13);
static_assert(offsetof(FieldStateRecord, option) == 27);
static_assert(offsetof(FieldStateRecord, subNumber) == 28);
static_assert(offsetof(FieldStateRecord, kept2) == 30);
static_assert(offsetof(FieldStateRecord, rest) == 38);

#pragma pack(pop)

// Defaults of each record, as a reader fills them before it reads.
void ProjectHeaderDefault(ProjectHeaderRecord& header);
void FieldNamesDefault(FieldNameTable& names);
void FieldTitlesDefault(FieldTitleTable& titles);
void FieldStateWordsDefault(FieldStateWords& words);
void FieldStateDefaults(FieldStateRecord& state);
// The field header of a new field: "ME%3i" with zeros, "Nincs elnevezve..." titles,
// the common part's own title for field 255.
void CurrentFieldTextSet(FieldHeaderRecord& header, int field);
// The title of the common part's plans in a new header: "Létesítmény közös tervek!...."
// until the electrical string table gives its own (at most 30 characters).
const char* CommonPartTitle();
void CommonPartTitleSet(const char* title);

// Readers of a segment image of any length: defaults, then the current layout or the
// upgrade of an older one. True when the image was one of the known layouts or empty
// (nothing stored yet); a damaged one leaves the defaults and gives false, so that
// the caller never writes those defaults back over the stored data. A title table of
// the current layout cut short keeps, over the defaults, the states and titles it holds
// whole, and gives false: which fields are in use is not lost with its tail. `header` gives the
// project header text that older field layouts take their third text from.
bool ProjectHeaderUpgrade(ProjectHeaderRecord& header, const uint8_t* data, size_t length);
bool FieldNamesUpgrade(FieldNameTable& names, const uint8_t* data, size_t length);
bool FieldTitlesUpgrade(FieldTitleTable& titles, const uint8_t* data, size_t length,
                        const ProjectHeaderRecord& header);
bool FieldHeaderUpgrade(FieldHeaderRecord& field, int fieldNumber, const uint8_t* data,
                        size_t length, const ProjectHeaderRecord& header);
bool FieldStateWordsUpgrade(FieldStateWords& words, const uint8_t* data, size_t length);
// A block of another version is cleared to zeros; false when nothing usable was read.
bool ProjectDrawSettingsUpgrade(ProjectDrawSettings& settings, const uint8_t* data,
                                size_t length);

// The identification texts of the project data file and their version codes (39 the
// current "ProjectData for TarvoCAD VOLMARK V100"); 0 for an unknown text.
int ProjectDataVersionCode(const char* identification);
// The version code of the project data file open in `unit` (its 64-byte name of element
// 1 of level 0); 0 when the name cannot be read.
int ProjectDataVersionGet(int unit);
extern const char kProjectDataIdentification[];
// What a version code allows: 2 writable, 1 read-only, 0 refused (`message` the text
// number that says why: 51 or 69).
int ProjectDataVersionAccess(int code, int* message);
// Version codes of projects with a project SQLite database, with the common part's
// field header under element 255 and with three-digit field folder names.
inline bool ProjectHasSqlDatabase(int code) { return code > 24; }
inline int CommonPartHeaderElement(int code) { return code < 21 ? 128 : 255; }
bool ProjectUsesThreeDigitFolders(int code);

// The module's copy of the project's field name table (what `FieldNamesRead` loads).
FieldNameTable& ProjectFieldNames();

}  // namespace modulekit
