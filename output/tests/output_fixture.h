// A started graphic base on a fresh drive holding the installation's sample drawing
// "Minta.Raj", the DXF templates and character map, with the output engine pointed at
// the base's host record.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "appl_dll_vez_mu.h"
#include "dictionary.h"
#include "drawing_file.h"
#include "drawing_settings_record.h"
#include "output_engine.h"
#include "record_api.h"
#include "sample_drawing.h"
#include "selection_lists.h"
#include "shell_startup.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

// Gives each test its own drive and host record, loads the sample drawing through the base and
// offers helpers for checking the output. SetUp works in dependent steps: files first, then the
// base, then the output engine's host pointer, and the drawing last. The engine and the base keep
// global state, so TearDown detaches and shuts them down while host_ and drive_ still exist. A
// second class swaps translation settings into the host for the length of a scope.
class SampleOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    setenv("TARVO_STAMP_EPOCH", kSampleStampEpoch, 1);
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Drawings"));
    for (const char* file : {"dxfhdr.ini", "dxfhdr_r14.ini", "dxfEnd_r14.ini", "DxfChr.Ini", "Vminta.bin", "QvSymbl.dat"})
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + file,
                                 drive_.Linux(std::string("TarvoWin32/") + file),
                                 std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Drawings/Minta.Raj",
                               drive_.Linux("TarvoWin32/Drawings/Minta.Raj"),
                               std::filesystem::copy_options::overwrite_existing);
    host_ = std::make_unique<ApplDllVezMu>();
    // A failure here ends SetUp and skips the test body, but TearDown still runs, so it also has
    // to cope with a base that did not start.
    ASSERT_TRUE(SampleBaseStart(host_.get()));
    SetOutputHostRecord(host_.get());
    // The folder ends in a backslash, and folder plus file name must give the same text as
    // DrawingPath below.
    std::snprintf(host_->DrawingFolder, sizeof host_->DrawingFolder, "C:\\TarvoWin32\\Drawings\\");
    std::snprintf(host_->DrawingFileName, sizeof host_->DrawingFileName, "Minta.Raj");
    std::snprintf(host_->DrawingPath, sizeof host_->DrawingPath, "C:\\TarvoWin32\\Drawings\\Minta.Raj");
    LoadDrawingData();
    DrawingDataAdress(1);
  }
  void TearDown() override {
    // Detached before the shutdown, and before host_ is destroyed, so the engine is not left
    // pointing at a dead record.
    SetOutputHostRecord(nullptr);
    SystemShutdown();
    unsetenv("TARVO_STAMP_EPOCH");
  }

  // Records of the drawing per record type.
  std::map<int, int> RecordCounts() {
    std::map<int, int> counts;
    // The read position is shared by the record functions, so the count starts from a rewind and
    // leaves the position at the end of the drawing.
    rewind_record();
    // Type 0 ends the walk. Empty records and group marks are passed over, so a group of two texts
    // adds 2 under REC_TEXT and nothing for its frame.
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1))
      if (t != REC_EMPTY && t != REC_GROUP_START && t != REC_GROUP_END) ++counts[t];
    return counts;
  }

  static std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  public:
  // Runs a command and gives its standard output.
  static std::string Run(const std::string& command) {
    // The command goes through a shell, so callers quote paths and add 2>&1 when they want error
    // output too. The exit status is dropped, and a pipe that cannot be opened gives an empty
    // string.
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[4096];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    pclose(p);
    return out;
  }

  protected:
  // Declared before host_, so it is destroyed after it.
  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
};

// The base's translation on, with a dictionary of one text; restored afterwards.
class DictionaryOn {
 public:
  // The host is given a pointer to this object's own settings_, so the object must stay in place
  // and end before the host does. The former pointer is saved in kept_ before it is replaced.
  DictionaryOn(ApplDllVezMu* host, int32_t mode, double gap) : host_(host), kept_(host->TranslationSettingsRecord) {
    settings_.On = 1;
    settings_.Mode = mode;
    settings_.LanguageA = 0;
    settings_.Gap = gap;
    host->TranslationSettingsRecord = &settings_;
    DictionaryState& d = *DictionaryStateRecord();
    d = DictionaryState{};
    d.Flags = DICTIONARY_LOADED;
    d.ForeignCount = 1;
    DictionaryElemListaReset();
    DictionaryElem e{};
    std::strcpy(e.Texts[0], "Kapocs");
    std::strcpy(e.Texts[1], "Clamp");
    DictionaryElemListaAdd(e);
  }
  // The settings pointer is put back, but the dictionary is left empty whatever it held before.
  ~DictionaryOn() {
    DictionaryElemListaReset();
    *DictionaryStateRecord() = DictionaryState{};
    host_->TranslationSettingsRecord = kept_;
  }

 private:
  ApplDllVezMu* host_;
  TranslationSettings* kept_;
  TranslationSettings settings_{};
};
