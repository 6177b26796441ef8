#pragma once
// The short schedule of the bundled teams that the season-run tests replay:
// 430-byte records, the header, then two dates (a slot of three games and
// three single games).
#include <string>
#include <vector>

namespace krv::testing {

inline std::string ShortScheduleBytes() {
    auto rec = [](const std::string& date, const std::vector<std::string>& slots) {
        std::string r(430, ' ');
        r.replace(2, 8, date);
        for (std::size_t k = 0; k < slots.size(); ++k) r.replace(10 + 28 * k, slots[k].size(), slots[k]);
        return r;
    };
    std::string header(430, ' ');
    header[0] = 'D';
    header.replace(2, 8, std::string(8, '\0'));
    return header + rec("04/01/41", {"2041ABOR2041NTID/N:3       ", "2041ACOM2041NGLA            "}) +
           rec("04/02/41", {"2041ADUS2041NKES            ", "2041AHAR2041NPIN            "});
}

} // namespace krv::testing
