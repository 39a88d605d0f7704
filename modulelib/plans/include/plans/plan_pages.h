// The plan pages of the open field: going to a page, stepping, a new page, the load and
// store of a page's drawing file, the page file path and the page buttons.
#pragma once

#include <cstdint>

namespace modulelib {

constexpr int kPlanPageLast = 512;
// Only parks a page while two pages are exchanged.
constexpr int kPlanPageParked = 513;
// Option bit of a page walk: storing a page leaves the tool bar alone.
constexpr int32_t kOptionPageWalk = 0x10;

// The header text of plan page files.
const char* PlanPageSignature();

// Whether loading a page also renews the display of the active layer; the jobs that
// load pages in the background clear it while they run.
int32_t& PageLayerDisplay();
// The flag cleared for the time of a load in the background (a page walk, a page into
// memory); the value it had comes back when the guard ends.
class LayerDisplayOff {
 public:
  LayerDisplayOff() : kept_(PageLayerDisplay()) { PageLayerDisplay() = 0; }
  ~LayerDisplayOff() { PageLayerDisplay() = kept_; }
  LayerDisplayOff(const LayerDisplayOff&) = delete;
  LayerDisplayOff& operator=(const LayerDisplayOff&) = delete;

 private:
  int32_t kept_;
};
// 1 when a file was read.
int32_t LoadPageDrawing(int32_t page);
// 1 when the page file was written. A store that fails is reported by the writer and
// gives 0; the page written before stays as it was.
int32_t SavePageDrawing(int32_t page);
// The write of a page's drawing file (folder + name, with the page's own settings when
// `withSettings`): 1 when written. A failure, which the writer reports, is remembered
// for the page switch.
int32_t PageDrawingFileWrite(const char* folder, const char* name, int32_t withSettings);
// Whether a page drawing's file could not be written since the last call, which clears
// it: a job that stores several pages learns which of them kept the file stored before.
bool PageStoreFailureTake();
// The page being left stored (`registerPage`) with its title block: false when a store
// failed where the switch would lose what it holds (the title block only when the switch
// takes the other one), and the user is told that the page stays, its changes kept.
bool PageLeaveStored(int page, int displayNumber, bool titleBlockChanges, int (*registerPage)(int));
// out holds 512 characters.
void BuildPageFilePath(int page, char* out);
void GoToPage(int page);
// direction 0 back, 1 forwards.
void StepPage(int direction);
void AppendNewPage();
void SetPageToolbarButtons();
// The paper size text of the title block's sheet field.
const char* PageSheetSizeText();
// Makes the page entries of the project services (page load and store, the page lock,
// the page buttons) this library's own, also after a reset of the services.
void PlanPagesInstall();

}  // namespace modulelib

namespace modulekit {
struct ProjectServiceProcs;
}  // namespace modulekit

namespace modulelib {

void PlanPagesServices(modulekit::ProjectServiceProcs& procs);

}  // namespace modulelib
