// The generation of the current materials list onto the materials list pages of a field:
// the progress dialog "TervGeneralas" with its worker, which writes the pages from the
// start page on, keeps the processing log "AnyagListaNaplo", deletes the pages the list
// no longer fills, and ends with its result, a sound, and the first page shown.
#pragma once

#include <atomic>
#include <cstdint>

#include "win32.h"

namespace materialsedit {

struct MaterialGenerationState {
  std::atomic<int32_t> running{0};
  HWND owner = nullptr;             // the generation dialog's window, or the main window
};
MaterialGenerationState& MaterialGeneration();

// The run field becomes the current field before the dialog opens.
void MaterialGenerateStart();
DWORD WINAPI MaterialGenerationThread(LPVOID);
// "DiradarKesz.Wav", or "DiradarHiba.Wav" after logged errors; a warning beep when it
// cannot be played.
void MaterialGenerationSound(int32_t errors);

}  // namespace materialsedit
