// The host record the base was handed, the base state record and the drawing settings
// of the open drawing: the context every layer of the base reads.
#include "context.h"

#include <cstring>

namespace drawbase {
namespace context_detail {

// Until the host hands its record over, the base works on a zeroed one of its own.
ApplDllVezMu g_StandInHost{};
ApplDllVezMu* g_HostRecord = &g_StandInHost;
BaseState g_BaseState{};
BaseStateLive g_BaseStateLive{};

}  // namespace context_detail
namespace {

int32_t g_DrawingMode = 1;
DrawingSettings g_DrawingSettings{};

}  // namespace

DrawingSettings& Settings() { return g_DrawingSettings; }
int32_t& DrawingMode() { return g_DrawingMode; }

}  // namespace drawbase

using namespace drawbase;

TARVO_EXPORT int32_t SetSubMainAdress(ApplDllVezMu* record) {
  // A refused record is not kept: later calls must not work on a record of another
  // layout.
  if (!record || record->RecordLength != APPL_DLL_VEZ_MU_LENGTH) return 1;
  // The version text is compared up to its terminating zero, which must lie inside the
  // header bytes.
  if (std::memchr(record->VersionText, 0, sizeof(record->VersionText)) == nullptr) return 1;
  if (std::strcmp(record->VersionText, APPL_DLL_VEZ_MU_VERSION) != 0) return 1;
  context_detail::g_HostRecord = record;
  record->LastCommandId = 105;
  return 0;
}
