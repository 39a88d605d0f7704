// The web updater's user settings in "UserSettings\Refresh.ini" beside its program: the
// refresh type, the update parts taking part in a run and the proxy of the connection.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

// The update worker reads the switches while the settings dialog may flip them on the
// window thread.
struct RefreshParts {
  std::atomic<bool> systems = true;
  std::atomic<bool> help = true;
  std::atomic<bool> symbols = true;
  std::atomic<bool> manufacturers = true;
  RefreshParts() = default;
  RefreshParts(const RefreshParts& other) { *this = other; }
  RefreshParts& operator=(const RefreshParts& other) {
    systems = other.systems.load();
    help = other.help.load();
    symbols = other.symbols.load();
    manufacturers = other.manufacturers.load();
    return *this;
  }
};

// One proxy value as it is now and as it was last read or written.
struct ProxyValue {
  std::string current;
  std::string stored;
};

struct ProxySettings {
  bool useProxy = false;
  bool useProxyStored = false;
  ProxyValue host, address, port, user;
  // The proxy password as it is now and as it was last read or written; the settings file
  // holds it only sealed for the user (ProxyPasswordSeal).
  std::string password;
  std::string passwordStored;
};

struct RefreshSettings {
  int32_t type = 0;
  int32_t typeStored = 0;
  RefreshParts parts;
  ProxySettings proxy;
};

extern RefreshSettings g_Refresh;

// The settings file of the updater in the given program folder (with its final backslash).
std::string RefreshSettingsFile(const std::string& programFolder);

void ReadRefreshType(const char* settingsFile);
// A switch that is neither "Yes" nor "No" keeps its value.
void ReadRefreshParts(const char* settingsFile);
void ReadProxySettings(const char* settingsFile);
// The proxy section of the settings file into the given settings.
void ProxySettingsRead(const char* settingsFile, ProxySettings& proxy);
// Writes the proxy keys whose current value differs from the stored one; false when a
// write failed (the file is then as it was before that write).
bool WriteProxySettings(const char* settingsFile);
// Writes the four switches of "Refreshing" and the type when it changed.
bool WriteRefreshSettings(const char* settingsFile);

// "ProxyPassword" as the settings file keeps it: "DP:" and the hexadecimal blob of the
// platform's data protection for the current user; "" for an empty password, and "" when
// it cannot be sealed (nothing is written in the clear).
std::string ProxyPasswordSeal(const std::string& password);
// The password of a stored value: a sealed one opened (empty when it does not open for
// this user), or one in the older scrambled form unscrambled.
std::string ProxyPasswordOpen(const std::string& stored);

struct ProxyParameters {
  bool useProxy = false;
  std::string server;        // "ProxyHost" followed by "ProxyAdressHTP"
  std::string portOrBypass;  // ":" + port, or "<local>"
  std::string user;
  std::string password;
};
ProxyParameters ProxyParametersGet();
// The same from a proxy read apart from the shared settings (the update worker's own copy).
ProxyParameters ProxyParametersOf(const ProxySettings& proxy);
