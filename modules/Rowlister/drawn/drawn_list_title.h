// The title block data of a drawn list's pages: the plan data record of the list group
// filled at the start of each drawn list (drawing numbers and date kept when the user
// set them, the title, the database listed and its source, a manufacturer database's
// versions as the change list).
#pragma once

void FillListTitleData();
