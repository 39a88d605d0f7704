// A driver for the fuzz targets where libFuzzer is not at hand: it runs every input file
// named on the command line (and every file of a folder named), then random mutations
// of them (bit flips, byte changes, cuts, inserted runs, joins) until -max_total_time=N
// seconds have passed. The first sanitizer report stops the program; each input is
// written to "crash-input" before it runs, so that the one that stopped it can be run
// again alone.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
#ifdef FUZZ_TARGET_INITIALIZES
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
#endif

namespace {

std::vector<uint8_t> Read(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file is one input; a folder (a corpus) gives every file in it, in name order.
void Add(const char* path, std::vector<std::vector<uint8_t>>& seeds) {
  std::error_code e;
  if (!std::filesystem::is_directory(path, e)) {
    seeds.push_back(Read(path));
    return;
  }
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path, e))
    if (entry.is_regular_file(e)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  for (const auto& file : files) seeds.push_back(Read(file.c_str()));
}

void Keep(const std::vector<uint8_t>& input) {
  std::ofstream("crash-input", std::ios::binary).write(reinterpret_cast<const char*>(input.data()),
                                              static_cast<std::streamsize>(input.size()));
}

std::vector<uint8_t> Mutate(std::vector<uint8_t> input, const std::vector<std::vector<uint8_t>>& seeds,
                            std::mt19937_64& random) {
  const int steps = 1 + static_cast<int>(random() % 8);
  for (int i = 0; i < steps; ++i) {
    const size_t size = input.size();
    switch (random() % 6) {
      case 0:
        if (size) input[random() % size] ^= static_cast<uint8_t>(1u << (random() % 8));
        break;
      case 1:
        if (size) input[random() % size] = static_cast<uint8_t>(random());
        break;
      case 2:
        if (size) input.resize(random() % size);
        break;
      case 3: {
        const size_t at = size ? random() % (size + 1) : 0;
        const std::vector<uint8_t> run(1 + random() % 64, static_cast<uint8_t>(random()));
        input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
        break;
      }
      case 4:
        if (size) {
          const uint8_t interesting[] = {0, 0x7F, 0x80, 0xFF, '<', '>', '"', '&', ';', '\n'};
          input[random() % size] = interesting[random() % sizeof interesting];
        }
        break;
      default:
        if (!seeds.empty()) {
          const std::vector<uint8_t>& other = seeds[random() % seeds.size()];
          input.insert(input.end(), other.begin(), other.begin() + static_cast<std::ptrdiff_t>(other.size() / 2));
        }
    }
    if (input.size() > (1u << 20)) input.resize(1u << 20);
  }
  return input;
}

}  // namespace

int main(int argc, char** argv) {
  long seconds = 60;
  uint64_t seed = 1;
  // A target that seeds an empty corpus folder does it here, as under libFuzzer, before
  // the folder is read.
#ifdef FUZZ_TARGET_INITIALIZES
  LLVMFuzzerInitialize(&argc, &argv);
#endif
  std::vector<std::vector<uint8_t>> seeds;
  for (int i = 1; i < argc; ++i) {
    if (std::strncmp(argv[i], "-max_total_time=", 16) == 0) seconds = std::strtol(argv[i] + 16, nullptr, 10);
    else if (std::strncmp(argv[i], "-seed=", 6) == 0) seed = std::strtoull(argv[i] + 6, nullptr, 10);
    else if (argv[i][0] != '-') Add(argv[i], seeds);
  }
  if (seeds.empty()) seeds.emplace_back();
  std::mt19937_64 random(seed);
  long run = 0;
  for (const auto& input : seeds) {
    Keep(input);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++run;
  }
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < until) {
    const std::vector<uint8_t> input = Mutate(seeds[random() % seeds.size()], seeds, random);
    Keep(input);
    LLVMFuzzerTestOneInput(input.data(), input.size());
    ++run;
  }
  std::remove("crash-input");
  std::printf("%ld inputs in %ld s, no finding\n", run, seconds);
  return 0;
}
