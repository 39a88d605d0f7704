// The electrical record `Ell`: the one record that VolmarkMain owns and hands to every
// electrical module with the host record. It is never saved whole. It is packed, so
// that its head (the version text and the length word right behind it) lies where the
// modules' checks look; each field carries its byte offset in the 32-bit record
// (`// @226`) so that code written from either view lines up. Reach fields by name,
// never by a byte offset: after the first handle the offsets here differ. The
// sub-blocks it points to are static blocks of VolmarkMain of the sizes below.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

// The identifying values that every module entry checks.
#define ELL_VERSION "V10.0"
#define ELL_LENGTH 287375

// Sizes of the sub-blocks and tables of the record, as the modules rely on them.
#define ELL_IDENTIFICATION_SIZE 180
#define ELL_MAIN_SETTINGS_SIZE 15423
#define ELL_SYSTEM_PATHS_SIZE 881
#define ELL_SPARE_BLOCK_SIZE 1098
#define ELL_TEXT_BLOCK_SIZE 6231
#define ELL_DIFFERENCE_BLOCK_SIZE 2333
// The difference block as the shell lays it out: the comparison folder, the comparison
// drawing's buffer descriptor (93 bytes in the 32-bit layout), 119 working bytes, the
// colours E and D (COLORREF), then one changed flag per page, page p at the flags + p.
// Every reader takes these, so a colour saved by one is the colour read by another.
#define ELL_DIFFERENCE_FOLDER_SIZE 64
#define ELL_DIFFERENCE_COLOUR_E 276
#define ELL_DIFFERENCE_COLOUR_D 280
#define ELL_DIFFERENCE_PAGE_FLAGS 284
#define ELL_OPTICAL_TABLES_SIZE 21910
#define ELL_PLAN_NATURE_SIZE 728
#define ELL_MARKER_STATE_SIZE 4837
#define ELL_QUALIFIED_TABLE_SIZE 93441
#define ELL_CONTEXT_TEXTS 21
#define ELL_CONTEXT_TEXT_SIZE 128
#define ELL_TEXT_ATTRIBUTE_SIZE 52
#define ELL_MENU_TABLES 24
// The module working area runs from the menu table counts (32-bit offset 8601) to the
// difference block pointer (287143). It holds the current page store's title pool (its
// end, the titles, the start of each page's title) and each page's marker word, which
// the modules fill and the page tool and the project tree read; the rest is the modules'.
#define ELL_MODULE_AREA_SIZE 278542
#define ELL_PAGE_TITLE_POOL_SIZE 262144
#define ELL_PAGE_TITLES 512
#define ELL_PAGE_MARKER_WORDS 2048
#define ELL_MODULE_AREA_MIDDLE_SIZE 6150

// Module numbers: the command id minus 32100; 21 while no module runs.
#define ELL_MODULE_COUNT 21
#define ELL_MODULE_NONE 21
#define ELL_MODULE_FIRST_COMMAND 32100

// Rights levels of the designer (identification area).
#define ELL_RIGHTS_DEFAULT 4

