// The module texts of the circuit diagram module: labels of the device dialogs and
// lists and words of the status echo, read once at the start from the module's resource
// library, the electrical shell's string table and its plan texts.
#pragma once

namespace raster {

// The module texts: each buffer keeps its built-in default when its string is missing.
enum CircuitText {
  kTextNoName,
  kTextNoNameLong,
  kTextNoType,
  kTextWithoutType,
  kTextNewInstallation,
  kTextExistingInstallation,
  kTextUsedInstallation,
  kTextDismantleInstallation,
  kTextReplaceInstallation,
  kTextDisplayed,
  kTextPanelled,
  kTextSmallPanel,
  kTextRail,
  kTextCore,
  kTextSelected,
  kTextNewDevice,
  kTextNew,
  kTextExistingDevice,
  kTextExisting,
  kTextUsed,
  kTextDismantle,
  kTextReplace,
  kTextOptional,
  kTextPlanned,
  kTextNotPanelled,
  kTextMarkShown,
  kTextMarkHidden,
  kTextMarkNone,
  kTextField,
  kTextStart,
  kTextEnd,
  kTextPanel,
  kTextNewPage,
  kTextTerminalStrip,
  kTextFieldLabel,
  kTextSpare,
  kTextYes,
  kTextNo,
  kTextExchange,
  kTextJunction,
  kTextScrewJunction,
  kTextBox,
  kTextSymbol,
  kTextConnection,
  kTextReference,
  kTextModule3,
  kTextModule4,
  kTextModule5,
  kTextModule12,
  kTextModule13,
  kTextModule14,
  kTextModule15,
  kTextModule16,
  kTextModule19,
  kTextModule37,
  kTextModule38,
  kCircuitTextCount
};
const char* CircuitTextGet(CircuitText text);
void CircuitTextsLoad();

}  // namespace raster
