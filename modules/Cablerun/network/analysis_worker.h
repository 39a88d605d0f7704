// The cable laying analysis on the module's worker thread behind its progress dialog
// "TervGeneralas": the log opened, the chosen steps run over the field's pages, the page
// the user was on restored, and the end sounded.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

// Steps of the mode word and of the planning settings' phase flags.
constexpr int32_t kModeAllPhases = 511;
constexpr int32_t kPhaseChannels = 0x001;
constexpr int32_t kPhaseCableLengths = 0x002;
constexpr int32_t kPhaseNetworkPage = 0x004;
constexpr int32_t kPhaseCombs = 0x008;
constexpr int32_t kPhaseCombRedraw = 0x010;
constexpr int32_t kPhaseCombListPages = 0x020;
constexpr int32_t kPhaseCombTablePages = 0x040;
constexpr int32_t kPhaseCableDatabase = 0x080;
constexpr int32_t kPhaseRoutePages = 0x100;

struct AnalysisWorkerState {
  int32_t mode = kModeAllPhases;
  int32_t running = 0;
  int32_t finished = 0;
  HWND dialog = nullptr;
  int32_t startPage = 0;
  int32_t soundsOn = 1;      // the analysis dialog's end sound switch, for this run
  // The pages this run made (0 while it made none): the network page, and the last
  // page any step made, after which the next step's pages go.
  int32_t networkPage = 0;
  int32_t lastGeneratedPage = 0;
};
AnalysisWorkerState& AnalysisWorker();

// Whether a step runs in this run (mode 511: its phase flag; else bits 0x001-0x004 by
// bit, the others by value).
bool AnalysisStepOn(int32_t step);

// The number the next page a step makes takes: after the last page this run made, or,
// before it made one, after the field's last page, so that a step run on its own never
// writes over a page of the plan (the network page, the comb or route pages of an
// earlier run). Only the network page starts over after the analysed pages.
int32_t GeneratedPageNext();
// The page a step made: the next step's pages follow it.
void GeneratedPageMade(int32_t page);
// Stores a page the run made: a page whose file could not be written (the writer named
// the file) is an error of the run, so its end shows the count and plays the error sound.
bool GeneratedPageStore(int32_t page, int32_t titleTexts);
// Whether the run may make page `page`: above the field's last page (the one after it
// only parks a page while two are exchanged) the step stops with an error of the run.
bool GeneratedPageAllowed(int32_t page);
// The run's progress bar: a step adds to the total what it is about to do as it starts
// and advances the count (`PageProgressAdvance`) as it does it; the end of the run brings
// the bar to its end, so it neither stops short nor runs past it.
void AnalysisProgressExpect(int32_t steps);
// A page a step makes that no count foresaw: counted and done at once.
void AnalysisProgressPageMade();
// A step about to make its pages in a run that did not draw the network page replaces the
// pages an earlier run made for it: every page from `first` on whose automatic title
// begins with `title` (the title the step gives its pages) leaves the field, and the
// pages after it move up, so that a step run on its own twice leaves one set of pages.
// Each page goes as the page list's delete takes a page out (`PageDeleteByNumber`): the
// later pages move down with their difference drawings and the modules renumber what
// they keep of them. A run that drew the network page makes its later pages anew in any
// case. False when a page could not be read or stored one number lower (its file named
// in the run's log; no page is lost, one is there twice).
bool GeneratedStepPagesReplace(const std::string& title, int32_t first);

DWORD WINAPI CableAnalysisThread(LPVOID);
void RunChannelAnalysis();
// The progress dialog "TervGeneralas" over `owner`, which starts the worker in the mode
// set before; its result.
INT_PTR AnalysisProgressRun(HWND owner);
