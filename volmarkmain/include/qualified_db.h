// Qualified manufacturer and symbol databases: the table that `Ell` points to (the
// modules read it directly, so its layout is byte-exact), the reference the modules
// store to name a manufacturer database, the data sheet of a database's head element,
// and the functions that open, identify, select and close them.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#define QUALIFIED_KINDS 9
#define QUALIFIED_SYMBOL_KINDS 3
#define QUALIFIED_SLOTS 48
#define QUALIFIED_NAME_SIZE 24
#define QUALIFIED_DATA_SHEET_SIZE 1161
#define QUALIFIED_MARK_SIZE 7
#define QUALIFIED_HEAD_SEGMENTS 15
#define QUALIFIED_SYMBOL_NAME "Tarvo-Standard"
#define QUALIFIED_DATA_SHEET_VERSION "V10.0"
// The certification text of segment 6 (35 characters and a NUL, compared in all 36
// bytes). It marks a database issued in the qualified format: a format check, not a
// security measure, since anyone can write it.
#define QUALIFIED_CERTIFICATION "TarvoCAD VOLMARK Certified Database"
#define QUALIFIED_CERTIFICATION_SIZE 36
// The unit of the system's own catalogue database of a kind that is not qualified.
#define QUALIFIED_OWN_CATALOGUE_UNIT 12

#pragma pack(push, 1)
struct [[gnu::packed]] QualifiedDatabaseEntry {
  char Name[QUALIFIED_NAME_SIZE];         // +0
  int32_t VersionNumber;                  // +24
  int32_t InUse;                          // +28
  int32_t Unit;                           // +32 0 closed, 17-127 open
  char SecondText[128];                   // +36
  char FirstText[128];                    // +164
  char Mark[QUALIFIED_MARK_SIZE];         // +292
  int32_t Reserved;                       // +299
  int32_t Writable;                       // +303
  uint32_t LogoSlot;                      // +307 a handle slot: 0, the live logo is kept beside
  int32_t LogoWidth;                      // +311
  int32_t LogoHeight;                     // +315
};
static_assert(sizeof(QualifiedDatabaseEntry) == 319);
static_assert(offsetof(QualifiedDatabaseEntry, Mark) == 292);
static_assert(offsetof(QualifiedDatabaseEntry, LogoHeight) == 315);

struct [[gnu::packed]] QualifiedKindState {
  int32_t Qualified;                      // +0
  char Name[QUALIFIED_NAME_SIZE];         // +4
  int32_t SelectedSlot;                   // +28
  int32_t LiftType;                       // +32
  int32_t LiftData;                       // +36
  int32_t NotedSlot;                      // +40
  int32_t SectionRead;                    // +44
  int32_t Detected;                       // +48
  int32_t Select;                         // +52
  int32_t SelectFromAll;                  // +56
  int32_t ABCabc;                         // +60
  int32_t LifeWay;                        // +64
};
static_assert(sizeof(QualifiedKindState) == 68);

struct [[gnu::packed]] QualifiedDatabaseTable {
  QualifiedDatabaseEntry Symbol[QUALIFIED_SYMBOL_KINDS];
  QualifiedDatabaseEntry Manufacturer[QUALIFIED_KINDS - QUALIFIED_SYMBOL_KINDS][QUALIFIED_SLOTS];
  QualifiedKindState Kind[QUALIFIED_KINDS];
};
static_assert(sizeof(QualifiedDatabaseTable) == 93441);
static_assert(offsetof(QualifiedDatabaseTable, Kind) == 92829);

struct [[gnu::packed]] ManufacturerReference {
  char Name[QUALIFIED_NAME_SIZE];         // empty: the system's own catalogue database
  int32_t VersionNumber;
  int32_t ElementVersion;
  uint8_t Reserved;
};
static_assert(sizeof(ManufacturerReference) == 33);

// The symbol database versions in use, kept beside plans (element 14 of level 0 of a
// field database, segment 1) and in a manufacturer database (its head, segment 12).
struct [[gnu::packed]] QualifiedVersionsRecord {
  char Version[6];                        // "V10.0"
  int32_t Versions[QUALIFIED_SYMBOL_KINDS];  // circuit, single-line, optical; 0 none
};
static_assert(sizeof(QualifiedVersionsRecord) == 18);

