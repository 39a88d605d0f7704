// Fuzzes the readers of the module's state files: the bytes are every state file of the
// project and the user's planning file, read at the module's start over the built-in
// defaults. Whatever the bytes, the lists keep their counts and selections inside their
// slots, and the channel graphics of what was read are written and read back as they were.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "base/channel_standard.h"
#include "base/state_files.h"
#include "module_fuzz_base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  ProjectOpenWithFieldOne();
  for (int32_t kind = 0; kind < kStateFileKinds; ++kind)
    WriteDriveFile(std::string("Data/Minta.All/") + StateFileName(static_cast<StateFileKind>(kind)), data, size);
  WriteDriveFile(std::string("TarvoWin32/UserSettings/") + kPlanningStateFile, data, size);
  LoadChannelStates();
  FUZZ_CHECK(CombTemplates().count >= 0 && CombTemplates().count <= 16);
  FUZZ_CHECK(TableTemplates().count >= 0 && TableTemplates().count <= 16);
  FUZZ_CHECK(PlaceStandards().count >= 0 && PlaceStandards().count <= 16);
  const ChannelStandardState& s = ChannelStandards();
  FUZZ_CHECK(s.list.count >= 0 && s.list.count <= kChannelStandardSlots);
  FUZZ_CHECK(s.list.selected == -1 || (s.list.selected >= 0 && s.list.selected < s.list.count));
  // The writer stamps its version on every standard.
  auto sameGraphics = [](const ChannelStandard& a, const ChannelStandard& b) {
    constexpr size_t kVersion = sizeof a.version;
    return std::memcmp(reinterpret_cast<const uint8_t*>(&a) + kVersion, reinterpret_cast<const uint8_t*>(&b) + kVersion,
                       kChannelGraphicsSize - kVersion) == 0;
  };
  // The writers' bytes read back give the records they were made from.
  static ChannelStandard standard;
  FUZZ_CHECK(ChannelStandardFileRead(ChannelStandardFileBytes(s.current), standard, ChannelStandardDefault()) == 1);
  FUZZ_CHECK(sameGraphics(standard, s.current));
  static ChannelStandardList list;
  ChannelStandardListFileRead(ChannelStandardListFileBytes(s.list), list, ChannelStandardListDefault());
  FUZZ_CHECK(list.count == s.list.count && list.selected == s.list.selected);
  for (int32_t i = 0; i < list.count; ++i) FUZZ_CHECK(sameGraphics(list.standard[i], s.list.standard[i]));
  return 0;
}
