// The circuit symbol set that the installation ships and that a new project starts with:
// contacts, push buttons, coils, switching devices, protection, transformers and
// instrument transformers, signal lamps, meters, terminals and earthing, each drawn as
// drawing records, sorted into named symbol groups, and written as a circuit symbol
// database ("Rezevovo") in which every symbol has its frame.
#pragma once

#include <cstdint>
#include <vector>

#include "stores/symbol_data_record.h"

constexpr char kCircuitSymbolIdentification[] = "LogikalSymbolData for TarvoCAD VOLMARK V8.4";
constexpr char kCircuitSymbolBase[] = "Rezevovo";

// Symbol numbers that the sample catalogues refer to.
enum CircuitSymbolNumber : int16_t {
  kSymbolMakeContact = 1,
  kSymbolBreakContact = 2,
  kSymbolChangeOverContact = 3,
  kSymbolPushButton = 4,
  kSymbolCoil = 6,
  kSymbolDelayedCoil = 7,
  kSymbolCircuitBreaker = 8,
  kSymbolDisconnector = 9,
  kSymbolLoadSwitch = 10,
  kSymbolEarthingSwitch = 11,
  kSymbolContactorPole = 12,
  kSymbolFuse = 13,
  kSymbolOvercurrentRelay = 14,
  kSymbolThermalRelease = 15,
  kSymbolCurrentTransformer = 16,
  kSymbolVoltageTransformer = 17,
  kSymbolWinding = 18,
  kSymbolTransformer = 19,
  kSymbolLamp = 20,
  kSymbolAmmeter = 21,
  kSymbolVoltmeter = 22,
  kSymbolResistor = 23,
  kSymbolTerminal = 24,
  kSymbolDisconnectTerminal = 25,
  kSymbolEarth = 26,
  kSymbolProtectiveEarth = 27,
  kSymbolFrameEarth = 28,
  kSymbolMotor = 31,
};

// The drawing records of a symbol drawn with its origin at (x, y), ending with the
// terminating record; empty for a number the set does not hold.
std::vector<uint8_t> CircuitSymbolDrawing(int number, double x = 0, double y = 0);
// The same drawing as a single-line symbol's, at the origin: its leads, the lines that
// connect it on a single-line page, in a colour of their own.
std::vector<uint8_t> SingleLineSymbolDrawing(int number);

// The frame record that the symbol database keeps for a symbol of the set (outline, text
// places and connection points of the four quarter turns), empty for another number.
modulekit::SymbolDataRecord CircuitSymbolFrame(int number);

// The name of a symbol of the set (CP1250), or null.
const char* CircuitSymbolName(int number);

// Writes folder + base + ".Msf" (folder a Windows path ending with '\') on the given
// Segbase unit and closes it, unless asked to keep it open. 0 when done. Each symbol's
// frame is frame element (2, number), named as the symbol: its drawing's extent out to
// the 5-unit raster and the connection points where its leads end, for the four
// quarter turns.
int CircuitSymbolDatabaseWrite(int unit, const char* folder, const char* base = kCircuitSymbolBase,
                               bool keepOpen = false);

// The single-line symbol set: the switching devices, protection, transformers, instrument
// transformers, meters and earthing of the circuit set, with their numbers, names and
// drawings, written as a single-line symbol database ("Monoline").
constexpr char kSingleLineSymbolIdentification[] = "SingleSymbolData for TarvoCAD VOLMARK V8.4";
constexpr char kSingleLineSymbolBase[] = "Monoline";
bool SingleLineSymbolInSet(int number);
int SingleLineSymbolDatabaseWrite(int unit, const char* folder, const char* base = kSingleLineSymbolBase,
                                  bool keepOpen = false);
