#pragma once
// A printed line of fixed width: blanks into which fields are written at
// 1-based columns, either starting at a column or ending at one.
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/text.h"

namespace krv::records {

class ReportLine {
public:
    explicit ReportLine(int width) : text_(static_cast<std::size_t>(width), ' ') {}

    // Writes text from column col on; the line widens when the text runs past it.
    ReportLine& At(int col, std::string_view text) {
        const std::size_t at = static_cast<std::size_t>(col - 1);
        if (text_.size() < at + text.size()) text_.resize(at + text.size(), ' ');
        std::copy(text.begin(), text.end(), text_.begin() + static_cast<std::ptrdiff_t>(at));
        return *this;
    }
    // Writes text so that its last character falls on column last.
    ReportLine& EndAt(int last, std::string_view text) {
        return At(last - static_cast<int>(text.size()) + 1, text);
    }
    // A whole number right-aligned to the mask's width, ending at column last.
    ReportLine& Int(int last, int n, const std::string& mask) { return EndAt(last, console::FormatInt(n, mask)); }
    // A real number by the mask, starting at column first.
    ReportLine& Dec(int first, float v, const std::string& mask) { return At(first, console::FormatDec(v, mask)); }

    // The line with every NUL byte turned into a blank.
    std::string Text() const {
        std::string t = text_;
        for (char& c : t)
            if (c == '\0') c = ' ';
        return t;
    }

private:
    std::string text_;
};

} // namespace krv::records
