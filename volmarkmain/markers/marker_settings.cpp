// The marker template files ("*.Markers", an XML file of the kinds in kind order), the
// template file dialog, and the marker settings of "Marker.ini".
#include <cstdio>
#include <cstring>

#include "frame/dialog_pos.h"
#include "frame/user_settings.h"
#include "frame/xml_file.h"
#include "markers_internal.h"
#include "context/shell_context.h"
#include "paths.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr char kComment[] = "TarvoCAD VOLMARK: Plan Markered UserSettings: V9.11.170930";
constexpr char kTemplateName[] = "MarkeredPlans";
constexpr char kTemplateExtension[] = "Markers";
constexpr char kSet[] = "Set";
constexpr char kTextSection[] = "Text";
const char* const kPointSections[4] = {"Point-M", "Point-R", "Point-T", "Point-G"};

MarkerSettings g_Settings;
MarkerSettings g_Read;
bool g_Loaded = false;

MarkerSettings DefaultSettings() {
  MarkerSettings s{};
  for (auto& p : s.point) p[0] = p[1] = kMarkerNoPosition;
  s.radius = 10.0;
  std::strcpy(s.text, "???");
  s.textAttrib.color = 2;
  s.textAttrib.alignment = 3;
  s.textAttrib.paperSize = 1;
  s.textAttrib.keepUpsideDown = 1;
  s.textAttrib.width = 1.5;
  s.textAttrib.height = 5.0;
  return s;
}

void SettingsIniPath(char* path, int32_t size) { InsertDriveName("\\TarvoWin32\\UserSettings\\Marker.ini", path, size); }

void DefaultTemplateFolder(char* folder, int32_t size) { InsertDriveName("\\TarvoWin32\\Template\\", folder, size); }

// One kind of the template: its name and attributes from a `Marker` element and the
// empty `Brush` and `Line` elements inside it.
void TemplateKindRead(const char* attributes, MarkerDefinition& kind) {
  xml::AttribTextGet(attributes, "Name", kind.Name, MARKER_NAME_SIZE, "-");
  int32_t position = 1, flags = 1;
  xml::AttribIntGet(attributes, "Sequence", &position, 1, 1, MARKER_KINDS);
  xml::AttribIntGet(attributes, "OutLine", &flags, 1, 0, 1);
  kind.Position = static_cast<uint8_t>(position);
  kind.Flags = flags;
}

// The template's kinds over a zeroed record; false when the file cannot be opened or
// holds no `Marker` element.
bool TemplateRead(MarkerState* record) {
  char path[520];
  MarkerTemplatePath(path, sizeof path);
  if (!xml::FileExists(path)) return false;
  int writable = 0;
  if (xml::OpenRead(path, &writable) != 0) return false;
  std::memset(record, 0, sizeof *record);
  std::strcpy(record->Version, "V9.11");
  record->SelectedKind = -1;
  int32_t kinds = 0;
  bool inMarkers = false, inMarker = false;
  char name[64], attributes[1024];
  int closing = 0;
  while (xml::GetTagWithAttributes(name, &closing, sizeof name, attributes, sizeof attributes) == 0) {
    if (!inMarkers) {
      if (std::strcmp(name, "Markers") != 0) continue;
      if (closing) break;
      inMarkers = true;
      continue;
    }
    if (std::strcmp(name, "Markers") == 0 && closing) break;
    if (std::strcmp(name, "Marker") == 0) {
      if (!closing && kinds < MARKER_KINDS) {
        std::memset(&record->Kinds[kinds], 0, sizeof record->Kinds[kinds]);
        TemplateKindRead(attributes, record->Kinds[kinds]);
        inMarker = true;
      } else if (closing && inMarker) {
        if (kinds < 2) StoredKindFlags()[kinds] |= 1;
        ++kinds;
        inMarker = false;
      }
      continue;
    }
    // Only the empty elements carry the attributes: an end tag brings none.
    if (!inMarker || !closing) continue;
    MarkerDefinition& kind = record->Kinds[kinds];
    if (std::strcmp(name, "Brush") == 0) {
      BrushAttrib brush = kind.Brush;
      xml::XmlBrushAttribRead(attributes, brush);
      kind.Brush = brush;
    } else if (std::strcmp(name, "Line") == 0) {
      LineAttrib line = kind.Line;
      xml::XmlLineAttribRead(attributes, line);
      kind.Line = line;
    }
  }
  xml::Close();
  return kinds > 0;
}

}  // namespace

