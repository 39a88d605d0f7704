// Qv_Dimens: the dimensioning, array and construction add-on of the graphic base. The base
// loads it for each command (19001-19100, and 8210-8216 from a selected dimension block),
// calls DimensionMain with the host record and the command id, and frees it again when the
// command posts 19100. The module has no window: each command is a table of steps the
// base's sequencer runs.
#include "dimens_module.h"

TARVO_EXPORT int32_t DimensionMain(ApplDllVezMu* host, int32_t commandId) {
  qvdimens::DimensionCommandStart(host, commandId);
  return 0;
}
