// State files: the raw image of one settings record written only when it changed, and
// the application state file with the base's drawing state block. Both are written
// beside the file first and then put in its place, so that a failed write never
// leaves a half-written file; a damaged file is never overwritten at load.
#include <cstdio>
#include <cstring>

#include "base_state.h"
#include "host_base_state.h"
#include "frame/state_records.h"
#include "paths.h"
#include "system_state_file.h"
#include "records_internal.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

// The rewrite word of the drawing state block as the file had it when it was read.
int32_t g_RewriteWordRead = 1;

}  // namespace
void ApplicationStatePath(char* path, int32_t size) {
  InsertDriveName("\\TarvoWin32\\Volmark\\TarvoVolmark.ini", path, size);
}

}  // namespace volmark

using namespace volmark;

// The module kit's state records, which the modules use too.
TARVO_EXPORT int32_t LoadDataState(const char* path, void* record, int32_t length) {
  return StateRecordLoad(path, record, length);
}

TARVO_EXPORT int32_t SaveDataState(const char* path, void* record, int32_t length) {
  return StateRecordSave(path, record, length);
}

TARVO_EXPORT int32_t LoadApplicationState(const char* path, int32_t second) {
  (void)second;  // the base keeps no second state block to load
  BaseState* state = HostBaseState(ShellHost());
  if (!state || !path) return 0;
  BaseState& s = *state;
  const SystemStateFileResult result = SystemStateFileRead(path, s);
  if (result != SystemStateFileResult::Loaded) {
    s.StateSaveFlag = 1;
    // Only a missing file is written at once; a damaged one stays for inspection until
    // the close writes the state over it.
    if (result == SystemStateFileResult::Missing) SaveApplicationState(path, 0);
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

TARVO_EXPORT int32_t SaveApplicationState(const char* path, int32_t second) {
  (void)second;
  const BaseState* state = HostBaseState(ShellHost());
  if (!state || !path) return 1;
  const BaseState& s = *state;
  const bool exists = GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
  if (s.StateSaveFlag == 0 && exists) {
    if (g_RewriteWordRead == 0) return 0;
    return SystemStateFileSaveFlagClear(path) ? 0 : 1;
  }
  // The image as the shared writer makes it, put in place whole.
  char beside[MAX_PATH + 8];
  std::snprintf(beside, sizeof beside, "%s.new", path);
  if (!SystemStateFileWrite(beside, s)) {
    DeleteFileA(beside);
    return 1;
  }
  if (!MoveFileExA(beside, path, MOVEFILE_REPLACE_EXISTING)) {
    DeleteFileA(beside);
    return 1;
  }
  g_RewriteWordRead = s.StateSaveFlag;
  return 0;
}
