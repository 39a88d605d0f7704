// QvHuf codec speed and ratio on a 10 MB picture-like bitmap, beside gzip -1 on the
// same file in the same run.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "le_bytes.h"
#include "qv_compress.h"
#include "qv_expand.h"
#include "temp_drive.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1820;  // 1920 x 1820 x 3 bytes: 10 MB of pixels
constexpr size_t kRowBytes = kWidth * 3;

// A 24-bit bitmap like the system's picture files: a white sheet with a frame, a grid
// of thin coloured lines, filled boxes, a shaded area and a scanned-looking noisy
// corner. The same bytes on every run.
std::vector<uint8_t> MakeBitmap() {
  const size_t pixels = kRowBytes * kHeight;
  std::vector<uint8_t> file(54 + pixels, 0);
  uint8_t* h = file.data();
  h[0] = 'B';
  h[1] = 'M';
  le::PutU32(h + 2, static_cast<uint32_t>(file.size()));
  le::PutU32(h + 10, 54);
  le::PutU32(h + 14, 40);
  le::PutI32(h + 18, kWidth);
  le::PutI32(h + 22, kHeight);
  le::PutU16(h + 26, 1);
  le::PutU16(h + 28, 24);
  le::PutU32(h + 34, static_cast<uint32_t>(pixels));
  uint32_t seed = 20261217;
  auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
  };
  for (int y = 0; y < kHeight; ++y) {
    uint8_t* row = h + 54 + kRowBytes * y;
    for (int x = 0; x < kWidth; ++x) {
      uint8_t b = 255, g = 255, r = 255;
      if (x < 8 || y < 8 || x >= kWidth - 8 || y >= kHeight - 8) {
        b = g = r = 0;
      } else if (x % 120 == 0 || y % 80 == 0) {
        b = 200, g = 60, r = 0;
      } else if ((x / 240 + y / 160) % 5 == 0 && x % 240 > 40 && y % 160 > 30) {
        b = 40, g = 160, r = 220;
      } else if (y > 1200 && x < 900) {
        const uint8_t shade = static_cast<uint8_t>(128 + (x + y) % 96);
        b = g = r = shade;
      } else if (y < 500 && x > 1400) {
        b = static_cast<uint8_t>(next());
        g = static_cast<uint8_t>(b ^ (next() & 0x0F));
        r = static_cast<uint8_t>(b ^ (next() & 0x1F));
      }
      row[3 * x] = b;
      row[3 * x + 1] = g;
      row[3 * x + 2] = r;
    }
  }
  return file;
}

struct Setup {
  TempDrive drive;
  size_t size = 0;
  Setup() {
    const std::vector<uint8_t> bitmap = MakeBitmap();
    size = bitmap.size();
    std::ofstream(drive.Linux("bench.bmp"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bitmap.data()),
               static_cast<std::streamsize>(bitmap.size()));
  }
  std::string Linux(const char* name) const { return drive.Linux(name); }
};

Setup& Files() {
  static Setup setup;
  return setup;
}

double Ratio(const char* compressed) {
  return static_cast<double>(std::filesystem::file_size(Files().Linux(compressed))) /
         static_cast<double>(Files().size);
}

void Report(benchmark::State& state, double ratio) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Files().size));
  state.counters["ratio"] = ratio;
}

void BM_QvCompress(benchmark::State& state) {
  Files();
  for (auto _ : state)
    if (QvCompress("C:\\bench.bmp", "C:\\bench.bm_") != 0) state.SkipWithError("QvCompress");
  Report(state, Ratio("bench.bm_"));
}

void BM_QvExpandStream(benchmark::State& state) {
  Files();
  QvCompress("C:\\bench.bmp", "C:\\bench.bm_");
  static uint8_t buffer[16384];
  for (auto _ : state) {
    if (QvExpOpen("C:\\bench.bm_") != 0) state.SkipWithError("QvExpOpen");
    size_t total = 0;
    for (int got; (got = QvExpRead(buffer, sizeof buffer)) > 0;) total += static_cast<size_t>(got);
    QvExpClose();
    if (total != Files().size) state.SkipWithError("short stream");
  }
  Report(state, Ratio("bench.bm_"));
}

void BM_QvExpandFile(benchmark::State& state) {
  Files();
  QvCompress("C:\\bench.bmp", "C:\\bench.bm_");
  for (auto _ : state)
    if (QvExpandFileRename("C:\\bench.bm_", "C:\\bench.out") != 0) state.SkipWithError("expand");
  Report(state, Ratio("bench.bm_"));
}

int Shell(const std::string& command) { return std::system(command.c_str()); }

void BM_Gzip1Compress(benchmark::State& state) {
  const std::string in = Files().Linux("bench.bmp");
  const std::string out = Files().Linux("bench.gz");
  for (auto _ : state)
    if (Shell("gzip -1 -c '" + in + "' > '" + out + "'") != 0) state.SkipWithError("gzip");
  Report(state, Ratio("bench.gz"));
}

void BM_Gzip1Expand(benchmark::State& state) {
  const std::string in = Files().Linux("bench.bmp");
  const std::string gz = Files().Linux("bench.gz");
  const std::string out = Files().Linux("bench.gunzip");
  Shell("gzip -1 -c '" + in + "' > '" + gz + "'");
  for (auto _ : state)
    if (Shell("gzip -d -c '" + gz + "' > '" + out + "'") != 0) state.SkipWithError("gunzip");
  Report(state, Ratio("bench.gz"));
}

// Real time throughout: gzip runs in a child process.
BENCHMARK(BM_QvCompress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QvExpandStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QvExpandFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gzip1Compress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gzip1Expand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
