// The lists of placed potentials: the signs of one equipotential, of one name, or of
// one kind narrowed by the search criteria, loaded into the module's one result list
// in the order of the drawing (field, page, x, then y from the top).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "logical/potential.h"
#include "potnumbering/potential_sign_record.h"
#include "win32.h"

namespace potnumbering {

using PotentialResultList = std::vector<logical::Potencial>;
PotentialResultList& PotentialResults();

// The search dialog's flags: the boxes that widen a criterion (stored bits 0-8) and
// the show-all bit.
enum PotentialSearchFlag : uint32_t {
  kAcGroupAll = 1, kAcSubGroupAll = 2, kAcAlfaAll = 4, kAcNumberAll = 8,
  kDcGroupAll = 16, kDcSubGroupAll = 32, kDcNumberAll = 64,
  kBusWireAll = 128, kUniqueAll = 256, kShowAll = 1024,
};
uint32_t& PotentialSearchFlags();

// The listing requests besides the kind listing of the search.
enum PotentialListing : int32_t { kListEquipotential = 0, kListName = 512, kListKind = -1 };

// The working values of the sign pages the AC and DC criteria read: the first number of
// the current sub-group and the letters of the current alphabetic part.
struct PotentialPageValues {
  int32_t firstNumber = 0;
  std::string letters;
};
PotentialPageValues& PotentialPageWorkingValues();

// The query shapes: each returns the rows of its criteria under the entity's ORDER BY.
std::vector<logical::Potencial> SelectByMainGroup(logical::Potencial& e, int32_t main);
std::vector<logical::Potencial> SelectBySubGroup(logical::Potencial& e, int32_t main, int32_t subGroup);
std::vector<logical::Potencial> SelectBySubGroupAlphabetic(logical::Potencial& e, int32_t main, int32_t subGroup, int32_t alphabetic);
std::vector<logical::Potencial> SelectBySubGroupNameLike(logical::Potencial& e, int32_t main, int32_t subGroup, const std::string& pattern);
std::vector<logical::Potencial> SelectByGroup(logical::Potencial& e, int32_t main, int32_t group);
std::vector<logical::Potencial> SelectByGroupNumber(logical::Potencial& e, int32_t main, int32_t group, int32_t number);
std::vector<logical::Potencial> SelectByGroupNumberAlphabetic(logical::Potencial& e, int32_t main, int32_t group, int32_t number,
                                                     int32_t alphabetic);
std::vector<logical::Potencial> SelectByGroupNameLike(logical::Potencial& e, int32_t main, int32_t group, const std::string& pattern);
std::vector<logical::Potencial> SelectByGroupNameLikeAlphabetic(logical::Potencial& e, int32_t main, int32_t group,
                                                       const std::string& pattern, int32_t alphabetic);
std::vector<logical::Potencial> SelectByName(logical::Potencial& e, const std::string& name);
std::vector<logical::Potencial> SelectByNameLike(logical::Potencial& e, const std::string& pattern, int32_t main);

// Loads the result list for the request (kListEquipotential, kListName, or the search
// flags of a kind listing with `kind` set). 1 loaded (possibly empty), 0 after the
// failure was shown; the list is then empty.
int32_t QueryPotentialsOrdered(HWND owner, logical::PotentialDisplayRecord record, int32_t request, bool kind = false);

}  // namespace potnumbering
