// The optical code tests: a fibre code (nature in its low word, size in its high word)
// with a wavelength code, and a connector code (type low, nature high), each part a
// signed 16-bit value that is set when above 0.
#include <cstdint>

#include "optical_data.h"

namespace {

int16_t Low(int32_t code) { return static_cast<int16_t>(static_cast<uint32_t>(code) & 0xFFFF); }
int16_t High(int32_t code) { return static_cast<int16_t>(static_cast<uint32_t>(code) >> 16); }

}  // namespace

TARVO_EXPORT int32_t IsOpticalFiber(int32_t fibreCode, int32_t waveCode) {
  return Low(fibreCode) > 0 && High(fibreCode) > 0 && Low(waveCode) > 0 ? 1 : 0;
}

TARVO_EXPORT int32_t IsOpticalJack(int32_t connectorCode) {
  return Low(connectorCode) > 0 && High(connectorCode) > 0 ? 1 : 0;
}
