// The table of connected cores. It grows to the highest cable marked, so a cable file of
// any size fits; a core above 126 is not counted (it would share a bit of the next cable).
#include "core_connections.h"

#include <cstddef>
#include <vector>

namespace fittingplans {

namespace {

std::vector<bool>& Bits() {
  static std::vector<bool> bits;
  return bits;
}

long Bit(int32_t cable, int32_t core) {
  if (cable < 1 || core < 1 || core > kCoresPerCable) return -1;
  return static_cast<long>(cable) * kCoresPerCable + core - kCoresPerCable - 1;
}

}  // namespace

void CoreConnectionsClear() { std::vector<bool>().swap(Bits()); }

void MarkCoreConnected(int32_t cable, int32_t core) {
  const long bit = Bit(cable, core);
  if (bit < 0) return;
  std::vector<bool>& bits = Bits();
  if (bits.size() <= static_cast<std::size_t>(bit)) bits.resize(static_cast<std::size_t>(bit) + 1, false);
  bits[static_cast<std::size_t>(bit)] = true;
}

int32_t IsCoreConnected(int32_t cable, int32_t core) {
  const long bit = Bit(cable, core);
  const std::vector<bool>& bits = Bits();
  return bit >= 0 && static_cast<std::size_t>(bit) < bits.size() && bits[static_cast<std::size_t>(bit)] ? 1 : 0;
}

FittingCableKept& FittingCurrentCable() {
  static FittingCableKept cable;
  return cable;
}

}  // namespace fittingplans
