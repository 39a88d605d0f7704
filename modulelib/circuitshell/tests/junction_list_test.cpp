// The records of the junction list file: every older form becomes the current one byte
// for byte as the golden files (written from the layout tables by
// fixtures/make_junction_files.py) say; a current record stays; counts are held to what
// the record carries and the buffer takes; a record of a newer program is emptied.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "circuitshell/junction_list.h"

namespace {

std::string Fixture(const std::string& name) {
  std::ifstream in(std::string(TARVO_TEST_FIXTURES) + "/junctions/" + name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A record as the reader holds it: the bytes read at the front of the kind's buffer.
std::vector<uint8_t> Read(JunctionRecordKind kind, const std::string& bytes) {
  std::vector<uint8_t> buffer(static_cast<size_t>(JunctionLayout(kind).bufferSize), 0xEE);
  std::memcpy(buffer.data(), bytes.data(), bytes.size());
  return buffer;
}

void CountWrite(std::vector<uint8_t>& record, int32_t offset, int16_t count) {
  std::memcpy(record.data() + offset, &count, sizeof count);
}

TEST(JunctionList, EveryOlderFormBecomesTheCurrentRecord) {
  struct Case {
    JunctionRecordKind kind;
    const char* form;
    JunctionRecordState state;
  } const cases[] = {
      {kJunctionPages, "pages_v70", kJunctionRecordConverted},
      {kJunctionPages, "pages_bare", kJunctionRecordConverted},
      {kJunctionPages, "pages_current", kJunctionRecordCurrent},
      {kJunctionLinks, "links_v70", kJunctionRecordConverted},
      {kJunctionLinks, "links_bare", kJunctionRecordConverted},
      {kJunctionLinks, "links_current", kJunctionRecordCurrent},
      {kJunctionFields, "fields_v70", kJunctionRecordConverted},
      {kJunctionFields, "fields_v80", kJunctionRecordConverted},
      {kJunctionFields, "fields_bare", kJunctionRecordConverted},
      {kJunctionFields, "fields_current", kJunctionRecordCurrent},
      {kJunctionProject, "project_v800", kJunctionRecordConverted},
      {kJunctionProject, "project_bare", kJunctionRecordConverted},
      {kJunctionProject, "project_current", kJunctionRecordCurrent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const std::string old = Fixture(std::string(c.form) + ".old");
    const std::string expected = Fixture(std::string(c.form) + ".cur");
    ASSERT_FALSE(old.empty());
    ASSERT_FALSE(expected.empty());
    std::vector<uint8_t> record = Read(c.kind, old);
    EXPECT_EQ(JunctionRecordNormalize(c.kind, record.data(), static_cast<int32_t>(old.size())), c.state);
    EXPECT_EQ(JunctionRecordCount(c.kind, record.data()), 3);
    EXPECT_EQ(std::string(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    // A converted record is cleared behind its entries; a current one is left alone.
    if (c.state == kJunctionRecordConverted) {
      size_t stray = 0;
      for (size_t i = expected.size(); i < record.size(); ++i) stray += record[i] != 0;
      EXPECT_EQ(stray, 0u);
    }
  }
}

TEST(JunctionList, ACountIsHeldToTheEntriesTheRecordCarries) {
  struct Case {
    JunctionRecordKind kind;
    const char* form;
    int32_t countOffset;
    int16_t stated;
    int32_t expected;
  } const cases[] = {
      {kJunctionPages, "pages_v70", 5, 30000, 3},
      {kJunctionPages, "pages_current", 5, 30000, 3},
      {kJunctionLinks, "links_bare", 0, 4, 3},
      {kJunctionFields, "fields_v80", 5, -7, 0},
      {kJunctionProject, "project_current", 0, 2, 2},
      {kJunctionProject, "project_bare", 0, 32767, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const std::string old = Fixture(std::string(c.form) + ".old");
    std::vector<uint8_t> record = Read(c.kind, old);
    CountWrite(record, c.countOffset, c.stated);
    JunctionRecordNormalize(c.kind, record.data(), static_cast<int32_t>(old.size()));
    EXPECT_EQ(JunctionRecordCount(c.kind, record.data()), c.expected);
  }
}

TEST(JunctionList, AFullPageRecordOfVersion70ConvertsToTheLastEntry) {
  const JunctionRecordLayout& layout = JunctionLayout(kJunctionPages);
  std::vector<uint8_t> record(static_cast<size_t>(layout.bufferSize), 0);
  std::memcpy(record.data(), "V7.0", 5);
  CountWrite(record, 5, 2049);
  const int32_t oldSize = 128;
  for (int32_t i = 0; i < 2049; ++i) record[7 + static_cast<size_t>(i * oldSize)] = static_cast<uint8_t>(i % 251 + 1);
  const int32_t length = 7 + 2049 * oldSize;
  ASSERT_EQ(JunctionRecordNormalize(kJunctionPages, record.data(), length), kJunctionRecordConverted);
  ASSERT_EQ(JunctionRecordCount(kJunctionPages, record.data()), 2049);
  for (int32_t i : {0, 1, 2047, 2048})
    EXPECT_EQ(record[static_cast<size_t>(layout.entriesOffset + i * layout.entrySize)], i % 251 + 1) << i;
}

TEST(JunctionList, ARecordOfANewerProgramIsEmptied) {
  for (JunctionRecordKind kind : {kJunctionPages, kJunctionFields, kJunctionProject}) {
    const JunctionRecordLayout& layout = JunctionLayout(kind);
    std::vector<uint8_t> record(static_cast<size_t>(layout.bufferSize), 0);
    std::memcpy(record.data() + layout.versionOffset, "V9.01", 5);
    CountWrite(record, layout.countOffset, 3);
    EXPECT_EQ(JunctionRecordNormalize(kind, record.data(), 600), kJunctionRecordNewer) << kind;
    EXPECT_EQ(JunctionRecordCount(kind, record.data()), 0) << kind;
  }
}

}  // namespace
