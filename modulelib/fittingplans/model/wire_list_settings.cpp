// The wire lists' settings, read once a module run and written back where they changed.
#include "wire_list_settings.h"

#include <cstring>

#include "docoutput/dbase_text_convert.h"
#include "list_settings_visit.h"

using namespace modulekit;

namespace fittingplans {

namespace {

constexpr char kSection[] = "PotencialList";


WireListSettings Defaults() {
  WireListSettings s;
  s.headerText = ListTextAttrib(0, 1, 4, 2.25, 6.0);
  s.planText = ListTextAttrib(2, 0, 3, 1.5, 5.0);
  s.foreignText = ListTextAttrib(1, 0, 3, 1.5, 5.0);
  s.numberText = ListTextAttrib(7, 0, 3, 2.0, 5.0);
  s.costCodeText = ListTextAttrib(7, 0, 3, 1.5, 5.0);
  return s;
}

struct Images {
  bool loaded = false;
  WireListSettings read;
};
Images& Read() {
  static Images images;
  return images;
}

// Every key in the order of the section, then the attribute sections.
template <typename Visit>
void EachSetting(WireListSettings& c, WireListSettings& r, Visit visit) {
  visit.RealIn("ValueDelta", &c.valueDelta, &r.valueDelta, 0.1, 5);
  visit.Int("PotListGen", &c.potListGen, &r.potListGen, 0, 1);
  visit.Int("PageScape", &c.pageScape, &r.pageScape, 0, 1);
  visit.Int("PageStep", &c.pageStep, &r.pageStep, 0, 1);
  visit.Int("Coulomn", &c.coulomn, &r.coulomn, 1, 5);
  visit.Int("SajatKeszulek", &c.sajatKeszulek, &r.sajatKeszulek, 0, 1);
  visit.Int("SajatSorkapocs", &c.sajatSorkapocs, &r.sajatSorkapocs, 0, 1);
  visit.Int("EgyediDbase", &c.egyediDbase, &r.egyediDbase, 0, 1);
  visit.Int("AlfaName", &c.alfaName, &r.alfaName, 0, 1);
  visit.Int("AlfaField", &c.alfaField, &r.alfaField, 0, 1);
  visit.Str("dBaseName", c.dBaseName, r.dBaseName);
  visit.Str("dBasePath", c.dBasePath, r.dBasePath);
  visit.Int("DbaseType", &c.dbaseType, &r.dbaseType, 0, 1);
  visit.Int("OnePage", &c.onePage, &r.onePage, 0, 1);
  visit.Int("IsNumbering", &c.isNumbering, &r.isNumbering, 0, 1);
  visit.RealIn("HeaderDist", &c.headerDist, &r.headerDist, 0.1, 100);
  visit.RealIn("DataDist", &c.dataDist, &r.dataDist, 0.1, 100);
  visit.RealIn("NumberSize", &c.numberSize, &r.numberSize, 0.1, 100);
  visit.RealIn("NumberSizeX", &c.numberSizeX, &r.numberSizeX, 0.1, 100);
  visit.RealIn("SignSize", &c.signSize, &r.signSize, 0.1, 100);
  visit.RealIn("SignSizeX", &c.signSizeX, &r.signSizeX, 0.1, 100);
  visit.RealIn("PointSize", &c.pointSize, &r.pointSize, 0.1, 100);
  visit.RealIn("PointSizeX", &c.pointSizeX, &r.pointSizeX, 0.1, 100);
  visit.RealIn("ForeignSize", &c.foreignSize, &r.foreignSize, 0.1, 100);
  visit.RealIn("ForeignSizeX", &c.foreignSizeX, &r.foreignSizeX, 0.1, 100);
  visit.Int("IsWireSign", &c.isWireSign, &r.isWireSign, 0, 1);
  visit.RealIn("WireSignSize", &c.wireSignSize, &r.wireSignSize, 0.1, 100);
  visit.RealIn("WireSignSizeX", &c.wireSignSizeX, &r.wireSignSizeX, 0.1, 100);
  visit.RealIn("SeparatorSize", &c.separatorSize, &r.separatorSize, 0.1, 100);
  visit.Int("IsCostCode", &c.isCostCode, &r.isCostCode, 0, 1);
  visit.RealIn("CostSize", &c.costSize, &r.costSize, 0.1, 100);
  visit.RealIn("CostSizeX", &c.costSizeX, &r.costSizeX, 0.1, 100);
  visit.Text("PotencialHeaderText", &c.headerText, &r.headerText);
  visit.Text("PotencialPlanText", &c.planText, &r.planText);
  visit.Text("PotencialForeignText", &c.foreignText, &r.foreignText);
  visit.Text("PotencialNumberText", &c.numberText, &r.numberText);
  visit.Text("PotencialCostCodeText", &c.costCodeText, &r.costCodeText);
  visit.Line("PotencialFrameLine", &c.frameLine, &r.frameLine);
  visit.Line("PotencialSignLine", &c.signLine, &r.signLine);
  visit.Line("PotencialSeparatorLine", &c.separatorLine, &r.separatorLine);
}


}  // namespace

WireListSettings& CurrentWireListSettings() {
  static WireListSettings current = Defaults();
  return current;
}

WireListSettings& ReadWireListSettings() { return Read().read; }

WireListSettings WireListSettingsDefaults() { return Defaults(); }

int32_t& WireListDbaseSwitch() { return CurrentWireListSettings().potListGen; }

void LoadWireListSettings() {
  Images& images = Read();
  if (images.loaded) return;
  images.loaded = true;
  SettingsDefaultFile();
  docoutput::DbaseTextConvertSettingsRead();
  WireListSettings& c = CurrentWireListSettings();
  c = Defaults();
  images.read = c;
  EachSetting(c, images.read, ListSettingsReader{kSection});
}

void WireListSettingsForget() { Read() = Images{}; }

void SaveWireListSettings() {
  SettingsDefaultFile();
  docoutput::DbaseTextConvertSettingsWrite();
  EachSetting(CurrentWireListSettings(), Read().read, ListSettingsWriter{kSection});
}

}  // namespace fittingplans
