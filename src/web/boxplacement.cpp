#include "web/boxplacement.h"

#include <QApplication>
#include <QEvent>
#include <QInputDialog>
#include <QScreen>
#include <QStyle>
#include <QWindow>

namespace {

class BoxPlacement : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The box exists as a browser window by the time it is shown, so its frame is known;
        // moving it here happens before its first frame is drawn.
        if (event->type() != QEvent::Show)
            return false;
        auto *box = qobject_cast<QInputDialog *>(watched);
        if (!box || !box->isWindow() || !box->windowHandle() || !box->screen())
            return false;
        const QMargins frame = box->windowHandle()->frameMargins();
        const QRect whole =
            QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, box->size().grownBy(frame),
                                box->screen()->availableGeometry());
        box->setGeometry(whole.marginsRemoved(frame));
        return false;
    }
};

} // namespace

void centreInputBoxesWithTheirFrame()
{
    qApp->installEventFilter(new BoxPlacement(qApp));
}
