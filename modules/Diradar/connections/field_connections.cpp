// The connections between the fields of a multi-field run (connection analyses layer).
#include "field_connections.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "equipment/work_files.h"
#include "field_connect_cables.h"
#include "frame/worker.h"
#include "page_connections.h"
#include "page_wire_file.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "stores/field_page_offsets.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "base/analysis_fields.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

bool g_read = false;

std::string Text(const char* utf8) { return cp1250::FromUtf8(utf8); }

// The field's designation; the common part's is the name table's last entry.
std::string Name(int32_t field) {
  if (field < 1 || field > kCommonPart) return "";
  const char* name = ProjectFieldNames().designation[field - 1];
  return std::string(name, strnlen(name, 17));
}

std::string Title(const char (&title)[37]) { return std::string(title, strnlen(title, 36)); }

std::string Label(const PageWireRecord& r) {
  return std::string(r.ConnectionName, strnlen(r.ConnectionName, sizeof r.ConnectionName));
}

// A cell of `field` as the designer reads it: the stored page plus the field's page
// offset. The location points keep the stored page, by which the log viewer opens it.
std::string Reference(int32_t field, int32_t page, int32_t column, int32_t row) {
  if (page <= 0) return " ?" "?/?" "?";
  char text[40] = {};
  PageGridRefFormat(page + FieldPageNumberOffsetOf(field), column, row, text);
  return text;
}
std::string Position(const PageWireRecord& r, int32_t field) { return Reference(field, r.Page, r.Column, r.Row); }
std::string TargetText(const PageWireRecord& r) {
  return Reference(r.PartnerField, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
}

bool Loaded(int32_t field) { return FieldPageWireLoaded(field); }
PageConnectionTable& TableOf(int32_t field) { return FieldPageConnectionTable(field); }

bool At(const PageWireRecord& s, int32_t page, int32_t column, int32_t row) {
  return s.Page == page && s.Column == column && s.Row == row;
}
bool AtTarget(const PageWireRecord& s, const PageWireRecord& r) {
  return At(s, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
}

// A line located in another field, or a plain detail line without a page.
void LocatedIn(const std::string& line, int32_t field, int32_t page, int32_t column, int32_t row) {
  if (page > 0)
    ErrorListAddLocationPoint(line.c_str(), 1, field, page, column, row);
  else
    HibaNaplo(kErrorContinuation, line.c_str());
}

std::string FieldTarget(int32_t id, const char* fallback, int32_t field, const PageWireRecord& r) {
  char line[256];
  std::snprintf(line, sizeof line, "%s (%3i:=%s) %s [%i -> %i]", AnalysisText(id, fallback).c_str(), field,
                Name(field).c_str(), TargetText(r).c_str(), r.Number, r.PartnerNumber);
  return line;
}

void RecordLine(int32_t field, const PageWireRecord& r) { FieldLocationLine(field, r.Page, r.Column, r.Row, r.Number); }

void Changed(PageWireRecord& r) { r.working = 1; }

void MarkLabel(PageWireRecord& r) {
  const size_t length = strnlen(r.ConnectionName, sizeof r.ConnectionName);
  r.ConnectionName[length >= 63 ? 62 : length] = '*';
  Changed(r);
}

// The first record of field t pointing into field f whose number is `number`; -1 none.
int32_t NumberIn(int32_t t, int32_t f, int32_t number) {
  const PageConnectionTable& table = TableOf(t);
  for (int32_t i = 0; i < table.count; ++i)
    if (table.records[i].PartnerField == f && table.records[i].Number == number) return i;
  return -1;
}

}  // namespace

void FieldLocationLine(int32_t field, int32_t page, int32_t column, int32_t row, int32_t number) {
  if (field < 0) {
    field = 1;
    page = 0;
  }
  if (field > 255) field = 255;
  if (field < 1) field = 1;
  char line[256];
  std::snprintf(line, sizeof line, "(%3i:=%s) %s [%i] ", field, Name(field).c_str(),
                Reference(field, page, column, row).c_str(), number);
  // A location line leads with text 120 of its own.
  if (page > 0) {
    ErrorListAddLocationPoint(line, 1, field, page, column, row);
    return;
  }
  char label[64] = "";
  ElSysString(120, label, sizeof label);
  if (!label[0]) std::snprintf(label, sizeof label, "%s", Text("Helye:").c_str());
  HibaNaplo(kErrorContinuation, (std::string(label) + " " + line).c_str());
}

bool MultiFieldConnectionsRead() { return g_read; }

bool AllocateFieldPageWireTables() { return FieldPageWireTablesMake(); }

int32_t StartMultiFieldConnections(int32_t, int32_t) {
  g_read = false;
  HibaNaplo(kErrorPlainText, "");
  HibaNaplo(kErrorPlainText, ("         " + AnalysisText(464, "Mezők közötti kapcsolatok elemzése:")).c_str());
  for (int32_t f = 1; f <= 254; ++f) {
    if (ProjectFieldTitles().flag[f - 1] != 2 || !AnalysisFieldMarks()[f - 1]) continue;
    char prefix[8] = "";
    AppendFieldPrefix(prefix);
    char line[256];
    std::snprintf(line, sizeof line, "            %s (%3i:%s%s), %s, %s", Text("Mező:.....").c_str(), f, prefix,
                  Name(f).c_str(), Title(ProjectFieldTitles().title[f - 1]).c_str(),
                  Title(ProjectFieldTitles().title2[f - 1]).c_str());
    HibaNaplo(kErrorPlainText, line);
  }
  if (!AllocateFieldPageWireTables()) return 0;
  AnalysisCircuitPageOffsetsLoad();
  ReadFieldPageWireFiles();
  g_read = true;
  ReportPageFieldConnections();
  AnalyzeFieldConnections();
  return 0;
}

int32_t FreeFieldPageWireTables(int32_t, int32_t) {
  FieldPageWireTablesRelease();
  g_read = false;
  return 0;
}

int32_t RewriteFieldPageWire(int32_t, int32_t) {
  const int32_t field = FieldUnit().currentField;
  if (!g_read || !Loaded(field)) return 0;
  CurrentPageConnectionTable() = TableOf(field);
  AppendPageConnectionWorkLines();
  WritePageWireFile();
  return 0;
}

namespace {

// Step 1 of the report for field `f`: its records into other fields take the number of
// the record standing at their target.
void JoinByPosition(int32_t f, bool unloadedReported) {
  PageConnectionTable& own = TableOf(f);
  PageWireRecord* rec = own.records;
  const int32_t n = own.count;
  auto foreign = [f](const PageWireRecord& r) { return r.PartnerField != 0 && r.PartnerField != f; };
  for (int32_t i = 0; i < n; ++i) {
    PageWireRecord& r = rec[i];
    if (!foreign(r)) continue;
    const int32_t t = r.PartnerField;
    if (Loaded(t)) {
      if (r.PartnerPage <= 0 || r.PartnerNumber != 0) continue;
      const PageConnectionTable& other = TableOf(t);
      for (int32_t j = 0; j < other.count; ++j)
        if (AtTarget(other.records[j], r)) {
          r.PartnerNumber = other.records[j].Number;
          Changed(r);
          break;
        }
    } else if (unloadedReported) {
      ErrorListAddMessage(712, -1, -1, -1);
      RecordLine(f, r);
      LocatedIn(FieldTarget(461, "Célja......:", t, r), t, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
    }
  }
}

}  // namespace

void ReportPageFieldConnections() {
  const bool unloadedReported = (SettingsWord(6486) & 4) != 0;
  // Every field joins by position before any is checked: a pair just made in the circuit
  // module carries neither end's number, and the end in the later field must have taken
  // it before the earlier field's check asks whether it points back.
  for (int32_t f = 1; f <= 254; ++f) {
    if (!Loaded(f)) continue;
    if (!WorkerKeepRunning()) return;
    JoinByPosition(f, unloadedReported);
  }
  for (int32_t f = 1; f <= 254; ++f) {
    if (!Loaded(f)) continue;
    if (!WorkerKeepRunning()) return;
    PageConnectionTable& own = TableOf(f);
    PageWireRecord* rec = own.records;
    const int32_t n = own.count;
    auto foreign = [f](const PageWireRecord& r) { return r.PartnerField != 0 && r.PartnerField != f; };
    // 2: one label twice towards the same field.
    std::vector<bool> seen(static_cast<size_t>(n), false);
    for (int32_t i = 0; i < n; ++i) {
      if (seen[i] || !foreign(rec[i]) || Label(rec[i]).empty()) continue;
      int32_t count = 0;
      for (int32_t j = i + 1; j < n; ++j) {
        if (!foreign(rec[j]) || rec[j].PartnerField != rec[i].PartnerField || Label(rec[j]) != Label(rec[i])) continue;
        seen[j] = true;
        if (++count == 1) {
          ErrorListAddMessage(722, -1, -1, -1);
          char line[256];
          std::snprintf(line, sizeof line, "---> [%3i:=%s]; %s %s", rec[i].PartnerField,
                        Name(rec[i].PartnerField).c_str(), AnalysisText(468, "Lapkapcsolat felirat.....:").c_str(),
                        Label(rec[i]).c_str());
          HibaNaplo(kErrorContinuation, line);
          RecordLine(f, rec[i]);
        }
        MarkLabel(rec[j]);
        RecordLine(f, rec[j]);
      }
    }
    // 3: join by label with the other field's record pointing here.
    for (int32_t i = 0; i < n; ++i) {
      PageWireRecord& r = rec[i];
      if (!foreign(r) || Label(r).empty() || !Loaded(r.PartnerField)) continue;
      const int32_t t = r.PartnerField;
      PageConnectionTable& other = TableOf(t);
      PageWireRecord* s = nullptr;
      for (int32_t j = 0; j < other.count && !s; ++j)
        if (other.records[j].PartnerField == f && Label(other.records[j]) == Label(r)) s = &other.records[j];
      if (!s) continue;
      auto join = [](PageWireRecord& from, int32_t fromField, const PageWireRecord& to, int32_t toField) {
        if (from.PartnerPage > 0 && from.PartnerNumber != to.Number) {
          ErrorListAddMessage(723, -1, -1, -1);
          RecordLine(fromField, from);
          HibaNaplo(kErrorContinuation,
                    (AnalysisText(468, "Lapkapcsolat felirat.....:") + " " + Label(from)).c_str());
          LocatedIn(AnalysisText(469, "Célja......:") + " " + TargetText(from), toField, from.PartnerPage,
                    from.PartnerColumn, from.PartnerRow);
          LocatedIn(AnalysisText(470, "Felirat szerinti párja......:") + " " + Position(to, toField), toField, to.Page,
                    to.Column, to.Row);
        }
        if (from.PartnerField != toField || !AtTarget(to, from) || from.PartnerNumber != to.Number) {
          from.PartnerField = static_cast<uint8_t>(toField);
          from.PartnerPage = static_cast<int16_t>(to.Page);
          from.PartnerColumn = to.Column;
          from.PartnerRow = to.Row;
          from.PartnerNumber = to.Number;
          Changed(from);
        }
      };
      join(r, f, *s, t);
      join(*s, t, r, f);
    }
    // Records of other fields pointing into F that are joined to R while R is not
    // joined to them; an R without a join (711, or its partner lost, 717) is not theirs either.
    auto othersJoined = [f](const PageWireRecord& r, const PageWireRecord* s) {
      const int32_t t = r.PartnerField;
      bool reported = false;
      for (int32_t v = 1; v <= 254; ++v) {
        if (v == f || !Loaded(v)) continue;
        const PageConnectionTable& third = TableOf(v);
        for (int32_t k = 0; k < third.count; ++k) {
          const PageWireRecord& x = third.records[k];
          if (&x == s || x.PartnerField != f || x.PartnerPage == 0 || x.PartnerColumn == 0 || x.PartnerRow == 0 ||
              x.PartnerNumber != r.Number || r.PartnerNumber == x.Number)
            continue;
          if (!reported) {
            ErrorListAddMessage(707, -1, -1, -1);
            RecordLine(f, r);
            // R's target is a cell of the field it points into.
            LocatedIn(FieldTarget(461, "Célja......:", t, r), t, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
            reported = true;
          }
          char line[256];
          std::snprintf(line, sizeof line, "%s (%3i:=%s) %s [%i -> %i]", AnalysisText(462, "Hozzá kapcsolódik......:").c_str(),
                        v, Name(v).c_str(), Position(x, v).c_str(), x.Number, x.PartnerNumber);
          LocatedIn(line, v, x.Page, x.Column, x.Row);
        }
      }
    };
    // 4: the joins of the records with a target page in a loaded field.
    for (int32_t i = 0; i < n; ++i) {
      PageWireRecord& r = rec[i];
      if (!foreign(r) || r.PartnerPage <= 0 || !Loaded(r.PartnerField)) continue;
      const int32_t t = r.PartnerField;
      PageConnectionTable& other = TableOf(t);
      if (r.PartnerNumber == 0) {
        ErrorListAddMessage(711, -1, -1, -1);
        RecordLine(f, r);
        char line[256];
        std::snprintf(line, sizeof line, "%s (%3i:=%s) ---> %3i:=%s %s [%i -> %i]",
                      AnalysisText(461, "Célja......:").c_str(), f, Name(f).c_str(), t, Name(t).c_str(),
                      TargetText(r).c_str(), r.Number, r.PartnerNumber);
        LocatedIn(line, t, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
        othersJoined(r, nullptr);
        continue;
      }
      const int32_t j = NumberIn(t, f, r.PartnerNumber);
      if (j < 0) {
        ErrorListAddMessage(717, -1, -1, -1);
        RecordLine(f, r);
        PartnerLost(r);
        othersJoined(r, nullptr);
        continue;
      }
      PageWireRecord& s = other.records[j];
      if (!AtTarget(s, r)) {
        ErrorListAddMessage(716, -1, -1, -1);
        RecordLine(f, r);
        char line[256];
        std::snprintf(line, sizeof line, AnalysisText(467, "Célja: (%3i:=%s) %s, párja itt áll: (%3i:=%s) %s.").c_str(),
                      t, Name(t).c_str(), TargetText(r).c_str(), t, Name(t).c_str(), Position(s, t).c_str());
        LocatedIn(line, t, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
        LocatedIn("", t, s.Page, s.Column, s.Row);
        r.PartnerPage = static_cast<int16_t>(s.Page);
        r.PartnerColumn = s.Column;
        r.PartnerRow = s.Row;
        Changed(r);
      }
      if (s.PartnerNumber != r.Number) {
        ErrorListAddMessage(709, -1, -1, -1);
        RecordLine(f, r);
        char line[256];
        std::snprintf(line, sizeof line, "%s ---> (%3i:=%s) %s [%i -> %i]", AnalysisText(461, "Célja......:").c_str(),
                      t, Name(t).c_str(), TargetText(r).c_str(), r.Number, r.PartnerNumber);
        LocatedIn(line, t, r.PartnerPage, r.PartnerColumn, r.PartnerRow);
        std::snprintf(line, sizeof line, "%s (%3i:=%s) %s [%i -> %i]", AnalysisText(463, "Párja mutat......:").c_str(),
                      f, Name(f).c_str(), TargetText(s).c_str(), s.Number, s.PartnerNumber);
        // S stands in T and points into F: its target is a cell of F.
        LocatedIn(line, f, s.PartnerPage, s.PartnerColumn, s.PartnerRow);
      }
      othersJoined(r, &s);
    }
    // 5: a joined pair across fields with two labels, reported from the lower field.
    for (int32_t i = 0; i < n; ++i) {
      const PageWireRecord& r = rec[i];
      if (!foreign(r) || r.PartnerPage <= 0 || !Loaded(r.PartnerField) || r.PartnerField < f) continue;
      const int32_t t = r.PartnerField;
      const int32_t j = NumberIn(t, f, r.PartnerNumber);
      if (j < 0) continue;
      const PageWireRecord& s = TableOf(t).records[j];
      if (!AtTarget(s, r) || !AtTarget(r, s) || s.PartnerNumber != r.Number || Label(s) == Label(r)) continue;
      ErrorListAddMessage(725, -1, -1, -1);
      for (const auto& [x, field] : {std::pair<const PageWireRecord*, int32_t>{&r, f}, {&s, t}}) {
        char line[256];
        std::snprintf(line, sizeof line, "%s %s; ---> [%3i:=%s]; %s [%i]",
                      AnalysisText(468, "Lapkapcsolat felirat.....:").c_str(), Label(*x).c_str(), field,
                      Name(field).c_str(), Position(*x, field).c_str(), x->Number);
        LocatedIn(line, field, x->Page, x->Column, x->Row);
      }
    }
  }
}
