// Devices to mounting places on field 1 of the sample project, its devices replaced by a
// small generated set: the place tables of PlaceAparat.Inf byte for byte against images
// built here from the layout, the next run after devices left, duplicate designations.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../../../modulelib/plans/tests/page_job_fixture.h"
#include "equipment/devices_to_places.h"
#include "equipment/work_files.h"
#include "frame/module_root.h"
#include "frame/worker.h"
#include "runs/phase_sequencer.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/designations.h"
#include "stores/letter_lists.h"
#include "stores/places.h"

using namespace modulekit;
using namespace modulelib;

namespace {

using ByteList = std::vector<uint8_t>;

// The offset of the first byte that differs, and both values: empty when equal.
std::string FirstDifference(const ByteList& got, const ByteList& want) {
  if (got.size() != want.size()) return "length " + std::to_string(got.size()) + " / " + std::to_string(want.size());
  for (size_t i = 0; i < got.size(); ++i)
    if (got[i] != want[i])
      return "offset " + std::to_string(i) + ": " + std::to_string(got[i]) + " / " + std::to_string(want[i]);
  return "";
}

struct Device {
  int32_t apparatus;
  int32_t place;
  int32_t rail;
  const char* name;
};

class DevicesToPlacesTest : public page_jobs::PageJobTest {
 protected:
  void SetUp() override {
    PageJobTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Duvezido.Msf",
                               drive_.Linux("TarvoWin32/Data/Duvezido.Msf"));
    ModuleInstallRootSet("C:\\");
    ErrorLog() = ErrorLogState{};
    ErrorLogContextReset();
    std::memset(&settings_, 0, sizeof settings_);
    settings_.moduleSwitches[3] = 1;
    settings_.moduleSwitches[5] = 1;
    ErrorLogContextGet().settings = &settings_;
    for (auto& o : ErrorLog().options) o = {1, 1};
    ASSERT_EQ(WriteErrorLogHeader(nullptr, -1, "Elemzes", "Elemzés"), 0);
    WorkerKeepRunningSet(1);
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(3, PlaceRecord{});
    for (int i = 0; i < 2; ++i) {
      places.records[i].valueA = 40 + i;
      places.records[i].order = i + 1;
      places.records[i].field = 1;
      std::snprintf(places.records[i].name, sizeof places.records[i].name, "A%i", i + 1);
    }
    PlaceOrderIndexBuild();
    TitleBlockHost()->SystemOptionBits = 0;
  }
  void TearDown() override {
    ErrorLogClose();
    ErrorLogContextReset();
    PageJobTest::TearDown();
  }
  // The field's devices: one letter group "K" with the given number list and records.
  static void Devices(const std::vector<Device>& devices) {
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{1, "K"};
    ASSERT_EQ(SignCodesWrite(1), 0);
    lists.numberCount = static_cast<int32_t>(devices.size());
    for (size_t i = 0; i < devices.size(); ++i) {
      SignNumberEntry& n = lists.numbers[i];
      n = SignNumberEntry{devices[i].apparatus, devices[i].place, devices[i].rail, {}};
      std::snprintf(n.designation, sizeof n.designation, "%s", devices[i].name);
      ApparatusStore& s = Apparatus();
      std::memset(&s.record, 0, sizeof s.record);
      ApparatusRecordDefaults(1, 1, 1);
      s.record.symbolCount = 1;
      s.record.terminalCount = 0;
      std::snprintf(s.record.designation, sizeof s.record.designation, "%s", devices[i].name);
      s.record.place = static_cast<int16_t>(devices[i].place);
      s.record.rail = static_cast<int16_t>(devices[i].rail);
      s.record.cablable = 1;
      s.record.state = 3;
      std::snprintf(s.record.typeText, sizeof s.record.typeText, "%s%s", cp1250::FromUtf8("Relé ").c_str(), devices[i].name);
      std::snprintf(s.record.nominal, sizeof s.record.nominal, "24 V");
      std::snprintf(s.record.comment, sizeof s.record.comment, "RT-%i", devices[i].apparatus);
      ASSERT_GE(ApparatusRecordWrite(1, devices[i].apparatus, 1, 1, 1), 0);
    }
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  }
  ByteList Table(int element) {
    const std::string path = "C:\\Data\\Mintaprojekt.All\\MEZO__1\\PlaceAparat.Inf";
    EXPECT_GE(DataBaseUnitOpen(15, path.c_str(), 0), 0);
    ByteList table(2147 + 388 * 8, 0);
    int length = 0;
    const int read = DataBaseSegmensRead(15, 1, element, 1, table.data(), static_cast<int>(table.size()), &length);
    DataBaseUnitClose(15);
    if (read < 0 || length <= 0) return {};
    table.resize(static_cast<size_t>(length));
    return table;
  }
  // A table image from the layout: entry 0 the place, then one entry per device.
  static ByteList Expected(int place, const std::vector<Device>& devices) {
    ByteList b(2147 + 388 * (devices.size() + 1), 0);
    auto le16 = [&](size_t at, int v) {
      b[at] = static_cast<uint8_t>(v);
      b[at + 1] = static_cast<uint8_t>(v >> 8);
    };
    auto text = [&](size_t at, const std::string& t) { std::memcpy(b.data() + at, t.data(), t.size()); };
    le16(0, static_cast<int>(devices.size() + 1));
    text(2, "V9.00");
    char sign[64] = {};
    PlaceSignText(0, place, 0, sign);
    text(2147 + 11, sign);
    for (size_t k = 1; k <= devices.size(); ++k) {
      const Device& d = devices[k - 1];
      const size_t e = 2147 + 388 * k;
      le16(e + 0, d.apparatus);
      b[e + 6] = 0xFF;          // left for the next run to confirm
      le16(e + 8, -1);          // no placement code in mode 0
      b[e + 10] = static_cast<uint8_t>(d.rail);
      text(e + 11, d.name);
      text(e + 61, std::string(cp1250::FromUtf8("Relé ")) + d.name);
      text(e + 98, "24 V");
      text(e + 201, "RT-" + std::to_string(d.apparatus));
      b[e + 232] = 1;
      b[e + 233] = 3;
    }
    return b;
  }
  static bool Listed(int32_t id) {
    for (const ErrorCountEntry& e : ErrorLog().summary)
      if (e.code == id && e.count > 0) return true;
    return false;
  }
  ProjectSettingsRecord settings_{};
};

