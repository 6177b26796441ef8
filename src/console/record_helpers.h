#pragma once
// Helpers for fixed-length record files (records numbered from 1, record r
// at byte (r - 1) x recLen + 1) and keyed text files: sorting records by a
// key field, reading one field, finding a keyed line, and checking that a
// file holds a whole number of records.
#include <optional>
#include <string>

#include "shared/session.h"

namespace krv::console {

// The count bytes at byte offset (from 1) of record recNo of the file; fewer
// at the end of the file. nullopt when the file cannot be read.
std::optional<std::string> ReadRecField(const std::string& path, int recNo, int recLen, int offset, int count);
// The same field read from a record file's bytes held in memory.
std::string RecField(const std::string& bytes, int recNo, int recLen, int offset, int count);

// Sorts records lo..hi of a record file's bytes ascending by the key field
// (keys compared as unsigned bytes), with the quicksort whose order of equal
// keys the program has always produced. False, and nothing moved, when the
// range is empty (its middle record is below 1).
bool QSortRecs(std::string& bytes, int lo, int hi, int recLen, int keyOffset, int keyLen);
// Sorts the records of a file ascending by the key field and writes the file
// back in one step. An empty file beeps and prints " Sort Error " at the
// cursor; a file that is not a whole number of records, or that cannot be
// read or written, gets a message box naming it. False in those cases, and
// the file is left as it was.
bool SortFile(Session& s, const std::string& path, int recLen, int keyOffset, int keyLen);

// The first line of a text file, upper-cased and right-trimmed, whose
// characters start..start + length - 1 (right-trimmed) equal key (upper-cased
// and right-trimmed); lines beginning with "*" are skipped. "1" when no line
// matches, "0" when there is no such file.
std::string FindLineInFile(const std::string& path, const std::string& key, int start, int length);

// True when the file's length is a whole number of recLen-byte records (an
// empty file included). A missing file is created empty, as a record file
// opened for the first time is.
bool CheckFileSize(const std::string& path, int recLen);

} // namespace krv::console
