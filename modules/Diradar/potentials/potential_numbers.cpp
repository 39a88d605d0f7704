// The closing steps of a potential run and the numbering of its signs: merge, name,
// number, check and save, each step stopping at once when the user cancels.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_set>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "potential_analysis.h"
#include "potnumbering/potential_tables.h"
#include "stores/field_unit.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "base/analysis_fields.h"
#include "analysis_tables.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kRangeUsedUp = 2055;

PotentialAnalysisLists& L() { return PotentialLists(); }

void Advance(int n) {
  PageProgressAdvance(n);
  ProgressAdvance(n);
}

void SetName(logical::PotentialDisplayRecord& r, const std::string& name) {
  std::memset(r.name, 0, sizeof r.name);
  std::strncpy(r.name, name.c_str(), sizeof r.name - 1);
}

std::string Numbered(const std::string& prefix, int32_t number) { return prefix + std::to_string(number); }

// The range a sign is numbered in: its sub-group's first number and span, and for main
// group 1 the letters before the number.
struct NumberRange {
  int32_t first = 0;
  int32_t delta = 0;
  std::string prefix;
};

bool SameSeries(const AnalysisSign& s, const AnalysisSign& t) {
  const logical::PotentialDisplayRecord &a = s.record, &b = t.record;
  return a.mainGroup == b.mainGroup && a.subGroupId == b.subGroupId &&
         (b.mainGroup != 1 || a.alphabeticId == b.alphabeticId) && SameNumberingDomain(s, t);
}

// The numbers the signs of the series already carry (fixed by hand): the numbering
// leaves them out. They do not change while a range is numbered.
class TakenNumbers {
 public:
  TakenNumbers(const AnalysisSign& t, const std::vector<int32_t>& range) {
    for (const int32_t i : range) {
      const AnalysisSign& s = L().signs[i];
      if (SameSeries(s, t) && s.record.number > 0) taken_.insert(s.record.number);
    }
  }
  // Place n of the range (number n + 1 of the series) is taken.
  bool Taken(int32_t n) const { return taken_.count(n + 1) != 0; }

 private:
  std::unordered_set<int32_t> taken_;
};

// The next free place from n on; false when it passes the range.
bool FreePlace(const TakenNumbers& taken, int32_t& n, int32_t delta) {
  while (taken.Taken(n)) {
    ++n;
    if (n > delta) return false;
  }
  return true;
}

// The sign and the later signs of its equal potential in its series share its name.
void NameWithEqualOnes(size_t sign, const std::string& name, const SignIndex& index) {
  AnalysisSign& t = L().signs[sign];
  SetName(t.record, name);
  t.record.state |= kSignNumbered;
  const std::vector<int32_t>& same = index.OfRangeAndEqual(t);
  for (auto at = std::upper_bound(same.begin(), same.end(), static_cast<int32_t>(sign)); at != same.end(); ++at) {
    AnalysisSign& s = L().signs[*at];
    if (s.record.equalId != t.record.equalId || s.record.number != 0 || (s.record.state & kSignNumbered))
      continue;
    if (!SameSeries(s, t)) continue;
    SetName(s.record, name);
    s.record.state |= kSignNumbered;
  }
}

void NumberingFails(size_t sign, const NumberRange& range) {
  AnalysisSign& s = L().signs[sign];
  SetName(s.record, Numbered(range.prefix, range.first + range.delta));
  s.record.state |= kSignError | kSignNumbered;
  ErrorListAddMessage(kRangeUsedUp, -1, -1, -1);
  ReportPotential(static_cast<int32_t>(sign));
}

}  // namespace

std::string PotentialModuleText(int32_t id, const char* fallbackUtf8) {
  return ModuleString(id, cp1250::FromUtf8(fallbackUtf8).c_str());
}

std::string PotentialFullName(const logical::PotentialDisplayRecord& r) {
  char name[33] = "";
  std::memcpy(name, r.name, 32);
  const bool before = r.prefixCode & 0x1, after = r.prefixCode & 0x2;
  if (!before && !after) return name;
  std::string decoration;
  if (r.prefixCode & 0x8) {
    char prefix[17] = "";
    std::memcpy(prefix, r.prefix, 16);
    decoration = prefix;
  } else {
    const int field = r.prefixField >= 1 && r.prefixField <= 255 ? r.prefixField : FieldUnit().currentField;
    char designation[18] = "";
    if (field >= 1 && field <= kFieldSlots) std::memcpy(designation, ProjectFieldNames().designation[field - 1], 17);
    decoration = designation;
  }
  return before ? decoration + "-" + name : std::string(name) + "-" + decoration;
}

