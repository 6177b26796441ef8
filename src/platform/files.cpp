/*
 * Turns a folder setting and a name into a path on a case-sensitive disk, and reads, writes, lists
 * and matches files there. Resolve is the centre of the lookup: it tries the path as written with
 * one stat and goes to the part-by-part directory search only when that fails, and both
 * ResolvePath and FindFile are thin fronts to it. The reading and most of the writing functions
 * take a path that is already resolved; AppendToFile does both steps itself. No state is kept
 * between calls, and failures come back as false, nullopt or -1 rather than as a message. The
 * writers differ in how they treat the old contents: append after them, empty the file first,
 * rename a new file over it, or write over it in place.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string_view>

namespace fs = std::filesystem;

namespace krv::platform {

namespace {

// The sizes are compared first because std::equal is given no end for b. The casts to unsigned
// char are needed since toupper is undefined for negative values, which bytes above 127 would be
// in a signed char.
bool SameNoCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

// Runs of separators and a trailing one give no empty parts, so "A\\\\B/" yields "A" and "B". A
// leading separator is lost too, so the caller must choose "/" or a folder as the base before
// walking the parts.
std::vector<std::string> SplitName(const std::string& name) {
    std::vector<std::string> parts;
    std::string cur;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur.push_back(c);
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

} // namespace

namespace {

// Follows the parts of a name from base, each part matched without regard
// to case where it does not exist as written.
fs::path WalkNoCase(fs::path base, const std::vector<std::string>& parts) {
    std::error_code ec;
    for (const std::string& part : parts) {
        fs::path exact = base / part;
        // "." and ".." go straight through because a directory_iterator does not list them, so the
        // search below could not find them.
        if (part == "." || part == ".." || fs::exists(exact, ec)) {
            base = exact;
            continue;
        }
        // The first entry that matches wins. When two entries differ only in case, which one that
        // is depends on the order the directory is listed in, which is unspecified.
        fs::path found;
        if (fs::is_directory(base, ec)) {
            for (const auto& e : fs::directory_iterator(base, ec)) {
                if (SameNoCase(e.path().filename().string(), part)) {
                    found = e.path();
                    break;
                }
            }
        }
        // A part found nowhere keeps its given spelling, and the walk goes on below it, so the
        // later parts are appended as given too.
        base = found.empty() ? exact : found;
    }
    return base;
}

// A folder setting as it stands on disk: settings arrive upper-cased, so a
// folder that does not exist as written is looked up part by part.
fs::path FolderOnDisk(const std::string& folder) {
    std::string f = folder;
    std::replace(f.begin(), f.end(), '\\', '/');
    if (f.empty()) return fs::path(".");
    std::error_code ec;
    if (fs::exists(f, ec)) return fs::path(f);
    // SplitName drops the leading "/", so an absolute folder has to start again from the root
    // here.
    return WalkNoCase(f[0] == '/' ? fs::path("/") : fs::path("."), SplitName(f));
}

} // namespace

namespace {

// Calls f with each part of a name, "\\" and "/" both separating parts;
// empty parts are skipped.
template <class F>
void ForEachPart(std::string_view name, F&& f) {
    // For "A\\B" (size 3) the parts are cut at 0..1 and 2..3, then from becomes 4 and the loop
    // ends. When no separator is left, find_first_of gives npos and min turns it into the size,
    // which makes the last part end at the end of the name.
    std::size_t from = 0;
    while (from <= name.size()) {
        const std::size_t end = std::min(name.find_first_of("\\/", from), name.size());
        if (end > from) f(name.substr(from, end - from));
        from = end + 1;
    }
}

// base / part as std::filesystem joins them: a separator unless base ends
// with one.
void AppendPart(std::string& base, std::string_view part) {
    if (!base.empty() && base.back() != '/') base.push_back('/');
    base.append(part);
}

// The path of the name in the folder when every part exists as written:
// what ResolvePath gives then.
std::string PathAsWritten(const std::string& folder, const std::string& name) {
    // A name that starts with a separator ignores the folder, as in ResolveSlowly. The two must
    // agree on this, or a name would change its place depending on whether it exists as written.
    std::string out;
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) {
        out = "/";
    } else {
        out = folder.empty() ? std::string(".") : folder;
        std::replace(out.begin(), out.end(), '\\', '/');
    }
    ForEachPart(name, [&out](std::string_view part) { AppendPart(out, part); });
    return out;
}

std::string ResolveSlowly(const std::string& folder, const std::string& name) {
    std::string n = name;
    std::replace(n.begin(), n.end(), '\\', '/');
    const fs::path base = !n.empty() && n[0] == '/' ? fs::path("/") : FolderOnDisk(folder);
    return WalkNoCase(base, SplitName(n)).string();
}

// Directories, devices and the like get no stamp even though stat succeeds on them. The time joins
// seconds and nanoseconds in one number, so two changes within the same second can still differ.
std::optional<FileStamp> StampOfStat(const struct stat& st) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{static_cast<std::int64_t>(st.st_size),
                     static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
}

// The resolved path, and the stamp of the regular file there when asked for.
// A name that exists as written (nearly every one) costs one stat; only
// another costs the walk part by part.
std::string Resolve(const std::string& folder, const std::string& name, std::optional<FileStamp>* stamp) {
    std::string out = PathAsWritten(folder, name);
    struct stat st {};
    if (::stat(out.c_str(), &st) == 0) {
        if (stamp) *stamp = StampOfStat(st);
    } else {
        out = ResolveSlowly(folder, name);
        if (stamp) *stamp = StampOf(out);
    }
    // With an empty folder both routes start at ".", so "A.TXT" would come back as "./A.TXT"; the
    // prefix is taken off to return the plain name. A folder given as "." keeps it.
    if (out.rfind("./", 0) == 0 && folder.empty()) out.erase(0, 2);
    return out;
}

} // namespace

std::string ResolvePath(const std::string& folder, const std::string& name) { return Resolve(folder, name, nullptr); }

FoundFile FindFile(const std::string& folder, const std::string& name) {
    FoundFile f;
    f.path = Resolve(folder, name, &f.stamp);
    return f;
}

bool FileExists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

long FileSize(const std::string& path) {
    std::error_code ec;
    auto s = fs::file_size(path, ec);
    // The error is tested before the size is used, since file_size returns the largest unsigned
    // value on failure.
    return ec ? -1 : static_cast<long>(s);
}

std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return StampOfStat(st);
}

std::optional<std::vector<std::string>> ReadTextLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // getline has removed the LF, so a CR LF file leaves one CR here. Just that one is taken;
        // a CR elsewhere in the line stays. A last line without a line end is still returned, and
        // an empty file gives an empty list, not nullopt.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines, bool append) {
    std::ofstream out(path, std::ios::binary | (append ? std::ios::app : std::ios::trunc));
    if (!out) return false;
    for (const auto& l : lines) out << l << "\r\n";
    return static_cast<bool>(out);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool ReplaceFile(const std::string& path, const std::string& bytes) {
    const std::string temp = path + ".~new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the test brings out a failed write of buffered bytes, such as on a full
        // disk. Left to the destructor, that failure would go unnoticed and a short file would be
        // renamed into place.
        out.flush();
        if (!out) {
            out.close();
            std::remove(temp.c_str());
            return false;
        }
    }
    // The stream's scope has ended, so the temporary file is closed before it takes the place of
    // the old one.
    std::error_code ec;
    fs::rename(temp, path, ec);
    if (ec) std::remove(temp.c_str());
    return !ec;
}

namespace {

// Writes all the bytes (one write unless the system splits it) and closes fd.
bool WriteAllAndClose(int fd, const unsigned char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        // A signal that interrupts the write before any byte went out is no failure; the same
        // bytes are tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // Closing comes before the result is worked out, so that the descriptor is released after a
    // failed write as well.
    const bool closed = ::close(fd) == 0;
    return done == size && closed;
}

} // namespace

bool AppendBytes(const std::string& path, const unsigned char* data, std::size_t size) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    return fd >= 0 && WriteAllAndClose(fd, data, size);
}

// The first open leaves out O_CREAT on purpose: when only "Log.txt" exists, "LOG.TXT" must fail
// here so that ResolvePath can find the existing file, instead of a second one being created
// beside it.
bool AppendToFile(const std::string& folder, const std::string& name, const unsigned char* data, std::size_t size) {
    // A file that opens as written is the one ResolvePath finds: no look at
    // the disk is needed before it. Anything else goes the long way.
    const int fd = ::open(PathAsWritten(folder, name).c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) return WriteAllAndClose(fd, data, size);
    return AppendBytes(ResolvePath(folder, name), data, size);
}

// The file is opened without O_TRUNC, and pwrite places each piece at its own offset from the
// start. If writing stops part way, the file holds the new beginning followed by what is left of
// the old contents; ReplaceFile is the one that keeps the old file whole.
bool RewriteTextLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text.append(l).append("\r\n");
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::pwrite(fd, text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    // The cut is made only once all the text is written. Going from 100 bytes to 60, it removes
    // the 40 old bytes behind the new text.
    const bool ok = done == text.size() && ::ftruncate(fd, static_cast<off_t>(text.size())) == 0;
    return ::close(fd) == 0 && ok;
}

bool IsPlainName(const std::string& name) {
    if (name.empty()) return false;
    if (name[0] == '/' || name[0] == '\\') return false;
    // A second character ":" marks a DOS drive, as in "C:A.TXT".
    if (name.size() >= 2 && name[1] == ':') return false;
    bool parent = false;
    // Whole parts are compared, so "A..B" and "SUB\\A.TXT" pass while "SUB\\..\\A.TXT" does not.
    ForEachPart(name, [&parent](std::string_view part) { parent = parent || part == ".."; });
    return !parent;
}

namespace {

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// On a mismatch the last "*" takes one more character and matching restarts behind it. With "A*B"
// and "ACBB", "*" first takes nothing, then "C", then "CB", after which the final "B" fits. Going
// back to an earlier "*" is never needed, because the text before the last one has already matched
// as early as possible.
bool GlobMatch(const char* p, const char* n) {
    // Iterative matcher with one back-track point for the last "*".
    const char* star = nullptr;
    const char* retry = nullptr;
    while (*n) {
        if (*p == '*') {
            star = ++p;
            retry = n;
        } else if (*p == '?' || (*p && Upper(*p) == Upper(*n))) {
            ++p;
            ++n;
        } else if (star) {
            p = star;
            n = ++retry;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

} // namespace

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    // Matched literally, this pattern would demand a dot, and names without an extension would be
    // left out.
    if (pattern == "*.*") return true;
    if (!pattern.empty() && pattern.back() == '.') {
        // For "*." a name with a dot anywhere is refused, and the rest is matched against "*" with
        // the closing dot removed.
        if (name.find('.') != std::string::npos) return false;
        return GlobMatch(pattern.substr(0, pattern.size() - 1).c_str(), name.c_str());
    }
    return GlobMatch(pattern.c_str(), name.c_str());
}

std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern) {
    std::vector<std::string> names;
    std::error_code ec;
    const fs::path dir = folder.empty() ? fs::path(".") : fs::path(folder);
    // The folder is opened as given, without the case-insensitive lookup of FolderOnDisk. One that
    // cannot be opened gives an empty list.
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        if (!e.is_regular_file(ec)) continue;
        const std::string n = e.path().filename().string();
        if (WildcardMatch(pattern, n)) names.push_back(n);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                            [](char x, char y) { return Upper(x) < Upper(y); });
    });
    return names;
}

} // namespace krv::platform
