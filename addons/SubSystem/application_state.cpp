// The application state file of the sub-system: a raw image of the base state behind
// the head "SystemState=V8.40". A missing or damaged file is written anew from the
// state in memory; an unchanged state is not written again.
#include <cstddef>
#include <cstring>

#include "base_state.h"
#include "message_box.h"
#include "subsystem_internal.h"

namespace subsys {
namespace {

constexpr char kHead[] = "SystemState=V8.40";
constexpr DWORD kHeadSize = sizeof kHead;  // with its zero
constexpr DWORD kImageSize = SYSTEM_STATE_IMAGE_SIZE;
static_assert(kHeadSize == 18);
static_assert(sizeof(BaseState) >= kImageSize);

// The rewrite word as the file had it when it was read.
int32_t g_RewriteWordRead = 1;

BaseState& State() { return *G().host->BaseStateRecord; }
uint8_t* Image() { return reinterpret_cast<uint8_t*>(G().host->BaseStateRecord); }

}  // namespace

int32_t LoadApplicationState(const char* path, int32_t second) {
  (void)second;  // the generic library keeps no second block
  if (!G().host || !G().host->BaseStateRecord || !path) return 0;
  // Run-time fields stay as they are in memory.
  BaseState& s = State();
  int32_t clientRect[4];
  std::memcpy(clientRect, s.MainClientRect, sizeof clientRect);
  const int32_t maximumAddress = s.MaximumAddress;
  const uint32_t groupHeader = s.GroupHeaderBuffer, groupItems = s.GroupItemArea;

  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  bool loaded = false;
  if (file != INVALID_HANDLE_VALUE) {
    char head[kHeadSize];
    DWORD got = 0;
    static uint8_t image[kImageSize];
    if (ReadFile(file, head, kHeadSize, &got, nullptr) && got == kHeadSize &&
        std::memcmp(head, kHead, kHeadSize) == 0 &&
        ReadFile(file, image, kImageSize, &got, nullptr) && got == kImageSize) {
      std::memcpy(Image(), image, kImageSize);
      g_RewriteWordRead = s.StateSaveFlag;
      std::memcpy(s.MainClientRect, clientRect, sizeof clientRect);
      loaded = true;
    }
    CloseHandle(file);
  }
  if (!loaded) {
    s.StateSaveFlag = 1;
    SaveApplicationState(path, 0);
    return 0;
  }
  if (!s.BackgroundColor && !s.PreviewBackgroundColor && !s.StatusBackgroundColor &&
      !s.StatusTextColor) {
    s.BackgroundColor = 0xFFFFFF;
    s.PreviewBackgroundColor = 0xFFFFFF;
    s.StatusBackgroundColor = 0xFFFFFF;
  }
  s.MaximumAddress = maximumAddress;
  s.GroupHeaderBuffer = groupHeader;
  s.GroupItemArea = groupItems;
  return 1;
}

int32_t SaveApplicationState(const char* path, int32_t second) {
  (void)second;
  if (!G().host || !G().host->BaseStateRecord || !path) return 1;
  const bool exists = GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
  if (State().StateSaveFlag == 0 && exists) {
    if (g_RewriteWordRead == 0) return 0;
    HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
      BoxQuestion(25, path, 0);
      return 1;
    }
    const int32_t zero = 0;
    DWORD written = 0;
    SetFilePointer(file, kHeadSize, nullptr, FILE_BEGIN);
    const bool ok = WriteFile(file, &zero, sizeof zero, &written, nullptr) && written == sizeof zero;
    CloseHandle(file);
    return ok ? 0 : 1;
  }
  HANDLE file = CreateFileA(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    BoxQuestion(25, path, 0);
    return 1;
  }
  // The image carries 32-bit slots of live addresses; none is trusted when read back.
  static uint8_t image[kImageSize];
  std::memcpy(image, Image(), kImageSize);
  std::memset(image + offsetof(BaseState, GroupHeaderBuffer), 0, sizeof(uint32_t));
  std::memset(image + offsetof(BaseState, GroupItemArea), 0, sizeof(uint32_t));
  DWORD written = 0;
  bool ok = WriteFile(file, kHead, kHeadSize, &written, nullptr) && written == kHeadSize;
  ok = ok && WriteFile(file, image, kImageSize, &written, nullptr) && written == kImageSize;
  CloseHandle(file);
  return ok ? 0 : 1;
}

}  // namespace subsys
