// The sign name rule and the comparison list it reads.
#include "potentials/potential_names.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"

namespace circuit {

namespace {

constexpr uint32_t kOptionNumberedBusWires = 0x10000;

std::string Text(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }

int32_t EffectiveField(int32_t prefixField, int32_t fallback) {
  return prefixField >= 1 && prefixField <= 255 ? prefixField : fallback;
}

// The first name of the range no other equipotential bears; the range's first when all do.
std::string FreeName(const PotentialSignRecord& record, const std::string& letters, int32_t first, int32_t span) {
  const PotentialNamingState& naming = PotentialNaming();
  for (int32_t i = 0; i <= span; ++i) {
    const std::string candidate = letters + std::to_string(first + i);
    bool taken = false;
    for (const Potencial& sign : naming.signs)
      if (sign.POT_EQUAL_ID != record.equalId && sign.NAME == candidate && PrefixMatches(sign, record)) {
        taken = true;
        break;
      }
    if (!taken) return candidate;
  }
  return letters + std::to_string(first);
}

}  // namespace

PotentialNamingState& PotentialNaming() {
  static PotentialNamingState state;
  return state;
}

bool PrefixMatches(const Potencial& sign, const PotentialSignRecord& record) {
  const int32_t mine = record.prefixCode, theirs = sign.PREFIX_CODE;
  if (((mine & 1) && (theirs & 1)) || ((mine & 2) && (theirs & 2))) {
    if (mine & 8) return (theirs & 8) && sign.PREFIX == Text(record.prefix, sizeof record.prefix);
    return !(theirs & 8) && EffectiveField(record.prefixField, FieldUnit().currentField) ==
                                EffectiveField(sign.PREFIX_FIELD, sign.POS_FIELD);
  }
  return !(mine & 3) && !(theirs & 3);
}

void BuildPotentialNames(PotentialSignRecord& record) {
  const PotentialNamingState& naming = PotentialNaming();
  const int32_t first = naming.subGroup.IFIRST, span = naming.subGroup.IDELTA;
  std::string name;
  switch (record.mainGroup) {
    case kMainAc: {
      const int32_t n = record.acNumberIndex;
      name = n != 0 ? naming.alphabetic.NAME + std::to_string(first - 1 + n)
                    : FreeName(record, naming.alphabetic.NAME, first, span);
      break;
    }
    case kMainDc: {
      const int32_t n = record.dcNumberIndex;
      if (span < 1 && n < 2) name = std::to_string(first);
      else if (n == 0) name = FreeName(record, "", first, span);
      else name = std::to_string(first - 1 + n);
      break;
    }
    case kMainBusWire: {
      const ApplDllVezMu* host = ModuleHost();
      const bool numbered = host && (host->SystemOptionBits & kOptionNumberedBusWires);
      name = numbered && record.busNumber >= 1 ? std::to_string(record.busNumber)
                                               : Text(record.busName, sizeof record.busName);
      break;
    }
    case kMainUnique: name = Text(record.uniqueName, sizeof record.uniqueName); break;
    default: name = "-Group Error-"; break;
  }
  std::memset(record.name, 0, sizeof record.name);
  BoundedStrCopy(record.name, name.c_str(), sizeof record.name);
}

void SubGroupPotentialsLoad(HWND window, int32_t subGroup, int32_t alphabetic) {
  PotentialNamingState& naming = PotentialNaming();
  naming.signs.clear();
  Potencial query;
  query.SetOrderBy("NAME");
  try {
    naming.signs = alphabetic < 1
                       ? QueryPotentialRows(query, "WHERE T0.SUB_GROUP_ID=?", {SqlValue::Of(subGroup)})
                       : QueryPotentialsOfSubGroupAlphabetic(query, subGroup, alphabetic);
  } catch (const std::string&) {
    naming.signs.clear();
    VolmarkBoxQuestion(window, ModuleResourceInstance(), -1,
                       "VOLMARK System Error!\nCan not load all Potencial! [LOG:000]", 16, 0);
  }
}

}  // namespace circuit
