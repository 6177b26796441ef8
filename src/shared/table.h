#pragma once
// Fixed-size tables that keep the index ranges they are specified with
// (slot 0..51, team 0..2, ...). Every index is checked: an index outside the
// range throws TableIndexError, so an off-by-one shows up in a test instead of
// corrupting memory.
#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace krv {

struct TableIndexError : std::out_of_range {
    using std::out_of_range::out_of_range;
};

[[noreturn]] void ThrowIndexError(int index, int lo, int hi);

inline std::size_t CheckIndex(int i, int lo, int hi) {
    if (i < lo || i > hi) ThrowIndexError(i, lo, hi);
    return static_cast<std::size_t>(i - lo);
}

// Every element back to T{}; a string is emptied in place, which is far
// cheaper than assigning an empty one (the game tables are cleared every game).
template <class T, std::size_t N>
void ClearElements(std::array<T, N>& d) {
    if constexpr (std::is_same_v<T, std::string>) {
        for (std::string& x : d) x.clear();
    } else {
        d.fill(T{});
    }
}

template <class T, int Lo, int Hi>
class Arr {
    static_assert(Hi >= Lo);

public:
    static constexpr int lo = Lo, hi = Hi;
    T& operator[](int i) { return d_[CheckIndex(i, Lo, Hi)]; }
    const T& operator[](int i) const { return d_[CheckIndex(i, Lo, Hi)]; }
    T& operator()(int i) { return (*this)[i]; }
    const T& operator()(int i) const { return (*this)[i]; }
    void Clear() { ClearElements(d_); }
    void Fill(const T& v) { d_.fill(v); }
    static constexpr bool InRange(int i) { return i >= Lo && i <= Hi; }

private:
    std::array<T, Hi - Lo + 1> d_{};
};

template <class T, int Lo1, int Hi1, int Lo2, int Hi2>
class Arr2 {
public:
    static constexpr int lo1 = Lo1, hi1 = Hi1, lo2 = Lo2, hi2 = Hi2;
    T& operator()(int i, int j) { return d_[At(i, j)]; }
    const T& operator()(int i, int j) const { return d_[At(i, j)]; }
    // The cells of one second index side by side: Row(j)[i - Lo1] is (i, j).
    // For loops that check their first indexes once instead of per cell.
    T* Row(int j) { return d_.data() + N1 * CheckIndex(j, Lo2, Hi2); }
    const T* Row(int j) const { return d_.data() + N1 * CheckIndex(j, Lo2, Hi2); }
    void Clear() { ClearElements(d_); }
    static constexpr bool InRange(int i, int j) { return i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2; }

private:
    static constexpr int N1 = Hi1 - Lo1 + 1;
    static std::size_t At(int i, int j) { return CheckIndex(i, Lo1, Hi1) + N1 * CheckIndex(j, Lo2, Hi2); }
    std::array<T, (Hi1 - Lo1 + 1) * (Hi2 - Lo2 + 1)> d_{};
};

template <class T, int Lo1, int Hi1, int Lo2, int Hi2, int Lo3, int Hi3>
class Arr3 {
public:
    T& operator()(int i, int j, int k) { return d_[At(i, j, k)]; }
    const T& operator()(int i, int j, int k) const { return d_[At(i, j, k)]; }
    // The cells of one (j, k) side by side: Row(j, k)[i - Lo1] is (i, j, k).
    T* Row(int j, int k) { return d_.data() + N1 * (CheckIndex(j, Lo2, Hi2) + N2 * CheckIndex(k, Lo3, Hi3)); }
    void Clear() { ClearElements(d_); }
    static constexpr bool InRange(int i, int j, int k) {
        return i >= Lo1 && i <= Hi1 && j >= Lo2 && j <= Hi2 && k >= Lo3 && k <= Hi3;
    }

private:
    static constexpr int N1 = Hi1 - Lo1 + 1, N2 = Hi2 - Lo2 + 1;
    static std::size_t At(int i, int j, int k) {
        return CheckIndex(i, Lo1, Hi1) + N1 * (CheckIndex(j, Lo2, Hi2) + N2 * CheckIndex(k, Lo3, Hi3));
    }
    std::array<T, (Hi1 - Lo1 + 1) * (Hi2 - Lo2 + 1) * (Hi3 - Lo3 + 1)> d_{};
};

} // namespace krv
