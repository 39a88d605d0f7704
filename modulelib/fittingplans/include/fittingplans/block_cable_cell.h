// One cell of a device block's cable table, the layout the block's cable area and the
// strip pages' cable rows share.
#pragma once

#include <cstddef>
#include <cstdint>

namespace fittingplans {

constexpr int32_t kBlockCableSides = 2;
constexpr int32_t kBlockCablePlaces = 7;

#pragma pack(push, 1)
struct [[gnu::packed]] BlockCableCell {
  int32_t cableNumber;      // in its field's cable file, from 1; -1 free
  int32_t dataField;        // the field whose database holds the cable's data
  int32_t cableField;       // the field whose cable file holds the cable
  int32_t displayNumber;    // the cable field's numbering base + cable number - 1
  char name[17];
  char typeText[25];
  char endText[51];
  int32_t endPlace;
  int32_t endRail;
  int32_t letterIndex;
  int32_t cableKind;
};
#pragma pack(pop)
static_assert(sizeof(BlockCableCell) == 125);
static_assert(offsetof(BlockCableCell, name) == 16);
static_assert(offsetof(BlockCableCell, typeText) == 33);
static_assert(offsetof(BlockCableCell, endText) == 58);
static_assert(offsetof(BlockCableCell, endPlace) == 109);
static_assert(offsetof(BlockCableCell, cableKind) == 121);

}  // namespace fittingplans
