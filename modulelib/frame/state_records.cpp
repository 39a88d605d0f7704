#include "frame/state_records.h"

#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "win32_file.h"

namespace modulekit {

bool FileReplaceBeside(const char* path, const void* first, DWORD firstSize, const void* second,
                       DWORD secondSize) {
  FileBeside file(path);
  if (!file.Open() || !file.Write(first, firstSize)) return false;
  if (second && !file.Write(second, secondSize)) return false;
  return file.Commit();
}

int32_t StateRecordLoad(const char* path, void* record, int32_t length) {
  if (!path || !record || length <= 0) return 0;
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return 0;
  DWORD got = 0;
  ReadFile(file, record, static_cast<DWORD>(length), &got, nullptr);
  CloseHandle(file);
  static_cast<uint8_t*>(record)[0] = 255;
  return 1;
}

int32_t StateRecordSave(const char* path, void* record, int32_t length) {
  if (!path || !record || length <= 0) return 1;
  uint8_t* bytes = static_cast<uint8_t*>(record);
  if (bytes[0] == 255) return 0;
  const uint8_t flag = bytes[0];
  bytes[0] = 255;
  if (FileReplaceBeside(path, bytes, static_cast<DWORD>(length), nullptr, 0)) return 0;
  bytes[0] = flag;
  if (auto tell = InstalledShellServices().stateFileWriteFailed) tell(path);
  return 1;
}

}  // namespace modulekit
