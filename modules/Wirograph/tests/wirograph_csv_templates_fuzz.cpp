// Fuzzes the readers of the ";" separated line files: the bytes are a box connection
// point template and a device function template (read as the template dialogs read
// them, each also as the other kind) and the project's two type change tables, read row
// by row and searched as a type change does. Whatever the bytes, every text read ends
// inside its field and each read reaches the end of the file.
#include <cstdint>
#include <cstring>
#include <string>

#include "module_fuzz_base.h"
#include "templates/csv_fields.h"
#include "templates/wirograph_template_files.h"
#include "templates/template_lists.h"
#include "typechange/type_change_model.h"
#include "typechange/type_change_tables.h"

namespace {

using module_fuzz::Ended;

void CheckTemplate(const TemplateList& list) {
  FUZZ_CHECK(Ended(list.description));
  for (const TemplateTerminalEntry& e : list.entries) FUZZ_CHECK(Ended(e.name) && Ended(e.text));
}

void CheckSide(const circuit::CableTypeChangeSide& s) {
  FUZZ_CHECK(Ended(s.typeText) && Ended(s.constructionText));
  for (const auto& name : s.coreNames) FUZZ_CHECK(Ended(name));
}

void CheckSide(const circuit::DeviceTypeChangeSide& s) {
  FUZZ_CHECK(Ended(s.typeText) && Ended(s.nominalText));
  for (const auto& value : s.nominalValue) FUZZ_CHECK(Ended(value));
}

// A change table read row by row to its end; every row takes at least a byte of the file.
template <class Side>
void ReadTable(bool (*open)(int32_t), bool (*header)(), bool (*row)(Side&, Side&), Side& from, Side& to,
               size_t size) {
  if (!open(circuit::kChangeTableRead) && !header()) {
    size_t rows = 0;
    bool end = false;
    while (!end) {
      end = row(from, to);
      CheckSide(from);
      CheckSide(to);
      FUZZ_CHECK(++rows <= size + 1);
    }
  }
  circuit::ChangeTableClose();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace module_fuzz;
  using namespace circuit;
  ProjectOpenWithFieldOne();
  for (const char* name : {"Box.Csv", "CableTypeChange.Csv", "DeviceTypeChange.Csv"})
    WriteDriveFile(std::string("Data/Minta.All/") + name, data, size);
  const char* const path = "C:\\Data\\Minta.All\\Box.Csv";
  static TemplateList list;
  for (const TemplateFileKind* kind : {&BoxTemplateKind(), &FunctionTemplateKind()}) {
    TemplateFileRead(list, *kind, path, nullptr, 0);
    CheckTemplate(list);
  }
  static CableTypeChangeSide cableFrom, cableTo;
  ReadTable(CableChangeTableOpen, CableChangeHeaderRead, CableChangeRowRead, cableFrom, cableTo, size);
  static DeviceTypeChangeSide deviceFrom, deviceTo;
  ReadTable(DeviceChangeTableOpen, DeviceChangeHeaderRead, DeviceChangeRowRead, deviceFrom, deviceTo, size);
  std::memset(&cableFrom, 0, sizeof cableFrom);
  cableFrom.typeId = 12;
  CableChangeTableFind(cableFrom, cableTo);
  CheckSide(cableTo);
  std::memset(&deviceFrom, 0, sizeof deviceFrom);
  deviceFrom.typeId = 12;
  DeviceChangeTableFind(deviceFrom, deviceTo);
  CheckSide(deviceTo);
  return 0;
}
