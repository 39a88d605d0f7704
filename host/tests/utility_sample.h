// Test support: the sample project's utility variants as the sample generator writes
// them (`--pelo`, `--belix`), on an installation of its own (its start writes the
// drive's settings).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "installation.h"

// Writes the variant's project into generated/Mintaprojekt.All; a failed run fails the
// test (check with ASSERT_NO_FATAL_FAILURE).
inline void UtilitySampleGenerate(const Installation& generator, const char* variant,
                                  const std::filesystem::path& generated) {
  std::filesystem::create_directories(generated);
  const ProgramOutcome made = RunProgram({SAMPLE_PROJECT_GEN, variant, generated.string()},
                                         (generator.work() / "sample_gen.log").string(), std::string(),
                                         {"TARVO_DRIVE_ROOT=" + generator.root().string()});
  ASSERT_EQ(made.exitCode, 0) << made.log;
}
