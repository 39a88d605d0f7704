// The steps of an analysis run by name, and the shape of the procedure behind each: the
// vocabulary that the sequencer's step table and the analyses that fill its slots share.
#pragma once

#include <cstdint>

enum AnalysisStep : int {
  kStepCableReset, kStepCablePage, kStepCableNumbering,
  kStepPageConnectionReset, kStepScanPageElements, kStepPageConnectionPage, kStepPageConnectionFinish,
  kStepFittingPlaceReset, kStepFittingPlacePage,
  kStepDeviceCheckPage, kStepDeviceCheckSummary,
  kStepPageWorkFiles, kStepSequenceWriteBack,
  kStepJunctionReset, kStepJunctionPage, kStepJunctionOptimise,
  kStepBusWireListReset, kStepBusWireListPage,
  kStepTerminalReset, kStepTerminalPage, kStepTerminalOptimise,
  kStepBusWireReferenceReset, kStepBusWireReferencePage,
  kStepFieldConnectionPrepare, kStepFieldConnectionClose, kStepNumbersWriteBack, kStepFieldPageWireRewrite,
  kStepDeviceReferenceReset, kStepDeviceReferencePage, kStepDeviceReferenceClose,
  kStepCableReferencePage, kStepCableReferenceReport,
  kStepOpticalReportStart, kStepOpticalReportPage, kStepOpticalReportEnd,
  kStepScrewPointReset, kStepScrewPointPage,
  kStepPotentialCollectPage, kStepPageConnectionLabelsPage, kStepCableMarksPage,
  kStepPageWireWrite, kStepDevicesToPlaces, kStepGlandsToPlaces, kStepTerminalLinks,
  kStepIecLinkPhase, kStepIecLinkStep, kStepIecLinkClear, kStepIecLinkRowsLoad, kStepIecLinkChecks,
  kStepIecLinkRowsWrite, kStepIecLinkProgressTotal, kStepIecLinkStepProgressTotal,
  kStepPotentialStart, kStepPotentialFinish, kStepPotentialEnd,
  kStepColumnOrderCheck, kStepSequenceNumbersCheck,
  kStepCount
};

// A step's call: `page` is the page of a per-page step (0 for the others), `argument`
// the step's own (the direction of the bus wire references, the report mode of the
// optical report, the link flag of the IEC 61850 steps; the IEC 61850 link step of a
// multi-field pass takes in `page` whether it collects the cover pages (the pass that
// works on the pages) or rewrites them). A step's result is 0, or non-zero
// where its caller stops (the checks: a failure; the link steps: the run ends).
typedef int32_t (*AnalysisStepProc)(int32_t page, int32_t argument);
