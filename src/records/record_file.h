#pragma once
// Whole-file access for the fixed-record statistics files.
#include <optional>
#include <string>
#include <vector>

namespace krv::records {

// The file's bytes; nullopt when it cannot be read (an absent file included).
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path);
// Writes the bytes from the start of the file without shortening it (a file
// that was longer keeps its tail); creates it when missing.
bool OverwriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// Appends the bytes to the end of the file; creates it when missing.
bool AppendFileBytes(const std::string& path, const unsigned char* data, std::size_t size);

} // namespace krv::records
