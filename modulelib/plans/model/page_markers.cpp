// The marker word of a plan page.
#include "page_markers.h"

namespace modulelib {

uint64_t PageMarkerBit(int32_t graphicType) {
  if (graphicType >= 10101 && graphicType <= 10104) return 1;
  if (graphicType >= 10105 && graphicType <= 10108) return 4;
  if (graphicType >= 10111 && graphicType <= 10114) return 2;
  if (graphicType >= 10115 && graphicType <= 10118) return 8;
  const int32_t kind = (graphicType - 10121) / 5;
  if (graphicType >= 10121 && kind < kMarkerKinds) return uint64_t{1} << (4 + kind);
  return 0;
}

}  // namespace modulelib
