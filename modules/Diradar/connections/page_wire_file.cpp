// The page connection work file and the per-page work files of an analysis run.
#include "page_wire_file.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "cp1250.h"
#include "equipment/work_files.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "base/analysis_run.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "base/analysis_fields.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kFileMissing = 701;
constexpr int32_t kFileOtherVersion = 702;
constexpr int32_t kTooManyConnections = 705;

std::unique_ptr<PageConnectionTable> g_current;
std::unique_ptr<PageConnectionTable> g_fields[254];
bool g_loaded[254] = {};

PageConnectionTable& Made(std::unique_ptr<PageConnectionTable>& table) {
  if (!table) {
    table = std::make_unique<PageConnectionTable>();
    table->count = 0;
  }
  return *table;
}

// The field's line of the reading errors: "%s: %3i:=%s" or, bracketed, "%s: (%3i:=%s)".
void FieldLine(int32_t field, bool bracketed) {
  const std::string label = cp1250::FromUtf8("Csatlakozó mező.......");
  char designation[18] = "";
  std::memcpy(designation, ProjectFieldNames().designation[field - 1], 17);
  char line[128];
  std::snprintf(line, sizeof line, bracketed ? "%s: (%3i:=%s)" : "%s: %3i:=%s", label.c_str(), field, designation);
  HibaNaplo(-1024, line);
}

}  // namespace

PageConnectionTable& CurrentPageConnectionTable() { return Made(g_current); }

PageConnectionTable& FieldPageConnectionTable(int32_t field) {
  return Made(g_fields[field >= 1 && field <= 254 ? field - 1 : 0]);
}

bool FieldPageWireLoaded(int32_t field) { return field >= 1 && field <= 254 && g_loaded[field - 1]; }

bool FieldPageWireTablesMake() {
  try {
    for (int32_t field = 1; field <= 254; ++field)
      if (ProjectFieldTitles().flag[field - 1] == 2 && AnalysisFieldMarks()[field - 1]) FieldPageConnectionTable(field);
  } catch (const std::bad_alloc&) {
    FieldPageWireTablesRelease();
    return false;
  }
  return true;
}

void FieldPageWireTablesRelease() {
  for (auto& table : g_fields) table.reset();
  for (bool& loaded : g_loaded) loaded = false;
}

int32_t WritePageWireFile() {
  char path[kFieldPathSize] = "";
  FieldFilePathMake("PageWire", ".Inf", path);
  PageConnectionTable& table = CurrentPageConnectionTable();
  if (table.count < 0) table.count = 0;
  if (table.count > kPageConnectionCapacity) table.count = kPageConnectionCapacity;
  for (int32_t i = 0; i < table.count; ++i) table.records[i].working = 0;
  // The other modules read the file while the analysis writes it: it is replaced whole.
  FileBeside file(path);
  const size_t bytes = static_cast<size_t>(table.count) * kPageWireRecordSize;
  const bool ok = file.Open() && file.Write(kPageWireSignature, kPageWireSignatureSize) &&
                  (bytes == 0 || file.Write(table.records, bytes)) && file.Commit();
  if (ok) return 0;
  HibaNaplo(kErrorPlainText, FileWriteFailureText(path, file.Error()).c_str());
  return 1;
}

void ReadFieldPageWireFiles() {
  const int current = FieldUnit().currentField;
  int32_t total = 0;
  for (int32_t field = 1; field <= 254; ++field) {
    g_loaded[field - 1] = false;
    if (ProjectFieldTitles().flag[field - 1] != 2 || !AnalysisFieldMarks()[field - 1]) continue;
    PageConnectionTable& table = FieldPageConnectionTable(field);
    table.count = 0;
    char path[kFieldPathSize] = "";
    FieldUnit().currentField = field;
    FieldFilePathMake("PageWire", ".Inf", path);
    FieldUnit().currentField = current;
    HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      ErrorListAddMessage(kFileMissing, -1, -1, -1);
      FieldLine(field, false);
      continue;
    }
    char signature[kPageWireSignatureSize] = {};
    DWORD read = 0;
    ReadFile(file, signature, sizeof signature, &read, nullptr);
    if (read != sizeof signature || std::memcmp(signature, kPageWireSignature, sizeof signature) != 0) {
      CloseHandle(file);
      ErrorListAddMessage(kFileOtherVersion, -1, -1, -1);
      FieldLine(field, false);
      continue;
    }
    g_loaded[field - 1] = true;
    PageWireRecord record;
    while (ReadFile(file, &record, sizeof record, &read, nullptr) && read == sizeof record) {
      if (table.count > kPageConnectionCapacity - 1) {
        CloseHandle(file);
        ErrorListAddMessage(kTooManyConnections, -1, -1, -1);
        FieldLine(field, true);
        return;
      }
      if (record.working == 1) record.working = 0;
      table.records[table.count++] = record;
      ++total;
    }
    CloseHandle(file);
  }
  (void)total;
}

void AppendPageConnectionWorkLines() {
  const PageConnectionTable& table = CurrentPageConnectionTable();
  for (int32_t page = 1; page <= CurrentAnalysisRun().pages; ++page)
    for (int32_t i = 0; i < table.count; ++i) {
      const PageWireRecord& r = table.records[i];
      if (r.working != 1 || r.Page != page) continue;
      char line[160];
      const int length = std::snprintf(line, sizeof line,
                    "\nKod=%3i Number=%4i Row=%3i Column=%3i To=%5i ToField=%4i  ToPage=%4i ToRow=%3i ToColumn=%3i ", 3,
                    r.Number, r.Column, r.Row, r.PartnerNumber, r.PartnerField, r.PartnerPage, r.PartnerColumn,
                    r.PartnerRow);
      if (!AppendPageWorkLine(page, line, static_cast<size_t>(length))) return;
    }
}
