// Texts and log lines of the cable laying analysis.
#include "network/network_texts.h"

#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "numeric_fields.h"
#include "plans/error_log.h"

// Fetches the analysis's texts from the module's string resources and passes them to the error log
// and the progress display. Titles and free lines are logged as plain text, errors under their own
// string id. A text that cannot be loaded becomes an empty string, and its line is still logged.
std::string NetworkString(int32_t id) {
  char text[512] = "";
  if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text) <= 0) return "";
  return text;
}

void NetworkStepTitle(int32_t id) {
  const std::string title = NetworkString(id);
  HibaNaplo(kErrorPlainText, title.c_str());
  ProgressInfoText(title.c_str());
}

void NetworkError(int32_t id) { HibaNaplo(id, NetworkString(id).c_str()); }

void NetworkLogLine(const std::string& line) { HibaNaplo(kErrorPlainText, line.c_str()); }

// Falls back to "mm" without a settings record; an empty unit text is returned as it is.
std::string DrawingUnitName() {
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord) return "mm";
  const DrawingSettings& d = *host->DrawingSettingsRecord;
  return std::string(d.UnitText, strnlen(d.UnitText, sizeof d.UnitText));
}

std::string SafeNumber(const char* format, double value) {
  char out[128] = "";
  FormatNumberSafe(out, format, value);
  return out;
}

// Created at the first call and shared by all callers until the program ends.
AnalysisRunTexts& AnalysisTexts() {
  static AnalysisRunTexts texts;
  return texts;
}
