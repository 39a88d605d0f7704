// Writes the system state file TarvoWin32.Ini that the installation ships: the base's
// own defaults, written by the base's own writer, with the grid that a fresh
// installation starts with. Without the file the first start would take a state that
// no view was ever fitted to.
//
// Usage: state_file_gen <output file>
// To renew the shipped file: state_file_gen root/TarvoWin32/TarvoWin32.Ini
#include <cstdio>

#include "base_state.h"
#include "sample_drawing.h"
#include "shell_startup.h"
#include "user_state.h"

namespace {

// The grid of a fresh installation, in drawing units (mm): the step the sample drawing
// is drawn on.
constexpr double kGridStep = 5.0;

bool Write(ApplDllVezMu*) {
  auto* state = static_cast<BaseState*>(SystemInicialization());
  state->GridStepX = kGridStep;
  state->GridStepY = kGridStep;
  if (SystemStateSave() == 0) return true;
  std::fprintf(stderr, "state_file_gen: the state was not written\n");
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: state_file_gen <output file>\n");
    return 2;
  }
  return GenerateOnTemporaryDrive("state_file_gen", Write, "TarvoWin32/TarvoWin32.Ini", argv[1]);
}
