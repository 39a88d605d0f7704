// What the drawing tests of the module share: a fresh drive with the graphic base
// started on an empty drawing, the module's resource library, and the records of a
// buffer read back.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "base_state.h"
#include "base/channel_element.h"
#include "base/channel_standard.h"
#include "command_sequencer.h"
#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "platform_paths.h"
#include "record_api.h"
#include "title_blocks.h"
#include "work_area.h"

class DrawingTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    modulekit::ModuleGlobalsRecord().host = TitleBlockHost();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(CABLERUN_RC, windows, sizeof windows), 0u);
    modulekit::ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(+modulekit::ModuleGlobalsRecord().resource, nullptr);
    ChannelStandardsReset();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    SetActiveWriteLayer(1);
  }
  void TearDown() override {
    ProcessClear();
    DrawingDataAdress(1);
    all_grafik_layers_clear();
    FreeLibrary(modulekit::ModuleGlobalsRecord().resource);
    modulekit::ModuleGlobalsRecord().resource = nullptr;
    modulekit::ModuleGlobalsRecord().host = nullptr;
    SegbaseTest::TearDown();
  }
};

// One polyline record of a buffer.
struct DrawnLine {
  int type;
  int32_t grafikType;
  LineAttrib attrib;
  std::vector<double> points;
};

// The polylines (types 2 and 6) of the paste buffer (0) or the drawing (1), in record
// order; with `group` only those inside group starts of that graphic type.
inline std::vector<DrawnLine> BufferPolylines(int which) {
  std::vector<DrawnLine> lines;
  DrawingDataAdress(which);
  rewind_record();
  for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
    if (t != REC_POLYLINE && t != REC_FILLED_POLYLINE) continue;
    DrawnLine l{t, GetGrafikType(), {}, {}};
    record_data_read(t);
    int32_t count = 0;
    std::vector<double> points(520);
    GetLine(&l.attrib, &count, points.data());
    l.points.assign(points.begin(), points.begin() + 2 * count);
    lines.push_back(l);
  }
  DrawingDataAdress(1);
  return lines;
}

// The channels of the drawing in record order, with their group addresses.
inline std::vector<ChanelElement> DrawnChannels(std::vector<int32_t>* addresses = nullptr) {
  std::vector<ChanelElement> channels;
  std::vector<int32_t> found;
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(REC_GROUP_START, 1); t != 0; t = next_record(REC_GROUP_START, 1)) {
    if (t != REC_GROUP_START || GetGrafikType() != kChanelGroupType) continue;
    found.push_back(get_record_adress(1002));
  }
  for (int32_t address : found) {
    DrawingDataAdress(1);
    if (DbElemReadAt(address) != 1) continue;
    ChanelElement c{};
    if (ReadChannelElementData(c) != 1) continue;
    channels.push_back(c);
    if (addresses) addresses->push_back(address);
  }
  DrawingDataAdress(1);
  return channels;
}

// A group of the given name and graphic type in the drawing, at the frame and reference
// given, carrying one line and the items given.
inline void GroupWithItems(const char* name, int32_t type, const double frame[4], const double reference[3],
                           const std::vector<std::pair<const char*, std::vector<uint8_t>>>& items) {
  DrawingDataAdress(1);
  const LineAttrib line{0, 7, 1};
  const double points[4] = {0, 0, 10, 0};
  SetLine(&line, 2, points);
  record_write(REC_POLYLINE);
  RecordBufferDesc* drawing = DrawingDataAdress(1);
  RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
  DbElemHeaderReset();
  DbElemFrameSet(frame, reference);
  DbElemNamesSet(name, "", "");
  for (const auto& [item, bytes] : items) JellDataAppend(item, bytes.data(), static_cast<int32_t>(bytes.size()));
  RecordsToDbElem(type);
  PasteDataAdressExt(paste, 1);
  DrawingDataAdress(1);
}

// The point input of the running command answered with a point (status 1) or the key
// that ends it, and the command stepped.
inline void PointAnswer(uint8_t status, double x, double y) {
  BaseState& base = *TitleBlockHost()->BaseStateRecord;
  base.PointStatus = status;
  base.PointHistory[0] = x;
  base.PointHistory[1] = y;
  CommandProcessing();
}
inline void PointAnswer(double x, double y) { PointAnswer(1, x, y); }

inline std::vector<uint8_t> RawBytes(const void* p, size_t n) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  return std::vector<uint8_t>(b, b + n);
}

