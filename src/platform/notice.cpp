#include "notice.h"

#include "accessible.h"

#include <QFontMetrics>
#include <QTimer>

Notice::Notice(QWidget *parent)
    : QLabel(parent)
    , m_hide(new QTimer(this))
{
    setObjectName(QStringLiteral("notice"));
    setAlignment(Qt::AlignCenter);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // A tooltip's classic colours, from the window's palette: black on pale yellow, framed.
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Box);
    markAsNotice(this);
    m_hide->setSingleShot(true);
    connect(m_hide, &QTimer::timeout, this, &QWidget::hide);
    hide();
}

void Notice::showFor(const QString &text, const QFont &font, int msecs)
{
    setText(text);
    setFont(font);
    // A line of the font's height above and below the text, and as much as an "M" each side.
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(text) +
                         2 * metrics.horizontalAdvance(QLatin1Char('M')),
                     2 * metrics.height());
    const QWidget *over = parentWidget();
    setGeometry(QRect(
        QPoint((over->width() - size.width()) / 2, (over->height() - size.height()) / 2), size));
    raise();
    show();
    m_hide->start(msecs);
    announceNotice(this, text);
}
