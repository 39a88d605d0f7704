// The plan-mark order settings and the plan marks they compose.
#include "templates/plan_mark_order.h"

#include <cstdio>
#include <cstring>

#include "frame/user_settings.h"
#include "stores/record_text.h"

namespace {

constexpr char kSection[] = "DevicePlanSignOrder";
constexpr int kPlaceRepeat = 32101, kQuestionIs = 32105, kFirstSymbol = 32106;
constexpr int kPageInSign = 32111, kIsPrefix = 32112, kPrefix = 32113, kIsSufix = 32114, kSufix = 32115;
constexpr int kAfterClass = 32116, kBeforeClass = 32117, kSample = 32119;
constexpr int kHorizontalButton = 10327, kVerticalButton = 10329, kHorizontalRadio = 32102, kVerticalRadio = 32103;
constexpr size_t kMarkLength = 16;

struct FlagKey {
  const char* key;
  int32_t PlanSignOrderSettings::*field;
};
constexpr FlagKey kFlags[] = {
    {"Horizontal", &PlanSignOrderSettings::Horizontal},   {"PlaceRepeat", &PlanSignOrderSettings::PlaceRepeat},
    {"FirstSymbol", &PlanSignOrderSettings::FirstSymbol}, {"PageInSign", &PlanSignOrderSettings::PageInSign},
    {"IsPrefix", &PlanSignOrderSettings::IsPrefix},       {"IsSufix", &PlanSignOrderSettings::IsSufix},
    {"AfterClass", &PlanSignOrderSettings::AfterClass},   {"QuestionIs", &PlanSignOrderSettings::QuestionIs},
};

void FlagsExchange(PlanSignOrderSettings& s, int write) {
  for (const FlagKey& f : kFlags) {
    int32_t bits = s.*f.field ? 1 : 0;
    SettingFlagExchange(kSection, f.key, '-', &bits, write, 1);
    if (!write) s.*f.field = bits & 1;
  }
}

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

}  // namespace

PlanSignOrderSettings& PlanSignOrder() {
  static PlanSignOrderSettings settings;
  return settings;
}

void PlanSignOrderSettingsRead() {
  PlanSignOrderSettings& s = PlanSignOrder();
  FlagsExchange(s, 0);
  IniTextExchange(SettingsFilePath(), kSection, "Prefix", "", s.Prefix, sizeof s.Prefix, 1);
  IniTextExchange(SettingsFilePath(), kSection, "Sufix", "", s.Sufix, sizeof s.Sufix, 1);
}

void PlanSignOrderSettingsWrite() {
  PlanSignOrderSettings& s = PlanSignOrder();
  FlagsExchange(s, 1);
  IniTextExchange(SettingsFilePath(), kSection, "Prefix", "", s.Prefix, sizeof s.Prefix, 0);
  IniTextExchange(SettingsFilePath(), kSection, "Sufix", "", s.Sufix, sizeof s.Sufix, 0);
}

void PlanSignOrderSeparatorsCheck(PlanSignOrderSettings& s) {
  if (s.IsPrefix && !s.Prefix[0]) s.IsPrefix = 0;
  if (s.IsSufix && !s.Sufix[0]) s.IsSufix = 0;
}

std::string PlanSignCompose(const PlanSignOrderSettings& s, const char* code, int32_t number, int32_t page) {
  const std::string prefix = s.IsPrefix ? std::string(s.Prefix, strnlen(s.Prefix, 3)) : "";
  const std::string sufix = s.IsSufix ? std::string(s.Sufix, strnlen(s.Sufix, 3)) : "";
  const std::string numberText = std::to_string(number);
  const std::string pageText = std::to_string(page);
  std::string mark = code ? code : "";
  if (!s.PageInSign)
    mark += prefix + numberText + sufix;
  else if (s.AfterClass)
    mark += prefix + pageText + sufix + numberText;
  else
    mark += numberText + prefix + pageText + sufix;
  if (mark.size() > kMarkLength) mark.resize(kMarkLength);
  return mark;
}

void PlanSignSamplePreview(HWND dialog, const PlanSignOrderSettings& s) {
  SetDlgItemTextA(dialog, kSample, PlanSignCompose(s, "SR", 12, 24).c_str());
}

void PlanSignOrderDialogSwitches(HWND dialog, const PlanSignOrderSettings& s) {
  Check(dialog, kIsPrefix, s.IsPrefix != 0);
  Check(dialog, kIsSufix, s.IsSufix != 0);
  Check(dialog, kPageInSign, s.PageInSign != 0);
  Enable(dialog, kPrefix, s.IsPrefix != 0);
  Enable(dialog, kSufix, s.IsSufix != 0);
  Enable(dialog, kAfterClass, s.PageInSign != 0);
  Enable(dialog, kBeforeClass, s.PageInSign != 0);
  Check(dialog, kAfterClass, s.AfterClass != 0);
  Check(dialog, kBeforeClass, s.AfterClass == 0);
  Check(dialog, kPlaceRepeat, s.PlaceRepeat == 0);
  Check(dialog, kQuestionIs, s.QuestionIs == 0);
  Check(dialog, kFirstSymbol, s.FirstSymbol == 0);
}

void PlanSignOrderDirectionButtons(HWND dialog, const PlanSignOrderSettings& s) {
  const bool vertical = s.Horizontal == 1;
  SendDlgItemMessageA(dialog, kVerticalButton, BM_SETSTATE, vertical ? TRUE : FALSE, 0);
  SendDlgItemMessageA(dialog, kHorizontalButton, BM_SETSTATE, vertical ? FALSE : TRUE, 0);
  Check(dialog, kHorizontalRadio, !vertical);
  Check(dialog, kVerticalRadio, vertical);
}

std::string PlanSignRenamed(const char* mark, const char* oldCode, const char* newCode) {
  const std::string m = mark ? mark : "";
  const std::string old = oldCode ? oldCode : "";
  size_t common = 0;
  while (common < 3 && common < m.size() && common < old.size() && m[common] == old[common]) ++common;
  std::string renamed = std::string(newCode ? newCode : "") + m.substr(common);
  if (renamed.size() > kMarkLength) renamed.resize(kMarkLength);
  return renamed;
}
