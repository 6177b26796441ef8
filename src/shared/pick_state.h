#pragma once
// What a pick list remembers between calls, so that a call that resumes
// continues on the same page with the same highlight.
#include "shared/table.h"

namespace krv {

constexpr int PickMaxPages = 99;

struct PickState {
    Arr<int, 1, PickMaxPages> PageStart; // first item number of each page
    int Page = 1;
    int Cursor = 1;          // slot of the highlight on the page, from 1; 0 = no selectable slot
    int Shown = 0;           // slots holding items on the page
    bool LastPage = false;   // the page reached the end of the list
    bool HeadingMode = false;
    // The highlighted cells and the attribute they had before (HiRow 0 = none).
    int HiRow = 0, HiCol = 0, UnderAttr = 0;
};

} // namespace krv
