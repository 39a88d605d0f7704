// The format of the qualified databases shared by the shell and the tools that make
// such databases: the kinds with their file words and identification texts, and the
// byte scrambling of the stored texts.
#pragma once

#include <cstdint>

namespace volmark {

struct QualifiedKind {
  const char* section;         // of Qualified.Ini
  const char* word;            // file kind word: <name>-<word>.Msf
  const char* identification;  // name of the head element
};
extern const QualifiedKind kQualifiedKinds[9];

// The texts of the head element are stored changed byte by byte: direction 1 when
// storing, -1 when restoring. Bytes from the start up to the first zero byte, at most
// count, each by direction * (k - offset), k counting 0 to the period's end and again.
void ConvertStringBytes(char* text, int32_t count, int32_t direction);

}  // namespace volmark
