// QvHuf codec speed and ratio on a 50 MB mixed corpus (text-like and binary-like
// parts), beside zlib level 1 (gzip -1) on the same file in the same run: in-process
// through a plain program's 16 KB file pieces, and gzip itself as a child process for
// the whole-process figure. The drawing files are measured in drawcore_bench.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "checked_run.h"
#include "le_bytes.h"
#include "qv_compress.h"
#include "qv_expand.h"
#include "temp_drive.h"
#include "zlib_anchor.h"

namespace {

constexpr size_t kCorpusSize = 50000000;

struct Random {
  uint64_t state;
  uint32_t Next() {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<uint32_t>(state >> 33);
  }
  uint32_t Below(uint32_t n) { return Next() % n; }
};

// Lines of a list or report: words of the trade, numbers and separators.
void AppendText(std::vector<uint8_t>& out, size_t size, Random& random) {
  static const char* const kWords[] = {
      "kapocs", "sorkapocs", "kábel", "érszám", "keresztmetszet", "védőcső", "mező",
      "szekrény", "sín", "megszakító", "relé", "áramváltó", "feszültség", "kV", "mm2",
      "NYY-J", "tervjegyzék", "oldal", "rajzszám", "-X1", "-F12", "=E01", "+A2", "PE", "N",
      "L1", "L2", "L3", "típus", "gyártó", "megjegyzés", "hossz", "m", "db", "tápegység"};
  const size_t end = out.size() + size;
  while (out.size() < end) {
    const int words = 3 + static_cast<int>(random.Below(9));
    for (int w = 0; w < words; ++w) {
      if (random.Below(4) == 0) {
        char number[16];
        const int n = std::snprintf(number, sizeof number, "%u", random.Below(100000));
        out.insert(out.end(), number, number + n);
      } else {
        const char* word = kWords[random.Below(std::size(kWords))];
        out.insert(out.end(), word, word + std::strlen(word));
      }
      out.push_back(static_cast<uint8_t>(random.Below(5) == 0 ? ';' : ' '));
    }
    out.push_back('\r');
    out.push_back('\n');
  }
  out.resize(end);
}

// Records of a binary store: a small type and layer, a colour, flags and coordinates
// on a 0.5 mm grid as doubles, with now and then a block of packed samples.
void AppendBinary(std::vector<uint8_t>& out, size_t size, Random& random) {
  const size_t end = out.size() + size;
  uint8_t record[32];
  while (out.size() < end) {
    std::memset(record, 0, sizeof record);
    le::PutU16(record, static_cast<uint16_t>(1 + random.Below(12)));
    le::PutU16(record + 2, static_cast<uint16_t>(1 + random.Below(8)));
    le::PutU32(record + 4, random.Below(16));
    record[8] = static_cast<uint8_t>(random.Next());
    for (int c = 0; c < 2; ++c) {
      const double coordinate = 0.5 * random.Below(8000);
      std::memcpy(record + 16 + 8 * c, &coordinate, 8);
    }
    out.insert(out.end(), record, record + sizeof record);
    if (random.Below(8) == 0)
      for (int s = 0; s < 48; ++s) out.push_back(static_cast<uint8_t>(random.Next() & 0x3F));
  }
  out.resize(end);
}

// The same bytes on every run: parts of 16 to 80 KB, text and binary by turns.
std::vector<uint8_t> MakeCorpus() {
  std::vector<uint8_t> corpus;
  corpus.reserve(kCorpusSize);
  Random random{20261218};
  bool text = true;
  while (corpus.size() < kCorpusSize) {
    const size_t part = std::min<size_t>(16384 + random.Below(65536), kCorpusSize - corpus.size());
    if (text)
      AppendText(corpus, part, random);
    else
      AppendBinary(corpus, part, random);
    text = !text;
  }
  return corpus;
}

struct Setup {
  TempDrive drive;
  size_t size = 0;
  double entropy = 0;
  Setup() {
    const std::vector<uint8_t> corpus = MakeCorpus();
    size = corpus.size();
    entropy = zlib_anchor::Entropy(corpus);
    std::ofstream(drive.Linux("mixed.dat"), std::ios::binary)
        .write(reinterpret_cast<const char*>(corpus.data()),
               static_cast<std::streamsize>(corpus.size()));
    QvCompress("C:\\mixed.dat", "C:\\mixed.da_");
    zlib_anchor::Compress(Linux("mixed.dat"), Linux("mixed.gz"));
  }
  std::string Linux(const char* name) const { return drive.Linux(name); }
};

Setup& Files() {
  static Setup setup;
  return setup;
}

void Report(benchmark::State& state, const char* compressed) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(Files().size));
  state.counters["ratio"] =
      static_cast<double>(std::filesystem::file_size(Files().Linux(compressed))) /
      static_cast<double>(Files().size);
  state.counters["entropy"] = Files().entropy;
}

