// The connection place unit opened, created or upgraded.
#include "connection_place_unit.h"

#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "volmarkmain.h"

namespace {

constexpr char kIdentification[] = "Conection place for TarvoCAD VOLMARK V8.4";
constexpr char kOlderIdentification[] = "Conection place for TarvoCAD VOLMARK V6.0";
constexpr int kIdentificationRead = 42;
constexpr int kNoErrorDisplay = 10;
constexpr int kCompressUnit = 11;
constexpr int kCompressBlockBytes = 2097152;
constexpr int kPlaceElements = 255;
constexpr int kMarkerRead = 42;
constexpr int32_t kErrorIcon = 16;
// The marker that level 2 has its elements: 16 bytes with the zero.
const std::string& Marker() {
  static const std::string marker = "Weidmüller 1.00"_cp.c_str();
  return marker;
}

std::string UnitPath(const char* extension) {
  char path[kFieldPathSize];
  FieldFilePathMake("ConectPlace", extension, path);
  return path;
}

int Failed() {
  DataBaseUnitCloseQuiet(kConnectionPlaceUnit);
  const ApplDllVezMu* host = ModuleHost();
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), kConnectionPlaceError,
                     UnitPath(".Inf").c_str(), kErrorIcon, 0);
  return kConnectionPlaceError;
}

// Unit 8 compressed into its ".Tmp" copy, which then takes the place of the ".Inf" and is
// opened again; false when any of it fails (the unit is then closed).
bool CompressInPlace() {
  HGLOBAL block = nullptr;
  void* work = TarvoMemLock(&block, kCompressBlockBytes);
  if (!work) return false;
  const std::string inf = UnitPath(".Inf"), tmp = UnitPath(".Tmp");
  DeleteFileA(tmp.c_str());
  const bool compressed =
      DataBaseCompress(kConnectionPlaceUnit, kCompressUnit, tmp.c_str(), work, kCompressBlockBytes, nullptr) == 0;
  GlobalUnlock(block);
  GlobalFree(block);
  if (!compressed) return false;
  DeleteFileA(inf.c_str());
  return MoveFileA(tmp.c_str(), inf.c_str()) && DataBaseUnitOpen(kConnectionPlaceUnit, inf.c_str(), 1) >= 0;
}

bool MarkerWrite() {
  return DataBaseSetSegmens(kConnectionPlaceUnit, 0, 1, 2) == 0 &&
         DataBaseSegmensWrite(kConnectionPlaceUnit, 0, 1, 2, Marker().c_str(),
                              static_cast<int>(Marker().size() + 1)) == 0;
}

}  // namespace

int ReadConnectionPlaceFile(int level2) {
  const std::string path = UnitPath(".Inf");
  DataBaseSetNoError(kNoErrorDisplay);
  if (DataBaseUnitOpen(kConnectionPlaceUnit, path.c_str(), 1) < 0) {
    const int16_t levels[5] = {1, kPlaceElements, static_cast<int16_t>(level2 ? kPlaceElements : 0), 0, 0};
    if (DataBaseUnitNewOpen(kConnectionPlaceUnit, path.c_str(), levels) != 0) return Failed();
    if (DataBaseNameWrite(kConnectionPlaceUnit, 0, 1, kIdentification) != 0 || !MarkerWrite()) return Failed();
    return -1;
  }
  char name[kIdentificationRead + 1] = {};
  if (DataBaseNameRead(kConnectionPlaceUnit, 0, 1, name, kIdentificationRead) != 0) return Failed();
  if (std::strcmp(name, kOlderIdentification) == 0) {
    if (!IsDataBaseWrite(kConnectionPlaceUnit)) return -1;
    if (SetDataNewHiearc(kConnectionPlaceUnit, 1, kPlaceElements) != 0 || !CompressInPlace() ||
        DataBaseNameWrite(kConnectionPlaceUnit, 0, 1, kIdentification) != 0)
      return Failed();
  } else if (std::strcmp(name, kIdentification) != 0) {
    return Failed();
  }
  if (!level2) return -1;
  char marker[kMarkerRead] = {};
  int read = 0, elements = 0;
  const bool marked =
      DataBaseSegmensRead(kConnectionPlaceUnit, 0, 1, 2, marker, sizeof marker, &read) == 0 && read > 0 &&
      std::strncmp(marker, Marker().c_str(), sizeof marker) == 0;
  if (marked && GetHiearcElems(kConnectionPlaceUnit, 2, &elements) == 0 && elements >= kPlaceElements) return -1;
  // A unit the strip editor's level is missing from (or that a read-only field keeps as
  // it is) is only read.
  if (!IsDataBaseWrite(kConnectionPlaceUnit)) return -1;
  if (SetDataNewHiearc(kConnectionPlaceUnit, 2, kPlaceElements) != 0 || !CompressInPlace() || !MarkerWrite())
    return Failed();
  return -1;
}
