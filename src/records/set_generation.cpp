/*
 * Turns a save generation into the text of a .GEN file and back, and reduces a file's bytes to a
 * size and checksum that can be compared later. MarkOf supplies the marks, GenerationText writes
 * them one to a line, and ParseGeneration reads the same keywords back, so a new kind of entry has
 * to be added to both.
 */
#include "records/set_generation.h"

#include <charconv>
#include <sstream>

namespace krv::records {

namespace {

// FNV-1a, 64 bits: enough to tell one save's file from another's.
std::uint64_t Checksum(const std::vector<unsigned char>& bytes) {
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char b : bytes) {
        h ^= b;
        h *= 1099511628211ull;
    }
    return h;
}

constexpr const char* Magic = "KRV-SET 1";

} // namespace

SetFileMark MarkOf(const std::string& ext, const std::optional<std::vector<unsigned char>>& bytes) {
    if (!bytes) return {ext, -1, 0};
    return {ext, static_cast<long>(bytes->size()), Checksum(*bytes)};
}

std::string GenerationText(const SetGeneration& g) {
    std::ostringstream out;
    out << Magic << "\r\nGEN " << g.number << "\r\nSTS " << g.resultLength << "\r\n";
    if (!g.finished.empty()) out << "DONE " << g.finished << "\r\n";
    // Sizes are decimal and sums hexadecimal. std::hex stays set on the stream, so without
    // std::dec the next size would come out in hexadecimal.
    for (const SetFileMark& f : g.files) out << f.ext << ' ' << f.size << ' ' << std::hex << f.sum << std::dec << "\r\n";
    return out.str();
}

std::optional<SetGeneration> ParseGeneration(const std::string& text, std::string& problem) {
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    SetGeneration g;
    auto fail = [&](const std::string& why) {
        problem = "line " + std::to_string(lineNo) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream f(line);
        std::string key;
        f >> key;
        if (lineNo == 1) {
            if (line != Magic) return fail("not a save-generation file");
            continue;
        }
        if (key == "GEN" || key == "STS") {
            long v = -1;
            if (!(f >> v) || v < 0) return fail("a negative or missing number");
            (key == "GEN" ? g.number : g.resultLength) = v;
        } else if (key == ".STB" || key == ".STP" || key == ".STF" || key == ".RES" || key == ".ROT" || key == ".STD") {
            SetFileMark m{key};
            // The size is read before std::hex takes effect, and -1 passes because it marks an
            // absent file.
            if (!(f >> m.size >> std::hex >> m.sum) || m.size < -1) return fail("a damaged file mark");
            g.files.push_back(m);
        } else if (key == "DONE") {
            if (!(f >> g.finished)) return fail("a missing schedule name");
        } else if (!key.empty()) {
            return fail("an unknown entry \"" + key + "\"");
        }
    }
    // Three lines are the least a complete text has: magic, GEN and STS. An empty file never
    // enters the loop and leaves lineNo at 0.
    if (lineNo < 3) {
        problem = lineNo == 0 ? "the file is empty" : "the file is cut short";
        return std::nullopt;
    }
    return g;
}

} // namespace krv::records
