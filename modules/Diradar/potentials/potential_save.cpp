// The result of a potential run saved to the project's potential database in one
// transaction: POT_EQUAL, POT_WIRE_POINT and POT_WIRE rebuilt from the run's lists (their
// row IDs are the list positions + 1, which the references rely on), every POT_POTENTIAL
// row brought up to date with the sign carrying its ID, and the rows of vanished signs
// deleted. A save that ends early is rolled back: nothing of it reaches the database.
#include <cmath>
#include <cstring>
#include <string>
#include <unordered_map>

#include "analysis_tables.h"
#include "frame/sql_access.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "potential_analysis.h"
#include "potnumbering/potential_tables.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "base/analysis_fields.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kSignGone = 412;
constexpr int32_t kFieldsNotAnalysed = 2059;

void Advance(int n) {
  PageProgressAdvance(n);
  ProgressAdvance(n);
}

// The row takes the sign's values; true when any of them differed.
bool RowFromSign(logical::Potencial& row, AnalysisSign& sign) {
  logical::PotentialDisplayRecord& r = sign.record;
  bool changed = false;
  if (row.STATE != r.state) {
    if (r.state & kSignAreaWarning) r.state = (r.state & ~kSignAreaWarning) | kSignError;
    row.STATE = r.state;
    changed = true;
  }
  char name[33] = "";
  std::memcpy(name, r.name, 32);
  if (row.NAME != name) row.NAME = name, changed = true;
  if (row.POS_FIELD != r.posField) row.POS_FIELD = r.posField, changed = true;
  if (row.POS_PAGE != r.posPage) row.POS_PAGE = r.posPage, changed = true;
  if (row.POS_X != r.posX) row.POS_X = r.posX, changed = true;
  if (row.POS_Y != r.posY) row.POS_Y = r.posY, changed = true;
  if (row.POT_EQUAL_ID != r.equalId) row.POT_EQUAL_ID = r.equalId, changed = true;
  if (row.NUMBER != r.number) row.NUMBER = r.number, changed = true;
  return changed;
}

// The first sign carrying each row ID.
class SignsOfRows {
 public:
  SignsOfRows() {
    for (AnalysisSign& s : PotentialLists().signs) of_.emplace(int32_t{s.record.id}, &s);
  }
  AnalysisSign* Of(int32_t id) const {
    const auto found = of_.find(id);
    return found != of_.end() ? found->second : nullptr;
  }

 private:
  std::unordered_map<int32_t, AnalysisSign*> of_;
};

bool FieldAnalysedOrGone(int32_t field) {
  if (field < 1 || field > 254) return true;  // no field holds such a row: it has gone
  return ProjectFieldTitles().flag[field - 1] != 2 || AnalysisFieldMarks()[field - 1] != 0;
}

void ReportDeleted(const logical::Potencial& row) {
  ErrorListAddMessage(kSignGone, -1, -1, -1);
  char line[160];
  std::snprintf(line, sizeof line, "Deleted Potential: [ID=%i] [Name=%s] [EqualId=%i]", row.ID, row.NAME.c_str(),
                row.POT_EQUAL_ID);
  HibaNaplo(-1024, line);
  PotentialLocationAdd(row.POS_FIELD, row.POS_PAGE, row.POS_X, row.POS_Y);
}

