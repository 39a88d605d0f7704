// The shared analysis state record read and written through the state record files.
#include "stores/analysis_sys_state.h"

#include <cstring>

#include "frame/state_records.h"
#include "paths.h"
#include "win32.h"

namespace modulekit {

void AnalysisSysStatePath(char* out, int32_t size) {
  InsertDriveName("\\TarvoWin32\\Volmark\\DiradarSys.Sta", out, size);
}

int32_t AnalysisSysStateLoad(DiradarSysSta& record) {
  char path[300];
  AnalysisSysStatePath(path, sizeof path);
  record.state = kSysStaUnchanged;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  // One byte more than the record shows a longer file: neither a shorter nor a longer
  // one is this record, and both leave it as it is.
  uint8_t bytes[sizeof(DiradarSysSta) + 1];
  DWORD got = 0;
  const BOOL read = ReadFile(file, bytes, sizeof bytes, &got, nullptr);
  CloseHandle(file);
  if (!read || got != sizeof(DiradarSysSta)) return 0;
  std::memcpy(&record, bytes, sizeof record);
  record.state = kSysStaUnchanged;
  return 1;
}

void AnalysisSysStateSave(DiradarSysSta& record) {
  char path[300];
  AnalysisSysStatePath(path, sizeof path);
  StateRecordSave(path, &record, sizeof record);
}

}  // namespace modulekit
