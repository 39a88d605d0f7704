// Catpicker, the catalogue picker: the library through which the electrical modules let
// the user pick an item of the master data. A caller loads it by path, binds it with
// `SetTorzsMain` and then calls one selection entry.
#pragma once

#include <cstdint>

#include <cstddef>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "tarvo_export.h"

// Checks and keeps the two shared records and loads the resource library CatpickerRc:
// 1 bound, 0 refused (the reason was shown).
extern "C" TARVO_EXPORT int32_t SetTorzsMain(ApplDllVezMu* host, modulekit::Ell* ell);

// Lets the user pick a material ("egyébanyag") of a material catalogue. subgroup and
// material (may be null): out the chosen numbers, -1 when nothing was taken; material in:
// the caller's current material. subgroupName, materialName: 41 bytes; code: 15 bytes.
// flags: the allowed sources; manufacturerName: the caller's manufacturer database (may
// be null); property: 0 none, 1-4 the property type the material must have. 1 taken.
extern "C" TARVO_EXPORT int32_t SetAnyag(HWND owner, int32_t* subgroup, int32_t* material, char* subgroupName,
                                         char* materialName, char* code, int32_t flags, char* manufacturerName,
                                         int32_t property);

// Lets the user pick a cable type and one of its constructions. type, construction,
// cores (each may be null): out the chosen numbers and the construction's core count,
// -1 when nothing was taken; construction in: the caller's; cores in: above 0 only
// constructions of this many cores (at least this many with flag 0x400). typeName,
// constructionName: 28 bytes; coreNames (may be null): 126 slots of 32 bytes, each
// non-empty core name in its slot; optical (may be null): the type's 54-byte optical
// record. flags: the allowed sources; manufacturerName may be null. 1 taken.
extern "C" TARVO_EXPORT int32_t SetKabelTipus(HWND owner, int32_t* type, int32_t* construction, int32_t* cores,
                                              char* typeName, char* constructionName, char* coreNames,
                                              void* optical, int32_t flags, char* manufacturerName);
// The procedure of the cable selection's tree dialog "KabelekBox".
extern "C" TARVO_EXPORT INT_PTR CALLBACK KabelekDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Lets the user pick a terminal type and code of a terminal catalogue. type, code (may
// be null): in the caller's (-1 or less none), out the chosen ones, -1 when nothing was
// taken. typeName, codeName: 21 bytes; jack (12 bytes) and levels (9 bytes), may be
// null: the type's optical connector code and level data. accessoryMode: accessories
// may be chosen (the accessory tab of the manufacturer dialog); flags: the allowed
// sources; manufacturerName may be null. Non-zero when taken.
extern "C" TARVO_EXPORT int32_t SetSorkapocsTipus(HWND owner, int32_t* type, int32_t* code, char* typeName,
                                                  char* codeName, void* jack, void* levels, int32_t accessoryMode,
                                                  int32_t flags, char* manufacturerName);
// The procedure of the terminal selection's tree dialog "SorkapocsBox".
extern "C" TARVO_EXPORT INT_PTR CALLBACK SorkapocsDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Lets the user pick the nominal data of a device that has its catalogue type. folder:
// the device catalogue's folder (used without a manufacturer); manufacturer: the
// manufacturer catalogue of the type, empty for the folder's; nominal: in the current
// row, out the chosen one; value1-3: 21 bytes each; name: 63 bytes (the row's values
// joined by tabs). Non-zero when the user confirmed; the outputs stay as they were
// otherwise.
extern "C" TARVO_EXPORT int32_t KeszulekAdatKivalaszt(HWND owner, const char* folder, const char* manufacturer,
                                                      int32_t type, int32_t* nominal, char* value1, char* value2,
                                                      char* value3, char* name);

// Lets the user pick a device type and its nominal data. planSign: the device's
// designation letters (at most 4, may be null); symbol: the device's symbol, -1 none;
// type, nominal: in the caller's ones (0 or less none), out the chosen ones (-1 none);
// terminal: out the chosen type's terminal-property word (may be null); flags: the
// allowed sources; manufacturerName: the manufacturer of the caller's type (may be
// null). Non-zero when taken; the chosen catalogue then stays open for the caller.
extern "C" TARVO_EXPORT int32_t SetKeszulekTipus(HWND owner, char* planSign, int32_t symbol, int32_t* type,
                                                 int32_t* nominal, int32_t* terminal, int32_t flags,
                                                 char* manufacturerName);

// The same pick, answered with names: typeName 37 bytes, value1-3 21 bytes each, all
// zeroed when nothing was taken. The catalogue is closed before the return.
extern "C" TARVO_EXPORT int32_t KeszulekTipusKiv(HWND owner, int32_t* type, char* typeName, int32_t* nominal,
                                                 char* value1, char* value2, char* value3, int32_t flags,
                                                 char* manufacturerName);

#define TYPE_CHANGE_POSITIONS 248
#pragma pack(push, 1)
// What a replacement type must satisfy in a type change.
struct [[gnu::packed]] TypeChangeCriteria {
  int32_t setMatch;        // 0: position by position; else a marked position may match any unused symbol
  int16_t countMode;       // 0 equal counts, 1 at least the counts, other: counts not compared
  int16_t symbolCount;     // required number of symbols
  int16_t pointCount;      // required number of connection points
  int16_t positions;       // symbol positions to compare (at most 248)
  int16_t minimumPoints;   // minimum number of connection points
  int16_t wanted[TYPE_CHANGE_POSITIONS];
  int16_t alternative[TYPE_CHANGE_POSITIONS];
  uint8_t marked[TYPE_CHANGE_POSITIONS];
};
#pragma pack(pop)
static_assert(sizeof(TypeChangeCriteria) == 1254);
static_assert(offsetof(TypeChangeCriteria, wanted) == 14);
static_assert(offsetof(TypeChangeCriteria, alternative) == 510);
static_assert(offsetof(TypeChangeCriteria, marked) == 1006);

// Lets the user pick a replacement type that satisfies the criteria: type, nominal as
// for SetKeszulekTipus.
extern "C" TARVO_EXPORT int32_t SetDeviceType(HWND owner, int32_t flags, char* manufacturerName, int32_t* type,
                                              int32_t* nominal, TypeChangeCriteria criteria);

// Lets the user pick a circuit symbol of the project's or the qualified database; the
// symbol result gets its number (2048 added for the qualified database), -1 when none.
extern "C" TARVO_EXPORT int32_t SetAramSzimbol(HWND owner, int32_t* symbol);
// Lets the user pick a symbol of a kind: 4 circuit, 5 single-line, 6 layout, 7 cabinet.
// name: 36 bytes; group: a preset symbol group (1-based), 0 none; view: out the chosen
// cabinet view (may be null); sources: the allowed sources, 0 the kind's defaults;
// viewRequired: a cabinet must be taken with a view. On a pick the paste buffer holds
// the symbol's drawing. 1 taken.
extern "C" TARVO_EXPORT int32_t SetSzimbol(HWND owner, int32_t kind, int32_t* symbol, char* name, int32_t reserved,
                                           int32_t group, int32_t* view, int32_t sources, int32_t viewRequired);
// Lets the user pick a single-line symbol among the listed numbers (ending at a 0, at
// most 248); sources 16 asks for the qualified database.
extern "C" TARVO_EXPORT int32_t SetSzimbolNumbers(HWND owner, int32_t* symbol, char* name, int32_t* numbers,
                                                  int32_t sources, int32_t group);
// The dialog procedure of the symbol matrix.
extern "C" TARVO_EXPORT INT_PTR CALLBACK SzimbDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