namespace modulekit {

// The designer and user identification: 180 bytes inside the record.
struct EllIdentification {
  char UserName[26];             // @14  +0
  char UserCode[11];             // @40  +26 the code entered; cleared once checked
  uint8_t RightsLevel;           // @51  +37 0, 1, 3 or 4
  uint8_t SelectionFlags;        // @52  +38
  char Boss[26];                 // @53  +39
  char FirstDesigner[26];        // @79  +65
  char Controller[26];           // @105 +91
  char Editor[26];               // @131 +117
  char FurtherText[37];          // @157 +143 its first six characters head each log line
};
static_assert(sizeof(EllIdentification) == ELL_IDENTIFICATION_SIZE);
static_assert(offsetof(EllIdentification, RightsLevel) == 37);
static_assert(offsetof(EllIdentification, FurtherText) == 143);

// The BITMAP description kept beside the page-changed bitmap (24 bytes in the 32-bit record).
#pragma pack(push, 1)
struct [[gnu::packed]] EllBitmapDesc {
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  void* bmBits;
};
#pragma pack(pop)

// The callback a module installs to build the floating menu while elements are selected.
typedef int32_t (*EllSelectionMenuProc)(HMENU popup);

#pragma pack(push, 1)
struct [[gnu::packed]] Ell {
  char VersionText[6];                                          // @0 "V10.0"
  int32_t RecordLength;                                         // @6 287375
  int32_t ProjectDataVersion;                                   // @10 39 current, 1-38 older, 0 unknown
  EllIdentification Identification;                             // @14
  int32_t ProjectWritable;                                      // @194
  int32_t FieldDataWritable;                                    // @198
  int32_t ReservedWord;                                         // @202
  HCURSOR CursorDel;                                            // @206
  HCURSOR CursorNot;                                            // @210
  HCURSOR CursorSort;                                           // @214
  uint8_t* MainSettings;                                        // @218 15423 bytes, "Project.Sta"
  uint8_t* PageFieldRecord;                                     // @222
  uint8_t PageFlags[2];                                         // @226
  EllSelectionMenuProc SelectionMenuProc;                       // @228
  uint8_t* SystemPaths;                                         // @232 881 bytes, "System.Sta"
  uint8_t ModuleNumber;                                         // @236 0-20, 21 none
  char ContextTexts[ELL_CONTEXT_TEXTS][ELL_CONTEXT_TEXT_SIZE];          // @237
  char ContextTextsLoaded[ELL_CONTEXT_TEXTS][ELL_CONTEXT_TEXT_SIZE];    // @2925
  uint8_t ContextAttributes[ELL_CONTEXT_TEXTS][ELL_TEXT_ATTRIBUTE_SIZE];        // @5613
  uint8_t ContextAttributesLoaded[ELL_CONTEXT_TEXTS][ELL_TEXT_ATTRIBUTE_SIZE];  // @6705
  char SingleTexts[2][ELL_CONTEXT_TEXT_SIZE];                   // @7797
  char SingleTextsLoaded[2][ELL_CONTEXT_TEXT_SIZE];             // @8053
  uint8_t Reserved8309[4];                                      // @8309
  void* MenuTables[ELL_MENU_TABLES];                            // @8313
  HGLOBAL MenuTableMemory[ELL_MENU_TABLES];                     // @8409
  int32_t MenuTableCounts[ELL_MENU_TABLES];                     // @8505
  int32_t PageTitleLength;                                      // @8601 end of the title pool
  uint8_t ModuleArea8605[4];                                    // @8605
  char PageTitleText[ELL_PAGE_TITLE_POOL_SIZE];                 // @8609 titles, each up to a line feed
  int32_t PageTitleStart[ELL_PAGE_TITLES];                      // @270753 negative: none
  uint8_t ModuleArea272801[ELL_MODULE_AREA_MIDDLE_SIZE];        // @272801
  int32_t PageMarkerWords[ELL_PAGE_MARKER_WORDS];               // @278951 page p at p - 1
  uint8_t* DifferenceBlock;                                     // @287143 2333 bytes
  int32_t ModuleScreenWords[4];                                 // @287147
  int32_t KeepRunning;                                          // @287163 0: the user asked to stop
  int32_t RunErrorCount;                                        // @287167 errors counted in the running job
  int32_t ProjectChanged;                                       // @287171
  uint8_t* SpareBlock;                                          // @287175 1098 bytes
  uint8_t* TextBlock;                                           // @287179 6231 bytes
  HINSTANCE ResourceInstance;                                   // @287183
  int32_t ModuleWord287187;                                     // @287187
  int32_t SingleLineProjectKind;                                // @287191
  char UtilityCentreFolder[64];                                 // @287195
  uint8_t* OpticalTables;                                       // @287259 21910 bytes
  const void* OpticalSettings;                                  // @287263
  uint8_t* PlanNature;                                          // @287267 728 bytes
  EllBitmapDesc PageChangedDesc;                                // @287271
  HBITMAP PageChangedBitmap;                                    // @287295
  uint8_t* MarkerState;                                         // @287299 4837 bytes
  uint8_t* QualifiedTable;                                      // @287303 93441 bytes
  int32_t* FieldGroupWindowMode;                                // @287307
  uint8_t Reserved287311[64];                                   // @287311 up to 287375
};
#pragma pack(pop)

// The fields before the first handle keep their 32-bit offsets.
static_assert(offsetof(Ell, RecordLength) == 6);
static_assert(offsetof(Ell, ProjectDataVersion) == 10);
static_assert(offsetof(Ell, Identification) == 14);
static_assert(offsetof(Ell, ProjectWritable) == 194);
static_assert(offsetof(Ell, CursorDel) == 206);
static_assert(4 + 4 + ELL_PAGE_TITLE_POOL_SIZE + 4 * ELL_PAGE_TITLES + ELL_MODULE_AREA_MIDDLE_SIZE +
                  4 * ELL_PAGE_MARKER_WORDS ==
              ELL_MODULE_AREA_SIZE);

}  // namespace modulekit
