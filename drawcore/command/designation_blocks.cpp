// The extra grips of text blocks and dimension blocks in the selection: a text
// block's frame grip, placed from its stored frame point by the block's reference
// point and angle; a dimension block's grips.
#include <cstring>

#include "db_elem.h"
#include "designation.h"
#include "record_api.h"
#include "selection_lists.h"
#include "user_transform.h"
#include "designation_internal.h"

namespace drawcmd {
namespace {

constexpr int32_t kAttributeItemSize = 346;
constexpr int32_t kPointItemSize = 48;
constexpr int32_t kFixedFrameFlagOffset = 108;
constexpr int32_t kFramePointOffset = 24;
constexpr int32_t kTextLengthOffset = 44;
constexpr int32_t kFrameGrip = 6;

bool GroupNamed(const char* wanted) {
  char name[64] = {};
  DbElemNamesGet(name, nullptr, nullptr);
  name[49] = 0;
  return std::strcmp(name, wanted) == 0;
}

}  // namespace
}  // namespace drawcmd

using namespace drawcmd;

TARVO_EXPORT void TextBlockGrip(int32_t draw) {
  if (!GroupNamed("TextBlokk")) return;
  uint8_t attribute[kAttributeItemSize] = {};
  uint8_t point[kPointItemSize] = {};
  if (JellOlvAdat_Nev("TextBlokkAttributumV8.20", attribute, sizeof attribute) < kAttributeItemSize) return;
  if (JellOlvAdat_Nev("TextBlokkPointV8.20", point, sizeof point) < kPointItemSize) return;
  if (JellLength("TextBlokkTextV8.20") <= 0) return;
  int32_t fixedFrame = 0, textLength = 0;
  std::memcpy(&fixedFrame, attribute + kFixedFrameFlagOffset, sizeof fixedFrame);
  std::memcpy(&textLength, point + kTextLengthOffset, sizeof textLength);
  if (fixedFrame == 0 || textLength <= 0) return;
  double x = 0, y = 0;
  std::memcpy(&x, point + kFramePointOffset, sizeof x);
  std::memcpy(&y, point + kFramePointOffset + 8, sizeof y);
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  UserPointTransz(&x, &y, &reference[0], &reference[1], &reference[2]);
  if (draw) DrawDesignationPoint(x, y, kFrameGrip, 0);
  else DesignationPointListaAdd(x, y, kFrameGrip);
}

// The chain, circle and angle grips come with the dimension block's data; until the
// selection reads them, a dimension block is held by its reference point and frame.
TARVO_EXPORT void DimensionBlockGrips(int32_t draw, int32_t choose) {
  GroupGrips(draw);
  if (draw || !choose) return;
  double frame[4] = {}, reference[3] = {};
  DbElemFrameGet(frame, reference);
  SetDesignationReference(reference[0], reference[1], 0);
}