MarkerSettings& Markers() { return g_Settings; }

void MarkerSettingsLoad() {
  if (g_Loaded) return;
  g_Loaded = true;
  char path[MAX_PATH];
  SettingsIniPath(path, sizeof path);
  SettingsFileSet(path);
  MarkerSettings& s = g_Settings;
  s = DefaultSettings();
  g_Read = s;
  const int32_t left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t right = GetSystemMetrics(SM_CXMAXTRACK), bottom = GetSystemMetrics(SM_CYMAXTRACK);
  for (int32_t i = 0; i < 4; ++i) {
    SettingIntRead(kPointSections[i], "Point.X", &s.point[i][0], &g_Read.point[i][0], left, right);
    SettingIntRead(kPointSections[i], "Point.Y", &s.point[i][1], &g_Read.point[i][1], top, bottom);
  }
  SettingIntRead(kSet, "Graphics", &s.graphics, &g_Read.graphics, 0, 1);
  SettingIntRead(kSet, "DeleteMarker", &s.deleteMarker, &g_Read.deleteMarker, 0, 1);
  SettingIntRead(kSet, "DeletePage", &s.deletePage, &g_Read.deletePage, 0, 1);
  SettingIntRead(kSet, "DeleteAuto", &s.deleteAuto, &g_Read.deleteAuto, 0, 1);
  SettingDoubleRead(kSet, "Radius", &s.radius, &g_Read.radius, 0.5, 420.0);
  SettingTextRead(kSet, "Text", s.text, g_Read.text, sizeof s.text);
  TextAttribSettingsRead(kTextSection, &s.textAttrib, &g_Read.textAttrib);
  SettingTextRead(kSet, "TemplateName", s.templateName, g_Read.templateName, 256);
  SettingTextRead(kSet, "TemplatePath", s.templatePath, g_Read.templatePath, 256);
  // The fallbacks are no change of the user's: they are not written back.
  if (s.templatePath[0] == 0) DefaultTemplateFolder(s.templatePath, 256);
  if (s.templateName[0] == 0) std::snprintf(s.templateName, 256, "%s.%s", kTemplateName, kTemplateExtension);
  std::memcpy(g_Read.templatePath, s.templatePath, sizeof s.templatePath);
  std::memcpy(g_Read.templateName, s.templateName, sizeof s.templateName);
  SettingsFileSet(nullptr);
}

