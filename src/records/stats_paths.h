#pragma once
// Names of the statistics set and the small text rules shared by the records layer.
#include <string>

#include "engine/arithmetic.h"
#include "shared/session.h"

namespace krv::records {

// A text setting counts as set when it compares greater than "!".
inline bool IsSet(const std::string& v) { return engine::SortsAfterBang(v); }
inline std::string RTrim(std::string v) {
    while (!v.empty() && (v.back() == ' ' || v.back() == '\0')) v.pop_back();
    return v;
}
// True when statistics are kept for the running simulation.
inline bool StatsKept(const Session& s) { return IsSet(s.prefs.StatsStem); }

// WRITE-PATH + stem + ext (ext such as ".STS").
std::string StatPath(const Session& s, const std::string& ext);
// The name of that file inside the output folder (the stem and extension).
std::string StatFileName(const Session& s, const std::string& ext);
// A file in the output folder.
std::string OutputPath(const Session& s, const std::string& name);

// Why a statistics stem cannot be used ("" when it can): it must be a plain
// name inside the output folder.
std::string StemProblem(const std::string& stem);
// Why an output file name (box score, StarBox, line score...) cannot be used
// with the given stem ("" when it can): a plain name or a printer port, and
// never one of the statistics set's own files, which it would corrupt.
std::string OutputNameProblem(const std::string& name, const std::string& stem);
// A printer port: "LPT" alone or followed by digits (console::IsPrinterTarget).
bool IsPrinterPort(const std::string& name);

} // namespace krv::records
