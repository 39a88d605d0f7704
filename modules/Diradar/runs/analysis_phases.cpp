// The step table of the phase sequencer.
#include "analysis_phases.h"

#include <cstdio>
#include <string>

#include "checks/database_checks.h"
#include "checks/order_numbers.h"
#include "checks/page_element_checks.h"
#include "connections/cable_analysis.h"
#include "connections/field_connection_labels.h"
#include "connections/field_connections.h"
#include "connections/iec_links.h"
#include "connections/optical_connections.h"
#include "connections/diradar_junction_points.h"
#include "connections/page_connections.h"
#include "cp1250.h"
#include "equipment/equipment_steps.h"
#include "equipment/terminal_tables.h"
#include "equipment/wire_ends.h"
#include "equipment/work_files.h"
#include "plans/error_log.h"
#include "pointfiles/point_files.h"
#include "potentials/potential_analysis.h"
#include "stores/catalogues.h"

namespace {

const char* const kStepNames[] = {
    "Kábelek alaphelyzetbe állítása", "Kábel elemzés", "Kábel sorszámozás",
    "Lapkapcsolat alaphelyzet", "Lapelemek kigyűjtése", "Lap és mező kapcsolat elemzés",
    "Lapkapcsolatok lezárása", "Szerelésihelyek alaphelyzet", "Szerelésihelyek kigyüjtése",
    "Készülék csatlakozási pont ellenőrzés", "Készülék ellenőrzés összesítő",
    "Lap munkaállományok", "Sorszámok visszaírása",
    "Átkötéspontok alaphelyzet", "Átkötéspont elemzés", "Átkötéspont optimalizálása",
    "Körvezeték lista alaphelyzet", "Körvezeték kigyüjtése",
    "Sorkapocs alaphelyzet", "Sorkapocs elemzés", "Sorkapocs optimalizál",
    "Körvezeték referencia alaphelyzet", "Körvezeték referencia elemzés",
    "Mezőkapcsolatok előkészítése", "Mezőkapcsolatok lezárása", "Számok visszaírása",
    "Mezőkapcsolatok visszaírása",
    "Készülék referencia alaphelyzet", "Készülék referencia elemzés", "Készülék referencia lezárása",
    "Kábel referencia elemzés", "Kábel referencia jelentés",
    "Optikai jelentés kezdete", "Optikai jelentés", "Optikai elemzés és jelentés vége",
    "Csavaros kötéspont lista alaphelyzetbe állítása!", "Csavaros kötéspont elemek kigyűjtése",
    "Potenciálok kigyűjtése", "Lapkapcsolati feliratok", "Kábeljelek",
    "PageWire írása", "Készülék szerelésihelyre gyüjtése",
    "Tömszelencék és szekrények szereléshelyre gyűjtése", "Sorkapocs kapcsolatok",
    "IEC 61850 logikai kapcsolatok", "IEC 61850 logikai kapcsolatok mezőnként",
    "IEC 61850 kapcsolatok törlése", "IEC 61850 LINK sorok betöltése", "IEC 61850 kapcsolatok ellenőrzése",
    "IEC 61850 LINK sorok írása", "IEC 61850 kapcsolatok lépései", "IEC 61850 kapcsolatok lépései mezőnként",
    "Potenciál elemzés kezdete", "Potenciálok képzése és elnevezése", "Potenciál elemzés megszakítása",
    "Sorkapocs lista oszlopsorrend ellenőrzés", "Mező sorszámok ellenőrzés"};

static_assert(sizeof kStepNames / sizeof kStepNames[0] == kStepCount, "one name a step");

AnalysisStepProc g_slots[kStepCount] = {};

// The steps this module has: their slots hold them unless a test put its own there.
AnalysisStepProc ProductStep(AnalysisStep step) {
  switch (step) {
    case kStepPotentialStart: return PotentialStartStep;
    case kStepPotentialFinish: return PotentialFinishStep;
    case kStepPotentialEnd: return PotentialEndStep;
    case kStepPotentialCollectPage: return PotentialCollectPageStep;
    case kStepTerminalLinks: return TerminalLinksStep;
    case kStepJunctionReset: return ResetJunctionPoints;
    case kStepJunctionPage: return AnalyzePageJunctionPoints;
    case kStepJunctionOptimise: return OptimizeJunctionPoints;
    case kStepCableReset: return ResetCables;
    case kStepCablePage: return AnalyzePageCableMarks;
    case kStepCableNumbering: return NumberCables;
    case kStepCableReferencePage: return AnalyzePageCableReferences;
    case kStepCableReferenceReport: return CheckCableEnds;
    case kStepPageConnectionReset: return ResetPageConnections;
    case kStepPageConnectionPage: return AnalyzePageConnectionsOfPage;
    case kStepPageConnectionFinish: return FinishPageConnections;
    case kStepPageWireWrite: return WritePageWireStep;
    case kStepFieldConnectionPrepare: return StartMultiFieldConnections;
    case kStepFieldConnectionClose: return FreeFieldPageWireTables;
    case kStepFieldPageWireRewrite: return RewriteFieldPageWire;
    case kStepPageConnectionLabelsPage: return RefreshFieldConnectionLabels;
    case kStepScanPageElements: return ScanPageElements;
    case kStepCableMarksPage: return CheckFieldConnectionCoreMarks;
    case kStepOpticalReportStart: return [](int32_t, int32_t flag) { return OpticalReportStart(flag); };
    case kStepOpticalReportPage: return [](int32_t page, int32_t) { return CollectPageOptics(page); };
    case kStepOpticalReportEnd:
      return [](int32_t, int32_t flag) {
        const int32_t broken = AnalyzeOpticalConnections(flag);
        return OpticalReportEnd(flag) | broken;
      };
    case kStepIecLinkPhase: return [](int32_t, int32_t) { return RunIecLinkPhase(); };
    case kStepIecLinkStep: return [](int32_t collect, int32_t flag) { return RunIecLinkStep(flag, collect); };
    case kStepIecLinkClear: return [](int32_t, int32_t) { ClearIecLinkData(); return 0; };
    case kStepIecLinkRowsLoad: return [](int32_t, int32_t) { LoadLinkRows(); return 0; };
    case kStepIecLinkChecks: return [](int32_t, int32_t) { return RunIecLinkChecksAllFields(); };
    case kStepIecLinkRowsWrite: return [](int32_t, int32_t) { WriteLinkRowChanges(); return 0; };
    case kStepIecLinkProgressTotal: return [](int32_t, int32_t) { AddIecLinkProgressTotal(); return 0; };
    case kStepIecLinkStepProgressTotal: return [](int32_t, int32_t flag) { AddIecLinkStepProgressTotal(flag); return 0; };
    case kStepColumnOrderCheck: return [](int32_t, int32_t) { return TerminalListColumnOrderCheck(); };
    case kStepSequenceNumbersCheck: return [](int32_t, int32_t) { return FieldSequenceNumbersCheck(); };
    case kStepDeviceCheckPage: return [](int32_t page, int32_t) { RunPageChecks(page); return 0; };
    case kStepDeviceCheckSummary: return [](int32_t, int32_t) { RunDatabaseChecks(); return 0; };
    default: return nullptr;
  }
}

}  // namespace

const char* AnalysisStepName(AnalysisStep step) { return kStepNames[step]; }

int32_t AnalysisStepCall(AnalysisStep step, int32_t page, int32_t argument) {
  if (AnalysisStepProc proc = g_slots[step]) return proc(page, argument);
  if (AnalysisStepProc proc = ProductStep(step)) return proc(page, argument);
  if (AnalysisStepProc proc = EquipmentStep(step)) return proc(page, argument);
  return 0;  // every step of the table has its procedure: no finding from none
}

void AnalysisStepInstall(AnalysisStep step, AnalysisStepProc proc) { g_slots[step] = proc; }
