// The potential listings: eleven query shapes over POT_POTENTIAL (T0), the group ones
// joined to the sub-groups (T1) and groups (T2), every value bound.
#include "potnumbering/potential_listing.h"

#include <cstring>

#include "frame/module_shell.h"
#include "potnumbering/potential_tables.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace potnumbering {

namespace {

const char kByPosition[] = "POS_FIELD, POS_PAGE, POS_X, POS_Y DESC";
const std::string P = kByPosition;
const std::string SP = std::string("SUB_GROUP_ID, ") + kByPosition;
const std::string AP = std::string("ALPHABETIC_ID, ") + kByPosition;
const std::string SAP = std::string("SUB_GROUP_ID, ALPHABETIC_ID, ") + kByPosition;
const std::string NP = std::string("NAME, ") + kByPosition;
const std::string MSAP = std::string("MAIN_GROUP_ID, SUB_GROUP_ID, ALPHABETIC_ID, ") + kByPosition;

const char kGroupJoin[] =
    "INNER JOIN POT_SUB_GROUP T1 ON T0.SUB_GROUP_ID=T1.ID INNER JOIN POT_GROUPS T2 ON T1.GROUPS_ID=T2.ID "
    "WHERE T1.GROUPS_ID=? AND T0.MAIN_GROUP_ID=?";

std::vector<logical::Potencial> Joined(logical::Potencial& e, int32_t main, int32_t group, const std::string& more,
                              std::vector<SqlValue> values) {
  values.insert(values.begin(), {SqlValue::Of(group), SqlValue::Of(main)});
  return QueryPotentialRows(e, kGroupJoin + more, values);
}

std::string Text(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }

}  // namespace

PotentialResultList& PotentialResults() {
  static PotentialResultList list;
  return list;
}

uint32_t& PotentialSearchFlags() {
  static uint32_t flags = kShowAll | kDcNumberAll | kAcNumberAll;
  return flags;
}

PotentialPageValues& PotentialPageWorkingValues() {
  static PotentialPageValues values;
  return values;
}

std::vector<logical::Potencial> SelectByMainGroup(logical::Potencial& e, int32_t main) {
  return QueryPotentialRows(e, "WHERE T0.MAIN_GROUP_ID=?", {SqlValue::Of(main)});
}
std::vector<logical::Potencial> SelectBySubGroup(logical::Potencial& e, int32_t main, int32_t subGroup) {
  return QueryPotentialRows(e, "WHERE T0.MAIN_GROUP_ID=? AND T0.SUB_GROUP_ID=?",
                            {SqlValue::Of(main), SqlValue::Of(subGroup)});
}
std::vector<logical::Potencial> SelectBySubGroupAlphabetic(logical::Potencial& e, int32_t main, int32_t subGroup, int32_t alphabetic) {
  return QueryPotentialRows(e, "WHERE T0.MAIN_GROUP_ID=? AND T0.SUB_GROUP_ID=? AND T0.ALPHABETIC_ID=?",
                            {SqlValue::Of(main), SqlValue::Of(subGroup), SqlValue::Of(alphabetic)});
}
std::vector<logical::Potencial> SelectBySubGroupNameLike(logical::Potencial& e, int32_t main, int32_t subGroup, const std::string& pattern) {
  return QueryPotentialRows(e, "WHERE T0.MAIN_GROUP_ID=? AND T0.SUB_GROUP_ID=? AND T0.NAME LIKE ?",
                            {SqlValue::Of(main), SqlValue::Of(subGroup), SqlValue::Of(pattern)});
}
std::vector<logical::Potencial> SelectByGroup(logical::Potencial& e, int32_t main, int32_t group) {
  return Joined(e, main, group, "", {});
}
std::vector<logical::Potencial> SelectByGroupNumber(logical::Potencial& e, int32_t main, int32_t group, int32_t number) {
  return Joined(e, main, group, " AND T0.NUMBER=?", {SqlValue::Of(number)});
}
std::vector<logical::Potencial> SelectByGroupNumberAlphabetic(logical::Potencial& e, int32_t main, int32_t group, int32_t number,
                                                     int32_t alphabetic) {
  return Joined(e, main, group, " AND T0.NUMBER=? AND T0.ALPHABETIC_ID=?",
                {SqlValue::Of(number), SqlValue::Of(alphabetic)});
}
std::vector<logical::Potencial> SelectByGroupNameLike(logical::Potencial& e, int32_t main, int32_t group, const std::string& pattern) {
  return Joined(e, main, group, " AND T0.NAME LIKE ?", {SqlValue::Of(pattern)});
}
std::vector<logical::Potencial> SelectByGroupNameLikeAlphabetic(logical::Potencial& e, int32_t main, int32_t group,
                                                       const std::string& pattern, int32_t alphabetic) {
  return Joined(e, main, group, " AND T0.NAME LIKE ? AND T0.ALPHABETIC_ID=?",
                {SqlValue::Of(pattern), SqlValue::Of(alphabetic)});
}
std::vector<logical::Potencial> SelectByName(logical::Potencial& e, const std::string& name) {
  return QueryPotentialRows(e, "WHERE T0.NAME=?", {SqlValue::Of(name)});
}
std::vector<logical::Potencial> SelectByNameLike(logical::Potencial& e, const std::string& pattern, int32_t main) {
  return QueryPotentialRows(e, "WHERE T0.NAME LIKE ? AND T0.MAIN_GROUP_ID=?",
                            {SqlValue::Of(pattern), SqlValue::Of(main)});
}

