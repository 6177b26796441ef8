// The report of the bundled season, replayed headless by the program itself:
// every league's batting average and ERA in the report agree with the sums of
// the statistics set's own records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/files.h"
#include "records/stats_report.h"
#include "records_fixture.h"
#include "support/run_program.h"

namespace krv::records::testing {
namespace {

// Reaches the same league rates by two separate routes. The test copies the data folder into a
// scratch directory, runs the real program there to play out a season, and adds up the raw batter
// and pitcher records by league letter. It then has StatReport write its text and compares fixed
// columns of the league lines with those sums. The order run, sum, report matters, because each
// later step reads files that the run left in that directory.
struct LeagueSums {
    long ab = 0, h = 0, er = 0, outs = 0;
};

// Sums by league letter over the player records of a season file.
template <typename Add>
void SumRecords(const fs::path& p, int recLen, std::map<char, LeagueSums>& sums, Add add) {
    const auto b = FileBytes(p);
    const int records = static_cast<int>(b.size() / static_cast<std::size_t>(recLen));
    // Record numbers count from 1; the first record is the header and the last the sentinel, so
    // neither may be summed. A file of 5 records gives r = 2 to 4, at offsets 1 to 3 times recLen,
    // and a file of just two adds nothing.
    for (int r = 2; r <= records - 1; ++r) {
        const unsigned char* rec = b.data() + (r - 1) * recLen;
        add(sums[static_cast<char>(rec[0])], rec);
    }
}

TEST(StatsReportSeasonTest, BundledSeasonAgreesWithItsOwnTotals) {
    const fs::path home = fs::temp_directory_path() / ("krv_report_season_" + std::to_string(::getpid()));
    fs::remove_all(home);
    fs::copy(fs::path(KRV_SOURCE_DIR) / "data", home, fs::copy_options::recursive);
    const fs::path old = fs::current_path();
    fs::current_path(home);
    setenv("KRV_HEADLESS", "1", 1);
    krv::testing::CaptureOutput({KRV_BINARY, "/SCH:2041.SCH", "/ST:SEASON", "/X:Y"});
    ASSERT_TRUE(fs::exists(home / "SEASON.STB"));

    std::map<char, LeagueSums> sums;
    SumRecords(home / "SEASON.STB", BatterRecLen, sums, [](LeagueSums& s, const unsigned char* r) {
        s.ab += GetLE32(r + bat::AB);
        s.h += GetLE32(r + bat::H);
    });
    SumRecords(home / "SEASON.STP", PitcherRecLen, sums, [](LeagueSums& s, const unsigned char* r) {
        s.er += GetLE32(r + pit::ER);
        // Innings become outs so that thirds add up exactly: 4 whole innings and 2 outs are 14.
        s.outs += 3L * GetLE32(r + pit::IPWhole) + GetLE32(r + pit::IPOuts);
    });
    ASSERT_EQ(sums.size(), 2u);

    platform::MemoryConsole con{44, 102};
    platform::ScriptedInput in;
    platform::FakeClock clock;
    Session s(con, in, clock);
    StatReportOptions opt;
    opt.file = (home / "SEASON.STS").string();
    std::string name;
    ASSERT_EQ(StatReport(s, opt, name), ReportOutcome::Written);
    const auto lines = platform::ReadTextLines(name).value_or(std::vector<std::string>{});

    int seen = 0;
    for (const auto& l : lines) {
        if (l.rfind("LEAGUE BAT.: ", 0) == 0) {
            const LeagueSums& t = sums.at(l[13]);
            // The prefix is 13 characters long, so l[13] is the league letter. The tolerance is
            // just over half a unit in the fourth decimal, which leaves room for the rounding of
            // the printed figure and little else.
            EXPECT_NEAR(std::stod(l.substr(19, 5)), static_cast<double>(t.h) / t.ab, 0.00006) << l.substr(0, 30);
            ++seen;
        }
        if (l.rfind("LEAGUE PIT.: ", 0) == 0) {
            const LeagueSums& t = sums.at(l[13]);
            EXPECT_NEAR(std::stod(l.substr(40, 6)), 27.0 * t.er / t.outs, 0.0006) << l.substr(0, 50);
            ++seen;
        }
    }
    // Two leagues with one batting and one pitching line each. Without this count a report lacking
    // those lines would pass with nothing compared.
    EXPECT_EQ(seen, 4);
    fs::current_path(old);
    fs::remove_all(home);
}

} // namespace
} // namespace krv::records::testing
