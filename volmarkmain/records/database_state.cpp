// The database state record "Segbase.Ini" (955 bytes) that the modules share: its
// defaults, the second block with the default plate cut-out record, and the upgrades
// of older layouts at load.
#include <cstring>
#include <string>

#include "plate_cutout.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

constexpr int32_t kDatabaseStateSize = 955;
constexpr int32_t kSecondBlock = 497;
constexpr int32_t kSecondBlockSize = 458;
constexpr char kLayoutVersion[] = "V8.00";

void Int32s(uint8_t* r, int32_t at, std::initializer_list<int32_t> values) {
  for (int32_t v : values) {
    std::memcpy(r + at, &v, 4);
    at += 4;
  }
}

void Doubles(uint8_t* r, std::initializer_list<std::pair<int32_t, double>> values) {
  for (const auto& [at, v] : values) std::memcpy(r + at, &v, 8);
}

void Text(uint8_t* r, int32_t at, const char* text) { std::memcpy(r + at, text, std::strlen(text)); }

// The default plate cut-out record, at its place in the database state record.
void SecondBlockDefaults(uint8_t* r) {
  static_assert(sizeof(PlateCutoutAttrib) == kSecondBlockSize);
  PlateCutoutAttrib plate;
  PlateCutoutDefaults(&plate);
  std::memcpy(r + kSecondBlock, &plate, sizeof plate);
}

}  // namespace

// The plate cut-out attributes a new record starts with; the database state record holds
// them as its default plate.
void PlateCutoutDefaults(PlateCutoutAttrib* plate) {
  std::memset(plate, 0, sizeof *plate);
  PlateCutoutAttrib& p = *plate;
  std::memcpy(p.version, "V10.0", 6);
  p.plateLine = LineAttrib{0, 0, 5};
  p.usableLine = LineAttrib{0, 1, 5};
  p.outerCircleLine = LineAttrib{0, 7, 1};
  p.holeCircleLine = LineAttrib{0, 2, 2};
  p.crossLine = LineAttrib{2, 7, 0};
  p.overflowLine = LineAttrib{0, 2, 4};
  // The byte at 24 of the text attributes: 0 for the labels, 1 for the value texts, as the
  // database state record holds its default plate.
  p.labelText = TextAttrib{2, 0, 1, 0, 4, 1, 0, 1, 0, 0, 1.5, 4.0, 0.0};
  p.labelFrameLine = LineAttrib{0, 2, 4};
  p.firstRowDistance = 10.0;
  DimensionStyle& d = p.dimension;
  d.dimensionLine = LineAttrib{0, 0, 0};
  d.extensionLine = LineAttrib{0, 0, 0};
  d.text = TextAttrib{1, 0, 0, 0, 4, 1, 1, 1, 0, 0, 1.5, 3.0, 0.0};
  d.arrow = SymbolAttrib{0, 2, 0, 0, 3, 2.0, 2.0};
  d.decimals = 0;
  d.textDistance = 0.0;
  d.rowSpacing = 5.0;
  d.extensionOffset = 1.5;
  d.overrun = 1.0;
  d.flag148 = 0;
  d.paperMillimetres = 1;
  d.keepMeasuredPoints = 1;
  d.flags151 = 1;
  p.fill = 5;
  p.verticalAlign = 1;
  p.placement = 0x0a56;
  p.options = 0x1a66;
  p.centreCross = 1;
  p.width = 600;
  p.height = 400;
  p.top = 50;
  p.bottom = 60;
  p.right = 70;
  p.left = 80;
  p.gap = 6;
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT void LoadDataGrafState(void* record) {
  if (!record) return;
  uint8_t* r = static_cast<uint8_t*>(record);
  std::memset(r, 0, kDatabaseStateSize);
  Int32s(r, 1, {0, 7, 2, 2, 7, 12, 0, 0, 2, 2, 1, 0, 0, 0, 3, 0, 0});
  Doubles(r, {{69, 1.5}, {77, 4.0}, {85, 0.0}});
  Int32s(r, 98, {2, 0, 1, 0, 4, 0, 0});
  Doubles(r, {{126, 1.75}, {134, 5.0}, {142, 0.0}});
  Text(r, 150, "-TTTTT");
  Int32s(r, 167, {2, 7, 12, 0, 0, 7, 0, 2, 4});
  Doubles(r, {{203, 20.0}, {211, 20.0}});
  Int32s(r, 219, {2, 0, 1, 0, 4, 1, 0});
  Doubles(r, {{247, 2.5}, {255, 5.0}, {263, 0.0}});
  Int32s(r, 271, {0, 7, 2});
  Text(r, 283, "+HHHHH");
  Int32s(r, 300, {0, 7, 2, 4, 0, 0, 0, 4, 0, 0});
  Doubles(r, {{340, 1.5}, {348, 3.0}, {356, 90.0}});
  Text(r, 364, "[");
  Text(r, 373, ".]");
  Doubles(r, {{382, 1.0}, {390, 0.0}});
  Text(r, 398, kLayoutVersion);
  Text(r, 404, "CCCCC");
  Int32s(r, 409, {0, 7, 0, 0, 0, 4, 0, 0});
  Doubles(r, {{441, static_cast<double>(1.3f)}, {449, static_cast<double>(2.8f)}, {457, 90.0}});
  Text(r, 465, "NNNNNN");
  SecondBlockDefaults(r);
}

TARVO_EXPORT void LoadDataBaseState(const char* prefix, void* record) {
  if (!record) return;
  uint8_t* r = static_cast<uint8_t*>(record);
  const std::string path = std::string(prefix ? prefix : "") + "Segbase.Ini";
  LoadDataGrafState(r);
  std::memset(r + 398, 0, 6);
  LoadDataState(path.c_str(), r, kDatabaseStateSize);
  if (std::strncmp(reinterpret_cast<const char*>(r + 398), kLayoutVersion, 6) != 0) {
    std::memcpy(r + 398, kLayoutVersion, 6);
    std::memcpy(r + 404, r + 93, 5);
    std::memset(r + 93, 0, 5);
  }
  if (std::memcmp(r + 364, "LLLL", 4) == 0) {
    std::memset(r + 364, 0, 9);
    r[364] = '[';
    r[0] = 1;
  }
  if (std::memcmp(r + 373, "LLLL", 4) == 0) {
    std::memset(r + 373, 0, 9);
    Text(r, 373, ".]");
    r[0] = 1;
  }
  if (std::strncmp(reinterpret_cast<const char*>(r + kSecondBlock), "V10.0", 6) != 0) SecondBlockDefaults(r);
}
