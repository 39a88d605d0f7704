// The installation root of the running module (a Windows path ending with '\'), which
// module start takes from the host record; "C:\" until then.
#pragma once

namespace modulekit {

const char* ModuleInstallRoot();
void ModuleInstallRootSet(const char* root);

}  // namespace modulekit
