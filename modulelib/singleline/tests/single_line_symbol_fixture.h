// Test support: a single-line symbol catalogue of one symbol on the test drive, drawn
// with whatever the test has written into the drawing buffer.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "record_api.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "symbols/symbol_place.h"
#include "temp_drive.h"
#include "work_area.h"

// The records of drawing buffer 1 become symbol `symbol` named `name` of a new
// single-line symbol catalogue in the drive's "TarvoWin32\Data\"; the buffer is
// emptied. The database must be started.
inline void SingleLineSymbolCatalogueWrite(const TempDrive& drive, int32_t symbol, const char* name) {
  DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  const std::vector<uint8_t> bytes(drawing->data, drawing->data + drawing->position->end);
  all_grafik_layers_clear();
  std::filesystem::create_directories(drive.Linux("TarvoWin32/Data"));
  const modulelib::SymbolDatabase* database = modulelib::SymbolDatabaseOf(modulelib::kSymbolSingleLine);
  ASSERT_NE(database, nullptr);
  const int16_t levels[5] = {4, static_cast<int16_t>(symbol + 1), 0, 0, 0};
  ASSERT_EQ(modulekit::MsfDataBaseCreate(modulelib::kSymbolSingleLine, "C:\\TarvoWin32\\Data\\", database->base, levels,
                              database->identification), 0);
  ASSERT_EQ(DataBaseSetSegmens(modulelib::kSymbolSingleLine, 1, symbol, 1), 0);
  ASSERT_EQ(DataBaseSegmensWrite(modulelib::kSymbolSingleLine, 1, symbol, 1, bytes.data(), static_cast<int>(bytes.size())), 0);
  ASSERT_EQ(DataBaseNameWrite(modulelib::kSymbolSingleLine, 1, symbol, name), 0);
  ASSERT_EQ(DataBaseUnitClose(modulelib::kSymbolSingleLine), 0);
}
