#include "refresh_settings.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "win32.h"
#include "win32_dpapi.h"

RefreshSettings g_Refresh;

namespace {

std::string IniGet(const char* file, const char* section, const char* key, const char* fallback, size_t capacity) {
  std::vector<char> text(capacity + 1, '\0');
  GetPrivateProfileStringA(section, key, fallback, text.data(), static_cast<DWORD>(capacity + 1), file);
  return text.data();
}

void SwitchRead(const char* file, const char* key, std::atomic<bool>* value) {
  const std::string text = IniGet(file, "Refreshing", key, "", 15);
  if (text == "Yes") *value = true;
  if (text == "No") *value = false;
}

// "*" or empty stands for no value.
std::string ProxyText(const char* file, const char* key, size_t capacity) {
  const std::string text = IniGet(file, "Proxy", key, "*", capacity);
  return text == "*" ? std::string() : text;
}

void Stored(ProxyValue* value, std::string text) { value->current = value->stored = std::move(text); }

bool WriteIfChanged(const char* file, const char* key, ProxyValue* value) {
  if (value->current == value->stored) return true;
  if (!WritePrivateProfileStringA("Proxy", key, value->current.c_str(), file)) return false;
  value->stored = value->current;
  return true;
}

constexpr char kSealedPrefix[] = "DP:";
// The steps of the older scrambled form, repeated along the password.
constexpr int kScrambleShifts[] = {3, 7, 1, 9, 4, 2, 8, 5};
constexpr size_t kPasswordMost = 15;

}  // namespace

std::string ProxyPasswordSeal(const std::string& password) {
  if (password.empty()) return {};
  DATA_BLOB in{static_cast<DWORD>(password.size()), reinterpret_cast<BYTE*>(const_cast<char*>(password.data()))};
  DATA_BLOB out{};
  if (!CryptProtectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out)) return {};
  static const char kHex[] = "0123456789ABCDEF";
  std::string text = kSealedPrefix;
  for (DWORD i = 0; i < out.cbData; ++i) {
    text += kHex[out.pbData[i] >> 4];
    text += kHex[out.pbData[i] & 15];
  }
  LocalFree(out.pbData);
  return text;
}