namespace {

std::vector<logical::Potencial> AcListing(logical::Potencial& e, const logical::PotentialDisplayRecord& r, uint32_t flags) {
  const bool sub = flags & kAcSubGroupAll, alfa = flags & kAcAlfaAll, num = flags & kAcNumberAll;
  const int32_t n = r.acNumberIndex, G = r.acGroupId, S = r.acSubGroupId, A = r.acAlphabeticId;
  const std::string numberLike = "%" + std::to_string(n);
  if (flags & kAcGroupAll) return e.SetOrderBy(SAP), SelectByMainGroup(e, 1);
  if (sub && alfa && num) return e.SetOrderBy(SAP), SelectByGroup(e, 1, G);
  if (sub && alfa) return e.SetOrderBy(SAP), n == 0 ? SelectByGroupNumber(e, 1, G, 0) : SelectByGroupNameLike(e, 1, G, numberLike);
  if (sub && num) return e.SetOrderBy(P), SelectBySubGroup(e, 1, S);
  if (alfa && num) return e.SetOrderBy(AP), SelectBySubGroup(e, 1, S);
  if (alfa) return e.SetOrderBy(AP), n == 0 ? SelectBySubGroup(e, 1, S) : SelectBySubGroupNameLike(e, 1, S, numberLike);
  if (sub)
    return e.SetOrderBy(SAP), n == 0 ? SelectByGroupNumberAlphabetic(e, 1, G, 0, A)
                                     : SelectByGroupNameLikeAlphabetic(e, 1, G, numberLike, A);
  if (num) return e.SetOrderBy(P), SelectBySubGroupAlphabetic(e, 1, S, A);
  e.SetOrderBy(P);
  if (n != 0) return SelectByNameLike(e, Text(r.name, sizeof r.name) + "%", 1);
  // The letters and the range's first number, its last digit left open.
  const PotentialPageValues& page = PotentialPageWorkingValues();
  std::string pattern = page.letters + std::to_string(page.firstNumber);
  pattern.back() = '%';
  return SelectByNameLike(e, pattern, 1);
}

std::vector<logical::Potencial> DcListing(logical::Potencial& e, const logical::PotentialDisplayRecord& r, uint32_t flags) {
  const bool sub = flags & kDcSubGroupAll, num = flags & kDcNumberAll;
  const int32_t n = r.dcNumberIndex, g = r.dcGroupId, s = r.dcSubGroupId;
  if (flags & kDcGroupAll) return e.SetOrderBy(SP), SelectByMainGroup(e, 2);
  if (sub && (num || n == 0)) return e.SetOrderBy(SP), SelectByGroup(e, 2, g);
  if (sub)
    return e.SetOrderBy(SP),
           SelectByGroupNameLike(e, 2, g, "%" + std::to_string(PotentialPageWorkingValues().firstNumber + n - 1) + "%");
  e.SetOrderBy(P);
  if (num || n == 0) return SelectBySubGroup(e, 2, s);
  return SelectByNameLike(e, Text(r.name, sizeof r.name) + "%", 2);
}

}  // namespace

int32_t QueryPotentialsOrdered(HWND owner, logical::PotentialDisplayRecord record, int32_t request, bool kind) {
  logical::Potencial query;
  PotentialResultList& results = PotentialResults();
  results.clear();
  const std::string name = Text(record.name, sizeof record.name);
  try {
    if (!kind && request == kListEquipotential) {
      if (record.equalId > 0) {
        query.SetOrderBy(MSAP);
        results = QueryPotentialRows(query, "WHERE T0.POT_EQUAL_ID=?", {SqlValue::Of(record.equalId)});
      } else {
        results = QueryPotentialRows(query, "WHERE T0.ID=?", {SqlValue::Of(record.id)});
      }
    } else if (!kind && request == kListName) {
      query.SetOrderBy(P);
      results = SelectByName(query, name);
    } else {
      const uint32_t flags = static_cast<uint32_t>(request);
      switch (record.mainGroup) {
        case kMainAc: results = AcListing(query, record, flags); break;
        case kMainDc: results = DcListing(query, record, flags); break;
        case kMainBusWire:
        case kMainUnique: {
          const uint32_t all = record.mainGroup == kMainBusWire ? kBusWireAll : kUniqueAll;
          if (flags & all) {
            query.SetOrderBy(NP);
            results = SelectByMainGroup(query, record.mainGroup);
          } else {
            query.SetOrderBy(P);
            results = SelectByName(query, name);
          }
          break;
        }
        default: break;
      }
    }
  } catch (const std::string&) {
    results.clear();
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), -1,
                       "VOLMARK System Error!\nCan not load all Potencial! [SEARCH:S001]", 16, 0);
    return 0;
  }
  return 1;
}

}  // namespace potnumbering
