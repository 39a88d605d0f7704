// The wire lists' settings of the fitting plans (section "PotencialList" of the module
// settings ini with its text and line sections): the connection list's layout, the
// rows left out of the lists and the dBASE wire list's file and table.
#pragma once

#include <cstdint>

#include "fitting_plans.h"
#include "grafik_record.h"

struct WireListSettings {
  double valueDelta = 0.5;
  int32_t potListGen = 1;
  int32_t pageScape = 1;
  int32_t pageStep = 1;
  int32_t coulomn = 5;
  int32_t sajatKeszulek = 0;
  int32_t sajatSorkapocs = 0;
  int32_t egyediDbase = 0;
  int32_t alfaName = 1;
  int32_t alfaField = 1;
  char dBaseName[256] = "WireList.Dbf";
  char dBasePath[256] = "\\V82\\TarvoWin32\\Tmp\\";
  int32_t dbaseType = 0;
  int32_t onePage = 1;
  int32_t isNumbering = 1;
  double headerDist = 5, dataDist = 5;
  double numberSize = 10, numberSizeX = 1.5;
  double signSize = 35, signSizeX = 1.5;
  double pointSize = 15, pointSizeX = 1.5;
  double foreignSize = 40, foreignSizeX = 1.5;
  int32_t isWireSign = 1;
  double wireSignSize = 10, wireSignSizeX = 5;
  double separatorSize = 5;
  int32_t isCostCode = 1;
  double costSize = 25, costSizeX = 1.5;
  TextAttrib headerText{}, planText{}, foreignText{}, numberText{}, costCodeText{};
  LineAttrib frameLine{0, 0, 4}, signLine{0, 2, 2}, separatorLine{0, 7, 1};
};
// The live block and the values last read from the ini.
WireListSettings& CurrentWireListSettings();
WireListSettings& ReadWireListSettings();
// The defaults of a block.
WireListSettings WireListSettingsDefaults();

// Reads again at the next load (a new run of the module).
void WireListSettingsForget();
