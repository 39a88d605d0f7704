// The cable type dialog's two pick lists, which the catalogue picker and the dBASE lists
// compile in from here: the cable types of the cable catalogue (the optical ones
// marked) and the constructions of the chosen type, each an owner-drawn list box; the
// fields of the cable type being edited; and the selection reset to no type.
#pragma once

#include <cstdint>

#include "frame/name_lists.h"
#include "qualified_db.h"
#include "stores/catalogue_records.h"
#include "win32.h"

namespace materialsedit {

constexpr int32_t kCablePickMost = 128;

// A type of the list: its element, name and life-cycle status word, as the type list holds them.
using CablePickType = modulekit::CableListEntry;

// A construction of the chosen type, as the construction list holds it: its element,
// name and the word that, non-zero, marks it as carrying extra data.
using CablePickConstruction = modulekit::CableListEntry;

#pragma pack(push, 1)
struct [[gnu::packed]] CablePickSelection {
  uint8_t state;                 // 255: nothing chosen
  int16_t type;                  // -1 none
  int16_t construction;          // -1 none
  char typeName[25];
  char crossSection[24];
};
#pragma pack(pop)
static_assert(sizeof(CablePickConstruction) == 31);

struct CablePickLists {
  int32_t unit = 0;              // the cable catalogue's unit
  int32_t typeCount = 0;
  CablePickType types[kCablePickMost] = {};
  int32_t constructionCount = 0;
  CablePickConstruction constructions[kCablePickMost] = {};
  uint8_t optical[kCablePickMost + 1] = {};
  CablePickSelection current{255, -1, -1, "Nincs tipusa", "(48x?.?mm2)"};
  modulekit::CableTypeRecord edited{};
  // The edited type's two manufacturer references (the type's own and its catalogue's).
  ManufacturerReference references[2] = {};
  int32_t typeMark = 0;          // the mark of the current type's data record
  int32_t constructionMark = 0;  // the mark of the selected construction
  int32_t noTypeTextLoaded = 0;
};
CablePickLists& CablePicks();

// The list controls and fields of the dialog.
enum CablePickControl {
  kCablePickTypeName = 1201,
  kCablePickCrossSection = 1202,
  kCablePickTypeList = 1203,
  kCablePickConstructionList = 1204,
  kCablePickConstructionTake = 1220,
  kCablePickTypeText = 1221,
  kCablePickCoreCount = 1222,
  kCablePickText1 = 1223,
  kCablePickText2 = 1224,
  kCablePickDiameter = 1828,
  kCablePickMaker2 = 1905,
  kCablePickMaker1 = 1907,
  kCablePickOptical = 32110,
};

void TypeRowDraw(const DRAWITEMSTRUCT* item);
void ConstructionRowDraw(const DRAWITEMSTRUCT* item);
// The edited type's fields; with the short flag only its conductor count and name.
void CableFieldsShow(HWND dialog, int32_t shortForm);
void ConstructionListFill(HWND dialog, int32_t shortForm);
void TypeListFill(HWND dialog, int32_t shortForm);
void CableSelectionReset();

}  // namespace materialsedit