bool SameNumberingDomain(const AnalysisSign& sa, const AnalysisSign& sb) {
  const logical::PotentialDisplayRecord &a = sa.record, &b = sb.record;
  auto effective = [](const logical::PotentialDisplayRecord& r) {
    return r.prefixField >= 1 && r.prefixField <= 255 ? r.prefixField : r.posField;
  };
  auto same = [&]() {
    const bool ta = a.prefixCode & 0x8, tb = b.prefixCode & 0x8;
    if (ta && tb) return std::memcmp(a.prefix, b.prefix, sizeof a.prefix) == 0;
    if (!ta && !tb) return effective(a) == effective(b);
    return false;
  };
  if ((a.prefixCode & 0x1) && (b.prefixCode & 0x1)) return same();
  if ((a.prefixCode & 0x2) && (b.prefixCode & 0x2)) return same();
  return !(a.prefixCode & 0x3) && !(b.prefixCode & 0x3);
}

SignIndex::SignIndex(const std::vector<AnalysisSign>& signs) {
  for (size_t i = 0; i < signs.size(); ++i) {
    const AnalysisSign& s = signs[i];
    const int32_t e = s.record.equalId;
    if (e >= 1) {
      if (static_cast<size_t>(e) > ofEqual_.size()) ofEqual_.resize(static_cast<size_t>(e));
      ofEqual_[e - 1].push_back(static_cast<int32_t>(i));
    }
    ofRange_[RangeOf(s, false)].push_back(static_cast<int32_t>(i));
    ofRangeAndEqual_[RangeOf(s, true)].push_back(static_cast<int32_t>(i));
  }
}

SignIndex::Key SignIndex::RangeOf(const AnalysisSign& sign, bool withEqual) {
  const logical::PotentialDisplayRecord& r = sign.record;
  return {r.mainGroup, r.subGroupId, r.mainGroup == 1 ? r.alphabeticId : 0, withEqual ? r.equalId : 0};
}

size_t SignIndex::KeyHash::operator()(const Key& k) const {
  uint64_t h = 0xcbf29ce484222325ull;
  for (const int32_t v : {k.main, k.sub, k.letters, k.equal}) h = (h ^ static_cast<uint32_t>(v)) * 0x100000001b3ull;
  return static_cast<size_t>(h);
}

const std::vector<int32_t>& SignIndex::OfEqual(int32_t equal) const {
  static const std::vector<int32_t> kNone;
  return equal >= 0 && static_cast<size_t>(equal) < ofEqual_.size() ? ofEqual_[equal] : kNone;
}

const std::vector<int32_t>& SignIndex::OfRange(const AnalysisSign& sign) const {
  static const std::vector<int32_t> kNone;
  const auto found = ofRange_.find(RangeOf(sign, false));
  return found != ofRange_.end() ? found->second : kNone;
}

const std::vector<int32_t>& SignIndex::OfRangeAndEqual(const AnalysisSign& sign) const {
  static const std::vector<int32_t> kNone;
  const auto found = ofRangeAndEqual_.find(RangeOf(sign, true));
  return found != ofRangeAndEqual_.end() ? found->second : kNone;
}

void AnalyzePotentialNumbers(int32_t sign) { AnalyzePotentialNumbers(sign, SignIndex(L().signs)); }

