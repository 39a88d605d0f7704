// Writes the installation's sample drawing: the graphic base is started as a library on
// a temporary installation drive, the drawing is built through the record API and
// saved by the base's own drawing-file writer, and the file is copied out. The stamps
// carry a fixed designer and time, so every run gives the same bytes.
//
// Usage: sample_drawing_gen <output .Raj file>
// To renew the shipped sample: sample_drawing_gen root/TarvoWin32/Drawings/Minta.Raj
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "appl_dll_vez_mu.h"
#include "drawing_file.h"
#include "platform_paths.h"
#include "sample_drawing.h"
#include "shell_startup.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

// Every box the base shows while the sample is made is a fault of the sample.
int ReportBox(const char* text, const char* caption, UINT, void*) {
  std::fprintf(stderr, "sample_drawing_gen: %s: %s\n", caption ? caption : "", text ? text : "");
  return 0;
}

int Make(const std::string& output) {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvo-sample-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    std::perror("sample_drawing_gen: temporary drive");
    return 1;
  }
  const std::filesystem::path drive = pattern;
  PlatformSetDriveRoot(drive.c_str());
  setenv("TARVO_STAMP_EPOCH", kSampleStampEpoch, 1);
  AutomationSetMessageBoxPolicy(ReportBox, nullptr);

  auto host = std::make_unique<ApplDllVezMu>();
  int result = 1;
  if (!SampleBaseStart(host.get())) {
    std::fprintf(stderr, "sample_drawing_gen: the graphic base did not start\n");
  } else if (!SampleDrawingBuild()) {
    std::fprintf(stderr, "sample_drawing_gen: the base refused part of the drawing\n");
  } else {
    std::snprintf(host->DrawingFolder, sizeof host->DrawingFolder, "C:\\");
    std::snprintf(host->DrawingFileName, sizeof host->DrawingFileName, "Minta.Raj");
    std::snprintf(host->DrawingPath, sizeof host->DrawingPath, "C:\\Minta.Raj");
    std::error_code error;
    if (SaveDrawingData() != 0 || AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0) >= 0) {
      std::fprintf(stderr, "sample_drawing_gen: the drawing was not saved\n");
    } else if (!std::filesystem::copy_file(drive / "Minta.Raj", output,
                                           std::filesystem::copy_options::overwrite_existing, error)) {
      std::fprintf(stderr, "sample_drawing_gen: %s: %s\n", output.c_str(), error.message().c_str());
    } else {
      result = 0;
    }
  }
  SystemShutdown();
  PlatformSetDriveRoot(nullptr);
  std::error_code ignored;
  std::filesystem::remove_all(drive, ignored);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_drawing_gen <output .Raj file>\n");
    return 2;
  }
  return Make(argv[1]);
}
