// The connection dialogs' options where the system record keeps them: the list options
// and the pairing mode taken from it when a dialog opens, written back only where they
// changed, so that a choice holds from one module start to the next.
#include "elementopen/page_connect_pairing.h"

#include <gtest/gtest.h>

#include "raster/connections/page_wire.h"
#include "system_paths_fixture.h"

namespace {

constexpr int32_t kMode = 570, kPages = 574, kFields = 578;

TEST(ConnectOptions, AreTakenFromTheSystemRecordAndWrittenBackWhereTheyChanged) {
  SystemPathsFixture paths;
  SystemPathsWordSet(kMode, 7);
  SystemPathsWordSet(kPages, 1);
  SystemPathsWordSet(kFields, 0);
  const_cast<uint8_t*>(paths.Record())[0] = 0;
  ConnectOptionsFromSystem(true, true, true);
  EXPECT_EQ(ConnectListMode(), 2) << "a mode out of range is clamped";
  EXPECT_EQ(CurrentConnectListOptions().showPageConnections, 1);
  EXPECT_EQ(CurrentConnectListOptions().showFieldConnections, 0);

  ConnectOptionsToSystem(false, true, false);
  EXPECT_EQ(paths.Record()[0], 0) << "nothing changed, nothing marked";

  CurrentConnectListOptions().showFieldConnections = 1;
  ConnectListMode() = 1;
  ConnectOptionsToSystem(false, true, true);
  EXPECT_EQ(SystemPathsWord(kFields), 1);
  EXPECT_EQ(SystemPathsWord(kMode), 1);
  EXPECT_EQ(paths.Record()[0], 1) << "the record is marked changed for the shell to store";
}

}  // namespace