// Steps 5 and 6: the rows of the loaded table; false when the save must end.
bool UpdatePotentialRows(std::vector<logical::Potencial>& rows) {
  bool noted[255] = {};
  const SignsOfRows signs;
  for (logical::Potencial& row : rows) {
    int32_t seen = -1;
    bool changed = false;
    if (AnalysisSign* sign = signs.Of(row.ID)) {
      seen = row.ID;
      changed = RowFromSign(row, *sign);
    } else {
      if (row.STATE != 0) row.STATE = 0, changed = true;
      if (row.POT_EQUAL_ID != -1) row.POT_EQUAL_ID = -1, changed = true;
    }
    if (changed && row.ID != -1) {
      try {
        row.Update();
      } catch (const std::string&) {
        HibaNaplo(0, "Update Potential data. [001]");
        return false;
      }
    }
    if (seen >= 0) continue;
    if (FieldAnalysedOrGone(row.POS_FIELD)) {
      ReportDeleted(row);
      try {
        row.Delete();
      } catch (const std::string&) {
        HibaNaplo(0, "Delete Potential data. [D-001]");
        return false;
      }
      continue;
    }
    noted[row.POS_FIELD - 1] = true;
    try {
      SetPotentialEqualId(row, -2);
    } catch (const std::string&) {
      HibaNaplo(0, "Delete Equal Potential data. [D-002");
      return false;
    }
  }
  bool first = true;
  for (int f = 1; f <= 254; ++f) {
    if (!noted[f - 1]) continue;
    if (first) ErrorListAddMessage(kFieldsNotAnalysed, -1, -1, -1);
    first = false;
    char library[128] = "";
    ElSysString(120, library, sizeof library);
    char designation[18] = "";
    std::memcpy(designation, ProjectFieldNames().designation[f - 1], 17);
    char line[200];
    std::snprintf(line, sizeof line, "%s =%s [%i.] ", library, designation, f);
    HibaNaplo(-1024, line);
  }
  Advance(1);
  return true;
}

// Steps 7-9: the three rebuilt tables in list order; false when an insert failed.
bool InsertTables() {
  const PotentialAnalysisLists& l = PotentialLists();
  try {
    logical::EqualPotencial equal;
    for (const EqualPotentialEntry& e : l.equals) {
      equal.Clear();
      equal.NAME = e.name;
      equal.STATE = 0;
      equal.MAIN_GROUP_ID = e.origin;
      equal.Insert();
    }
  } catch (const std::string&) {
    HibaNaplo(0, "Save Potential data. [002]");
    return false;
  }
  Advance(1);
  try {
    potnumbering::WirePoint point;
    for (const PotentialPoint& p : l.points) {
      point.Clear();
      point.POT_EQUAL_ID = p.equal + 1;
      point.STATE = 0;
      point.PLANTYPE = "LOGICAL";
      point.POS_FIELD = p.field;
      point.POS_PAGE = p.page;
      point.POS_X = p.x;
      point.POS_Y = p.y;
      point.Insert();
    }
  } catch (const std::string&) {
    HibaNaplo(0, "Save Potential data. [003]");
    return false;
  }
  Advance(1);
  try {
    Wire wire;
    for (const PotentialLink& k : l.links) {
      wire.Clear();
      wire.NAME = k.kind;
      wire.STATE = 0;
      wire.FIRST_POINT_ID = k.first + 1;
      wire.END_POINT_ID = k.second + 1;
      wire.Insert();
    }
  } catch (const std::string&) {
    HibaNaplo(0, "Save Potential data. [004]");
    return false;
  }
  return true;
}

}  // namespace

void SavePotentialData() {
  if (WorkerShowTexts()) ProgressInfoText(PotentialModuleText(2014, "Potenciál adatok mentése").c_str());
  if (SqlBegin(0) != 0) {
    HibaNaplo(0, "Save Potential data. [000]");
    return;
  }
  try {
    potnumbering::WirePoint point;
    Wire wire;
    logical::EqualPotencial equal;
    for (OCEntity* e : std::initializer_list<OCEntity*>{&point, &wire, &equal}) {
      DeleteAllEntityRows(*e);
      ResetPotentialSequence(*e);
    }
  } catch (const std::string&) {
    HibaNaplo(0, "Save Potential data. [000]");
    SqlRollback(0);
    return;
  }
  Advance(1);
  std::vector<logical::Potencial> rows;
  try {
    logical::Potencial query;
    rows = potnumbering::QueryPotentialRows(query, "");
  } catch (const std::string&) {
    HibaNaplo(0, "Save Potential data. [001]");
    rows.clear();
  }
  if (!UpdatePotentialRows(rows) || !InsertTables()) {
    SqlRollback(0);
    return;
  }
  SqlCommit(0);
  Advance(1);
}