void AnalyzePotentialNumbers(int32_t sign, const SignIndex& index) {
  const AnalysisSign t = L().signs[sign];
  const int32_t group = t.record.mainGroup;
  potnumbering::Potencial_SubGroup sub;
  potnumbering::Potencial_Alphabetic letters;
  try {
    if (group == 1) potnumbering::LoadPotentialAlphabeticWhere(letters, "ID=?", {SqlValue::Of(t.record.alphabeticId)});
    potnumbering::LoadPotentialSubGroupWhere(sub, "ID=?", {SqlValue::Of(t.record.subGroupId)});
  } catch (const std::string&) {
    HibaNaplo(0, group == 1 ? "Analyze Potential Numbers. [005]" : "Analyze Potential Numbers. [006]");
  }
  NumberRange range{sub.IFIRST, sub.IDELTA, group == 1 ? letters.NAME : std::string()};
  if (group == 2 && range.delta == 0) {
    AnalysisSign& s = L().signs[sign];
    SetName(s.record, std::to_string(range.first));
    s.record.number = 1;
    s.record.state |= kSignNumbered;
    return;
  }
  const std::vector<int32_t>& series = index.OfRange(t);
  const TakenNumbers taken(t, series);
  int32_t n = 0;
  if (!FreePlace(taken, n, range.delta)) {
    NumberingFails(sign, range);
    return;
  }
  NameWithEqualOnes(sign, Numbered(range.prefix, range.first + n), index);
  // Only the signs of the sign's range can be of its series.
  for (auto at = std::upper_bound(series.begin(), series.end(), sign); at != series.end(); ++at) {
    if (!WorkerKeepRunning()) return;
    const size_t j = static_cast<size_t>(*at);
    const AnalysisSign& s = L().signs[j];
    if ((s.record.mainGroup != 1 && s.record.mainGroup != 2) || s.record.number != 0 ||
        (s.record.state & kSignNumbered) || !SameSeries(s, t))
      continue;
    if (n >= range.delta) {
      NumberingFails(j, range);
      continue;
    }
    ++n;
    if (!FreePlace(taken, n, range.delta)) {
      NumberingFails(j, range);
      continue;
    }
    NameWithEqualOnes(j, Numbered(range.prefix, range.first + n), index);
  }
}

void ReportPotential(int32_t index) {
  const AnalysisSign& sign = L().signs[index];
  const logical::PotentialDisplayRecord& r = sign.record;
  std::string text;
  if (r.mainGroup == 1 || r.mainGroup == 2) {
    std::string groupText = "???", letters = r.mainGroup == 1 ? "?" : "", subName = "???";
    try {
      potnumbering::Potencial_SubGroup sub;
      potnumbering::LoadPotentialSubGroupWhere(sub, "ID=?", {SqlValue::Of(r.subGroupId)});
      if (sub.ID != -1) {
        subName = sub.NAME;
        potnumbering::Potencial_Group g;
        LoadPotentialGroupWhere(g, "ID=?", {SqlValue::Of(sub.GROUPS_ID)});
        if (g.ID != -1) groupText = g.DESCRIPTION;
      }
      if (r.mainGroup == 1) {
        potnumbering::Potencial_Alphabetic a;
        potnumbering::LoadPotentialAlphabeticWhere(a, "ID=?", {SqlValue::Of(r.alphabeticId)});
        if (a.ID != -1) letters = a.NAME;
      }
    } catch (const std::string&) {
      HibaNaplo(-1024, r.mainGroup == 1 ? "Analyze Potential Numbers. [007]" : "Analyze Potential Numbers. [008]");
    }
    if (r.mainGroup == 1)
      text = PotentialModuleText(2015, "Váltakozó áramú vezetékszám") + " / " + groupText + " / " + letters + " / " + subName;
    else
      text = PotentialModuleText(2016, "Egyenáramú vezetékszám") + " / " + groupText + " / " + subName;
  } else if (r.mainGroup == 3) {
    text = PotentialModuleText(2017, "Körvezeték");
  } else if (r.mainGroup == 4) {
    text = PotentialModuleText(2018, "Egyedi vezetékszám");
  } else {
    text = " -";
  }
  text += " : " + PotentialFullName(r);
  HibaNaplo(-1024, text.c_str());
  PotentialLocationAdd(r.posField, r.posPage, r.posX, r.posY);
}

