// The single-line data of the sample's utility variants on the common part.
#include "utility_sample_data.h"

#include <cstring>
#include <memory>
#include <string>

#include "circuit_symbols.h"
#include "cp1250.h"
#include "sample_project.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_records.h"
#include "stores/record_text.h"
#include "utility_catalogues.h"

using namespace modulekit;

namespace {

constexpr int kCatalogueUnit = 2, kFieldUnit = 1;
// More than the common part's devices.
constexpr int kFieldDevices = 16;
constexpr int kKindLevel = 2, kTypeLevel = 3, kNominalLevel = 4;
// The common part's bus bars: one per field.
constexpr int kBusBarFields = 3;

// The bus bar kind with its one type and nominal data, on the first free elements.
bool BusBarTypeWrite(CatalogueBusBar& bar) {
  int kind = 0;
  bool ok = DataBaseFirstEmpty(kCatalogueUnit, kKindLevel, 1, &kind) == 0 &&
            DataBaseFirstEmpty(kCatalogueUnit, kTypeLevel, 1, &bar.type) == 0 &&
            DataBaseFirstEmpty(kCatalogueUnit, kNominalLevel, 1, &bar.nominal) == 0;
  return ok && NamedElement(kCatalogueUnit, kKindLevel, kind, cp1250::FromUtf8(bar.kindName).c_str(), 5, 0) == 0 &&
         NamedElement(kCatalogueUnit, kTypeLevel, bar.type, bar.typeName, 11, static_cast<int16_t>(kind)) == 0 &&
         NamedElement(kCatalogueUnit, kNominalLevel, bar.nominal, bar.nominalText, 4, static_cast<int16_t>(bar.type)) ==
             0;
}

bool CatalogueName(int level, int element, char* name, int size) {
  std::memset(name, 0, static_cast<size_t>(size));
  return element > 0 && DataBaseNameRead(kCatalogueUnit, level, element, name, size - 1) == 0;
}

// The first nominal data element of a catalogue type (the nominal elements name their
// type in their second segment); 0 when it has none.
int TypeFirstNominal(int type) {
  int count = 0;
  int lengths[16] = {};
  for (int element = 1; DataBaseGetSegmens(kCatalogueUnit, kNominalLevel, element, &count, lengths, 16) == 0;
       ++element) {
    int16_t parent = 0;
    int length = 0;
    if (count >= 2 &&
        DataBaseSegmensRead(kCatalogueUnit, kNominalLevel, element, 2, &parent, sizeof parent, &length) >= 0 &&
        parent == type)
      return element;
  }
  return 0;
}

// The device's own nominal data element when it is one of its type's, else the type's
// first.
int DeviceNominal(int type, int nominal) {
  int16_t parent = 0;
  int length = 0;
  if (nominal > 0 &&
      DataBaseSegmensRead(kCatalogueUnit, kNominalLevel, nominal, 2, &parent, sizeof parent, &length) >= 0 &&
      parent == type)
    return nominal;
  return TypeFirstNominal(type);
}

}  // namespace

bool CatalogueBusBarsWrite(const char* all, CatalogueBusBar* bars, int count) {
  const std::string path = std::string(all) + "Keszulek.Msf";
  if (DataBaseUnitOpen(kCatalogueUnit, path.c_str(), 1) != 0) return false;
  bool ok = true;
  for (int b = 0; ok && b < count; ++b) ok = BusBarTypeWrite(bars[b]);
  return DataBaseUnitClose(kCatalogueUnit) == 0 && ok;
}

bool CommonPartDevicesCoded(const char* all, int16_t (*code)(int16_t symbol, int field)) {
  const std::string catalogue = std::string(all) + "Keszulek.Msf";
  if (DataBaseUnitOpen(kCatalogueUnit, catalogue.c_str(), 0) != 0) return false;
  const std::string field = std::string(all) + kSingleLineFolder + "Mezo.Dat";
  if (DataBaseUnitOpen(kFieldUnit, field.c_str(), 1) != 0) {
    DataBaseUnitClose(kCatalogueUnit);
    return false;
  }
  bool ok = true;
  ApparatusStore& a = Apparatus();
  for (int device = 1; ok && device <= kFieldDevices && ApparatusRecordRead(kFieldUnit, device, 1, 1) >= 0; ++device) {
    // Each device stands on the place of its field.
    const int16_t utilityCode = code(a.record.singleLineSymbol, a.record.place);
    if (utilityCode == 0) continue;
    const int nominalElement = DeviceNominal(a.record.typeNumber, a.record.secondNumber);
    char type[64], nominal[64];
    ok = CatalogueName(kTypeLevel, a.record.typeNumber, type, sizeof type) &&
         CatalogueName(kNominalLevel, nominalElement, nominal, sizeof nominal);
    if (!ok) break;
    a.record.singleLineDataValue = utilityCode;
    a.record.secondNumber = static_cast<int16_t>(nominalElement);
    RecordTextSet(a.record.typeText, type);
    RecordTextSet(a.record.nominal, nominal);
    ok = ApparatusRecordWrite(kFieldUnit, device, 1, 1, 1) >= 0;
  }
  return (DataBaseUnitClose(kFieldUnit) | DataBaseUnitClose(kCatalogueUnit)) == 0 && ok;
}

