#include "standins.h"

#include <set>
#include <string>

#include "cp1250.h"
#include "plans/error_log.h"

namespace {

std::set<std::string>& Told() {
  static std::set<std::string> told;
  return told;
}

// One log line per missing part and run.
void Missing(const char* what) {
  if (!Told().insert(what).second) return;
  HibaNaplo(0, what);
}

}  // namespace

void ChartMissingPartsReset() { Told().clear(); }

void FieldConnectionCablesStandIn() {
  Missing("Kábel táblázat: a mező kapcsolattal érkező kábelek szakasza még nem készült el."_cp);
}
