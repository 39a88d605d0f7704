// A started drawing database on a fresh drive: host record, main ini with the memory
// sizes, work folder, and helpers that write elements through the work area.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "platform_file_faults.h"
#include "record_api.h"
#include "system_memory.h"
#include "temp_drive.h"
#include "undo.h"
#include "win32.h"
#include "win32_automation.h"
#include "work_area.h"
#include "write_faults.h"

class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    FILE* ini = std::fopen(drive_.Linux("TarvoWin32/Q_win.ini").c_str(), "w");
    std::fputs("[mem]\r\nRecBuffMem=20000\r\nRajzMem=70000\r\nPasteMem=70000\r\n", ini);
    std::fclose(ini);
    host_ = std::make_unique<ApplDllVezMu>();
    host_->RecordLength = APPL_DLL_VEZ_MU_LENGTH;
    std::strcpy(host_->VersionText, APPL_DLL_VEZ_MU_VERSION);
    std::strcpy(host_->WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
    std::strcpy(host_->MainIniPath, "C:\\TarvoWin32\\Q_win.ini");
    ASSERT_EQ(SetSubMainAdress(host_.get()), 0);
    ASSERT_EQ(GetSystemData(), 0);
    DrawingDataAdress(1);
    SetWriteGrafikType(0);
    SetWriteLayer(1);
    SetDbElemHosszEllFlag(0);
    host_->GroupSkipMode = 0;
  }

  void TearDown() override {
    // Start the next case from empty buffers whose files lie on its own drive.
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    grafik_layers_clear();
  }

  BaseState& state() { return *host_->BaseStateRecord; }

 public:

  // Appends a polyline of n points on a layer: 1 on success.
  int32_t WriteLine(int32_t layer, int32_t n, double base = 0.0) {
    std::vector<double> pts(static_cast<size_t>(n) * 2);
    for (int32_t i = 0; i < n; ++i) {
      pts[2 * i] = base + i;
      pts[2 * i + 1] = base - i;
    }
    LineAttrib a{2, 5, 3};
    SetLine(&a, n, pts.data());
    SetWriteLayer(layer);
    return record_write(REC_POLYLINE);
  }

  // Appends the segment from (x1, y1) to (x2, y2) with the plain line attributes.
  int32_t WriteSegment(double x1, double y1, double x2, double y2, int32_t layer = 1) {
    const double pts[4] = {x1, y1, x2, y2};
    LineAttrib a{0, 0, 0};
    SetLine(&a, 2, pts);
    SetWriteLayer(layer);
    return record_write(REC_POLYLINE);
  }

  int32_t WriteText(int32_t layer, const std::string& text) {
    TextAttrib a{};
    a.color = 4;
    a.height = 3.5;
    a.width = 2.0;
    double pos[2] = {10.0, 20.0};
    SetText(&a, static_cast<int32_t>(text.size()), pos, text.data());
    SetWriteLayer(layer);
    return record_write(REC_TEXT);
  }

  // How many message boxes the automation log holds.
  int MessageBoxes() {
    int count = 0;
    for (int i = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0); i >= 0;
         i = AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, i + 1))
      ++count;
    return count;
  }
  // A save of the drawing file at `relative` beside another run's temporary of the same
  // file and while the disk fills at its first and at a middle write: the other run's
  // temporary and the old file keep every byte, the failure is told once, naming the
  // file's place and why, and no temporary of this save is left.
  void ExpectSavesKeepOtherRunsAndTheOldFile(const std::string& relative, const std::function<int32_t()>& save) {
    const std::string file = drive_.Linux(relative);
    const std::string others = "egy másik futás mentése";
    for (const std::string& other : {file + "~", file + ".1.0.tmp"}) std::ofstream(other, std::ios::binary) << others;
    ASSERT_EQ(save(), 0);
    const auto bytes = [](const std::string& path) {
      std::ifstream in(path, std::ios::binary);
      return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string old = bytes(file);
    for (const std::string& other : {file + "~", file + ".1.0.tmp"}) {
      EXPECT_EQ(bytes(other), others) << "another run's temporary is left alone: " << other;
      std::filesystem::remove(other);
    }
    const std::string name = std::filesystem::path(file).filename().string();
    ExpectWriteFaultsKeepTheOldFile(
        file, name.c_str(), static_cast<DWORD>(old.size() / 2),
        [&] {
          EXPECT_EQ(save(), 1);
          EXPECT_EQ(MessageBoxes(), 1);
          for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(file).parent_path()))
            EXPECT_EQ(entry.path().string().find(name + "."), std::string::npos) << entry.path();
        },
        old);
  }
  // The addresses of the records a forward walk returns.
  std::vector<int32_t> Walk(int32_t filter = 252, int32_t direction = 1) {
    std::vector<int32_t> out;
    if (direction == 1) rewind_record();
    for (uint8_t t = next_record(filter, direction); t != 0; t = next_record(filter, direction)) {
      if (t == REC_EMPTY) continue;
      out.push_back(get_record_adress(1002));
      if (out.size() > 100000) break;
    }
    return out;
  }

  // The bytes of a record that lies in memory.
  const uint8_t* RecordBytes(int32_t address) {
    uint8_t* payload = set_record_adress(address);
    return payload ? payload - sizeof(GrafikRecord) : nullptr;
  }

  TempDrive drive_;
  std::unique_ptr<ApplDllVezMu> host_;
};