TEST_F(DevicesToPlacesTest, PlaceTablesOfTheFieldsDevices) {
  const std::vector<Device> first = {{1, 1, 2, "-K1"}, {2, 1, 3, "-K2"}, {3, 2, 0, "-K3"}};
  Devices(first);
  CollectDevicesToPlaces(0, 0);
  EXPECT_EQ(FirstDifference(Table(40), Expected(1, {first[0], first[1]})), "");
  EXPECT_EQ(FirstDifference(Table(41), Expected(2, {first[2]})), "");
  EXPECT_FALSE(Listed(kMessageDuplicateDesignation));
  EXPECT_FALSE(Listed(kMessageWorkUnit));

  // -K2 left the field and -K3 went to the first place: the second keeps its place entry.
  const std::vector<Device> second = {{1, 1, 2, "-K1"}, {3, 1, 0, "-K3"}};
  Devices(second);
  CollectDevicesToPlaces(0, 0);
  EXPECT_EQ(FirstDifference(Table(40), Expected(1, second)), "");
  EXPECT_EQ(FirstDifference(Table(41), Expected(2, {})), "");
}

TEST_F(DevicesToPlacesTest, DuplicateDesignationsOfAPlace) {
  struct Case {
    int32_t secondRail;
    bool railOption;
    bool reported;
  };
  const Case cases[] = {{2, false, true}, {5, false, true}, {5, true, false}, {2, true, true}};
  for (const Case& c : cases) {
    ErrorLog().summary.clear();
    TitleBlockHost()->SystemOptionBits = c.railOption ? kDuplicateNeedsRailBit : 0;
    Devices({{1, 1, 2, "-K1"}, {2, 1, c.secondRail, "-K1"}, {3, 2, 2, "-K1"}});
    CollectDevicesToPlaces(0, 0);
    EXPECT_EQ(Listed(kMessageDuplicateDesignation), c.reported) << c.secondRail << c.railOption;
  }
}

TEST_F(DevicesToPlacesTest, AForeignPlaceAparatFileStopsThePhase) {
  const std::string path = "C:\\Data\\Mintaprojekt.All\\MEZO__1\\PlaceAparat.Inf";
  std::filesystem::remove(Linux(std::string(page_jobs::kAll) + "/MEZO__1/PlaceAparat.Inf"));
  const int16_t levels[5] = {1, 10, 0, 0, 0};
  ASSERT_GE(DataBaseUnitNewOpen(15, path.c_str(), levels), 0);
  ASSERT_EQ(DataBaseNameWrite(15, 0, 1, "Valami mas"), 0);
  DataBaseUnitClose(15);
  Devices({{1, 1, 2, "-K1"}});
  CollectDevicesToPlaces(0, 0);
  EXPECT_TRUE(Listed(kMessageWorkUnit));
  EXPECT_FALSE(WorkerKeepRunning());
  EXPECT_TRUE(Table(40).empty());
}

}  // namespace
