// The single-line data of the sample's utility variants on the common part (field 255),
// as the utility's registry takes it: each device placed on a single-line page coded for
// its kind at its field's voltage, its catalogue type and nominal data named as the
// device catalogue names them (the nominal data one of its type's own); each bus bar of a
// catalogue bus bar type for its voltage.
#pragma once

#include <cstdint>

// The utility's project keeps its single-line data on the common part.
constexpr char kSingleLineFolder[] = "Project\\";

// A bus bar kind of the catalogue with its one type and nominal data, for the bus bars of
// one voltage (the utility's voltage index); written on the first free elements, whose
// numbers it then holds.
struct CatalogueBusBar {
  const char* kindName;   // UTF-8
  const char* typeName;
  const char* nominalText;
  int voltage;
  int type = 0, nominal = 0;
};

// `all`: the project's ".All\" folder (a Windows path ending with '\'); Segbase started.
bool CatalogueBusBarsWrite(const char* all, CatalogueBusBar* bars, int count);
// `code`: the utility code of a device of the single-line symbol in field f (1-3), 0 for
// a device the utility does not code (it is left as it is).
bool CommonPartDevicesCoded(const char* all, int16_t (*code)(int16_t symbol, int field));
// The common part's bus bar f is field f's, typed with the catalogue bus bar of its
// field's voltage (`fieldVoltage`, -1 none) and coded `busBarCode` of that voltage.
bool CommonPartBusBarsTyped(const char* all, const CatalogueBusBar* bars, int count, int (*fieldVoltage)(int field),
                            int16_t (*busBarCode)(int voltage));

// The PELO/SORAN variant's: its devices and bus bars coded by the QXV group's device
// kinds at their fields' voltages, and typed as for the BELIX variant.
int PeloSampleDataWrite(const char* all);
