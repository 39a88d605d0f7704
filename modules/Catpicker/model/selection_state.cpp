// The selection the library serves, and what it reads of the two shared records.
#include <cstring>

#include "model/selection_state.h"
#include "segbase.h"

using namespace modulekit;

namespace catpicker {

SelectionState& Selection() {
  static SelectionState selection;
  return selection;
}

Texts& PickerTexts() {
  static Texts texts;
  return texts;
}

QualifiedKindState* KindState(int32_t kind) {
  const Ell* ell = Selection().ell;
  if (!ell || !ell->QualifiedTable || kind < 0 || kind >= kKindCount) return nullptr;
  return &reinterpret_cast<QualifiedDatabaseTable*>(ell->QualifiedTable)->Kind[kind];
}

QualifiedDatabaseEntry* ManufacturerSlot(int32_t kind, int32_t slot) {
  const Ell* ell = Selection().ell;
  if (!ell || !ell->QualifiedTable || kind < kFirstManufacturerKind || kind >= kKindCount || slot < 0 ||
      slot >= QUALIFIED_SLOTS)
    return nullptr;
  return &reinterpret_cast<QualifiedDatabaseTable*>(ell->QualifiedTable)->Manufacturer[kind - kFirstManufacturerKind][slot];
}

std::string SystemFolder(int32_t offset) {
  const Ell* ell = Selection().ell;
  if (!ell || !ell->SystemPaths) return {};
  const int32_t size = offset == kPathsProjectName ? kPathsProjectNameSize : kPathsFolderSize;
  const char* at = reinterpret_cast<const char*>(ell->SystemPaths) + offset;
  return std::string(at, strnlen(at, static_cast<size_t>(size)));
}

namespace {

void StateFileSet(const std::string& path) {
  Run& r = Selection().run;
  std::memset(r.stateFile, 0, sizeof r.stateFile);
  if (path.size() < sizeof r.stateFile) std::memcpy(r.stateFile, path.data(), path.size());
}

}  // namespace

void OwnStateFileSet(const char* baseName) {
  StateFileSet(std::string(Selection().run.folder) + (baseName ? baseName : "") + ".Sta");
}

void ManufacturerStateFileSet(const char* databaseName, const char* baseName) {
  const std::string name(databaseName ? databaseName : "", databaseName ? strnlen(databaseName, QUALIFIED_NAME_SIZE) : 0);
  StateFileSet(SystemFolder(kPathsManufacturerFolder) + name + "-" + (baseName ? baseName : "") + ".Sta");
}

int32_t LifeCycleRecordRead(int32_t unit, int32_t level, int32_t element, int32_t segment, uint8_t* record) {
  if (!record) return -1;
  std::memset(record, 0, kLifeCycleRecordSize);
  if (element <= 0) return 0;
  int read = 0;
  const int32_t result = DataBaseSegmensRead(unit, level, element, segment, record, kLifeCycleRecordSize, &read);
  if (result < 0 || std::memcmp(record, "V10.0", 6) != 0) std::memset(record, 0, kLifeCycleRecordSize);
  return result;
}

int32_t LifeCycleBits(const uint8_t* record) {
  int32_t status = 0;
  std::memcpy(&status, record + 6, sizeof status);
  return status & 7;
}

}  // namespace catpicker
