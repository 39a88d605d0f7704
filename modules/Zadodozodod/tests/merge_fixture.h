// Test support for the field copy's catalogue merge: the target project "Uj" with field
// 4 open, a source project folder "Forras.All", and small catalogues written element by
// element.
#pragma once

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "projects/fields.h"
#include "frame/name_lists.h"
#include "merge/merge_context.h"
#include "project_drive.h"
#include "segbase.h"
#include "stores/catalogues.h"

class MergeTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    std::filesystem::create_directories(Linux("Forras.All"));
    CurrentFieldSet(4);
    modulekit::CurrentFieldHeader() = modulekit::FieldHeaderRecord{};
    modulekit::CurrentFieldHeader().state = 2;
    ASSERT_EQ(FieldDataFileCreate(nullptr), 0);
    MergeRunStart(nullptr, kTarget, kSource);
  }
  void TearDown() override {
    for (int id = 0; id < kMergeCatalogues; ++id) MergeUnitsClose(static_cast<MergeCatalogueId>(id));
    ProjectDriveTest::TearDown();
  }
  static constexpr const char* kTarget = "C:\\Data\\Uj.All\\";
  static constexpr const char* kSource = "C:\\Data\\Forras.All\\";

  // A new catalogue of the merge's kind in the source folder, open in its source unit.
  void SourceMake(MergeCatalogueId id, std::vector<int16_t> levels) {
    const MergeCatalogue& c = MergeCatalogueOf(id);
    levels.resize(5, 0);
    modulekit::Catalogues().requestKind = c.kind;
    ASSERT_EQ(modulekit::MsfDataBaseCreate(c.sourceUnit, kSource, c.base, levels.data(), c.identification), 0);
    Merge().sourceOpen[id] = 1;
  }
  static void Element(int unit, int level, int element, const std::string& name, int segments) {
    ASSERT_EQ(DataBaseSetSegmens(unit, level, element, segments), 0);
    ASSERT_EQ(DataBaseNameWrite(unit, level, element, name.c_str()), 0);
  }
  static void Put(int unit, int level, int element, int segment, const void* data, int length) {
    ASSERT_GE(DataBaseSegmensWrite(unit, level, element, segment, data, length), 0);
  }
  // A list of {number, name} entries of `entrySize` bytes after the tag (none: plain).
  static void List(int unit, int level, int element, const std::vector<std::pair<int, std::string>>& entries,
                   int entrySize, const char* tag = nullptr, int tagLength = 0) {
    std::vector<uint8_t> bytes(static_cast<size_t>(tagLength + entrySize * (entries.size() + 1)), 0);
    for (size_t i = 0; i < entries.size(); ++i) {
      uint8_t* at = bytes.data() + tagLength + i * static_cast<size_t>(entrySize);
      const int16_t number = static_cast<int16_t>(entries[i].first);
      std::memcpy(at, &number, 2);
      std::memcpy(at + 2, entries[i].second.data(), entries[i].second.size());
    }
    const int count = static_cast<int>(entries.size());
    const int result =
        tag ? modulekit::DataNameListKI_Version(unit, level, entrySize, bytes.data(), element, count, tag, tagLength)
            : modulekit::DataNameListKI(unit, level, entrySize, bytes.data(), element, count);
    ASSERT_GE(result, 0);
  }
  static std::string Name(int unit, int level, int element) {
    char name[65] = {};
    if (DataBaseNameRead(unit, level, element, name, 64) < 0) return "?";
    return name;
  }
  static int Segments(int unit, int level, int element) {
    int count = 0;
    std::vector<int> lengths(512);
    if (DataBaseGetSegmens(unit, level, element, &count, lengths.data(), 512) < 0) return -1;
    return count;
  }
  // Runs `step` and ends the test program when it has not returned in time: a merge
  // step that loops for ever must fail its test, not hold the suite.
  static void EndsWithin(const std::function<void()>& step, int seconds = 20) {
    std::packaged_task<void()> task(step);
    std::future<void> done = task.get_future();
    std::thread(std::move(task)).detach();
    if (done.wait_for(std::chrono::seconds(seconds)) == std::future_status::ready) return;
    std::fprintf(stderr, "the merge step did not return within %i seconds\n", seconds);
    std::fflush(stderr);
    std::_Exit(1);
  }
  static std::string LogText(const std::string& linuxPath) {
    std::ifstream in(linuxPath, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
};