// The expansions must give the corpus back byte for byte, or their times compare
// different work; read after the timed loop.
void CheckExpanded(benchmark::State& state, const char* expanded) {
  using zlib_anchor::FileBytes;
  if (FileBytes(Files().Linux(expanded)) != FileBytes(Files().Linux("mixed.dat")))
    state.SkipWithError("the expansion differs from the corpus");
}

void BM_QvCompress(benchmark::State& state) {
  Files();
  for (auto _ : state)
    if (QvCompress("C:\\mixed.dat", "C:\\mixed.qv") != 0) state.SkipWithError("QvCompress");
  // What the compression wrote, expanded untimed, must be the corpus.
  if (QvExpandFileRename("C:\\mixed.qv", "C:\\mixed.qvout") != 0) state.SkipWithError("expand");
  CheckExpanded(state, "mixed.qvout");
  Report(state, "mixed.qv");
}

void BM_ZlibCompress(benchmark::State& state) {
  Files();  // the corpus is made untimed
  for (auto _ : state)
    if (!zlib_anchor::Compress(Files().Linux("mixed.dat"), Files().Linux("mixed.z1")))
      state.SkipWithError("deflate");
  if (!zlib_anchor::Expand(Files().Linux("mixed.z1"), Files().Linux("mixed.z1out"))) state.SkipWithError("inflate");
  CheckExpanded(state, "mixed.z1out");
  Report(state, "mixed.z1");
}

void BM_QvExpandFile(benchmark::State& state) {
  Files();
  for (auto _ : state)
    if (QvExpandFileRename("C:\\mixed.da_", "C:\\mixed.out") != 0) state.SkipWithError("expand");
  CheckExpanded(state, "mixed.out");
  Report(state, "mixed.da_");
}

void BM_ZlibExpand(benchmark::State& state) {
  Files();  // the corpus is made untimed
  for (auto _ : state)
    if (!zlib_anchor::Expand(Files().Linux("mixed.gz"), Files().Linux("mixed.zout")))
      state.SkipWithError("inflate");
  CheckExpanded(state, "mixed.zout");
  Report(state, "mixed.gz");
}

void BM_QvExpandStream(benchmark::State& state) {
  Files();
  static uint8_t buffer[16384];
  for (auto _ : state) {
    if (QvExpOpen("C:\\mixed.da_") != 0) state.SkipWithError("QvExpOpen");
    size_t total = 0;
    for (int got; (got = QvExpRead(buffer, sizeof buffer)) > 0;) total += static_cast<size_t>(got);
    QvExpClose();
    if (total != Files().size) state.SkipWithError("short stream");
  }
  Report(state, "mixed.da_");
}

int Shell(const std::string& command) { return std::system(command.c_str()); }

void BM_Gzip1Compress(benchmark::State& state) {
  const std::string in = Files().Linux("mixed.dat");
  const std::string out = Files().Linux("mixed.g1");
  for (auto _ : state)
    if (Shell("gzip -1 -c '" + in + "' > '" + out + "'") != 0) state.SkipWithError("gzip");
  // What gzip wrote, expanded untimed, must be the corpus.
  if (Shell("gzip -d -c '" + out + "' > '" + Files().Linux("mixed.g1out") + "'") != 0) state.SkipWithError("gunzip");
  CheckExpanded(state, "mixed.g1out");
  Report(state, "mixed.g1");
}

void BM_GzipExpand(benchmark::State& state) {
  const std::string gz = Files().Linux("mixed.gz");
  const std::string out = Files().Linux("mixed.gunzip");
  for (auto _ : state)
    if (Shell("gzip -d -c '" + gz + "' > '" + out + "'") != 0) state.SkipWithError("gunzip");
  CheckExpanded(state, "mixed.gunzip");
  Report(state, "mixed.gz");
}

// Real time throughout: gzip runs in a child process.
BENCHMARK(BM_QvCompress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZlibCompress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QvExpandFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZlibExpand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_QvExpandStream)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gzip1Compress)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_GzipExpand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return CheckedBenchMain(argc, argv); }
