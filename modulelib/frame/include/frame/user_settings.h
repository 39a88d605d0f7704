// The user settings kit: the current settings file with typed readers and writers that
// clamp to limits and write only changes, the drawing attribute presets, and the
// exchange of single values with any ini file. Readers ask with "*" for a missing
// value, which leaves the current value at its saved copy.
#pragma once

#include <cstdint>
#include <type_traits>

#include "grafik_record.h"
#include "packed_field.h"
#include "win32_base.h"

namespace modulekit {

void SettingsFileSet(const char* path);
void SettingsDefaultFile();
void SettingsForceWriteOff();
void SettingsForceWriteOn();
const char* SettingsFilePath();

// While one is open, the setting writers keep their writes; its end writes them to the
// current settings file, one rewrite a section, with the same content as key by key.
class SettingsWriteBatch {
 public:
  SettingsWriteBatch();
  ~SettingsWriteBatch();
  SettingsWriteBatch(const SettingsWriteBatch&) = delete;
  SettingsWriteBatch& operator=(const SettingsWriteBatch&) = delete;
};

void SettingIntRead(const char* section, const char* key, int32_t* current, int32_t* saved,
                    int32_t minimum, int32_t maximum);
void SettingCharRead(const char* section, const char* key, int8_t* current, int8_t* saved,
                     int8_t minimum, int8_t maximum);
void SettingUByteRead(const char* section, const char* key, uint8_t* current, uint8_t* saved,
                      uint8_t minimum, uint8_t maximum);
void SettingDoubleRead(const char* section, const char* key, double* current, double* saved,
                       double minimum, double maximum);
void SettingTextRead(const char* section, const char* key, char* current, char* saved, int size);
void LineAttribSettingsRead(const char* section, LineAttrib* current, LineAttrib* saved);
void BrushAttribSettingsRead(const char* section, BrushAttrib* current, BrushAttrib* saved);
void TextAttribSettingsRead(const char* section, TextAttrib* current, TextAttrib* saved);
void ColorSettingRead(const char* section, const char* key, uint32_t* current, uint32_t* saved);

void SettingIntWrite(const char* section, const char* key, int32_t saved, int32_t current);
void SettingByteWrite(const char* section, const char* key, int8_t saved, int8_t current);
void SettingUByteWrite(const char* section, const char* key, uint8_t saved, uint8_t current);
void SettingDoubleWrite(const char* section, const char* key, double saved, double current);
void SettingTextWrite(const char* section, const char* key, char* saved, const char* current);
void LineAttribSettingsWrite(const char* section, const LineAttrib* saved, const LineAttrib* current);
void BrushAttribSettingsWrite(const char* section, const BrushAttrib* saved, const BrushAttrib* current);
void TextAttribSettingsWrite(const char* section, const TextAttrib* saved, const TextAttrib* current);
void ColorSettingWrite(const char* section, const char* key, uint32_t saved, uint32_t current);
void SettingFlagExchange(const char* section, const char* key, char fallback, int32_t* bits,
                         int write, int32_t mask);

// Exchange with a named ini file: a non-zero read flag reads the file into the variable,
// zero writes the variable when it differs from what is stored.
void IniIntExchange(const char* file, const char* section, const char* key, int32_t fallback,
                    int32_t* variable, int32_t minimum, int32_t maximum, int read);
void IniDoubleExchange(const char* file, const char* section, const char* key,
                       const char* format, double fallback, double* variable, double minimum,
                       double maximum, int read);
void IniFlagExchange(const char* file, const char* section, const char* key, int32_t fallback,
                     int32_t* variable, int read);
void IniTextExchange(const char* file, const char* section, const char* key,
                     const char* fallback, char* variable, int size, int read);
void IniBitExchange(const char* file, const char* section, const char* key, char fallback,
                    int32_t* bits, int write, int32_t mask);

// A field of a packed settings record read with its saved copy, or written when it
// changed: the values go through locals, since the field may lie at any address.
template <class Record, class T>
void SettingFieldRead(const char* section, const char* key, Record& current, Record& saved, T Record::*field,
                      std::type_identity_t<T> minimum, std::type_identity_t<T> maximum) {
  static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, double>);
  T value = PackedGet(current, field), kept = PackedGet(saved, field);
  if constexpr (std::is_same_v<T, double>) SettingDoubleRead(section, key, &value, &kept, minimum, maximum);
  else SettingIntRead(section, key, &value, &kept, minimum, maximum);
  PackedSet(current, field, value);
  PackedSet(saved, field, kept);
}
template <class Record, class T>
void SettingFieldWrite(const char* section, const char* key, const Record& saved, const Record& current,
                       T Record::*field) {
  static_assert(std::is_same_v<T, int32_t> || std::is_same_v<T, double>);
  if constexpr (std::is_same_v<T, double>)
    SettingDoubleWrite(section, key, PackedGet(saved, field), PackedGet(current, field));
  else SettingIntWrite(section, key, PackedGet(saved, field), PackedGet(current, field));
}

}  // namespace modulekit
