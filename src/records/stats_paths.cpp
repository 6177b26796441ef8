/*
 * Builds the file names of the statistics set and of other output files from the session's
 * settings, and judges names before use. The path builders trim and join but check nothing, so a
 * bad stem has to be caught through StemProblem or OutputNameProblem. Those two answer with the
 * reason as text, where "" means no objection.
 */
#include "records/stats_paths.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "console/printing.h"
#include "platform/files.h"

namespace krv::records {

namespace {

std::string Upper(std::string v) {
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char above 127 can give.
    std::transform(v.begin(), v.end(), v.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return v;
}

// Upper case with "/" as the separator and no "./" parts, so two spellings of
// one file in the output folder compare equal.
std::string Canon(const std::string& name) {
    std::string v = Upper(name);
    // Must come before the loop, which knows only "./": ".\al24.stb" becomes "./AL24.STB" here and
    // "AL24.STB" after it.
    std::replace(v.begin(), v.end(), '\\', '/');
    while (v.rfind("./", 0) == 0) v = v.substr(2);
    return v;
}

constexpr std::array<const char*, 9> SetExtensions{".STS", ".STB", ".STP", ".STF", ".STH", ".RES", ".ROT", ".STD", ".GEN"};

} // namespace

std::string StatFileName(const Session& s, const std::string& ext) { return RTrim(s.prefs.StatsStem) + ext; }

std::string StatPath(const Session& s, const std::string& ext) {
    return platform::ResolvePath(s.prefs.WritePath, StatFileName(s, ext));
}

std::string OutputPath(const Session& s, const std::string& name) {
    return platform::ResolvePath(s.prefs.WritePath, RTrim(name));
}

bool IsPrinterPort(const std::string& name) { return console::IsPrinterTarget(name); }

std::string StemProblem(const std::string& stem) {
    const std::string t = RTrim(stem);
    if (t.empty()) return "the name is empty";
    if (!platform::IsPlainName(t)) return "the name must be a file name inside the output folder";
    return "";
}

std::string OutputNameProblem(const std::string& name, const std::string& stem) {
    const std::string t = RTrim(name);
    if (!platform::IsPlainName(t)) return "the name must be a file name inside the output folder";
    const std::string st = Canon(RTrim(stem));
    // Without a stem there is no set to protect, and a bare extension would otherwise match.
    if (st.empty()) return "";
    const std::string n = Canon(t);
    // The whole name has to match: with stem "AL24", "al24.stb" is refused while "AL24.PRN"
    // passes.
    for (const char* ext : SetExtensions)
        if (n == st + ext) return "it is one of the files of the statistics set " + RTrim(stem);
    return "";
}

} // namespace krv::records
