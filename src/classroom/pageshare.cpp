#include "pageshare.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// The table's least share of the page across the split: the design, which keeps its
// proportions, would take nearly all of a wide page's width at full height (or of a tall page's
// height at full width) and leave the table a strip.
constexpr qreal tableShare = 0.42;

// Of length (the page's side across the split), the design's: what it takes at the other side
// fitted (fitted), at most what leaves the table its share.
int designLength(int length, int fitted)
{
    const int tableLength = std::max(qRound(length * tableShare), length - fitted);
    return std::max(0, length - tableLength);
}

} // namespace

PageShare sharePage(QSize page, QSize design)
{
    const int w = page.width();
    const int h = page.height();
    if (design.isEmpty() || page.isEmpty())
        return {QRect(QPoint(), page), QRect(), w >= h};
    // What the design takes across at the other side fitted, rounded up: rounded down, the
    // part would be a fraction too short and the design fitted a shade smaller by it.
    const auto fitted = [](int side, int to, int from) {
        return (side * to + from - 1) / from;
    };
    if (w >= h) {
        const int width = designLength(w, fitted(h, design.width(), design.height()));
        return {QRect(0, 0, width, h), QRect(width, 0, w - width, h), true};
    }
    const int height = designLength(h, fitted(w, design.height(), design.width()));
    return {QRect(0, 0, w, height), QRect(0, height, w, h - height), false};
}
