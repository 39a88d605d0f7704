// The element work area's accessors: plain copies in and out of the one global element,
// with the two clamps that keep a record's count bytes from wrapping.
#include <algorithm>
#include <cstring>

#include "db_internal.h"
#include "work_area.h"

namespace drawdb {
namespace {

int32_t g_IdentAddress = 0;
int32_t g_IdentSegment = 0;

// The text attribute into the work area in stores that each hold whole fields, the three
// doubles by themselves: the record's encoder reads each field on its own, and a load
// over two stores waits until both have landed.
void TextAttribStore(TextAttrib* to, const TextAttrib* from) {
  auto* o = reinterpret_cast<uint8_t*>(to);
  const auto* i = reinterpret_cast<const uint8_t*>(from);
  constexpr size_t kDoubles = offsetof(TextAttrib, width);
  static_assert(kDoubles + 3 * sizeof(double) == sizeof(TextAttrib));
  std::memcpy(o, i, kDoubles);
  PointsCopy(o + kDoubles, i + kDoubles, 1);
  std::memcpy(o + kDoubles + 16, i + kDoubles + 16, 8);
}

}  // namespace

void SetIdentified(int32_t address, int32_t segment) {
  g_IdentAddress = address;
  g_IdentSegment = segment;
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT void SetLine(const LineAttrib* attrib, int32_t count, const double* points) {
  BaseState& s = StateRef();
  if (attrib) s.ElementLineAttrib = *attrib;
  const int32_t n = CountWithin(count, MAX_POLYLINE_POINTS);
  s.PointCount = n;
  if (points && n > 0) PointsCopy(s.PointList, points, static_cast<size_t>(n));
}

TARVO_EXPORT void GetLine(LineAttrib* outAttrib, int32_t* outCount, double* outPoints) {
  const BaseState& s = StateRef();
  const int32_t count = s.PointCount;
  const int32_t n = std::clamp<int32_t>(count, 0, MAX_WORK_POINTS);
  if (outAttrib) *outAttrib = s.ElementLineAttrib;
  if (outCount) *outCount = n;
  if (outPoints && n > 0) std::memcpy(outPoints, s.PointList, static_cast<size_t>(n) * 16);
}

static_assert(sizeof(ArcBlock) % 16 == 0);

TARVO_EXPORT void SetArc(const LineAttrib* attrib, const double* arc8) {
  BaseState& s = StateRef();
  if (attrib) s.ElementLineAttrib = *attrib;
  if (arc8) PointsCopy(&s.Arc, arc8, sizeof(ArcBlock) / 16);
}

TARVO_EXPORT void GetArc(LineAttrib* outAttrib, double* outArc8) {
  const BaseState& s = StateRef();
  if (outAttrib) *outAttrib = s.ElementLineAttrib;
  if (outArc8) std::memcpy(outArc8, &s.Arc, sizeof(ArcBlock));
}

TARVO_EXPORT void SetText(const TextAttrib* attrib, int32_t count, const double* position,
                          const char* characters) {
  BaseState& s = StateRef();
  if (attrib) TextAttribStore(&s.ElementTextAttrib, attrib);
  const int32_t n = CountWithin(count, MAX_TEXT_CHARS);
  s.CharacterCount = n;
  if (characters && n > 0) SmallCopy(s.TextCharacters, characters, static_cast<size_t>(n));
  if (position) PointsCopy(s.TextPosition, position, 1);
}

TARVO_EXPORT void GetText(TextAttrib* outAttrib, int32_t* outCount, double* outPosition,
                          char* outCharacters) {
  const BaseState& s = StateRef();
  const int32_t count = s.CharacterCount;
  const int32_t n = std::clamp<int32_t>(count, 0, MAX_TEXT_CHARS);
  if (outAttrib) *outAttrib = s.ElementTextAttrib;
  if (outCount) *outCount = n;
  if (outPosition) std::memcpy(outPosition, s.TextPosition, 16);
  if (outCharacters && n > 0) std::memcpy(outCharacters, s.TextCharacters, static_cast<size_t>(n));
}

TARVO_EXPORT void SetSymbol(const SymbolAttrib* attrib, const double* position, const double* angle) {
  BaseState& s = StateRef();
  if (attrib) s.ElementSymbolAttrib = *attrib;
  if (position) PointsCopy(s.SymbolPosition, position, 1);
  if (angle) std::memcpy(&s.SymbolAngle, angle, 8);
}

TARVO_EXPORT void GetSymbol(SymbolAttrib* outAttrib, double* outPosition, double* outAngle) {
  const BaseState& s = StateRef();
  if (outAttrib) *outAttrib = s.ElementSymbolAttrib;
  if (outPosition) std::memcpy(outPosition, s.SymbolPosition, 16);
  if (outAngle) std::memcpy(outAngle, &s.SymbolAngle, 8);
}

TARVO_EXPORT void SetBrush(const BrushAttrib* attrib) {
  if (attrib) StateRef().ElementBrushAttrib = *attrib;
}

TARVO_EXPORT void GetBrush(BrushAttrib* outAttrib) {
  if (outAttrib) *outAttrib = StateRef().ElementBrushAttrib;
}

TARVO_EXPORT void PutLineAttrib(const LineAttrib* attrib) {
  if (attrib) StateRef().LineAttribSetting = *attrib;
}

TARVO_EXPORT void GetLineAttrib(LineAttrib* outAttrib) {
  if (outAttrib) *outAttrib = StateRef().LineAttribSetting;
}

TARVO_EXPORT void PutTextAttrib(const TextAttrib* attrib) {
  if (attrib) StateRef().TextAttribSetting = *attrib;
}

TARVO_EXPORT void GetTextAttrib(TextAttrib* outAttrib) {
  if (outAttrib) *outAttrib = StateRef().TextAttribSetting;
}

TARVO_EXPORT void GetBrushAttrib(BrushAttrib* outAttrib) {
  if (outAttrib) *outAttrib = StateRef().BrushAttribSetting;
}

TARVO_EXPORT void GetSymbolAttrib(SymbolAttrib* outAttrib) {
  if (outAttrib) *outAttrib = StateRef().SymbolAttribSetting;
}

TARVO_EXPORT int32_t IsDiffrentSymbolAttrib(const SymbolAttrib* a, const SymbolAttrib* b) {
  return std::memcmp(a, b, sizeof(SymbolAttrib)) != 0 ? 1 : 0;
}

TARVO_EXPORT int32_t IsDiffrentTextAttrib(const TextAttrib* a, const TextAttrib* b) {
  return std::memcmp(a, b, sizeof(TextAttrib)) != 0 ? 1 : 0;
}

TARVO_EXPORT uint8_t GetPoint(double* out8) {
  const BaseState& s = StateRef();
  if (out8) std::memcpy(out8, s.PointHistory, sizeof(s.PointHistory));
  return s.PointStatus;
}

TARVO_EXPORT int32_t GetIndentElem(void) { return g_IdentAddress; }

TARVO_EXPORT int32_t GetIndentLine(int32_t* outIndex, double* out4) {
  const BaseState& s = StateRef();
  const int32_t i = g_IdentSegment;
  if (outIndex) *outIndex = i;
  if (out4) {
    // A segment index from a stale identification must not read outside the list.
    if (i >= 0 && i + 1 < MAX_WORK_POINTS) {
      std::memcpy(out4, s.PointList[i + 1], 16);
      std::memcpy(out4 + 2, s.PointList[i], 16);
    } else {
      std::memset(out4, 0, 32);
    }
  }
  return g_IdentAddress;
}

TARVO_EXPORT uint32_t ContrastColorToBackground(uint32_t color) {
  const uint32_t background = StateRef().BackgroundColor;
  int marked = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const uint32_t c = (color >> shift) & 0xFF;
    const uint32_t g = (background >> shift) & 0xFF;
    if ((g < 50 && c > 205) || (g > 205 && c < 50)) return color;
    if ((g < 50 && c < 50) || (g > 205 && c > 205)) ++marked;
  }
  if (marked < 3) return color;
  const uint32_t inverted = 0xFFFFFFu - (color & 0xFFFFFFu);
  return (color & 0xFF000000u) | inverted;
}
