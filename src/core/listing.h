#pragma once

#include <QStringList>

#include <bitset>
#include <initializer_list>

// The demonstrated program, line by line; line k (counted from 1) is element k - 1. Leading
// blanks are part of a line, and line 3 ends in a blank.
const QStringList &programListing();

// A set of listing line numbers, 0 to 255, in the manner of a Pascal set.
class LineSet
{
public:
    LineSet() = default;
    LineSet(std::initializer_list<int> lines)
    {
        for (int k : lines)
            if (k >= 0 && k <= 255)
                m_bits.set(size_t(k));
    }
    bool contains(int k) const { return k >= 0 && k <= 255 && m_bits.test(size_t(k)); }
    bool operator==(const LineSet &) const = default;

private:
    std::bitset<256> m_bits;
};

// The loop body: the "while" line through its "end;".
inline LineSet loopBody()
{
    return {10, 11, 12, 13, 14, 15};
}
