#pragma once
// The record browser and record editor on files of fixed-length records, and
// the schedule editor built from them. The browser lists one field of every
// live record in columns; the editor shows all fields of one record as a form
// and writes the record back in place. Records are never removed: deleting
// puts "D" into a record's first byte, and every reader skips such records.
#include <string>
#include <vector>

#include "shared/session.h"

namespace krv::shell {

// One entry of a record layout. Rows and columns are layout positions (the
// origin is added when drawn); 0, 0 means no label or no field. offset is the
// field's first byte in the record, from 1.
struct FieldDesc {
    std::string label;
    int labelRow = 0, labelCol = 0;
    int row = 0, col = 0;
    std::string type = "X ";
    int length = 0;
    int offset = 0;

    bool HasField() const { return row > 0 && col > 0 && length > 0; }
};

struct WindowBox {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// The schedule form: the date, the "Options:" heading and four entries per
// game slot (visitor, "AT", home, options); 62 entries for 430-byte records
// (15 slots), the first 30 for 210-byte records (7 slots).
std::vector<FieldDesc> ScheduleLayout(int recLen);
// The header record of a new schedule: "D" in byte 1, zero bytes at 3-10,
// blanks elsewhere.
std::string ScheduleHeaderRecord(int recLen);

// Lists the first field with a position of every live record and lets the
// person pick, edit, add (Ins), sort by bytes 3-10 (F2) and mark deleted
// (Del). A missing or empty file is created with its header record first.
// Windows are layout positions.
void DispRecords(Session& s, const WindowBox& list, const WindowBox& edit, const std::string& path, int recLen,
                 const std::vector<FieldDesc>& fields);
// Edits record recNo (0 appends a blank record and edits that one; recNo
// then holds its number). A number past the last record beeps and nothing is
// written; the record is written back only when it is left validly.
void EditRecord(Session& s, const std::string& path, int& recNo, int recLen, const std::vector<FieldDesc>& fields);
// The schedule editor on a schedule file (trailing blanks removed from the
// name). A file that is a whole number of neither record length is refused
// with a message naming it and left untouched.
void EditSchedule(Session& s, std::string path);

} // namespace krv::shell