std::string ProxyPasswordOpen(const std::string& stored) {
  if (stored.empty()) return {};
  if (stored.rfind(kSealedPrefix, 0) != 0) {
    // The older form: two characters per password character, the first shifted, and a
    // last character for the length.
    std::string password;
    const std::string body = stored.substr(0, stored.size() - 1);
    for (size_t i = 0; i < body.size() && password.size() < kPasswordMost; i += 2) {
      const int shift = kScrambleShifts[(i / 2) % (sizeof kScrambleShifts / sizeof kScrambleShifts[0])];
      password += static_cast<char>(static_cast<unsigned char>(body[i]) - shift);
    }
    return password;
  }
  std::vector<BYTE> bytes;
  const std::string hex = stored.substr(sizeof kSealedPrefix - 1);
  auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1; };
  for (size_t i = 0; i + 1 < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return {};
    bytes.push_back(static_cast<BYTE>(high * 16 + low));
  }
  DATA_BLOB in{static_cast<DWORD>(bytes.size()), bytes.data()};
  DATA_BLOB out{};
  if (bytes.empty() || !CryptUnprotectData(&in, nullptr, nullptr, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
    return {};
  std::string password(reinterpret_cast<const char*>(out.pbData), std::min<size_t>(out.cbData, kPasswordMost));
  std::memset(out.pbData, 0, out.cbData);
  LocalFree(out.pbData);
  return password;
}

std::string RefreshSettingsFile(const std::string& programFolder) {
  return programFolder + "UserSettings\\Refresh.ini";
}

void ReadRefreshType(const char* settingsFile) {
  const std::string text = IniGet(settingsFile, "Refresh", "Type", "0", 15);
  char* end = nullptr;
  const long type = std::strtol(text.c_str(), &end, 10);
  g_Refresh.type = (end != text.c_str() && type >= 0 && type <= 2) ? static_cast<int32_t>(type) : 0;
  g_Refresh.typeStored = g_Refresh.type;
}

void ReadRefreshParts(const char* settingsFile) {
  RefreshParts& p = g_Refresh.parts;
  SwitchRead(settingsFile, "Systems", &p.systems);
  SwitchRead(settingsFile, "Help", &p.help);
  SwitchRead(settingsFile, "Symbols", &p.symbols);
  SwitchRead(settingsFile, "Manufacturers", &p.manufacturers);
}

void ReadProxySettings(const char* settingsFile) { ProxySettingsRead(settingsFile, g_Refresh.proxy); }

void ProxySettingsRead(const char* settingsFile, ProxySettings& p) {
  p.useProxy = p.useProxyStored = IniGet(settingsFile, "Proxy", "IsProxy", "*", 15) == "Yes";
  Stored(&p.host, ProxyText(settingsFile, "ProxyHost", 63));
  Stored(&p.address, ProxyText(settingsFile, "ProxyAdressHTP", 63));
  // A port means something only with an address.
  Stored(&p.port, p.address.current.empty() ? std::string() : ProxyText(settingsFile, "ProxyPortHTP", 31));
  Stored(&p.user, ProxyText(settingsFile, "ProxyUser", 63));
  p.password = p.passwordStored = ProxyPasswordOpen(ProxyText(settingsFile, "ProxyPassword", 1023));
}

bool WriteProxySettings(const char* settingsFile) {
  ProxySettings& p = g_Refresh.proxy;
  bool ok = true;
  if (p.useProxy != p.useProxyStored) {
    if (WritePrivateProfileStringA("Proxy", "IsProxy", p.useProxy ? "Yes" : "No", settingsFile))
      p.useProxyStored = p.useProxy;
    else
      ok = false;
  }
  ok &= WriteIfChanged(settingsFile, "ProxyHost", &p.host);
  ok &= WriteIfChanged(settingsFile, "ProxyAdressHTP", &p.address);
  ok &= WriteIfChanged(settingsFile, "ProxyPortHTP", &p.port);
  ok &= WriteIfChanged(settingsFile, "ProxyUser", &p.user);
  if (p.password != p.passwordStored) {
    const std::string sealed = ProxyPasswordSeal(p.password);
    if (!p.password.empty() && sealed.empty())
      ok = false;  // not sealed: nothing is written in the clear
    else if (WritePrivateProfileStringA("Proxy", "ProxyPassword", sealed.c_str(), settingsFile))
      p.passwordStored = p.password;
    else
      ok = false;
  }
  return ok;
}

ProxyParameters ProxyParametersGet() { return ProxyParametersOf(g_Refresh.proxy); }

ProxyParameters ProxyParametersOf(const ProxySettings& p) {
  ProxyParameters out;
  if (!p.useProxy) return out;
  out.useProxy = true;
  out.server = p.host.current + p.address.current;
  out.portOrBypass = p.port.current.empty() ? "<local>" : ":" + p.port.current;
  out.user = p.user.current;
  out.password = p.password;
  return out;
}

bool WriteRefreshSettings(const char* settingsFile) {
  const RefreshParts& p = g_Refresh.parts;
  bool ok = true;
  const struct {
    const char* key;
    bool on;
  } switches[] = {{"Systems", p.systems}, {"Help", p.help}, {"Symbols", p.symbols}, {"Manufacturers", p.manufacturers}};
  for (const auto& s : switches) ok &= WritePrivateProfileStringA("Refreshing", s.key, s.on ? "Yes" : "No", settingsFile) != 0;
  if (g_Refresh.type != g_Refresh.typeStored) {
    if (WritePrivateProfileStringA("Refresh", "Type", std::to_string(g_Refresh.type).c_str(), settingsFile))
      g_Refresh.typeStored = g_Refresh.type;
    else
      ok = false;
  }
  return ok;
}
