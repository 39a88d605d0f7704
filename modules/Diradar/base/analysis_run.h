// The run record of the analysis that every phase reads (the phase run alone or all ticked,
// the multi-field mode, the page and place counts), the phase options of the settings
// record, the loads and saves of a run's pages in the form of their plan kind, and a
// run's worker behind its progress dialog with its end texts and end sound.
#pragma once

#include <cstdint>

#include "win32.h"

// Module-wide run values that every phase reads.
struct AnalysisRun {
  int32_t phase = -1;          // -1 all ticked; 1-13, 22 one phase; 201-203 special checks; 0 multi-field
  int32_t mode = 0;            // 0 single field; 14-21 the multi-field modes
  int32_t pages = 0;           // P
  int32_t places = 0;          // N
  int32_t deviceCheck = 0;     // bit 31: the device connection point check
  bool pageShown = false;      // a page was drawn in this run
  // The pages the runs have loaded: a search over the loaded page's drawing knows by it
  // whether the page it read is still the loaded one.
  int32_t pagesLoaded = 0;
};
AnalysisRun& CurrentAnalysisRun();
// The device connection point check is bit 31 of the device check word (6630); its
// other bits are the check's options.
inline bool DeviceCheckOn(int32_t flags) { return (static_cast<uint32_t>(flags) & 0x80000000u) != 0; }

// The option word of each phase in the settings record (phase 11's is byte 6902).
struct PhaseOption {
  int32_t phase;
  int32_t word;
  int checkBox;
  int runButton;
};
extern const PhaseOption kPhaseOptions[14];
constexpr int kPhase11Byte = 6902;
constexpr int kCableSignKinds = 4529;
constexpr int32_t kCableSignBits = 0x815;

bool CableSignWritingAllowed();
// Phase n runs in this pass: its option is set with phase -1, or it is the phase run alone.
bool PhaseSelected(int32_t phase);
// Multi option X: the settings word is set and the mode is 14.
bool MultiOption(int word);
// The potential pass: the potential numbering is on and (multi option 8992 or mode 21).
bool PotentialPass();

// The page loader and saver of the phases read and store the page in the form of the
// current plan kind.
void AnalysisPageLoadProgress(int32_t page, int32_t asDrawing, int32_t advance);
int AnalysisPageSaveProgress(int32_t page, int32_t asDrawing);
// The analysis holds title block buffers with a header of their own, but every page and
// title block is read and stored in the form of its own plan kind: a cover or circuit
// page stored with drawing settings would carry the layers of whatever was read last,
// and its editor would read those in place of its title block's.
void AnalysisPageFormOf(int32_t kind);
// The title block of plan kind `kind` on page `page` read into the title block's buffer
// in that kind's form.
int AnalysisTitleBlockLoad(int kind, int page, bool report = true);

// Opens a progress dialog for a run worker with the saved position and the option
// copies, and writes both back when it closes.
void AnalysisProgressRun(HWND owner, const char* templateName, LPTHREAD_START_ROUTINE worker);

// The end of a run: the texts and error count in the progress dialog and the sound.
void AnalysisRunEndTexts();
// The same with a job's own text of its end; the Close caption, which tells a watcher
// that the run has ended, comes last.
void AnalysisRunEndTextsWith(const char* doneText);
// The texts of a run broken off: what became of it, and the button that closes the dialog.
void AnalysisRunBrokenTexts();
void AnalysisEndSound();
// The end of a run's worker: a finished run closes its log and shows `endTexts` with the
// end sound and leaves the dialog open; a broken one adds message 642 and closes it.
void AnalysisWorkerEnd(bool finished, void (*endTexts)());
