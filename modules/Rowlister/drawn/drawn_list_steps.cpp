// The drawn list steps.
#include "drawn/drawn_list_steps.h"

#include <string>

#include "lists/catalogue_walks.h"
#include "cp1250.h"
#include "drawn/drawn_list_pages.h"
#include "drawn/drawn_symbol_cells.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "base/list_grid.h"
#include "base/list_settings.h"
#include "base/list_page_area.h"
#include "plans/error_log.h"
#include "plans/page_context.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kCircuitDatabase[] = "Rezevovo";
constexpr char kCircuitIdentification[] = "LogikalSymbolData for TarvoCAD VOLMARK V8.4";

struct DrawnStep {
  int32_t kind;
  int32_t progressText;
  const char* progressFallback;
};

void Begin(const DrawnStep& step, const ListGrid& grid) {
  const std::string text = ModuleString(step.progressText, cp1250::FromUtf8(step.progressFallback).c_str(), 256);
  ProgressInfoText(text.c_str());
  HibaNaplo(0, ("       " + text).c_str());
  DrawnListGrid() = grid;
  StartDrawnList(step.kind);
  ClearMarkerContextList();
}

double Width() { return ListPageAreaOf().usableWidth; }

}  // namespace

void FrameListStep() {
  uint8_t cells = ListSettings().frameCellsPerRow;
  Begin({kDrawnFrames, 161, "Keretlista készítése"}, FrameGridCompute(ListSettings(), Width(), cells));
  SymbolDatabaseWalk(kWalkFrames, kCircuitDatabase, kCircuitIdentification, 3, 2, FrameCell);
  DrawnListEnd();
}

void CircuitSymbolListRun() {
  uint8_t cells = ListSettings().circuitCellsPerRow;
  Begin({kDrawnCircuitSymbols, 162, "Áramköri szimbólumlista készítése"}, SymbolGridCompute(ListSettings(), Width(), cells));
  SymbolDatabaseWalk(kWalkCircuitSymbols, kCircuitDatabase, kCircuitIdentification, 4, 1, CircuitSymbolCell);
  DrawnListEnd();
}

void CircuitSymbolListCount() {
  SymbolDatabaseWalk(kWalkCircuitSymbols, kCircuitDatabase, kCircuitIdentification, 4, 1, nullptr);
  Worker().total += CatalogueWalk().itemCount;
}

void SingleLineSymbolListStep() {
  uint8_t cells = ListSettings().singleLineCellsPerRow;
  Begin({kDrawnSingleLine, 163, "Egyvonalas szimbólumlista készítése"}, SingleLineGridCompute(ListSettings(), Width(), cells));
  SymbolDatabaseWalk(kWalkSingleLine, "Monoline", "SingleSymbolData for TarvoCAD VOLMARK V8.4", 5, 1, SingleLineSymbolCell);
  DrawnListEnd();
}

void LayoutSymbolListStep() {
  uint8_t cells = ListSettings().layoutCellsPerRow;
  Begin({kDrawnLayoutSymbols, 164, "Elrendezési szimbólumlista készítése"},
        ScaledCellGridCompute(LayoutSettingsLoad(ListSettings()), Width(), cells));
  SymbolDatabaseWalk(kWalkPlaceSymbols, "Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4", 6, 1, LayoutSymbolCell);
  DrawnListEnd();
}

void CabinetListStep() {
  uint8_t cells = ListSettings().cabinetCellsPerRow;
  Begin({kDrawnCabinets, 165, "Szekrénylista készítése"}, ScaledCellGridCompute(CabinetSettingsLoad(ListSettings()), Width(), cells));
  SymbolDatabaseWalk(kWalkCabinets, "Szekreny", "FieldSymbolData for TarvoCAD VOLMARK V9.3", 7, 1, CabinetCell);
  DrawnListEnd();
}
