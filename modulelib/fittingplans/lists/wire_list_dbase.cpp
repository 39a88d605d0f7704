// The dBASE wire list of a place: the merged potential list of its generation as a dBASE
// III table, one record an entry (or a source and a target record), its texts converted to the
// code page of the outside tools when asked; written beside the old file and put in its
// place whole.
#include "wire_list_dbase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "../model/potencial_list.h"
#include "docoutput/dbase_file.h"
#include "docoutput/dbase_text_convert.h"
#include "fittingplans/fitting_plans.h"
#include "frame/file_beside.h"
#include "frame/worker.h"
#include "plans/error_log.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "../model/wire_list_settings.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int32_t kProgressText = 247;
constexpr int32_t kCannotWriteMessage = 505;

const std::vector<docoutput::DbaseField>& Layout0() {
  static const std::vector<docoutput::DbaseField> fields = {{"FROM_SIGN", 18}, {"FROM_POINT", 10}, {"TO_FIELD", 18},
                                                 {"TO_PLACE", 18},  {"TO_SIGN", 18},    {"TO_POINT", 10},
                                                 {"WIRES", 33},     {"UJJEL", 2}};
  return fields;
}

const std::vector<docoutput::DbaseField>& Layout1() {
  static const std::vector<docoutput::DbaseField> fields = {{"FROM_SIGN", 64}, {"WIRES", 33}, {"UJJEL", 2}};
  return fields;
}

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

// A value as its field takes it: through the scratch buffer of the conversion, then at
// most the field's width less one characters.
std::string Value(const std::string& text, int width, bool convert) {
  char scratch[128] = {};
  std::memcpy(scratch, text.data(), std::min(text.size(), sizeof scratch - 1));
  if (convert) docoutput::DbaseConvertText(scratch);
  std::string value(scratch, strnlen(scratch, sizeof scratch));
  if (static_cast<int>(value.size()) > width - 1) value.resize(static_cast<size_t>(width - 1));
  return value;
}

std::string WireTypeName(uint8_t index) {
  const WireTypeList& list = FieldRecords().wireTypes;
  if (index >= kWireTypesMaximum) return {};
  return Text(list.entry[index].name, sizeof list.entry[index].name);
}

std::string StateLetter(uint8_t state) {
  if (!CurrentWireListSettings().isCostCode) return "- ";
  static const char letters[] = "NFBC";
  return std::string(1, state >= 1 && state <= 4 ? letters[state - 1] : 'U') + " ";
}

bool Wanted() {
  const int32_t choice = FittingGeneration().choice;
  return choice == kFitGenerateWireListDbase || (choice == kFitGenerateAll && CurrentWireListSettings().potListGen);
}

// A file name's characters that a path cannot hold ("?" too: the name of a place of no
// known field would otherwise never be written).
void PathSafe(std::string& text) {
  for (char& c : text)
    if (std::strchr("\"*/:<>\\|?", c) && c != 0) c = '_';
}

}  // namespace

void WireListDbaseFileName(char* buffer, size_t size) {
  if (!buffer || size == 0) return;
  std::memset(buffer, 0, size);
  const WireListSettings& s = CurrentWireListSettings();
  std::string path;
  if (s.egyediDbase) {
    path = Text(s.dBasePath, sizeof s.dBasePath) + Text(s.dBaseName, sizeof s.dBaseName);
  } else {
    char field[64] = "";
    if (s.alfaName) AppendFieldPrefix(field);
    const int32_t current = FieldUnit().currentField;
    std::string fieldPart = field + (current >= 1 ? FittingFieldName(current) : std::string("ME??"));
    if (current >= 1 && FittingFieldName(current).empty()) fieldPart = field + std::string("ME??");
    char sign[80] = "";
    // The list is the place's: no rail of it names the file, whichever was drawn last.
    PlaceSignText(s.alfaName ? 1 : 0, FittingGeneration().currentPlace, 0, sign);
    std::string placePart = sign;
    PathSafe(placePart);
    std::string name;
    if (s.alfaField) name = fieldPart + (s.alfaName ? "" : "_");
    name += placePart;
    PathSafe(name);
    char folder[MAX_PATH] = "";
    FieldDirectoryGet(folder);
    path = std::string(folder);
    if (!path.empty() && path.back() != '\\') path += '\\';
    path += name + ".Dbf";
  }
  std::snprintf(buffer, size, "%s", path.c_str());
}

int32_t ExportWireListDbase() {
  LoadWireListSettings();
  if (!Wanted()) return 0;
  char text[128] = "";
  ElSysString(kProgressText, text, sizeof text);
  ProgressInfoText(text);
  if (!PotencialListCollecting() || PotencialListCount() == 0) return 0;
  char path[256];
  WireListDbaseFileName(path, sizeof path);
  const bool layout1 = CurrentWireListSettings().dbaseType == 1;
  docoutput::DbaseWriter file(layout1 ? Layout1() : Layout0(), docoutput::DbaseDate::kUtc);
  auto cannotWrite = [&](DWORD error) {
    ErrorListAddMessage(kCannotWriteMessage, -1, -1, -1);
    HibaNaplo(kErrorContinuation, (std::string("File: ") + path).c_str());
    const std::string why = FileWriteFailureText(path, error);
    for (size_t at = 0; at < why.size();) {
      const size_t end = std::min(why.find('\n', at), why.size());
      if (end > at) HibaNaplo(kErrorContinuation, why.substr(at, end - at).c_str());
      at = end + 1;
    }
    return 1;
  };
  if (!file.Create(path)) return cannotWrite(file.Error());
  const bool convert = docoutput::DbaseTextConvert().konvertIs && docoutput::DbaseConvertOpen();
  struct ConvertEnd {
    bool open;
    ~ConvertEnd() {
      if (open) docoutput::DbaseConvertClose();
    }
  } convertEnd{convert};
  PotencialListEntry r{};
  for (int32_t i = 0; PotencialListEntryGet(i, &r) == 0 && WorkerKeepRunning(); ++i) {
    const std::string wires = Value(WireTypeName(r.wireType), 33, convert);
    const std::string state = StateLetter(r.state);
    if (!layout1) {
      file.Append({Value(Text(r.fromSign, sizeof r.fromSign), 18, convert),
                   Value(Text(r.fromPoint, sizeof r.fromPoint), 10, convert),
                   Value(Text(r.toField, sizeof r.toField), 18, convert),
                   Value(Text(r.toPlace, sizeof r.toPlace), 18, convert),
                   Value(Text(r.toSign, sizeof r.toSign), 18, convert),
                   Value(Text(r.toPoint, sizeof r.toPoint), 10, convert), wires, state});
      continue;
    }
    // Each part is taken through the scratch buffer and joined within the field's bound.
    auto joined = [&](std::initializer_list<std::string> parts) {
      std::string out;
      for (const std::string& p : parts) out = Value(out + Value(p, 128, convert), 64, false);
      return out;
    };
    file.Append({joined({Text(r.fromSign, sizeof r.fromSign), Text(r.fromPoint, sizeof r.fromPoint)}), wires, state});
    file.Append({joined({Text(r.toField, sizeof r.toField), Text(r.toPlace, sizeof r.toPlace),
                         Text(r.toSign, sizeof r.toSign), Text(r.toPoint, sizeof r.toPoint)}),
                 wires, state});
  }
  if (!file.Finish()) return cannotWrite(file.Error());
  return 0;
}

}  // namespace fittingplans
