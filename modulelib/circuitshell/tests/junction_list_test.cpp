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
std::vector<uint8_t> Read(circuitshell::JunctionRecordKind kind, const std::string& bytes) {
  std::vector<uint8_t> buffer(static_cast<size_t>(circuitshell::JunctionLayout(kind).bufferSize), 0xEE);
  std::memcpy(buffer.data(), bytes.data(), bytes.size());
  return buffer;
}

void CountWrite(std::vector<uint8_t>& record, int32_t offset, int16_t count) {
  std::memcpy(record.data() + offset, &count, sizeof count);
}

TEST(JunctionList, EveryOlderFormBecomesTheCurrentRecord) {
  struct Case {
    circuitshell::JunctionRecordKind kind;
    const char* form;
    circuitshell::JunctionRecordState state;
  } const cases[] = {
      {circuitshell::kJunctionPages, "pages_v70", circuitshell::kJunctionRecordConverted},
      {circuitshell::kJunctionPages, "pages_bare", circuitshell::kJunctionRecordConverted},
      {circuitshell::kJunctionPages, "pages_current", circuitshell::kJunctionRecordCurrent},
      {circuitshell::kJunctionLinks, "links_v70", circuitshell::kJunctionRecordConverted},
      {circuitshell::kJunctionLinks, "links_bare", circuitshell::kJunctionRecordConverted},
      {circuitshell::kJunctionLinks, "links_current", circuitshell::kJunctionRecordCurrent},
      {circuitshell::kJunctionFields, "fields_v70", circuitshell::kJunctionRecordConverted},
      {circuitshell::kJunctionFields, "fields_v80", circuitshell::kJunctionRecordConverted},
      {circuitshell::kJunctionFields, "fields_bare", circuitshell::kJunctionRecordConverted},
      {circuitshell::kJunctionFields, "fields_current", circuitshell::kJunctionRecordCurrent},
      {circuitshell::kJunctionProject, "project_v800", circuitshell::kJunctionRecordConverted},
      {circuitshell::kJunctionProject, "project_bare", circuitshell::kJunctionRecordConverted},
      {circuitshell::kJunctionProject, "project_current", circuitshell::kJunctionRecordCurrent},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const std::string old = Fixture(std::string(c.form) + ".old");
    const std::string expected = Fixture(std::string(c.form) + ".cur");
    ASSERT_FALSE(old.empty());
    ASSERT_FALSE(expected.empty());
    std::vector<uint8_t> record = Read(c.kind, old);
    EXPECT_EQ(circuitshell::JunctionRecordNormalize(c.kind, record.data(), static_cast<int32_t>(old.size())), c.state);
    EXPECT_EQ(circuitshell::JunctionRecordCount(c.kind, record.data()), 3);
    EXPECT_EQ(std::string(record.begin(), record.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    // A converted record is cleared behind its entries; a current one is left alone.
    if (c.state == circuitshell::kJunctionRecordConverted) {
      size_t stray = 0;
      for (size_t i = expected.size(); i < record.size(); ++i) stray += record[i] != 0;
      EXPECT_EQ(stray, 0u);
    }
  }
}

TEST(JunctionList, ACountIsHeldToTheEntriesTheRecordCarries) {
  struct Case {
    circuitshell::JunctionRecordKind kind;
    const char* form;
    int32_t countOffset;
    int16_t stated;
    int32_t expected;
  } const cases[] = {
      {circuitshell::kJunctionPages, "pages_v70", 5, 30000, 3},
      {circuitshell::kJunctionPages, "pages_current", 5, 30000, 3},
      {circuitshell::kJunctionLinks, "links_bare", 0, 4, 3},
      {circuitshell::kJunctionFields, "fields_v80", 5, -7, 0},
      {circuitshell::kJunctionProject, "project_current", 0, 2, 2},
      {circuitshell::kJunctionProject, "project_bare", 0, 32767, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    const std::string old = Fixture(std::string(c.form) + ".old");
    std::vector<uint8_t> record = Read(c.kind, old);
    CountWrite(record, c.countOffset, c.stated);
    circuitshell::JunctionRecordNormalize(c.kind, record.data(), static_cast<int32_t>(old.size()));
    EXPECT_EQ(circuitshell::JunctionRecordCount(c.kind, record.data()), c.expected);
  }
}

TEST(JunctionList, AFullPageRecordOfVersion70ConvertsToTheLastEntry) {
  const circuitshell::JunctionRecordLayout& layout = circuitshell::JunctionLayout(circuitshell::kJunctionPages);
  std::vector<uint8_t> record(static_cast<size_t>(layout.bufferSize), 0);
  std::memcpy(record.data(), "V7.0", 5);
  CountWrite(record, 5, 2049);
  const int32_t oldSize = 128;
  for (int32_t i = 0; i < 2049; ++i) record[7 + static_cast<size_t>(i * oldSize)] = static_cast<uint8_t>(i % 251 + 1);
  const int32_t length = 7 + 2049 * oldSize;
  ASSERT_EQ(circuitshell::JunctionRecordNormalize(circuitshell::kJunctionPages, record.data(), length), circuitshell::kJunctionRecordConverted);
  ASSERT_EQ(circuitshell::JunctionRecordCount(circuitshell::kJunctionPages, record.data()), 2049);
  for (int32_t i : {0, 1, 2047, 2048})
    EXPECT_EQ(record[static_cast<size_t>(layout.entriesOffset + i * layout.entrySize)], i % 251 + 1) << i;
}

TEST(JunctionList, ARecordOfANewerProgramIsEmptied) {
  for (circuitshell::JunctionRecordKind kind : {circuitshell::kJunctionPages, circuitshell::kJunctionFields, circuitshell::kJunctionProject}) {
    const circuitshell::JunctionRecordLayout& layout = circuitshell::JunctionLayout(kind);
    std::vector<uint8_t> record(static_cast<size_t>(layout.bufferSize), 0);
    std::memcpy(record.data() + layout.versionOffset, "V9.01", 5);
    CountWrite(record, layout.countOffset, 3);
    EXPECT_EQ(circuitshell::JunctionRecordNormalize(kind, record.data(), 600), circuitshell::kJunctionRecordNewer) << kind;
    EXPECT_EQ(circuitshell::JunctionRecordCount(kind, record.data()), 0) << kind;
  }
}

}  // namespace
