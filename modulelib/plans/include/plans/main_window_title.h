// The main window title that names the project, the field and the page, and the page
// caption of the host's page tool.
#pragma once

#include <cstdint>
#include <string>

namespace modulelib {

// Option bit of the host: the window title is left as it is.
constexpr int32_t kOptionTitleKept = 0x2000;

// withPlanKind 0: project and field only; 1: also the plan kind and the page.
void SetMainWindowTitle(int32_t withPlanKind);
// The name of the open database list that the database-list pages show (kind 14).
void DatabaseListNameSet(const char* name);

// What the last call built: the page caption of the host's page tool and the page
// label of the graphic state.
const char* PageCaptionText();
const char* PageLabelText();

// The current page as the window title names it, without the project and the field
// ("Bekötési terv (2): 2. lap..."); a page of no plan kind or a database list as its
// caption names it.
std::string PageTitleWords();

}  // namespace modulelib
