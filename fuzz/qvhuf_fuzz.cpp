// Fuzzes the QvHuf readers: the input is a compressed file read back as a stream in
// pieces of varying size and expanded whole, and a source compressed and read back,
// which must give the same bytes.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "qv_compress.h"
#include "qv_expand.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_file.h"

namespace {

TempDrive& Drive() {
  static TempDrive drive;
  return drive;
}

void PutFile(const char* relative, const uint8_t* data, size_t size) {
  std::ofstream out(Drive().Linux(relative), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every refused file shows a message, which the headless message box also prints;
// the fuzzer's own output would drown in them.
class QuietStderr {
 public:
  QuietStderr() : saved_(dup(2)) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(null);
  }
  ~QuietStderr() {
    dup2(saved_, 2);
    close(saved_);
  }

 private:
  int saved_;
};

void ReadAsStream(const char* path, uint8_t seed) {
  if (QvExpOpen(path) != 0) return;
  static uint8_t buffer[32768];
  // The picture loaders' pattern, then sizes drawn from the seed, some beyond 16 bits.
  const int sizes[] = {14, 40, 16384, 1, 3, 777, 0x10007, 32767, -5, 0};
  for (int i = 0;; ++i) {
    const int want = sizes[(i + seed) % 10];
    const int got = QvExpRead(buffer, want);
    const int16_t limit = static_cast<int16_t>(want & 0xFFFF);
    if (got < 0 || got > (limit < 0 ? 0 : limit)) abort();
    if (got == 0 && want > 0 && want < 32768) break;
  }
  QvExpClose();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const QuietStderr quiet;
  AutomationReset();
  static bool ready = false;
  if (!ready) {
    std::filesystem::create_directory(Drive().Linux("out"));
    ready = true;
  }
  SetCurrentDirectoryA("C:\\out");

  PutFile("in.bm_", data + 1, size - 1);
  ReadAsStream("C:\\in.bm_", data[0]);
  QvExpandFileRename("C:\\in.bm_", "C:\\whole.bin");
  QvExpandFile("C:\\in.bm_");
  if (QvExpIni() != 0) abort();  // the slot must be free after every refusal

  // Round trip of the same bytes taken as a source.
  if (size - 1 <= 65536) {
    PutFile("src.bin", data + 1, size - 1);
    if (QvCompress("C:\\src.bin", "C:\\src.bm_") != 0) abort();
    if (size > 1) {
      if (QvExpOpen("C:\\src.bm_") != 0) abort();
      std::vector<uint8_t> back(size - 1);
      size_t done = 0;
      const int piece = 1 + data[0] * 64;
      while (done < back.size()) {
        const int got = QvExpRead(back.data() + done, piece);
        if (got <= 0) break;
        done += static_cast<size_t>(got);
      }
      QvExpClose();
      if (done != back.size() || std::memcmp(back.data(), data + 1, done) != 0) abort();
    }
  }

  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(Drive().Linux("out"), ignored))
    std::filesystem::remove_all(entry.path(), ignored);
  return 0;
}
