// The materials plan settings: one table of keys read and written in one order.
#include "materialsedit/materials_plan_settings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plans/template_files.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace materialsedit {

namespace {

constexpr char kSection[] = "MaterialPlans";
constexpr int32_t kFilterText = 22803, kTitleText = 22804;
constexpr int32_t kSaveCommand = 1831;

using R = MaterialPlansRecord;

// One key of the section: an integer or a real field with its limits, or a whole
// attribute set in a section of its own.
struct Key {
  enum Kind { kInt, kReal, kText, kLine } kind;
  const char* name;
  int32_t R::*integer = nullptr;
  double R::*real = nullptr;
  TextAttrib R::*text = nullptr;
  LineAttrib R::*line = nullptr;
  double minimum = 0, maximum = 0;
};

Key Int(const char* name, int32_t R::*field, int32_t minimum, int32_t maximum) {
  return {Key::kInt, name, field, nullptr, nullptr, nullptr, static_cast<double>(minimum), static_cast<double>(maximum)};
}
Key Real(const char* name, double R::*field, double minimum, double maximum) {
  return {Key::kReal, name, nullptr, field, nullptr, nullptr, minimum, maximum};
}
Key Text(const char* name, TextAttrib R::*field) { return {Key::kText, name, nullptr, nullptr, field, nullptr}; }
Key Line(const char* name, LineAttrib R::*field) { return {Key::kLine, name, nullptr, nullptr, nullptr, field}; }

// The keys in the order they are read and written; the dialog position's limits are the
// virtual screen's.
std::vector<Key> Keys() {
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t right = GetSystemMetrics(SM_CXMAXTRACK), bottom = GetSystemMetrics(SM_CYMAXTRACK);
  return {
      Real("ValueDelta", &R::ValueDelta, 0.05, 100),
      Int("GenDlgClose", &R::GenDlgClose, 0, 1),
      Int("Point.X", &R::PointX, left, right),
      Int("Point.Y", &R::PointY, top, bottom),
      Int("StartPage", &R::StartPage, 1, 100),
      Int("PageScape", &R::PageScape, 0, 1),
      Int("PageStep", &R::PageStep, 0, 1),
      Int("Coulomn", &R::Coulomn, 1, 2),
      Int("ContextZiradad", &R::ContextZiradad, 0, 1),
      Int("ContextRefresh", &R::ContextRefresh, 0, 1),
      Int("ContextName", &R::ContextName, 0, 1),
      Text("HeaderText", &R::HeaderText),
      Text("DataText", &R::DataText),
      Text("TetelText", &R::TetelText),
      Real("Line1Dist", &R::Line1Dist, 0, 100),
      Real("Line2Dist", &R::Line2Dist, 0, 100),
      Real("TetelDist", &R::TetelDist, 0, 100),
      Real("TetelIn", &R::TetelIn, 0, 100),
      Real("PieceIn", &R::PieceIn, 0, 100),
      Real("QuantityIn", &R::QuantityIn, 0, 250),
      Real("OneIn", &R::OneIn, 0, 250),
      Real("AllIn", &R::AllIn, 0, 250),
      Real("SzumPriceIn", &R::SzumPriceIn, 0, 250),
      Real("SzumPriceQIn", &R::SzumPriceQIn, 0, 250),
      Real("SzumFitIn", &R::SzumFitIn, 0, 250),
      Real("SzumFitQIn", &R::SzumFitQIn, 0, 250),
      Real("TetelSpace", &R::TetelSpace, 0, 100),
      Int("TetelRow", &R::TetelRow, 0, 1),
      Int("PieceRow", &R::PieceRow, 0, 1),
      Int("QuantityRow", &R::QuantityRow, 0, 1),
      Int("FitZero", &R::FitZero, 0, 1),
      Int("DoupleSzumma", &R::DoupleSzumma, 0, 1),
      Line("SeparatorLine", &R::SeparatorLine),
      Int("TableFormat", &R::TableFormat, 0, 1),
      Int("NumberColumn", &R::NumberColumn, 0, 1),
      Real("NumberColumnX", &R::NumberColumnX, 10, 100),
      Real("dNameColumnX", &R::dNameColumnX, 10, 100),
      Real("TypeColumnX", &R::TypeColumnX, 10, 100),
      Int("ManufacColumn", &R::ManufacColumn, 0, 1),
      Real("ManufacColumnX", &R::ManufacColumnX, 10, 100),
      Real("FieldColumnX", &R::FieldColumnX, 10, 100),
      Int("SummaColumn", &R::SummaColumn, 0, 1),
      Real("SummaColumnX", &R::SummaColumnX, 10, 100),
      Int("CommentColumn", &R::CommentColumn, 0, 1),
      Real("CommentColumnX", &R::CommentColumnX, 10, 100),
      Int("TerminalOut", &R::TerminalOut, 0, 1),
      Int("MatrerialNumberColumn", &R::MatrerialNumberColumn, 0, 1),
      Real("MatrerialNumberColumnX", &R::MatrerialNumberColumnX, 10, 100),
      Int("TypeDataSheetDevice", &R::TypeDataSheetDevice, 0, 1),
      Int("TypeDataSheetTerminal", &R::TypeDataSheetTerminal, 0, 1),
      Int("TypeDataSheetCable", &R::TypeDataSheetCable, 0, 1),
      Int("TypeDataSheetMaterial", &R::TypeDataSheetMaterial, 0, 1),
      Int("TypeDataSheetCabinet", &R::TypeDataSheetCabinet, 0, 1),
  };
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// A text into a fixed buffer, cut to its room.
template <size_t N>
void Copy(char (&out)[N], const std::string& text) {
  const size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(out, text.data(), n);
  out[n] = 0;
}

void TextsLoad(MaterialPlansState& s) {
  if (s.filter[0]) return;
  const std::string filter = ModuleString(kFilterText, "Anyag lista forma sablonok (*.Mate)", sizeof s.filter);
  const std::string title =
      ModuleString(kTitleText, "Anyag lista forma sablon állomány kijelölése:........."_cp.c_str(), sizeof s.title);
  Copy(s.filter, filter);
  Copy(s.title, title);
}

}  // namespace

MaterialPlansState& MaterialPlans() {
  static MaterialPlansState state;
  return state;
}

void MaterialPlansRead(int32_t skip) {
  if (skip) return;
  MaterialPlansState& s = MaterialPlans();
  if (!s.defaultsInstalled) {
    s.plans = MaterialPlansRecord{};
    s.defaultsInstalled = 1;
  }
  R& plans = s.plans;
  R& asRead = s.asRead;
  for (const Key& k : Keys()) {
    // A key the file does not hold keeps its field, and the as-read copy takes it.
    switch (k.kind) {
      case Key::kInt:
        asRead.*k.integer = plans.*k.integer;
        SettingIntRead(kSection, k.name, &(plans.*k.integer), &(asRead.*k.integer), static_cast<int32_t>(k.minimum),
                       static_cast<int32_t>(k.maximum));
        break;
      case Key::kReal:
        asRead.*k.real = plans.*k.real;
        SettingDoubleRead(kSection, k.name, &(plans.*k.real), &(asRead.*k.real), k.minimum, k.maximum);
        break;
      case Key::kText:
        asRead.*k.text = plans.*k.text;
        TextAttribSettingsRead(k.name, &(plans.*k.text), &(asRead.*k.text));
        break;
      case Key::kLine:
        asRead.*k.line = plans.*k.line;
        LineAttribSettingsRead(k.name, &(plans.*k.line), &(asRead.*k.line));
        break;
    }
  }
}

void MaterialPlansWrite() {
  MaterialPlansState& s = MaterialPlans();
  R& plans = s.plans;
  R& asRead = s.asRead;
  const SettingsWriteBatch batch;
  for (const Key& k : Keys()) {
    switch (k.kind) {
      case Key::kInt: SettingIntWrite(kSection, k.name, asRead.*k.integer, plans.*k.integer); break;
      case Key::kReal: SettingDoubleWrite(kSection, k.name, asRead.*k.real, plans.*k.real); break;
      case Key::kText: TextAttribSettingsWrite(k.name, &(asRead.*k.text), &(plans.*k.text)); break;
      case Key::kLine: LineAttribSettingsWrite(k.name, &(asRead.*k.line), &(plans.*k.line)); break;
    }
  }
}

void MaterialPlansTemplateDlg(HWND owner, int32_t command) {
  MaterialPlansState& s = MaterialPlans();
  TextsLoad(s);
  char button[17] = {};
  std::snprintf(button, sizeof button, "%s", "Rendben.........");
  ElSysString(command, button, sizeof button);
  // The filter's parts end with '|'; a text of the resources without a pattern gets one.
  std::string pairs = Bounded(s.filter, sizeof s.filter);
  if (pairs.find('|') == std::string::npos) pairs += "|*.Mate|";
  pairs.push_back(0);
  TemplateFilterPairs(pairs.data(), pairs.size());
  char name[MAX_PATH] = {}, folder[MAX_PATH] = {};
  Copy(name, Bounded(s.plans.SablonName, sizeof s.plans.SablonName));
  Copy(folder, Bounded(s.plans.SablonPath, sizeof s.plans.SablonPath));
  if (!OpenFileDialogShow(owner, name, folder, sizeof name, pairs.c_str(), 1, "Mate", s.title, button)) return;
  Copy(s.plans.SablonName, Bounded(name, sizeof name));
  Copy(s.plans.SablonPath, Bounded(folder, sizeof folder));
  const std::string path = std::string(folder) + name;
  SettingsFileSet(path.c_str());
  if (command == kSaveCommand) MaterialPlansWrite();
  else MaterialPlansRead(0);
  SettingsFileSet("");
}

}  // namespace materialsedit