void MarkerSettingsSave() {
  if (!g_Loaded) return;
  char path[MAX_PATH];
  SettingsIniPath(path, sizeof path);
  SettingsFileSet(path);
  SettingsForceWriteOff();
  MarkerSettings& s = g_Settings;
  MarkerSettings& r = g_Read;
  for (int32_t i = 0; i < 4; ++i) {
    SettingIntWrite(kPointSections[i], "Point.X", r.point[i][0], s.point[i][0]);
    SettingIntWrite(kPointSections[i], "Point.Y", r.point[i][1], s.point[i][1]);
  }
  SettingIntWrite(kSet, "Graphics", r.graphics, s.graphics);
  SettingIntWrite(kSet, "DeleteMarker", r.deleteMarker, s.deleteMarker);
  SettingIntWrite(kSet, "DeletePage", r.deletePage, s.deletePage);
  SettingIntWrite(kSet, "DeleteAuto", r.deleteAuto, s.deleteAuto);
  SettingDoubleWrite(kSet, "Radius", r.radius, s.radius);
  SettingTextWrite(kSet, "Text", r.text, s.text);
  TextAttribSettingsWrite(kTextSection, &r.textAttrib, &s.textAttrib);
  SettingTextWrite(kSet, "TemplateName", r.templateName, s.templateName);
  SettingTextWrite(kSet, "TemplatePath", r.templatePath, s.templatePath);
  r = s;
  SettingsFileSet(nullptr);
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT void MarkerStateDefaults(MarkerState* record) {
  if (!TemplateRead(record)) MarkerStateBuiltInDefaults(record);
}

TARVO_EXPORT void MarkerTemplatePath(char* buffer, int32_t length) {
  if (buffer == nullptr || length <= 0) return;
  MarkerSettingsLoad();
  std::snprintf(buffer, static_cast<size_t>(length), "%s%s", g_Settings.templatePath, g_Settings.templateName);
}

TARVO_EXPORT void MarkerTemplateWrite(const MarkerState* record) {
  char path[520];
  MarkerTemplatePath(path, sizeof path);
  if (xml::Open(path) != 0) return;
  if (xml::Header() != 0 || xml::Comment(kComment) != 0 || xml::Begin("Markers", "") != 0) {
    xml::Close();
    return;
  }
  for (int32_t k = 0; k < MARKER_KINDS; ++k) {
    const MarkerDefinition& kind = record->Kinds[k];
    if (kind.Position == 0 || kind.Name[0] == 0) break;
    char name[MARKER_NAME_SIZE];
    std::memcpy(name, kind.Name, sizeof name);
    name[MARKER_NAME_SIZE - 1] = 0;
    char attributes[512] = {}, value[32];
    xml::AddAttrib(attributes, "Name", name, sizeof attributes);
    std::snprintf(value, sizeof value, "%i", static_cast<int>(kind.Position));
    xml::AddAttrib(attributes, "Sequence", value, sizeof attributes);
    std::snprintf(value, sizeof value, "%i", static_cast<int>(kind.Flags));
    xml::AddAttrib(attributes, "OutLine", value, sizeof attributes);
    const BrushAttrib brush = kind.Brush;
    const LineAttrib line = kind.Line;
    if (xml::Begin("Marker", attributes) != 0 || xml::XmlBrushAttribWrite("Brush", brush) != 0 ||
        xml::XmlLineAttribWrite("Line", line) != 0 || xml::End("Marker", 1) != 0)
      break;
  }
  xml::End("Markers", 1);
  xml::Close();
}

TARVO_EXPORT int32_t MarkerTemplateFileDialog(HWND parent, int32_t buttonId) {
  MarkerSettingsLoad();
  // "Terv jelölés sablonok (*.Markers)", "Minden fájl (*.*)"
  char filter[94] = "Terv jel\xf6l\xe9s sablonok (*.Markers)\0*.Markers\0Minden f\xe1jl (*.*)\0*.*\0";
  char loaded[94] = {};
  // The resource gives the list with "|" between the parts.
  if (ShellResources() && LoadStringA(ShellResources(), 1633, loaded, sizeof loaded - 1) > 0) {
    for (char* p = loaded; *p; ++p)
      if (*p == '|') *p = 0;
    std::memcpy(filter, loaded, sizeof filter);
  }
  // The default title is padded with dots to the buffer, as the resource's is.
  const char* const defaultTitle = "Terv jel\xf6l\xe9s sablon \xe1llom\xe1ny kijel\xf6l\xe9se:";
  char title[57];
  std::memset(title, '.', sizeof title - 1);
  title[sizeof title - 1] = 0;
  std::memcpy(title, defaultTitle, std::strlen(defaultTitle));
  if (ShellResources()) LoadStringA(ShellResources(), 1634, title, sizeof title);
  char button[17] = "Rendben.........";
  ElSysString(buttonId, button, sizeof button);
  char name[260], folder[260];
  std::memcpy(name, g_Settings.templateName, sizeof name);
  std::memcpy(folder, g_Settings.templatePath, sizeof folder);
  if (!OpenFileDialogShow(parent, name, folder, sizeof name, filter, 1, kTemplateExtension, title, button)) return 0;
  std::memcpy(g_Settings.templateName, name, sizeof name);
  std::memcpy(g_Settings.templatePath, folder, sizeof folder);
  return 1;
}

TARVO_EXPORT void GetUserMarkered_PageExecute(int32_t* position, int32_t* graphics) {
  MarkerSettingsLoad();
  if (position) {
    position[0] = g_Settings.point[kPointPageWalk][0];
    position[1] = g_Settings.point[kPointPageWalk][1];
  }
  if (graphics) *graphics = g_Settings.graphics;
}

TARVO_EXPORT void SaveUserMarkered_PageExecute(int32_t x, int32_t y, int32_t graphics) {
  MarkerSettingsLoad();
  g_Settings.point[kPointPageWalk][0] = x;
  g_Settings.point[kPointPageWalk][1] = y;
  g_Settings.graphics = graphics;
}
