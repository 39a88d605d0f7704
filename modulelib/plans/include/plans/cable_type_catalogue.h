// The default cable type of the project settings checked against the cable catalogue it
// was chosen from (a manufacturer's qualified catalogue, or the project's own "Kabelek"):
// a type or construction gone, or under another name, is reset; a catalogue older than
// the one the type was chosen from is reported and the type kept; the core count and the
// chosen core are held to the construction. The circuit diagram module checks it when it
// starts, the analysis before the first cable it makes, the cable lists module before a
// cable record takes the default cable; each says where its findings go.
#pragma once

#include <cstdint>

namespace modulelib {

struct CableTypeCheckWay {
  // The folder of the project's "Kabelek" (with its backslash).
  const char* catalogueFolder = "";
  // A finding: its message id of the module's string table.
  void (*message)(int32_t id) = nullptr;
  // A line that explains the finding before it (CP1250).
  void (*line)(const char* text) = nullptr;
  // The stored type reset by the module with its report of `code` (-2 keeps the type).
  void (*reset)(int32_t code) = nullptr;
  // The analysis's whole check: the catalogue number (not the manufacturer's database
  // number) says whether a type is stored, an element without segments is gone, the core
  // count follows the construction either way, the chosen core is held below it and the
  // core names follow the catalogue, every change reported.
  bool whole = false;
  // The check before a cable record takes the default cable: the core count taken from
  // the construction either way, the chosen core held below it and the core names
  // following the catalogue, without a report.
  bool coresFollow = false;
  // The module string told after message 562 (the manufacturer's catalogue that does not
  // open).
  int32_t unopenedText = 744;
};

constexpr int32_t kCableTypeCheckEnded = 0;
// The catalogue did not open, or the type or construction was gone: the next check
// repeats it.
constexpr int32_t kCableTypeCheckStopped = 1;

int32_t CableTypeCatalogueCheck(const CableTypeCheckWay& way);

// The stored type becomes no type: `noType` as the type name, "(48x?.?mm2)", 48 cores, no
// catalogue elements, manufacturer or core names; the record marked changed.
void CableTypeStoredReset(const char* noType);

}  // namespace modulelib