bool CommonPartBusBarsTyped(const char* all, const CatalogueBusBar* bars, int count, int (*fieldVoltage)(int field),
                            int16_t (*busBarCode)(int voltage)) {
  const std::string field = std::string(all) + kSingleLineFolder + "Mezo.Dat";
  if (DataBaseUnitOpen(kFieldUnit, field.c_str(), 1) != 0) return false;
  auto data = std::make_unique<BusWireUtilityData>();
  int length = 0;
  bool ok = DataBaseSegmensRead(kFieldUnit, 0, 3, 1, &data->small, sizeof data->small, &length) >= 0;
  BusWireUtilityArrays& u = data->utility;
  for (int w = 0; ok && w < kBusBarFields; ++w) {
    const int voltage = fieldVoltage(w + 1);
    for (int b = 0; b < count; ++b) {
      if (bars[b].voltage != voltage) continue;
      u.utilityCode[w] = busBarCode(voltage);
      u.typeNumber[w] = static_cast<int16_t>(bars[b].type);
      u.nominalNumber[w] = static_cast<int16_t>(bars[b].nominal);
      RecordTextSet(u.typeName[w], bars[b].typeName);
      RecordTextSet(u.nominalText[w], bars[b].nominalText);
    }
  }
  ok = ok && DataBaseSegmensWrite(kFieldUnit, 0, 3, 1, data.get(), sizeof *data) == 0;
  return DataBaseUnitClose(kFieldUnit) == 0 && ok;
}


namespace {

// A PELO/SORAN code: the device kind (0-26) and the voltage index (0-17, "750" to "-").
constexpr int kPeloKinds = 27;
constexpr int kPeloCurrentTransformer = 0, kPeloBusBar = 7, kPeloBreaker = 14, kPeloDisconnector = 19;
// The earthing switch is of the kind "other", as the utility's kind table has none of its own.
constexpr int kPeloTransformer = 21, kPeloOther = 26;
constexpr int kPelo20kV = 9, kPelo04kV = 15;
int16_t PeloCode(int kind, int voltage) { return static_cast<int16_t>(voltage * kPeloKinds + kind + 1); }

// The voltage of field f (1-3) by the letter of its name: J 20 kV, N 0,4 kV, and the
// transformer's field T by the primary voltage its title names (20/0,4 kV); -1 other.
int FieldPeloVoltage(int field) {
  switch (SampleFieldDesignation(field)[0]) {
    case 'J':
    case 'T': return kPelo20kV;
    case 'N': return kPelo04kV;
    default: return -1;
  }
}

int16_t PeloCodeOf(int16_t symbol, int field) {
  const int voltage = FieldPeloVoltage(field);
  if (voltage < 0) return 0;
  switch (symbol) {
    case kSymbolCircuitBreaker: return PeloCode(kPeloBreaker, voltage);
    case kSymbolDisconnector: return PeloCode(kPeloDisconnector, voltage);
    case kSymbolTransformer: return PeloCode(kPeloTransformer, voltage);
    case kSymbolCurrentTransformer: return PeloCode(kPeloCurrentTransformer, voltage);
    case kSymbolEarthingSwitch: return PeloCode(kPeloOther, voltage);
    default: return 0;
  }
}

int16_t PeloBusBarCode(int voltage) { return PeloCode(kPeloBusBar, voltage); }

}  // namespace

int PeloSampleDataWrite(const char* all) {
  CatalogueBusBar bars[2] = {{"Gyűjtősín 24 kV", "Cu 40x10", "630 A\t16 kA\tCu", kPelo20kV},
                             {"Gyűjtősín 0,4 kV", "Cu 60x10", "1000 A\t50 kA\tCu", kPelo04kV}};
  return CatalogueBusBarsWrite(all, bars, 2) && CommonPartDevicesCoded(all, PeloCodeOf) &&
                 CommonPartBusBarsTyped(all, bars, 2, FieldPeloVoltage, PeloBusBarCode)
             ? 0
             : 1;
}
