// Fuzzes the readers of the project data stores: every record of the project data file,
// the field records, mounting places, apparatus records with their symbol and terminal
// blocks, and a cable file with its records. Whatever the bytes, each reader must end
// inside its buffers with a record whose texts are terminated.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "frame/module_log.h"
#include "platform_paths.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/project_settings.h"
#include "stores/cable_file.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

void CheckText(const char* text, size_t width) {
  if (std::memchr(text, 0, width) == nullptr) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = [] {
    ModuleSystemLogSet([](const char*, const char*) {});
    ModuleErrorListSet([](int, const char*) {});
    return true;
  }();
  (void)quiet;
  static ProjectHeaderRecord header;
  static FieldNameTable names;
  static FieldTitleTable titles;
  static FieldHeaderRecord field;
  static FieldStateWords words;
  static ProjectDrawSettings drawSettings;
  ProjectHeaderUpgrade(header, data, size);
  CheckText(header.designation, sizeof header.designation);
  FieldNamesUpgrade(names, data, size);
  for (auto& d : names.designation) CheckText(d, sizeof d);
  FieldTitlesUpgrade(titles, data, size, header);
  for (auto& t : titles.title) CheckText(t, sizeof t);
  FieldHeaderUpgrade(field, 7, data, size, header);
  CheckText(field.title, sizeof field.title);
  FieldStateWordsUpgrade(words, data, size);
  ProjectDrawSettingsUpgrade(drawSettings, data, size);

  const PlaceLayout layout = PlaceLayoutOf(data, size);
  const size_t placeSize = PlaceRecordSize(layout);
  if (placeSize != 0 && size >= 10 + placeSize) {
    static PlaceRecord place;
    PlaceRecordUpgrade(place, data + 10, layout);
    CheckText(place.name, sizeof place.name);
  }

  FieldRecordStore& records = FieldRecords();
  BusWireUpgrade(records.busWires, data, size);
  TerminalTypesUpgrade(records.terminalTypes, data, size);
  WireTypesUpgrade(records.wireTypes, data, size, nullptr);
  if (records.wireTypes.count < 0 || records.wireTypes.count > kWireTypesMaximum) __builtin_trap();
  NumberMapUpgrade(records.numberMap, data, size);
  FreeNumberAllocate(records.numberMap);
  BusWireGroupOrderRebuild();

  ApparatusStore& apparatus = Apparatus();
  ApparatusRecordUpgrade(apparatus.record, data, size);
  CheckText(apparatus.record.designation, sizeof apparatus.record.designation);
  const int count = size > 0 ? data[0] * 2 : 0;
  ApparatusSymbolsUpgrade(apparatus.symbols, count, data, size);
  ApparatusTerminalsUpgrade(apparatus.terminals, count, data, size);
  char name[8];
  TerminalGroupNameGet(size % 300, static_cast<int>(size & 1), name);

  CatalogueRecordStore& catalogue = CatalogueRecords();
  DeviceTypeSymbolListUpgrade(catalogue.symbols, data, size);
  if (catalogue.symbols.count > 248) __builtin_trap();
  CableTypeRecordUpgrade(catalogue.cableType, data, size);
  CostDataUpgrade(catalogue.cost, data, size);
  static ProjectSettingsRecord settings;
  std::memset(&settings, 0, sizeof settings);
  if (size) std::memcpy(&settings, data, size < sizeof settings ? size : sizeof settings);
  ProjectSettingsUpgrade(settings);
  WireSettingsCheck(settings);
  PageStyleCheck(settings);

  // The same bytes as a cable file of field 1.
  static const std::string folder = [] {
    const auto dir = std::filesystem::temp_directory_path() / "tarvo-fuzz-cables";
    std::filesystem::create_directories(dir);
    char windows[4096];
    PlatformWindowsPath(dir.string().c_str(), windows, sizeof windows);
    return std::string(windows);
  }();
  {
    char linux[4096];
    PlatformMapPath((folder + "\\Kabelok.1").c_str(), linux, sizeof linux);
    std::ofstream(linux, std::ios::binary).write(reinterpret_cast<const char*>(data),
                                                 static_cast<std::streamsize>(size));
  }
  CableStore& cables = Cables();
  cables.folder = folder;
  cables.analysisMode = 1;
  if (CableFileRead(1) == 2)
    for (int i = 0; i < 8; ++i) {
      CableRecordRead(i, 2);
      if (cables.record.coreCount > kCableCoresMaximum) __builtin_trap();
      CableEnd1SignFromCores();
    }
  return 0;
}
