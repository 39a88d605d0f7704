// The application state file of the sub-system: a raw image of the base state behind
// the head "SystemState=V8.40". A missing or damaged file is written anew from the
// state in memory; an unchanged state is not written again.
#include "base_state.h"
#include "host_base_state.h"
#include "subsystem_internal.h"
#include "system_state_file.h"

namespace subsys {
namespace {

// The rewrite word as the file had it when it was read.
int32_t g_RewriteWordRead = 1;

BaseState& State() { return *HostBaseState(G().host); }

}  // namespace

int32_t LoadApplicationState(const char* path, int32_t second) {
  (void)second;  // the generic library keeps no second block
  if (!HostBaseState(G().host) || !path) return 0;
  BaseState& s = State();
  if (SystemStateFileRead(path, s) != SystemStateFileResult::Loaded) {
    s.StateSaveFlag = 1;
    SaveApplicationState(path, 0);
    return 0;
  }
  g_RewriteWordRead = s.StateSaveFlag;
  if (!s.BackgroundColor && !s.PreviewBackgroundColor && !s.StatusBackgroundColor &&
      !s.StatusTextColor) {
    s.BackgroundColor = 0xFFFFFF;
    s.PreviewBackgroundColor = 0xFFFFFF;
    s.StatusBackgroundColor = 0xFFFFFF;
  }
  return 1;
}

int32_t SaveApplicationState(const char* path, int32_t second) {
  (void)second;
  if (!HostBaseState(G().host) || !path) return 1;
  const bool exists = GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
  if (State().StateSaveFlag == 0 && exists) {
    if (g_RewriteWordRead == 0) return 0;
    return SystemStateFileSaveFlagClear(path) ? 0 : 1;
  }
  return SystemStateFileWrite(path, State()) ? 0 : 1;
}

}  // namespace subsys