// One earlier version of a database (head element, segment 11: as many as its version
// number); the other bytes are the issuing tool's.
struct [[gnu::packed]] QualifiedVersionEntry {
  uint8_t Reserved0[16];
  char Date[20];                          // +16
  char Context[72];                       // +36
  char Service[144];                      // +108
};
static_assert(sizeof(QualifiedVersionEntry) == 252);
static_assert(offsetof(QualifiedVersionEntry, Context) == 36);
static_assert(offsetof(QualifiedVersionEntry, Service) == 108);
#pragma pack(pop)

// Offsets of the data sheet (segment 8 of the head element).
#define QDS_VERSION 0
#define QDS_IDENTIFICATION 6
#define QDS_FIRST_TEXT 30
#define QDS_SECOND_TEXT 158
#define QDS_EXTRA_TEXT 286
#define QDS_TEXTS 306
#define QDS_TEXT_STEP 72
#define QDS_SERVICE 686
#define QDS_TEXT_758 758
#define QDS_TEXT_830 830
#define QDS_VERSION_NUMBER 850
#define QDS_DATE 870
#define QDS_CONTEXT 890
#define QDS_LOGO_LENGTH 1005
#define QDS_LOGO_WIDTH 1009
#define QDS_LOGO_HEIGHT 1013

TARVO_EXPORT int32_t OpenQualifiedDataBase_Symbol(HWND window, int32_t kind);
TARVO_EXPORT int32_t OpenQualifiedDataBase_Manufacturer(HWND window, int32_t kind, const char* name,
                                                        int32_t report);
TARVO_EXPORT int32_t ReOpenQualifiedDataBase_Symbol(HWND window, int32_t kind, int32_t* write);
TARVO_EXPORT int32_t ReOpenQualifiedDataBase_Manufacturer(HWND window, int32_t kind, int32_t slot,
                                                          int32_t* write);
TARVO_EXPORT void CloseQualifiedDataBase_Symbol(HWND window, int32_t kind);
TARVO_EXPORT void CloseQualifiedDataBase_Manufacturer(HWND window, int32_t kind, int32_t slot);
TARVO_EXPORT void CloseAllQualifiedDataBase(HWND window);
TARVO_EXPORT int32_t DetectionQualifiedDataBaseType_Manufacturer(HWND window, int32_t kind);
TARVO_EXPORT int32_t SetQualifiedDataBaseType_Manufacturer(HWND window, int32_t kind, int32_t* number,
                                                           char* name, int32_t nameLength,
                                                           int32_t* write);
TARVO_EXPORT int32_t GetDataQualifiedDataBase_Manufacturer(HWND window, int32_t unit, const char* name,
                                                           int32_t kindIndex, int32_t slot,
                                                           const char* messageText);
TARVO_EXPORT int32_t SetQualifiedDataBase_Name(HWND window, int32_t kind, const char* name, char* path,
                                               int32_t pathLength);
TARVO_EXPORT int32_t GetQualifiedDataBase_Manufacturer_ListaNumber(HWND window, int32_t kind,
                                                                   const char* name);
TARVO_EXPORT int32_t GetOpenedQualifiedDataBase_Manufacturer(HWND window, int32_t kind, const char* name);
TARVO_EXPORT int32_t GetSelectedQualifiedDataBase_ManufacturerData(HWND window, int32_t kind,
                                                                   ManufacturerReference* out);
TARVO_EXPORT int32_t GetSelectedQualifiedDataBase_ManufacturerUnit(HWND window, int32_t kind,
                                                                   ManufacturerReference* out);
TARVO_EXPORT int32_t UnitNumber_From_ManufacturerName(HWND window, const char* name, int32_t defaultUnit,
                                                      int32_t kind);
TARVO_EXPORT int32_t UnitNumber_From_SymbolNumber(int32_t unit, int32_t symbolNumber, int32_t kind);
TARVO_EXPORT int32_t SymbolNumber_From_SymbolNumber(int32_t symbolNumber);
TARVO_EXPORT int32_t GetFromModul_Manufacturer(int32_t moduleKind);
TARVO_EXPORT void GetManufacturerNameText(ManufacturerReference reference, int32_t show, char* out,
                                          int32_t length);
// direction 1 stores, -1 (the byte 255) restores; from the start up to the first zero byte.
TARVO_EXPORT void ConvertString(char* text, int32_t count, int32_t direction);

