#include "sharedscreen.h"

#include "designscale.h"

#include <QtGlobal>

#include <algorithm>

namespace {

// In full screen the table has at least this share of the width: the design, which keeps its
// proportions, would take nearly all of a wide screen's width at full height and leave the
// table a strip.
constexpr qreal tableShare = 0.42;

QRect tableBeside(const QRect &free, const QRect &main, bool right)
{
    const int left = right ? main.right() + 1 : free.left();
    const int width = right ? free.right() - main.right() : main.left() - free.left();
    return QRect(left, free.top(), width, free.height());
}

} // namespace

QRect placedWhole(const QRect &free, QSize frame, QPoint centre)
{
    QRect whole(QPoint(), frame);
    whole.moveCenter(centre);
    if (whole.right() > free.right())
        whole.moveRight(free.right());
    if (whole.bottom() > free.bottom())
        whole.moveBottom(free.bottom());
    if (whole.left() < free.left())
        whole.moveLeft(free.left());
    if (whole.top() < free.top())
        whole.moveTop(free.top());
    return whole;
}

SharedScreen shareScreen(const QRect &free, const QRect &mainFrame, int tableWidth)
{
    // The main window whole on the free area first: it may stand partly off it.
    QRect main = placedWhole(free, mainFrame.size(), mainFrame.center());
    const int want = std::max(tableWidth, narrowestTable);
    const int rightRoom = free.right() - main.right();
    const int leftRoom = main.left() - free.left();
    if (rightRoom >= want)
        return {main, tableBeside(free, main, true)};
    if (leftRoom >= want)
        return {main, tableBeside(free, main, false)};
    main.moveLeft(free.left());
    QRect table = tableBeside(free, main, true);
    if (table.width() < narrowestTable)
        table.setLeft(std::max(free.left(), free.right() + 1 - narrowestTable));
    return {main, table};
}

Presentation presentationView(QSize screen, QSize design)
{
    const int heightFits =
        design.height() > 0 ? screen.height() * design.width() / design.height() : screen.width();
    const int tableWidth =
        std::max(qRound(screen.width() * tableShare), screen.width() - heightFits);
    const int partWidth = screen.width() - tableWidth;
    // The zoom's own rounding, so that the design laid out at factor fills what is reckoned here.
    const qreal factor = largestFittingFactor(design, QSize(partWidth, screen.height()), 1000);
    const QSize shown = DesignScale{factor}(design);
    const QRect design_((partWidth - shown.width()) / 2, (screen.height() - shown.height()) / 2,
                        shown.width(), shown.height());
    return {design_, factor, QRect(partWidth, 0, tableWidth, screen.height())};
}
