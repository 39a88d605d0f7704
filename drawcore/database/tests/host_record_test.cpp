// The host record check of SetSubMainAdress.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "appl_dll_vez_mu.h"

namespace {

TEST(HostRecord, AcceptsOnlyTheExactLengthAndVersionText) {
  struct Case {
    int32_t length;
    const char* version;
    int32_t result;
  } cases[] = {
      {10009, "V9.11", 0},  {10008, "V9.11", 1}, {10009, "V9.1", 1},
      {10009, "V9.110", 1}, {10009, "v9.11", 1}, {10009, "", 1},
  };
  for (const Case& c : cases) {
    auto record = std::make_unique<ApplDllVezMu>();
    record->RecordLength = c.length;
    std::strcpy(record->VersionText, c.version);
    record->LastCommandId = 7;
    EXPECT_EQ(SetSubMainAdress(record.get()), c.result) << c.length << " " << c.version;
    EXPECT_EQ(record->LastCommandId, c.result == 0 ? 105 : 7);
  }
}

TEST(HostRecord, VersionTextWithoutTerminatorIsRefused) {
  auto record = std::make_unique<ApplDllVezMu>();
  record->RecordLength = 10009;
  std::memset(record->VersionText, 'V', sizeof(record->VersionText));
  EXPECT_EQ(SetSubMainAdress(record.get()), 1);
  std::strcpy(record->VersionText, "V9.11");
  EXPECT_EQ(SetSubMainAdress(record.get()), 0);
  EXPECT_EQ(record->LastCommandId, 105);
}

}  // namespace
