// The single-line module's variants, symbol numbering, state texts and edit state.
#include "base/variants.h"

#include <cmath>

#include "frame/module_shell.h"
#include "stores/project_state.h"
#include "stores/project_settings.h"
#include "utilitymode/utility_mode.h"

using namespace modulekit;

namespace {

constexpr int32_t kModuleSymbolLast = 2048;

struct VariantTemplates {
  const char* list;
  const char* modify;
  const char* enter;
};
// Indexed by the variant: base, BELIX, QXV, IEC.
constexpr VariantTemplates kTemplates[4] = {
    {"MonolineasListaBox", "MonolineasModositBox", "MonolineasMegadBox"},
    {"BELIXListaBox", "BELIXModositasBox", "BELIXMegadasBox"},
    {"QXVListaBox", "QXVModositasBox", "QXVMegadasBox"},
    {"IECSingleListBox", "IECModifyDeviceBox", "IECSetDeviceBox"},
};

constexpr const char* kStateTexts[5] = {"Új berendezés...", "Meglévő berendezés...", "Felhasznált berendezés...",
                                        "Bontandó berendezés...", "Cserélendő berendezés..."};
constexpr const char* kStateListTexts[5] = {"", "Meglévő...", "Felhasznált...", "Bontandó....",
                                            "Cserélendő........"};

}  // namespace

SingleLineVariant SingleLineVariantOf(const SingleLineVariantInputs& in) {
  if (in.currentField != kProjectLevelField) return SingleLineVariant::kBase;
  if (in.utilityMode == 1) return SingleLineVariant::kBelix;
  if (in.utilityMode == 2) return SingleLineVariant::kQxv;
  if (in.utilityMode == 0 && in.iecOption) return SingleLineVariant::kIec;
  return SingleLineVariant::kBase;
}

SingleLineVariantInputs SingleLineVariantInputsNow() {
  SingleLineVariantInputs in;
  in.currentField = CurrentProjectSettings().currentField;
  in.utilityMode = utilitymode::UtilityDataMode();
  const ApplDllVezMu* host = ModuleHost();
  in.iecOption = host && (host->SystemOptionBits & kIecOptionBit) ? 1 : 0;
  return in;
}

SingleLineVariant SingleLineVariantNow() { return SingleLineVariantOf(SingleLineVariantInputsNow()); }

int IsQxvSingleLineProject() { return SingleLineVariantNow() == SingleLineVariant::kQxv ? 1 : 0; }

const char* SingleLineDialogTemplate(SingleLineDialog dialog, SingleLineVariant variant) {
  const VariantTemplates& t = kTemplates[static_cast<int>(variant)];
  switch (dialog) {
    case SingleLineDialog::kDeviceList: return t.list;
    case SingleLineDialog::kModify: return t.modify;
    case SingleLineDialog::kEnter: return t.enter;
  }
  return t.enter;
}

const char* SingleLineHelpName(const SingleLineVariantInputs& in) {
  if (in.currentField == kProjectLevelField) {
    if (in.utilityMode == 1) return "BELIX-SingleLine";
    if (in.utilityMode == 2) return "PELO-QXV-SingleLine";
    if (in.iecOption) return "Baylogic-SingleLine";
  }
  return "SingleLine";
}

SingleLineSymbolSource SingleLineSymbolSourceOf(int32_t number) {
  if (number <= 0) return {};
  if (number <= kModuleSymbolLast) return {false, number};
  return {true, number - kModuleSymbolLast};
}

double SingleLineAngleNormalised(double angle) {
  if (!std::isfinite(angle)) return 0;
  double a = std::fmod(angle, 360.0);
  if (a < 0) a += 360.0;
  // The angle of a symbol placed at 0, negated for the user, is 0 and not -0.
  return a + 0.0;
}

std::string SingleLinePhasesText(uint16_t phases) {
  std::string text;
  int set = 0;
  for (int i = 0; i < 3; ++i) {
    if ((phases & (1 << i)) == 0) continue;
    if (!text.empty()) text += ",";
    text += "RST"[i];
    ++set;
  }
  return set == 1 || set == 2 ? text : std::string();
}

const char* EquipmentStateText(int32_t state) { return state >= 0 && state <= 4 ? kStateTexts[state] : ""; }
const char* EquipmentStateListText(int32_t state) {
  return state >= 0 && state <= 4 ? kStateListTexts[state] : "";
}

SingleLineEditState& SingleLineEdit() {
  static SingleLineEditState state;
  return state;
}
