// The appended types of a device of the circuit diagram module Wirograph end to end
// through TarvoWin on a copy of the installation, the sample project opened in the
// project manager: the appended types dialog reached from the device modify dialog of a
// placed part. The field database after the run tells what the dialog stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "golden_png.h"
#include "installation.h"
#include "platform_paths.h"
#include "sample_project.h"
#include "segment_bytes.h"
#include "segbase.h"

namespace {

constexpr int kNewDevice = kSampleFirstNewDevice;

constexpr auto Text = SegmentText;
constexpr auto Int16 = SegmentInt16;

// Device -K of type "VD4 24.06.16" gets the other breaker type appended and its own type
// inserted before that one; the inserted type is named "Q1" and, with a state of its own
// per type, is to be dismantled. A third type appended afterwards is cancelled. The
// record holds the two types in their order with their parts behind the main type's,
// the designation, the states and the state mode; the device's symbol segment has the
// three parts.
TEST(CircuitAppendedTypes, AppendsInsertsNamesAndStatesTypesAndCancelLeavesThem) {
  Installation install("VolmarkMain");
  const ProgramOutcome run = install.Run(SampleProjectScript(install, CIRCUIT_APPENDED_TYPES_SCRIPT));
  ASSERT_EQ(run.exitCode, 0) << run.log;
  EXPECT_EQ(run.log.find("[beep]"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Segbase ERROR"), std::string::npos) << run.log;
  EXPECT_EQ(LogCount(run.log, "KeszulekHozzafuzBox"), 3u) << run.log;
  EXPECT_EQ(LogCount(run.log, "ConnectDeviceSignSetBox"), 1u) << run.log;

  const auto [record, symbols] = SampleFieldDevice(install.root().string(), kNewDevice);

  ASSERT_EQ(record.size(), 14609u);
  EXPECT_EQ(Text(record, 23, 4), "K");
  EXPECT_EQ(Text(record, 171, 37), "VD4 24.06.16");
  // Two appended types, the inserted one first; the cancelled third left no trace.
  EXPECT_GT(Int16(record, 289), 0);
  EXPECT_GT(Int16(record, 291), 0);
  EXPECT_EQ(Int16(record, 293), 0);
  EXPECT_EQ(Text(record, 677, 37), "VD4 24.06.16");
  EXPECT_EQ(Text(record, 677 + 37, 37), "VD4 24.12.25");
  EXPECT_EQ(Text(record, 677 + 2 * 37, 37), "");
  // The main type's part first, then one part per appended type.
  EXPECT_EQ(Int16(record, 481), 1);
  EXPECT_EQ(Int16(record, 485), 1);
  EXPECT_EQ(Int16(record, 487), 1);
  EXPECT_EQ(Int16(record, 27), 3);
  // The designation of the inserted type, the second one's empty.
  EXPECT_EQ(Text(record, 5477, 7), "Q1");
  EXPECT_EQ(Text(record, 5477 + 7, 7), "");
  // Each type its own state (the device's "new" taken over when switched on), the
  // inserted one to be dismantled.
  EXPECT_EQ(record[5813], 3);
  EXPECT_EQ(record[5814], 0);
  EXPECT_EQ(record[5861] & 6, 6);
  // The parts: the main type's placed on the page, the appended types' not placed.
  ASSERT_GE(symbols.size(), 6u + 2546 * 3);
  EXPECT_EQ(Text(symbols, 0, 6), "V10.0");
  for (int part = 0; part < 3; ++part) {
    SCOPED_TRACE("part " + std::to_string(part));
    const size_t at = 6 + 2546 * part;
    EXPECT_GT(Int16(symbols, at), 0);
    EXPECT_EQ(Int16(symbols, at + 2) > 0, part == 0);
  }
  ExpectGoldenPng(install.work() / "build/out/appended_types_states.png", "circuit_appended_types_states.png");
}

}  // namespace
