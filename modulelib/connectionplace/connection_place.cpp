// The connection place unit opened, created, upgraded and compressed.
#include "connectionplace/connection_place.h"

#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/unit_compress.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace connectionplace {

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

int32_t Failed(int32_t message) {
  DataBaseUnitCloseQuiet(kConnectionPlaceUnit);
  const ApplDllVezMu* host = ModuleHost();
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ModuleResourceInstance(), message,
                     UnitPath(".Inf").c_str(), kErrorIcon, 0);
  return kConnectionPlaceError;
}

bool MarkerWrite() {
  return DataBaseSetSegmens(kConnectionPlaceUnit, 0, 1, 2) == 0 &&
         DataBaseSegmensWrite(kConnectionPlaceUnit, 0, 1, 2, Marker().c_str(),
                              static_cast<int>(Marker().size() + 1)) == 0;
}

bool IdentificationKnown(const char* name) {
  return std::strcmp(name, kIdentification) == 0 || std::strcmp(name, kOlderIdentification) == 0;
}

}  // namespace

bool ConnectionPlaceCompress() {
  HGLOBAL block = nullptr;
  void* work = TarvoMemLock(&block, kCompressBlockBytes);
  if (!work) return false;
  HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const std::string inf = UnitPath(".Inf"), tmp = UnitPath(".Tmp");
  const UnitCompressResult result =
      UnitCompressBeside(kConnectionPlaceUnit, kCompressUnit, inf.c_str(), tmp.c_str(), work, kCompressBlockBytes, nullptr);
  GlobalUnlock(block);
  GlobalFree(block);
  // A finished compression has let the unit go (the old file stays whole when its copy
  // cannot take its place) and the unit is opened again.
  bool done = false;
  if (result != UnitCompressResult::kNotCompressed)
    done = DataBaseUnitOpen(kConnectionPlaceUnit, inf.c_str(), 1) >= 0 && result == UnitCompressResult::kReplaced;
  SetCursor(cursor);
  return done;
}

bool ConnectionPlaceOpenExisting(int32_t write) {
  const std::string path = UnitPath(".Inf");
  if (GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  if (DataBaseUnitOpen(kConnectionPlaceUnit, path.c_str(), write) < 0) return false;
  char name[kIdentificationRead + 1] = {};
  if (DataBaseNameRead(kConnectionPlaceUnit, 0, 1, name, kIdentificationRead) == 0 && IdentificationKnown(name))
    return true;
  DataBaseUnitCloseQuiet(kConnectionPlaceUnit);
  return false;
}

int32_t ReadConnectionPlaceFile(int32_t level2, int32_t message) {
  const std::string path = UnitPath(".Inf");
  DataBaseSetNoError(kNoErrorDisplay);
  if (DataBaseUnitOpen(kConnectionPlaceUnit, path.c_str(), 1) < 0) {
    const int16_t levels[5] = {1, kPlaceElements, static_cast<int16_t>(level2 ? kPlaceElements : 0), 0, 0};
    if (DataBaseUnitNewOpen(kConnectionPlaceUnit, path.c_str(), levels) != 0) return Failed(message);
    if (DataBaseNameWrite(kConnectionPlaceUnit, 0, 1, kIdentification) != 0 || !MarkerWrite()) return Failed(message);
    return -1;
  }
  char name[kIdentificationRead + 1] = {};
  if (DataBaseNameRead(kConnectionPlaceUnit, 0, 1, name, kIdentificationRead) != 0) return Failed(message);
  if (std::strcmp(name, kOlderIdentification) == 0) {
    if (!IsDataBaseWrite(kConnectionPlaceUnit)) return -1;
    if (SetDataNewHiearc(kConnectionPlaceUnit, 1, kPlaceElements) != 0 || !ConnectionPlaceCompress() ||
        DataBaseNameWrite(kConnectionPlaceUnit, 0, 1, kIdentification) != 0)
      return Failed(message);
  } else if (std::strcmp(name, kIdentification) != 0) {
    return Failed(message);
  }
  if (!level2) return -1;
  char marker[kMarkerRead] = {};
  int read = 0, elements = 0;
  const bool marked =
      DataBaseSegmensRead(kConnectionPlaceUnit, 0, 1, 2, marker, sizeof marker, &read) == 0 && read > 0 &&
      std::strncmp(marker, Marker().c_str(), sizeof marker) == 0;
  if (marked && GetHiearcElems(kConnectionPlaceUnit, 2, &elements) == 0 && elements >= kPlaceElements) return -1;
  // A unit that may only be read (a read-only field) is used as it stands: the strip
  // editor shows what it holds and stores nothing.
  if (!IsDataBaseWrite(kConnectionPlaceUnit)) return -1;
  if (SetDataNewHiearc(kConnectionPlaceUnit, 2, kPlaceElements) != 0 || !ConnectionPlaceCompress() || !MarkerWrite())
    return Failed(message);
  return -1;
}

}  // namespace connectionplace
