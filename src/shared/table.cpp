/*
 * Builds the range error's text, for example "table index 52 outside 0..51".
 */
#include "shared/table.h"

namespace krv {

void ThrowIndexError(int index, int lo, int hi) {
    throw TableIndexError("table index " + std::to_string(index) + " outside " + std::to_string(lo) + ".." +
                          std::to_string(hi));
}

} // namespace krv
