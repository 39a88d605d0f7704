// The application state file of the sub-system: a raw image of the base state behind
// the head "SystemState=V8.40". A missing or damaged file is written anew from the
// state in memory; an unchanged state is not written again.
#include <cstring>

#include "base_state.h"
#include "message_box.h"
#include "subsystem_internal.h"

namespace subsys {
namespace {

constexpr char kHead[] = "SystemState=V8.40";
constexpr DWORD kHeadSize = sizeof kHead;  // with its zero
constexpr DWORD kImageSize = 12256;
static_assert(kHeadSize == 18);
static_assert(sizeof(BaseState) >= kImageSize);

// The rewrite word as the file had it when it was read.
int32_t g_RewriteWordRead = 1;

uint8_t* Image() { return reinterpret_cast<uint8_t*>(G().host->BaseStateRecord); }

int32_t WordAt(size_t offset) {
  int32_t v;
  std::memcpy(&v, Image() + offset, sizeof v);
  return v;
}
void WordPut(size_t offset, int32_t v) { std::memcpy(Image() + offset, &v, sizeof v); }

}  // namespace

int32_t LoadApplicationState(const char* path, int32_t second) {
  (void)second;  // the generic library keeps no second block
  if (!G().host || !G().host->BaseStateRecord || !path) return 0;
  uint8_t kept[16];
  std::memcpy(kept, Image() + 282, sizeof kept);
  const int32_t keptWords[3] = {WordAt(11787), WordAt(11810), WordAt(11814)};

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
      g_RewriteWordRead = WordAt(0);
      std::memcpy(Image() + 282, kept, sizeof kept);
      loaded = true;
    }
    CloseHandle(file);
  }
  if (!loaded) {
    WordPut(0, 1);
    SaveApplicationState(path, 0);
    return 0;
  }
  if (!WordAt(12100) && !WordAt(12104) && !WordAt(12108) && !WordAt(12112)) {
    WordPut(12100, 0xFFFFFF);
    WordPut(12104, 0xFFFFFF);
    WordPut(12108, 0xFFFFFF);
  }
  WordPut(11787, keptWords[0]);
  WordPut(11810, keptWords[1]);
  WordPut(11814, keptWords[2]);
  return 1;
}

int32_t SaveApplicationState(const char* path, int32_t second) {
  (void)second;
  if (!G().host || !G().host->BaseStateRecord || !path) return 1;
  const bool exists = GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
  if (WordAt(0) == 0 && exists) {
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
  std::memset(image + 11810, 0, 8);
  DWORD written = 0;
  bool ok = WriteFile(file, kHead, kHeadSize, &written, nullptr) && written == kHeadSize;
  ok = ok && WriteFile(file, image, kImageSize, &written, nullptr) && written == kImageSize;
  CloseHandle(file);
  return ok ? 0 : 1;
}

}  // namespace subsys
