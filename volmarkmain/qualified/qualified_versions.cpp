// Qualified version records: the symbol database versions in use stored beside the
// plans of a field and in each manufacturer database, and the warning when they were
// made with a newer symbol database than the one installed.
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "qualified.h"
#include "qualified_db.h"
#include "segbase.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

constexpr int kPlanElement = 14;
constexpr int kHeadElement = 1;
constexpr int kDataSegment = 12;

bool NewVersionAnswered = false;

int32_t RecordLoad(int unit, int element, int segment, QualifiedVersionsRecord* out) {
  if (!out) return 0;
  std::memset(out, 0, sizeof *out);
  int got = 0;
  if (DataBaseSegmensRead(unit, 0, element, segment, out, sizeof *out, &got) != 0 || got != sizeof *out ||
      std::memcmp(out->Version, "V10.0", 6) != 0) {
    std::memset(out, 0, sizeof *out);
    return 1;
  }
  return 0;
}

int32_t RecordWrite(int unit, int element, int segment, QualifiedVersionsRecord record) {
  int count = 0;
  int lengths[512] = {};
  if (DataBaseGetSegmens(unit, 0, element, &count, lengths, 512) != 0 || count < segment) {
    const int result = DataBaseSetSegmens(unit, 0, element, segment);
    if (result != 0) return result;
  }
  std::memcpy(record.Version, "V10.0", 6);
  return DataBaseSegmensWrite(unit, 0, element, segment, &record, sizeof record);
}

bool Selected(int32_t kind, const int32_t selectors[3]) { return selectors[kind] == kind; }

const QualifiedDatabaseEntry& Symbol(int32_t kind) {
  return reinterpret_cast<const QualifiedDatabaseTable*>(EllRecord().QualifiedTable)->Symbol[kind];
}

// Raises the record's versions to the installed ones; true when any was raised.
bool Raise(const int32_t selectors[3], QualifiedVersionsRecord& record) {
  if (!EllRecord().QualifiedTable) return false;
  bool raised = false;
  for (int32_t kind = 0; kind < QUALIFIED_SYMBOL_KINDS; ++kind) {
    const QualifiedDatabaseEntry& e = Symbol(kind);
    if (!Selected(kind, selectors) || !e.InUse || e.VersionNumber <= record.Versions[kind]) continue;
    record.Versions[kind] = e.VersionNumber;
    raised = true;
  }
  return raised;
}

int32_t Warn(HWND window, const int32_t selectors[3], const QualifiedVersionsRecord& record, bool open,
             const char* opening, const char* line, const char* closing) {
  if (!EllRecord().QualifiedTable) return 0;
  static const char* const kNames[] = {"'Minősített áramutas szimbólum' adatbázisnak!\n"_cp.c_str(),
                                       "'Minősített egyvonalas szimbólum' adatbázisnak!\n"_cp.c_str(),
                                       "'Minősített optikai' adatbázisnak!\n"_cp.c_str()};
  std::string text = opening;
  bool older = false;
  for (int32_t kind = 0; kind < QUALIFIED_SYMBOL_KINDS; ++kind) {
    if (!Selected(kind, selectors) || record.Versions[kind] <= 0) continue;
    if (open && !Symbol(kind).InUse) OpenQualifiedDataBase_Symbol(nullptr, kind);
    const QualifiedDatabaseEntry& e = Symbol(kind);
    if (!e.InUse || e.VersionNumber >= record.Versions[kind]) continue;
    older = true;
    char versions[256];
    std::snprintf(versions, sizeof versions, line, static_cast<int>(e.VersionNumber),
                  static_cast<int>(record.Versions[kind]));
    text += kNames[kind];
    text += versions;
  }
  if (!older) return 0;
  text += closing;
  text += "Telepítse a 'Minősített szimbólumok' legfrissebb változatát!\n"_cp.c_str();
  return VolmarkBoxQuestion(window, nullptr, -1, text.c_str(), 16, 0);
}

}  // namespace
}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t LoadPlanQualifiedVersions(int32_t unit, QualifiedVersionsRecord* out) {
  return RecordLoad(unit, kPlanElement, 1, out);
}

TARVO_EXPORT int32_t LoadQualifiedDataVersions(int32_t unit, QualifiedVersionsRecord* out) {
  return RecordLoad(unit, kHeadElement, kDataSegment, out);
}

TARVO_EXPORT int32_t WritePlanQualifiedVersions(int32_t unit, QualifiedVersionsRecord record) {
  return RecordWrite(unit, kPlanElement, 1, record);
}

TARVO_EXPORT int32_t WriteQualifiedDataVersions(int32_t unit, QualifiedVersionsRecord record) {
  return RecordWrite(unit, kHeadElement, kDataSegment, record);
}

TARVO_EXPORT void SavePlanQualifiedVersions(int32_t s0, int32_t s1, int32_t s2, int32_t unit,
                                            QualifiedVersionsRecord record) {
  const int32_t selectors[3] = {s0, s1, s2};
  if (Raise(selectors, record)) WritePlanQualifiedVersions(unit, record);
}

TARVO_EXPORT void SaveQualifiedDataVersions(int32_t s0, int32_t s1, int32_t s2, int32_t unit,
                                            QualifiedVersionsRecord* record) {
  const int32_t selectors[3] = {s0, s1, s2};
  if (record && Raise(selectors, *record)) WriteQualifiedDataVersions(unit, *record);
}

TARVO_EXPORT int32_t CheckPlanQualifiedVersions(HWND window, int32_t s0, int32_t s1, int32_t s2, int32_t unit,
                                                QualifiedVersionsRecord* out) {
  QualifiedVersionsRecord record{};
  LoadPlanQualifiedVersions(unit, &record);
  if (out) *out = record;
  const int32_t selectors[3] = {s0, s1, s2};
  return Warn(window, selectors, record, false,
              "A tervezés korábbi szakaszában már újabb verziója volt használatban a:\n\n"_cp.c_str(),
              "Az adatbázis verzió: %i <--> a mező tervezésben a verzió: %i.\n"_cp.c_str(),
              "\nEzért lehetséges, hogy a terv egyes részei hiányosan jelennek meg!\n"_cp.c_str());
}

TARVO_EXPORT int32_t CheckQualifiedPlanVersions(HWND window, int32_t s0, int32_t s1, int32_t s2, int32_t unit,
                                                QualifiedVersionsRecord* out) {
  QualifiedVersionsRecord record{};
  LoadQualifiedDataVersions(unit, &record);
  if (out) *out = record;
  const int32_t selectors[3] = {s0, s1, s2};
  return Warn(window, selectors, record, true,
              "Az adatbázis készítése során már újabb verziója volt használatban a:\n\n"_cp.c_str(),
              "Az adatbázis verzió: %i <--> a 'Gyártói' adatbázis készítéskor a verzió: %i.\n"_cp.c_str(),
              "\nEzért lehetséges, hogy az adatbázis egyes elemei hiányosan jelennek meg!\n"_cp.c_str());
}

namespace volmark {
void NewVersionWarningReset() { NewVersionAnswered = false; }
}  // namespace volmark

TARVO_EXPORT int32_t NewVersionDetectedError(HWND window) {
  if (NewVersionAnswered) return 1;
  const int32_t answer = VolmarkBoxQuestion(window ? window : ShellMainWindow(), ShellResources(), 1512, "", 16, 1);
  if (answer == IDOK) NewVersionAnswered = true;
  return answer;
}
