// The layout of the materials lists drawn on plan pages and written as tables
// (`MaterialPlans`): one module-wide record with its built-in defaults and its as-read
// copy, read key by key from the current settings file (the user's, then the
// project's, or a ".Mate" template), written back key by key where it differs.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

namespace materialsedit {

constexpr int kMaterialPlansTextSize = 256;

struct MaterialPlansRecord {
  int32_t PointX = 50;
  int32_t PointY = 50;
  int32_t StartPage = 2;
  int32_t GenDlgClose = 1;
  int32_t PageScape = 1;
  int32_t PageStep = 0;
  int32_t Coulomn = 2;
  int32_t ContextZiradad = 0;
  int32_t ContextRefresh = 1;
  int32_t ContextName = 1;
  double Line1Dist = 6.0;
  double Line2Dist = 5.0;
  double TetelDist = 4.0;
  TextAttrib HeaderText{2, 0, 0, 0, 4, 1, 0, 1, 0, 0, 2.25, 6.0, 0.0};
  TextAttrib DataText{1, 0, 0, 0, 3, 1, 0, 1, 0, 0, 1.5, 5.0, 0.0};
  TextAttrib TetelText{0, 0, 0, 0, 3, 1, 0, 1, 0, 0, 1.5, 4.0, 0.0};
  LineAttrib SeparatorLine{0, 0, 2};
  int32_t TetelRow = 1;
  int32_t PieceRow = 1;
  int32_t QuantityRow = 1;
  int32_t FitZero = 1;
  int32_t DoupleSzumma = 1;
  double TetelIn = 35.0;
  double PieceIn = 100.0;
  double QuantityIn = 135.0;
  double OneIn = 170.0;
  double AllIn = 190.0;
  double SzumPriceIn = 135.0;
  double SzumPriceQIn = 190.0;
  double SzumFitIn = 135.0;
  double SzumFitQIn = 190.0;
  double TetelSpace = 0.0;
  int32_t TableFormat = 0;
  int32_t NumberColumn = 1;
  double NumberColumnX = 10.0;
  double dNameColumnX = 32.0;
  double TypeColumnX = 53.0;
  int32_t ManufacColumn = 1;
  double ManufacColumnX = 33.0;
  double FieldColumnX = 12.0;
  int32_t SummaColumn = 1;
  double SummaColumnX = 12.0;
  int32_t CommentColumn = 1;
  double CommentColumnX = 20.0;
  int32_t TerminalOut = 0;
  char SablonName[kMaterialPlansTextSize] = "MaterialList.Mate";
  char SablonPath[kMaterialPlansTextSize] = "";
  int32_t MatrerialNumberColumn = 0;
  double MatrerialNumberColumnX = 20.0;
  int32_t TypeDataSheetDevice = 1;
  int32_t TypeDataSheetTerminal = 0;
  int32_t TypeDataSheetCable = 0;
  int32_t TypeDataSheetMaterial = 0;
  int32_t TypeDataSheetCabinet = 0;
  // The step of the settings pages' up and down buttons on every real value.
  double ValueDelta = 0.5;
};

struct MaterialPlansState {
  MaterialPlansRecord plans;
  MaterialPlansRecord asRead;      // the value of every key as last read (or kept)
  int32_t sound = 1;               // "Sounds", "Materials": the end of a generation sounds
  int32_t soundAsRead = 1;
  int32_t defaultsInstalled = 0;
  int32_t settingsLoaded = 0;      // after the first run of the generation command
  char filter[79] = "";
  char title[55] = "";
};
MaterialPlansState& MaterialPlans();

// With `skip` 0: the defaults on the first call of the module's life, then every key of
// the current settings file over the record (a missing key keeps the field).
void MaterialPlansRead(int32_t skip);
// Every key the read reads, each only where it differs from the as-read copy, unless
// the settings kit writes by force.
void MaterialPlansWrite();
// Command 1831 saves the record to a ".Mate" template the user chooses, any other
// command (1830) loads one over it.
void MaterialPlansTemplateDlg(HWND owner, int32_t command);

}  // namespace materialsedit
