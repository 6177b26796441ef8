#pragma once
// The save generation of a statistics set. The record layouts of the season
// files have no room for it, so it is kept beside them in <stem>.GEN: the
// generation number, the length of the game-result file the saved tables
// account for, and the size and checksum each season file has in that save.
//
// A save writes the new season files under staged names, then the .GEN file
// (the moment the save counts as made), then renames the staged files into
// place. Loading checks every file against the .GEN file: a staged file that
// matches finishes a save that was cut off after that moment; any other
// mismatch is a set mixed from two saves and is refused.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace krv::records {

struct SetFileMark {
    std::string ext;        // ".STB", ".STP", ".STF", or a restart file ".RES", ".ROT", ".STD"
    long size = -1;         // -1: the file is absent in this save
    std::uint64_t sum = 0;  // checksum of its bytes
    bool operator==(const SetFileMark&) const = default;
};

struct SetGeneration {
    long number = 0;
    long resultLength = 0; // bytes of .STS the saved tables account for
    std::vector<SetFileMark> files;
    std::string finished; // the schedule whose every game the set holds ("" when none)
};

// The mark of the bytes (absent when nullopt).
SetFileMark MarkOf(const std::string& ext, const std::optional<std::vector<unsigned char>>& bytes);
std::string GenerationText(const SetGeneration& g);
// Parses a .GEN file; on a problem returns nullopt and says why.
std::optional<SetGeneration> ParseGeneration(const std::string& text, std::string& problem);
// The name a season file is staged under during a save.
inline std::string StagedPath(const std::string& path) { return path + ".NEW"; }

} // namespace krv::records
