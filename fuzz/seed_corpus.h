// The seeding of a fuzz target's corpus: a first run into an empty corpus folder (the
// first folder among the fuzzer's arguments) fills it with seeds that the target's
// `make` writes through the product's own writers.
#pragma once

#include <filesystem>
#include <string>
#include <system_error>

inline int SeedEmptyCorpus(int argc, char** argv, void (*make)(const std::string& corpus)) {
  for (int i = 1; i < argc; ++i) {
    if (argv[i][0] == '-') continue;
    std::error_code e;
    if (std::filesystem::is_directory(argv[i], e) && std::filesystem::is_empty(argv[i], e)) make(argv[i]);
    break;
  }
  return 0;
}

// The file at the Linux path `written` copied into the corpus as `seedName`.
inline void CopyFileToCorpus(const std::string& corpus, const std::string& written, const char* seedName) {
  std::error_code e;
  std::filesystem::copy_file(written, corpus + "/" + seedName, std::filesystem::copy_options::overwrite_existing, e);
}
