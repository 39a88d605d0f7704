// A started graphic base with the DXF import begun on a fresh drive: the outside
// writer's fixture files, the import run, and readers of the records and layers the
// import left in the drawing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "drawing_settings.h"
#include "dxf_import.h"
#include "output_fixture.h"
#include "work_area.h"

// Drives the DXF import on a test drive and reads back what it left in the drawing. A test gets a
// drive path from Fixture or Write, hands it to Import, then checks the result through the log,
// the message list and the readers. The record readers share one cursor in the drawing: each
// rewinds it and walks until next_record gives 0. Starting one reader inside another's walk would
// therefore move the outer walk too.
struct TextFound {
  std::string text;
  double x, y;
  TextAttrib attrib;
};

class DxfImportTest : public SampleOutputTest {
 protected:
  void SetUp() override {
    SampleOutputTest::SetUp();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Tmp"));
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/Dxf"));
    std::snprintf(host_->WorkFolderPrefix, sizeof host_->WorkFolderPrefix, "C:\\TarvoWin32\\Tmp\\");
    for (const char* file : {"DxfImport.Ini", "Qv_DxfImportRc.dll"})
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/" + file,
                                 drive_.Linux(std::string("TarvoWin32/") + file),
                                 std::filesystem::copy_options::overwrite_existing);
    // The library is loaded from the test drive, so the copy above has to come first.
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Qv_DxfImportRc.dll");
    // Clears what an earlier test left in the shared state. Done after the next two calls, it
    // would wipe whatever they had stored there.
    Dxf() = DxfImportState{};
    ASSERT_EQ(DxfImportBegin(host_.get(), resources_), 0);
    ReadDxfImportOptions();
  }
  void TearDown() override {
    // Runs even when SetUp stopped at its assertion, so resources_ may still be null here.
    DxfImportEnd();
    if (resources_) FreeLibrary(resources_);
    SampleOutputTest::TearDown();
  }

  // The outside writer's files, made for each test.
  std::string Fixture(const std::string& name) {
    // Static, so the generator runs once per test process; the process id keeps parallel runs
    // apart. Each call still copies the file afresh, overwriting what a test changed on the drive.
    static std::string folder;
    if (folder.empty()) {
      folder = std::filesystem::temp_directory_path() / ("dxf_fixtures_" + std::to_string(getpid()));
      Run("/usr/bin/python3 '" DXF_FIXTURE_GENERATOR "' '" + folder + "'");
    }
    const std::string target = drive_.Linux("TarvoWin32/Dxf/" + name);
    std::filesystem::copy_file(folder + "/" + name, target, std::filesystem::copy_options::overwrite_existing);
    return "C:\\TarvoWin32\\Dxf\\" + name;
  }

  std::string Write(const std::string& name, const std::string& content) {
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // the path is returned. Binary mode keeps the line ends as given.
    std::ofstream(drive_.Linux("TarvoWin32/Dxf/" + name), std::ios::binary) << content;
    return "C:\\TarvoWin32\\Dxf\\" + name;
  }

  int32_t Import(const std::string& path) {
    const int32_t r = DxfImportFile(path.c_str(), "C:\\TarvoWin32\\DxfImport.log");
    DrawingDataAdress(1);
    return r;
  }

  std::string Log() { return ReadText(drive_.Linux("TarvoWin32/DxfImport.log")); }
  bool Logged(int32_t id) {
    return std::find(Dxf().messages.begin(), Dxf().messages.end(), id) != Dxf().messages.end();
  }

  std::vector<TextFound> Texts() {
    std::vector<TextFound> out;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_TEXT) continue;
      record_data_read(t);
      TextFound f{};
      int32_t n = 0;
      double p[2];
      char text[1024] = {};
      GetText(&f.attrib, &n, p, text);
      // The length comes from n, not from a terminator; a negative n gives an empty text.
      f.text.assign(text, size_t(std::max(0, n)));
      f.x = p[0], f.y = p[1];
      out.push_back(f);
    }
    return out;
  }

  // Every record of the polyline type with its attribute and points, in drawing order.
  template <typename F>
  void EachPolyline(int type, F seen) {
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != type) continue;
      record_data_read(t);
      LineAttrib a;
      int32_t n = 0;
      // Room for 4096 points, kept off the stack. The next record overwrites it, so the callback
      // gets its own copy: 3 points make 6 numbers, x before y.
      static double p[8192];
      GetLine(&a, &n, p);
      seen(a, std::vector<double>(p, p + 2 * n));
    }
  }

  std::vector<std::vector<double>> Polylines(int type = REC_POLYLINE) {
    std::vector<std::vector<double>> out;
    EachPolyline(type, [&](const LineAttrib&, std::vector<double> points) { out.push_back(std::move(points)); });
    return out;
  }

  // The bounding squares of the arc records, rounded to a hundredth, sorted.
  std::vector<std::string> ArcCorners() {
    std::vector<std::string> out;
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) {
      if (t != REC_ARC) continue;
      record_data_read(t);
      LineAttrib a;
      double p[8];
      GetArc(&a, p);
      char text[128];
      // Taking the smaller and larger of each coordinate makes the order of the corners
      // irrelevant: radius 1 around (50, 50) gives "49.00 49.00 51.00 51.00".
      std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f", std::min(p[0], p[2]), std::min(p[1], p[3]),
                    std::max(p[0], p[2]), std::max(p[1], p[3]));
      out.emplace_back(text);
    }
    // Sorted as text, so two lists compare equal whatever the record order.
    std::sort(out.begin(), out.end());
    return out;
  }

  std::vector<std::string> LayerNames() {
    std::vector<std::string> names;
    const DrawingSettings& d = *host_->DrawingSettingsRecord;
    // Stops at the first empty name, so a position in the result is also the layer's index in the
    // settings.
    for (int i = 0; i < LAYER_COUNT && d.Layers.Names[i][0]; ++i) names.emplace_back(d.Layers.Names[i]);
    return names;
  }

  HINSTANCE resources_ = nullptr;
};
