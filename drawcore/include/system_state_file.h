// The system state file as the base and the sub-system library both keep it: the head
// "SystemState=V8.40" and the first 12256 bytes of the base state. Inline, so that each
// library writes its own file with the same code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base_state.h"
#include "file_replace.h"
#include "message_box.h"
#include "platform_paths.h"
#include "user_state.h"
#include "win32.h"

enum class SystemStateFileResult { Missing, Damaged, Loaded };

// Reads head and image into a copy first, so that a short or foreign file leaves the
// state whole; a whole one replaces the state except its run-time fields (the main
// client rectangle, the maximum record address and the live pointer slots), which stay
// as they are in memory.
inline SystemStateFileResult SystemStateFileRead(const char* path, BaseState& state) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return SystemStateFileResult::Missing;
  char head[SYSTEM_STATE_HEADER_SIZE];
  static uint8_t image[SYSTEM_STATE_IMAGE_SIZE];
  DWORD got = 0;
  bool whole = ReadFile(file, head, sizeof head, &got, nullptr) && got == sizeof head &&
               std::memcmp(head, SYSTEM_STATE_HEADER, sizeof head) == 0;
  got = 0;
  whole = whole && ReadFile(file, image, sizeof image, &got, nullptr) && got == sizeof image;
  CloseHandle(file);
  if (!whole) return SystemStateFileResult::Damaged;
  int32_t clientRect[4];
  std::memcpy(clientRect, state.MainClientRect, sizeof clientRect);
  const int32_t maximumAddress = state.MaximumAddress;
  const uint32_t groupHeader = state.GroupHeaderBuffer, groupItems = state.GroupItemArea;
  std::memcpy(&state, image, sizeof image);
  std::memcpy(state.MainClientRect, clientRect, sizeof clientRect);
  state.MaximumAddress = maximumAddress;
  state.GroupHeaderBuffer = groupHeader;
  state.GroupItemArea = groupItems;
  return SystemStateFileResult::Loaded;
}

// Writes head and image beside the file and puts them in its place whole; the pointer
// slots of the image are written as 0, since no live address is trusted when read back.
// A file that cannot be made gets box 25, one that cannot be written box 186, the old
// file kept. True when everything was written.
inline bool SystemStateFileWrite(const char* path, const BaseState& state) {
  static uint8_t image[SYSTEM_STATE_IMAGE_SIZE];
  std::memcpy(image, &state, sizeof image);
  std::memset(image + offsetof(BaseState, GroupHeaderBuffer), 0, sizeof(uint32_t));
  std::memset(image + offsetof(BaseState, GroupItemArea), 0, sizeof(uint32_t));
  return BaseFileReplace(path, SYSTEM_STATE_HEADER, SYSTEM_STATE_HEADER_SIZE, image, sizeof image) == 1;
}

// Clears the save flag (the first word of the image) in an existing file, leaving the
// rest as it is. A file that cannot be opened gets box 25, naming its place on this
// computer.
inline bool SystemStateFileSaveFlagClear(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    BoxQuestion(25, PlatformShownPlace(path).c_str(), 0);
    return false;
  }
  const int32_t zero = 0;
  DWORD written = 0;
  SetFilePointer(file, SYSTEM_STATE_HEADER_SIZE, nullptr, FILE_BEGIN);
  const bool ok = WriteFile(file, &zero, sizeof zero, &written, nullptr) && written == sizeof zero;
  CloseHandle(file);
  return ok;
}
