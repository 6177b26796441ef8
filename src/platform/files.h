#pragma once
// Files: names arrive upper-cased with "\" as separator and are resolved
// case-insensitively within their folder. Text files are written with CR LF
// and read with CR LF or LF.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace krv::platform {

// What tells one version of a file from another: its size and modification time.
struct FileStamp {
    std::int64_t size = 0;
    std::int64_t mtimeNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// Maps "\" to "/" and finds each component case-insensitively. A component
// that does not exist keeps the name as given (so new files get that name).
// A name that exists as written costs one look at the disk.
std::string ResolvePath(const std::string& folder, const std::string& name);
// ResolvePath's path, with the stamp of the regular file found there (nullopt
// when there is none), from the same look at the disk.
struct FoundFile {
    std::string path;
    std::optional<FileStamp> stamp;
};
FoundFile FindFile(const std::string& folder, const std::string& name);
bool FileExists(const std::string& path);
long FileSize(const std::string& path); // -1 when absent
// The stamp of a regular file; nullopt when there is none at the path.
std::optional<FileStamp> StampOf(const std::string& path);

// Lines without their line ends; nullopt when the file cannot be read.
std::optional<std::vector<std::string>> ReadTextLines(const std::string& path);
// Writes (or appends) lines, each ended with CR LF.
bool WriteTextLines(const std::string& path, const std::vector<std::string>& lines, bool append = false);

// The whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);
// Replaces the file's contents in one step: the bytes are written to a
// temporary name in the same folder and renamed into place, so a failure
// leaves the old file whole. False when that could not be done.
bool ReplaceFile(const std::string& path, const std::string& bytes);

// Appends the bytes to the file at path (created when missing) with one
// write on a file opened for appending: after it they are in the file
// whole, and nothing is buffered to lose. False when that failed.
bool AppendBytes(const std::string& path, const unsigned char* data, std::size_t size);
// The same for the file of the name in the folder, found as ResolvePath
// finds it; a file that exists as written costs no look at the disk first.
bool AppendToFile(const std::string& folder, const std::string& name, const unsigned char* data, std::size_t size);

// Replaces a file's lines in place: written over from the start, then cut to
// the new length. For work files rewritten after every game: a file emptied
// and written again makes the file system flush it at once, this does not.
bool RewriteTextLines(const std::string& path, const std::vector<std::string>& lines);

// A name from an option, a form, a schedule slot or a team file must be a
// name inside its folder: no absolute path and no ".." component.
bool IsPlainName(const std::string& name);

// DOS wildcards, matched without regard to case: "*" any run of characters,
// "?" any one character, "*.*" every name, and a pattern ending in "." (such
// as "*.") only names without an extension.
bool WildcardMatch(const std::string& pattern, const std::string& name);
// The names of the regular files in a folder that match a pattern, in name
// order without regard to case. The one directory listing of the program.
std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);

} // namespace krv::platform
