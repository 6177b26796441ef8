/*
 * Reads, replaces and shortens files as raw bytes, reporting failure through the return value.
 */
#include "records/record_file.h"

#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/files.h"

namespace krv::records {

std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // The extra parentheses keep this from being parsed as a function declaration; an empty file
    // gives an empty vector.
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

bool ReplaceFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    return platform::ReplaceFile(path, std::string(bytes.begin(), bytes.end()));
}

// A length beyond the file's end would extend it with zero bytes.
bool CutFile(const std::string& path, long length) { return ::truncate(path.c_str(), static_cast<off_t>(length)) == 0; }

} // namespace krv::records
