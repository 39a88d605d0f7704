// Writes the installation's sample drawing: the graphic base is started as a library on
// a temporary installation drive, the drawing is built through the record API and
// saved by the base's own drawing-file writer, and the file is copied out. The stamps
// carry a fixed designer and time, so every run gives the same bytes.
//
// Usage: sample_drawing_gen <output .Raj file>
// To renew the shipped sample: sample_drawing_gen root/TarvoWin32/Drawings/Minta.Raj
#include <stdlib.h>

#include <cstdio>

#include "appl_dll_vez_mu.h"
#include "drawing_file.h"
#include "sample_drawing.h"
#include "win32.h"
#include "win32_automation.h"

namespace {

bool Build(ApplDllVezMu* host) {
  if (!SampleDrawingBuild()) {
    std::fprintf(stderr, "sample_drawing_gen: the base refused part of the drawing\n");
    return false;
  }
  std::snprintf(host->DrawingFolder, sizeof host->DrawingFolder, "C:\\");
  std::snprintf(host->DrawingFileName, sizeof host->DrawingFileName, "Minta.Raj");
  std::snprintf(host->DrawingPath, sizeof host->DrawingPath, "C:\\Minta.Raj");
  // Every box the base shows while the sample is made is a fault of the sample.
  if (SaveDrawingData() != 0 || AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0) >= 0) {
    std::fprintf(stderr, "sample_drawing_gen: the drawing was not saved\n");
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: sample_drawing_gen <output .Raj file>\n");
    return 2;
  }
  setenv("TARVO_STAMP_EPOCH", kSampleStampEpoch, 1);
  return GenerateOnTemporaryDrive("sample_drawing_gen", Build, "Minta.Raj", argv[1]);
}
