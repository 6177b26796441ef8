#pragma once
// Whole-file access for the fixed-record statistics files.
#include <optional>
#include <string>
#include <vector>

namespace krv::records {

// The file's bytes; nullopt when it cannot be read (an absent file included).
std::optional<std::vector<unsigned char>> ReadFileBytes(const std::string& path);
// Replaces the file whole through a temporary name (see platform::ReplaceFile).
bool ReplaceFileBytes(const std::string& path, const std::vector<unsigned char>& bytes);
// Shortens the file to its first length bytes.
bool CutFile(const std::string& path, long length);

} // namespace krv::records
