// The catalogue merge's shared state, catalogue units, backups and log lines.
#include "merge/merge_context.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/file_beside.h"
#include "frame/worker.h"
#include "base/manager_state.h"
#include "merge/catalogue_rebuild.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"
#include "win32_file.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kSegmentRoom = 128000;

constexpr MergeCatalogue kCatalogues[kMergeCatalogues] = {
    {"Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3", 6, 2, 7},
    {"Rezevovo", "LogikalSymbolData for TarvoCAD VOLMARK V8.4", 2, 4, 12},
    {"Monoline", "SingleSymbolData for TarvoCAD VOLMARK V8.4", 3, 5, 13},
    {"Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4", 4, 6, 14},
    {"Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3", 5, 7, 12},
    {"Sorkapoc", "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 8, 9, 14},
    {"Kabelek", "KabelDataBase for TarvoCAD VOLMARK V9.3", 7, 8, 13},
};

// The notices of a rebuilt catalogue: status line and log line.
struct RebuildNotice {
  const char* status;
  const char* log;
};
const RebuildNotice& NoticeOf(MergeCatalogueId id) {
  static const RebuildNotice notices[kMergeCatalogues] = {
      {"A készülék adatbázis tömörítve!"_cp, "A készülék adatbázis tömörítve!"_cp},
      {"Az áramutas szimbólum és keret adatbázis tömörítve!"_cp,
       "Az áramutas szimbólum és keret adatbázis tömörítve!"_cp},
      {"Az egyvonalas szimbólum adatbázis tömörítve!"_cp, "Az egyvonalas szimbólum adatbázis tömörítve!"_cp},
      {"A készülék szekrényelrendezési szimbólum adatbázis tömörítve!"_cp,
       "A készülék szekrényelrendezési adatbázis tömörítve!"_cp},
      {"A szekrény szimbólum adatbázis tömörítve!"_cp, "A szekrény szimbólum adatbázis tömörítve!"_cp},
      {"A sorkapocs adatbázis tömörítve!"_cp, "A sorkapocs adatbázis tömörítve!"_cp},
      {"A kábel adatbázis tömörítve!"_cp, "A kábel adatbázis tömörítve!"_cp},
  };
  return notices[id];
}

struct Backup {
  std::string path;
  bool existed = false;
  bool taken = false;
};
std::vector<Backup> g_backups;

std::string CataloguePath(const std::string& folder, MergeCatalogueId id) {
  return folder + kCatalogues[id].base + ".Msf";
}

bool FileExists(const std::string& path) {
  const DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void Caption(int id, char* buffer, int size, const char* fallback) {
  buffer[0] = '\0';
  ElSysString(id, buffer, size);
  if (buffer[0]) return;
  const size_t length = strnlen(fallback, static_cast<size_t>(size) - 1);
  std::memcpy(buffer, fallback, length);
  buffer[length] = '\0';
}

}  // namespace

const MergeCatalogue& MergeCatalogueOf(MergeCatalogueId id) { return kCatalogues[id]; }

MergeRun& Merge() {
  static MergeRun run;
  return run;
}

void MergeRunStart(HWND progress, const std::string& targetFolder, const std::string& sourceFolder) {
  MergeRun& run = Merge();
  run.progress = progress;
  run.targetFolder = targetFolder;
  run.sourceFolder = sourceFolder;
  run.failed = 0;
  for (int i = 0; i < kMergeCatalogues; ++i) run.targetOpen[i] = run.sourceOpen[i] = run.olderForm[i] = 0;
  Caption(158, run.caption158, sizeof run.caption158, "Készülék..."_cp);
  Caption(163, run.caption163, sizeof run.caption163, "Típus..."_cp);
  Caption(194, run.caption194, sizeof run.caption194, "Adat..."_cp);
  run.segment.assign(kSegmentRoom, 0);
}

bool MergeTargetOpen(MergeCatalogueId id) {
  MergeRun& run = Merge();
  const MergeCatalogue& c = kCatalogues[id];
  const std::string path = CataloguePath(run.targetFolder, id);
  int opened = -1;
  if (FileExists(path)) {
    opened = MsfDataBaseOpen(c.targetUnit, run.targetFolder.c_str(), c.kind, c.base, c.identification, 1);
  } else {
    Catalogues().requestKind = c.kind;
    const std::vector<int16_t> levels = CatalogueRebuildCapacities(c.kind);
    opened = MsfDataBaseCreate(c.targetUnit, run.targetFolder.c_str(), c.base, levels.data(), c.identification);
    if (opened < 0) DataBaseUnitCloseQuiet(c.targetUnit);
    Catalogues().formatMark = CatalogueFormatMark(c.kind, c.identification, c.identification);
  }
  if (opened < 0) {
    run.failed = 1;
    return false;
  }
  run.targetOpen[id] = 1;
  run.olderForm[id] = Catalogues().formatMark != CatalogueFormatMark(c.kind, c.identification, c.identification);
  return true;
}

int MergeSourceOpen(MergeCatalogueId id) {
  MergeRun& run = Merge();
  const MergeCatalogue& c = kCatalogues[id];
  if (!FileExists(CataloguePath(run.sourceFolder, id))) return 0;
  if (MsfDataBaseOpen(c.sourceUnit, run.sourceFolder.c_str(), c.kind, c.base, c.identification, 0) < 0) {
    MergeLogPlain(MergeFormat("%s: %s", MergeString(1276, "A forrás adatbázis sérült"_cp).c_str(),
                              CataloguePath(run.sourceFolder, id).c_str()));
    run.failed = 1;
    return -1;
  }
  run.sourceOpen[id] = 1;
  return 1;
}

void MergeUnitsClose(MergeCatalogueId id) {
  MergeRun& run = Merge();
  if (run.targetOpen[id]) DataBaseUnitClose(kCatalogues[id].targetUnit);
  if (run.sourceOpen[id]) DataBaseUnitClose(kCatalogues[id].sourceUnit);
  run.targetOpen[id] = run.sourceOpen[id] = 0;
}

bool MergeCapacityEnsure(MergeCatalogueId id) {
  MergeRun& run = Merge();
  const MergeCatalogue& c = kCatalogues[id];
  if (!CatalogueNeedsRebuild(c.kind, c.targetUnit)) return true;
  run.targetOpen[id] = 0;
  if (CatalogueDatabaseRebuild(run.progress, c.kind, c.targetUnit, run.targetFolder.c_str(), c.base,
                               kProgressStatusItem) != 1) {
    run.failed = 1;
    return false;
  }
  run.targetOpen[id] = 1;
  MergeStatus(NoticeOf(id).status);
  MergeLogPlain(NoticeOf(id).log);
  return true;
}

void MergeIdentificationRewrite(MergeCatalogueId id) {
  MergeRun& run = Merge();
  if (!run.olderForm[id] || !run.targetOpen[id]) return;
  if (MergeWritten(DataBaseNameWrite(kCatalogues[id].targetUnit, 0, 1, kCatalogues[id].identification)))
    run.olderForm[id] = 0;
}

bool MergeSegmentRead(int unit, int level, int element, int segment, void* buffer, int size, int& length) {
  length = 0;
  int segments = 0;
  std::vector<int> lengths(512);
  if (element < 1 || DataBaseGetSegmens(unit, level, element, &segments, lengths.data(), 512) < 0 || segments < segment)
    return false;
  if (DataBaseSegmensRead(unit, level, element, segment, buffer, size, &length) < 0) {
    length = 0;
    return false;
  }
  return true;
}

bool MergeWritten(int result) {
  if (result >= 0) return true;
  Merge().failed = 1;
  return false;
}

// Beside each catalogue while a merge runs: its copy, or a mark that it had none.
std::string CopyOf(const std::string& path) { return path + ".Mrg"; }
std::string NoneMark(const std::string& path) { return path + ".Mrn"; }

bool MergeBackupTake(HWND owner, const std::string& targetFolder) {
  g_backups.clear();
  for (int i = 0; i < kMergeCatalogues; ++i) {
    Backup backup;
    backup.path = CataloguePath(targetFolder, static_cast<MergeCatalogueId>(i));
    backup.existed = FileExists(backup.path);
    // Each copy and mark takes its name whole: the put-back after a kill finds either
    // the whole catalogue or nothing beside it, never half a copy to put over it.
    const std::string kept = backup.existed ? CopyOf(backup.path) : NoneMark(backup.path);
    DWORD error = 0;
    const bool made = backup.existed ? FileBesideCopy(backup.path, kept, error)
                                     : FileBesideWriteTold(owner, kept, "", 0);
    if (!made) {
      if (backup.existed) FileWriteFailureTell(owner, kept, error);
      MergeBackupDrop();
      return false;
    }
    backup.taken = backup.existed;
    g_backups.push_back(backup);
  }
  return true;
}

void MergeBackupRestore() {
  for (const Backup& backup : g_backups) {
    if (backup.taken) {
      MoveFileExA(CopyOf(backup.path).c_str(), backup.path.c_str(), MOVEFILE_REPLACE_EXISTING);
    } else if (!backup.existed) {
      DeleteFileA(backup.path.c_str());
      DeleteFileA(NoneMark(backup.path).c_str());
    }
  }
  g_backups.clear();
}

void MergeBackupDrop() {
  for (const Backup& backup : g_backups)
    DeleteFileA((backup.taken ? CopyOf(backup.path) : NoneMark(backup.path)).c_str());
  g_backups.clear();
}

void MergeBackupsLeftRestore(const std::string& targetFolder) {
  for (int i = 0; i < kMergeCatalogues; ++i) {
    const std::string path = CataloguePath(targetFolder, static_cast<MergeCatalogueId>(i));
    if (FileExists(CopyOf(path))) {
      MoveFileExA(CopyOf(path).c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
    } else if (FileExists(NoneMark(path))) {
      DeleteFileA(path.c_str());
      DeleteFileA(NoneMark(path).c_str());
    }
  }
}

void MergeLogPlain(const std::string& text) { HibaNaplo(kErrorPlainText, text.c_str()); }
void MergeLogContinuation(const std::string& text) { HibaNaplo(kErrorContinuation, text.c_str()); }

std::string MergeString(int id, const char* fallback) {
  char text[256] = "";
  ManagerString(id, text, sizeof text, fallback);
  return text;
}

std::string MergeFormat(const char* format, ...) {
  char text[1024];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(text, sizeof text, format, arguments);
  va_end(arguments);
  return text;
}

std::string MergeStringFormatted(int id, const char* fallback, ...) {
  const std::string format = MergeString(id, fallback);
  char text[1024];
  va_list arguments;
  va_start(arguments, fallback);
  std::vsnprintf(text, sizeof text, format.c_str(), arguments);
  va_end(arguments);
  return text;
}

bool MergeSegmentCopy(int sourceUnit, int targetUnit, int level, int from, int segment, int to) {
  std::vector<uint8_t>& buffer = Merge().segment;
  int length = 0;
  if (!MergeSegmentRead(sourceUnit, level, from, segment, buffer.data(), static_cast<int>(buffer.size()), length) ||
      length <= 0)
    return true;
  return MergeWritten(DataBaseSegmensWrite(targetUnit, level, to, segment, buffer.data(), length));
}

int MergeFreeElement(int unit, int level, int from) {
  int element = 0;
  if (from >= 1 && DataBaseFirstEmpty(unit, level, from, &element) >= 0 && element >= 1) return element;
  if (DataBaseFirstEmpty(unit, level, 1, &element) >= 0 && element >= 1) return element;
  return 0;
}

void MergeCostRowsEmpty() {
  CostDataRecord& cost = CatalogueRecords().cost;
  std::memset(cost.rowValue, 0, sizeof cost.rowValue);
  std::memset(cost.rowCode, 0, sizeof cost.rowCode);
  std::memset(cost.rowText, 0, sizeof cost.rowText);
  std::memset(cost.rowNumber, 0, sizeof cost.rowNumber);
}

void MergeInfo(const std::string& text) {
  if (Merge().progress) SetDlgItemTextA(Merge().progress, kProgressInfoItem, text.c_str());
}

void MergeStatus(const std::string& text) {
  if (Merge().progress) SetDlgItemTextA(Merge().progress, kProgressStatusItem, text.c_str());
}

std::string MergeText(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
