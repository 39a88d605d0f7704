// The element group of a placed layout symbol: the paste buffer's records enclosed in
// one group built from the layout placement state (what is placed, for which device or
// cabinet view, with its designation, outline frame and symbol name), and the group
// data that names the placed item.
#pragma once

#include <cstdint>

#include "qualified_db.h"
#include "stores/place_symbol_record.h"

namespace cableentry {

constexpr int32_t kLayoutGroupDevice = 6;   // device layout symbols
constexpr int32_t kLayoutGroupCabinet = 7;  // cabinet views

// What the next group is built from (the layout module's placement state).
struct LayoutPlacementState {
  int32_t groupKind = kLayoutGroupDevice;
  int32_t symbolNumber = 0;
  int32_t elementNumber = 0;  // the device number; 0 the cabinet
  int32_t groupFlag = 1;      // 1 when the window's option B is off
  int32_t nameFlag = 1;       // 1: the designation becomes the group's name text
  int32_t frameFlag = 1;      // 1: the symbol's outline becomes a frame line of the group
  int32_t viewNumber = 1;     // cabinet groups: 1 the front view, n side view n - 1
  char designation[64] = {};
  ManufacturerReference manufacturer{};  // the symbol's database, empty for none
  char symbolName[37] = {};
  // The symbol's drawing record: its extent, outline and the place of the name text.
  modulekit::PlaceSymbolRecord record{};
  // The name text's look: the place symbols' text attribute of the module's database
  // settings; the record gives its place, direction and alignment.
  TextAttrib nameText{};
  // The frame line's look: the place symbols' outline attribute of the same settings.
  LineAttrib frameLine{};
};
LayoutPlacementState& LayoutPlacement();

#pragma pack(push, 1)
// The data a placed layout group carries under `kLayoutGroupDataName`: the item it names
// (the device number, 0 for the cabinet), the cabinet view, the group flag, the symbol
// and the group kind. Its insertion point and angle are the group header's reference,
// which every move and turn of the group keeps up to date.
struct [[gnu::packed]] LayoutGroupData {
  int32_t item;
  uint8_t view;
  int32_t groupFlag;
  int32_t symbolNumber;
  int32_t kind;
};
#pragma pack(pop)
static_assert(sizeof(LayoutGroupData) == 17);
constexpr char kLayoutGroupDataName[] = "LayoutItem_V10.0";
// The oldest form holds the item and the view only.
constexpr int32_t kLayoutGroupDataLeast = 5;

// Encloses every record of the paste buffer in one element group (begin and end records)
// built from the placement state, with the graphic type given; the drawing buffer is
// current again afterwards. `flag` is kept for the callers' form and is 0.
void MakeDrawingGroupElement(int32_t flag, int32_t graphicType);
// Whether the paste buffer already holds a made group of the graphic type; such a buffer
// is not enclosed a second time.
bool LayoutGroupInPasteBuffer(int32_t graphicType);
// The group data of the group header last read (`DbElemReadAt`): false when the group
// carries none. A group of the oldest form reads with the group flag 1 and kind 0.
bool LayoutGroupDataRead(LayoutGroupData* data);

}  // namespace cableentry
