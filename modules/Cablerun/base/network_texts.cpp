// Texts and log lines of the cable laying analysis.
#include "base/network_texts.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "numeric_fields.h"
#include "plans/error_log.h"

using namespace modulekit;
using namespace modulelib;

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

bool StatusLineDue() {
  using Clock = std::chrono::steady_clock;
  static Clock::time_point last{};
  static bool written = false;
  const Clock::time_point now = Clock::now();
  if (written && now - last < std::chrono::milliseconds(250)) return false;
  written = true;
  last = now;
  return true;
}

void RouteSearchStatus(const std::string& head, int32_t routes) {
  if (!StatusLineDue()) return;
  static int spinner = 0;
  static const char kSpin[4] = {'-', '\\', '|', '/'};
  spinner = (spinner + 1) & 3;
  char status[512];
  const size_t headBytes = std::min(head.size(), sizeof status - 32);
  std::memcpy(status, head.data(), headBytes);
  char* at = std::to_chars(status + headBytes, status + sizeof status - 12, routes).ptr;
  std::memcpy(at, ".path]  ", 8);
  at[8] = kSpin[spinner];
  at[9] = '\0';
  ProgressStatusText(status);
}

AnalysisRunTexts& AnalysisTexts() {
  static AnalysisRunTexts texts;
  return texts;
}
