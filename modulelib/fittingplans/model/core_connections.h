// The cores of the current cable file connected on the current place: one bit per cable
// and core (cable × 126 + core − 127, both from 1), filled by the place's strips and by
// the check of a foreign terminal's partner, read by the core rows' connection marks.
#pragma once

#include <cstdint>

namespace fittingplans {

constexpr int32_t kCoresPerCable = 126;

// The cable the cable drawing is at: its cable file (the field whose file holds it), its
// index in that file, the core and its designation.
struct FittingCableKept {
  int32_t file = 0;
  int32_t cable = 0;
  int32_t core = 0;
  char name[17] = "";
};
FittingCableKept& FittingCurrentCable();

void CoreConnectionsClear();
void MarkCoreConnected(int32_t cable, int32_t core);
int32_t IsCoreConnected(int32_t cable, int32_t core);

// The field a stored reference names: 0 stands for the field whose file holds the record
// (the cable move and the plan analysis write 0 for the current field).
inline int32_t ReferencedField(int32_t stored, int32_t own) { return stored != 0 ? stored : own; }

}  // namespace fittingplans
