// The field whose cable files the collection reads is made current for the time it reads
// them: its database opened and its mounting places read, so that the cable ends are
// named by that field's places. Tests put their own switch in its place.
#pragma once

namespace circuit {

// 0 when the field is current with its places, 1 when it could not be opened.
int FieldConnectFieldSwitch(int field);
using FieldConnectSwitchFn = int (*)(int field);
// Installs a switch (nullptr: the module's own); the previous one.
FieldConnectSwitchFn FieldConnectSwitchInstall(FieldConnectSwitchFn fn);

}  // namespace circuit
