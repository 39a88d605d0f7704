// Fuzzes the readers of a field's connection point files: the bytes (after a first byte
// that chooses the layout the connection point file announces and the apparatus's
// table sizes) are the stored table of
// a place's page in "Conection.Inf", "ConectPoint.Inf" and "PlaceAparat.Inf" and an
// apparatus's group and point tables in "Aparat.Inf", read into the module-wide tables
// with every older layout converted, then worked on as a page's terminals are. Whatever
// the bytes, each table keeps its count within its buffer and the work on it stays
// there.
#include <cstdint>
#include <cstring>
#include <string>

#include "pointfiles/field_settings.h"
#include "pointfiles/point_files.h"
#include "pointfiles/point_records.h"
#include "module_fuzz_base.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kElement = 4;
constexpr const char* kPointsV84 = "Conection points for TarvoCAD VOLMARK V8.4";
constexpr const char* kPointsV60 = "Conection points for TarvoCAD VOLMARK V6.0";

// A unit file of the field, made anew with the identification and opened as `unit`.
void UnitMake(int unit, const char* file, const char* identification) {
  DataBaseUnitClose(unit);
  const std::string path = std::string("C:\\Data\\Minta.All\\MEZO__1\\") + file;
  DeleteFileA(path.c_str());
  int16_t sizes[5] = {2, 8, 8, 8, 0};
  if (DataBaseUnitNewOpen(unit, path.c_str(), sizes) != 0 || DataBaseNameWrite(unit, 0, 1, identification) != 0)
    abort();
}

void SegmentPut(int unit, int level, int element, int segment, const uint8_t* data, size_t size) {
  if (DataBaseSetSegmens(unit, level, element, segment) != 0 ||
      DataBaseSegmensWrite(unit, level, element, segment, data, static_cast<int>(size)) != 0)
    abort();
}

const char* PotentialName(int index) { return index % 3 == 0 ? "" : index % 3 == 1 ? "L1" : "N"; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  static const bool ready = [] {
    ProjectOpenWithFieldOne();
    FieldSettingsDefaults(CurrentFieldSettings());
    PlaceStore& places = Places();
    places.count = 1;
    places.records.assign(1, PlaceRecord{});
    places.records[0].valueA = kElement;
    std::strcpy(places.records[0].name, "PL1");
    return true;
  }();
  (void)ready;
  if (size < 1 || size > 2 * 1024 * 1024) return 0;
  Started();
  const uint8_t choice = data[0];
  const bool old = choice & 1;
  ++data, --size;

  UnitMake(kConnectionPointsUnit, "Conection.Inf", old ? kPointsV60 : kPointsV84);
  SegmentPut(kConnectionPointsUnit, 1, kElement, 1, data, size);
  DataBaseUnitClose(kConnectionPointsUnit);
  if (OpenConnectionPointsFile(kConnectionPointsUnit, 0, 1) != -1) abort();
  UnitMake(kConnectionWiresUnit, "ConectPoint.Inf", "Conection wire for TarvoCAD VOLMARK V8.4");
  SegmentPut(kConnectionWiresUnit, 1, kElement, 1, data, size);
  UnitMake(kPlaceAparatsUnit, "PlaceAparat.Inf", "PlaceAparats for TarvoCAD VOLMARK V8.4");
  SegmentPut(kPlaceAparatsUnit, 1, kElement, 1, data, size);
  UnitMake(kAparatPointsUnit, "Aparat.Inf", "Aparat points for TarvoCAD VOLMARK V6.3");
  SegmentPut(kAparatPointsUnit, 3, 1, 1, data, size);
  SegmentPut(kAparatPointsUnit, 3, 1, 2, data, size);

  ReadFieldConnectionPoints(kConnectionPointsUnit, 1, 1);
  const ConnectionPointTable& points = ConnectionPoints();
  FUZZ_CHECK(points.count >= 0 && points.count <= kConnectionPointsStored);
  for (const int align : {0, 1}) {
    ReadFieldConnectionWires(kConnectionWiresUnit, 1, 1, align);
    FUZZ_CHECK(ConnectionWires().count >= 0 && ConnectionWires().count <= kConnectionWiresMaximum);
  }
  MergeWireFlagsIntoPoints();
  CheckConnectionSlotDuplicates();
  for (int i = 0; i < points.count; ++i) {
    ConnectionPointEffectiveKind(i);
    ConnectionWireEndKind(i);
    char text[512];
    uint32_t colour = 0;
    ConnectionPointPotentialText(points, i, text, 1, 2, &colour, 0, 0, PotentialName);
    FUZZ_CHECK(Ended(text));
  }
  ReadFieldPlaceAparats(1, 0, 1);
  const PlaceAparatTable& placed = PlaceAparats();
  FUZZ_CHECK(placed.count >= 1 && placed.count <= kPlaceAparatsMaximum);
  FUZZ_CHECK(Ended(placed.entries[0].designation));
  // The apparatus's group and point counts, as its record gives them.
  ReadAparatPointData(1, 1 + (choice >> 1) % kAparatGroupsMaximum, 0);
  ReadAparatPointData(1, 0, 1 + choice * 2);
  for (const int unit : {kConnectionPointsUnit, kConnectionWiresUnit, kPlaceAparatsUnit, kAparatPointsUnit})
    DataBaseUnitClose(unit);
  return 0;
}