namespace {

// Step 8: the names of the signs after their equal potentials, and the sub-groups of the
// equally named bus wires when named numbering is on.
void NameSignsAfterEquals(const std::vector<potnumbering::Potencial_Group>& busGroups) {
  const int32_t count = static_cast<int32_t>(L().equals.size());
  for (AnalysisSign& s : L().signs) {
    if (!WorkerKeepRunning()) return;
    logical::PotentialDisplayRecord& r = s.record;
    const bool inEqual = r.equalId >= 1 && r.equalId <= count;
    if (inEqual && r.mainGroup == 0) SetName(r, L().equals[r.equalId - 1].name);
    if (inEqual && r.mainGroup == 3) {
      const char* equalName = L().equals[r.equalId - 1].name;
      if (!L().namedNumbering) {
        SetName(r, equalName);
      } else {
        potnumbering::Potencial_SubGroup sub;
        if (!busGroups.empty()) potnumbering::LoadSubGroupByName(sub, busGroups.front().ID, equalName);
        if (sub.ID != -1) {
          r.state &= ~kSignError;
          r.subGroupId = sub.ID;
          r.number = static_cast<int16_t>(sub.IFIRST);
          SetName(r, std::to_string(sub.IFIRST));
        } else {
          r.subGroupId = 1;
          r.number = 1;
          SetName(r, equalName);
        }
      }
      const auto equalAt = [](int32_t p) {
        return p >= 0 && static_cast<size_t>(p) < L().points.size() ? L().points[p].equal : -2;
      };
      const int32_t e1 = equalAt(s.firstEnd), e2 = equalAt(s.secondEnd);
      if (e1 != -2 && e2 != -2 && e1 != e2) r.state |= kSignError;
    }
    r.state &= ~kSignNumbered;
  }
}

bool Cancelled() {
  if (WorkerKeepRunning()) return false;
  EndPotentialAnalysis();
  return true;
}

}  // namespace

void FinishPotentialAnalysis() {
  if (!SettingsFlagTest(CurrentProjectSettings(), 0)) return;
  PotentialAnalysisLists& l = L();
  if (WorkerShowTexts()) ProgressInfoText(PotentialModuleText(2013, "Potenciálok képzése és elnevezése").c_str());
  Worker().total = 15;
  Worker().count = 0;
  PageProgressAdvance(0);
  if (Worker().progressDialog) SetDlgItemTextA(Worker().progressDialog, 10202, "-");

  // The location lines of the findings show the pages as their fields number them.
  AnalysisCircuitPageOffsetsLoad();
  FormingIndex forming(l);
  for (size_t k = 0; k < l.links.size(); ++k) {
    if (Cancelled()) return;
    MergeNamedLink(static_cast<int32_t>(k), forming);
  }
  Advance(2);
  for (size_t k = 0; k < l.links.size(); ++k) {
    if (Cancelled()) return;
    MergeLink(static_cast<int32_t>(k), forming);
  }
  Advance(3);
  if (Cancelled()) return;
  ProgressStatusText("Equals...");
  NameUnnamedEqualPotentials();
  Advance(1);

  ProgressStatusText("Potentials.");
  for (AnalysisSign& s : l.signs) {
    if (Cancelled()) return;
    const int32_t p = s.record.equalId;
    s.record.equalId = p >= 0 && static_cast<size_t>(p) < l.points.size() ? l.points[p].equal + 1 : 0;
  }
  ProgressStatusText("Potentials..");
  const SignIndex signIndex(l.signs);
  for (size_t i = 0; i < l.signs.size(); ++i) {
    if (Cancelled()) return;
    const logical::PotentialDisplayRecord& r = l.signs[i].record;
    if ((r.mainGroup == 1 || r.mainGroup == 2) && r.number == 0 && !(r.state & kSignNumbered))
      AnalyzePotentialNumbers(static_cast<int32_t>(i), signIndex);
  }
  if (Cancelled()) return;
  Advance(1);

  std::vector<potnumbering::Potencial_Group> busGroups;
  try {
    if (l.namedNumbering) {
      potnumbering::Potencial_Group g;
      busGroups = potnumbering::QueryPotentialGroups(g, "WHERE MAIN_GROUP_ID=?", {SqlValue::Of(3)});
    }
    if (!l.signs.empty()) {
      ProgressStatusText("Potentials...");
      NameSignsAfterEquals(busGroups);
    }
    if (Cancelled()) return;
  } catch (const std::string&) {
    // The scheme of the bus wires cannot be read: nothing of this run is saved.
    HibaNaplo(0, "Analyze Potential Numbers. [009]");
    EndPotentialAnalysis();
    return;
  }
  Advance(1);

  ProgressStatusText("Equals New Name...");
  for (size_t e = 0; e < l.equals.size(); ++e) {
    if (Cancelled()) return;
    ChooseEqualPotentialName(static_cast<int32_t>(e), signIndex);
  }
  MakeEqualPotentialNamesUnique();
  if (Cancelled()) return;
  Advance(1);
  CheckFullNameClashes();
  if (Cancelled()) return;
  Advance(1);
  ProgressStatusText("-");
  SavePotentialData();
  EndPotentialAnalysis();
}