// Qualified version records. The three selectors pick kind 0 when the first is 0, kind
// 1 when the second is 1, kind 2 when the third is 2; any other value skips the kind.
TARVO_EXPORT int32_t LoadPlanQualifiedVersions(int32_t unit, QualifiedVersionsRecord* out);
TARVO_EXPORT int32_t LoadQualifiedDataVersions(int32_t unit, QualifiedVersionsRecord* out);
TARVO_EXPORT int32_t WritePlanQualifiedVersions(int32_t unit, QualifiedVersionsRecord record);
TARVO_EXPORT int32_t WriteQualifiedDataVersions(int32_t unit, QualifiedVersionsRecord record);
TARVO_EXPORT void SavePlanQualifiedVersions(int32_t s0, int32_t s1, int32_t s2, int32_t unit,
                                            QualifiedVersionsRecord record);
TARVO_EXPORT void SaveQualifiedDataVersions(int32_t s0, int32_t s1, int32_t s2, int32_t unit,
                                            QualifiedVersionsRecord* record);
TARVO_EXPORT int32_t CheckPlanQualifiedVersions(HWND window, int32_t s0, int32_t s1, int32_t s2, int32_t unit,
                                                QualifiedVersionsRecord* out);
TARVO_EXPORT int32_t CheckQualifiedPlanVersions(HWND window, int32_t s0, int32_t s1, int32_t s2, int32_t unit,
                                                QualifiedVersionsRecord* out);
// Once per run until answered with OK: data of a newer program version were met.
TARVO_EXPORT int32_t NewVersionDetectedError(HWND window);

// Qualified.Ini: the kind settings and the modules' further keys of the same sections.
TARVO_EXPORT int32_t GetQualifiedDataBaseStateType_Manufacturer(HWND window, int32_t kind);
TARVO_EXPORT int32_t GetQualifiedDataBaseStateType_Symbol(HWND window, int32_t kind);
TARVO_EXPORT void LoadQualifiedDataBaseState_Property(HWND window, int32_t kind, const char* key,
                                                      const char* fallback, char* out, int32_t size);
TARVO_EXPORT void LoadQualifiedDataBaseState_Property_Double(HWND window, int32_t kind, const char* key,
                                                             double* out, double* current,
                                                             double minimum, double maximum);
TARVO_EXPORT void LoadQualifiedDataBaseState_Property_Int(HWND window, int32_t kind, const char* key,
                                                          int32_t* out, int32_t* current,
                                                          int32_t minimum, int32_t maximum);
TARVO_EXPORT int32_t LoadQualifiedDataBaseState_Property_State(HWND window, int32_t kind, const char* key);
TARVO_EXPORT void SaveQualifiedDataBaseState_Property(HWND window, int32_t kind, const char* key,
                                                      char* current, const char* text, int32_t length);
TARVO_EXPORT void SaveQualifiedDataBaseState_Property_Double(HWND window, int32_t kind, const char* key,
                                                             double* current, double value);
TARVO_EXPORT void SaveQualifiedDataBaseState_Property_Int(HWND window, int32_t kind, const char* key,
                                                          int32_t* current, int32_t value);
TARVO_EXPORT void SaveQualifiedDataBaseState_Property_State(HWND window, int32_t kind, const char* key,
                                                            int32_t* current, int32_t value);

// Logos and data sheets. kindIndex is the kind - 3.
TARVO_EXPORT HBITMAP LoadLogoQualifiedDataBase_Manufacturer(HWND window, int32_t unit, const char* text,
                                                             int32_t logoLength);
TARVO_EXPORT void ManufacturerLogoBMPDrawInButton(HWND dialog, int32_t itemId, int32_t kind, int32_t slot);
TARVO_EXPORT void ManufacturerDLGListBMPDraw(HDC dc, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                                             int32_t kindIndex, int32_t slot);
TARVO_EXPORT int32_t DrawManufacturerLogoButton(HWND dialog, int32_t itemId, ManufacturerReference reference,
                                                int32_t kind, int32_t show);
// mark: 11 bytes, sheet: QUALIFIED_DATA_SHEET_SIZE bytes.
TARVO_EXPORT int32_t LoadQualifiedDataBase_ManufacturerData(HWND window, int32_t unit, char* mark, uint8_t* sheet);
TARVO_EXPORT int32_t LoadQualifiedDataBase_ManufacturerData_Versions(int32_t unit, int32_t count,
                                                                     QualifiedVersionEntry* out);
TARVO_EXPORT void ReLoadDataQualifiedDataBase_Manufacturer(HWND window, int32_t kind);
TARVO_EXPORT void GetQualifiedDataBase_Property(HWND window, ManufacturerReference reference, int32_t kind,
                                                int32_t anchorId);
TARVO_EXPORT int32_t GetQualifiedSymbols_Property(HWND window, int32_t kind, int32_t anchorId);
