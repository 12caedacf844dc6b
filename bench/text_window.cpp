// A second reference for the start-up figures: one widget of the window's size that paints
// the window's texts, in the same faces and sizes, found the same way (Wine's Tahoma added to
// the application's fonts, Liberation Mono for Courier New), and nothing else: no child
// widgets, no style elements. What it costs over the bare window is what showing this text
// costs in Qt, whatever the widget tree around it.

#include "fonts.h"
#include "listing.h"

#include <QApplication>
#include <QPainter>
#include <QThreadPool>
#include <QWidget>

namespace {

const QString tahoma = QStringLiteral("Tahoma");

class TextWindow : public QWidget
{
public:
    TextWindow()
    {
        setFont(designFont(tahoma, 11));
        setFixedSize(883, 608);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().button());
        p.setFont(designFont(tahoma, 11));
        p.drawText(10, 16, QStringLiteral("Демонстрация"));
        p.drawText(110, 16, QStringLiteral("Скопировать текст программы"));
        p.drawText(245, 36,
                   QStringLiteral("Задание: перевести целое десятичное число в двоичную систему "
                                  "счисления."));
        int x = 20;
        for (const char *caption : {"Start", "Next", "Stop", "Auto", "Pause"}) {
            p.drawText(x, 588, QString::fromLatin1(caption));
            x += 80;
        }
        p.drawText(696, 598, QStringLiteral("loopdemo 1.0 © 2026"));

        // The listing with its line numbers, on white.
        p.fillRect(5, 52, 430, 505, Qt::white);
        p.setFont(designFont(tahoma, 24, true));
        const QStringList &lines = programListing();
        for (int i = 0; i < lines.size(); ++i) {
            const int baseline = 76 + 29 * i;
            p.setPen(QColor(233, 233, 233));
            p.drawText(10, baseline, QString::number(i + 1));
            p.setPen(Qt::black);
            p.drawText(50, baseline, lines[i]);
        }

        // The engraved captions of memory and screen, drawn twice as the labels draw them.
        const auto engraved = [&p](int left, int baseline, const QString &text) {
            p.setPen(Qt::white);
            p.drawText(left + 1, baseline + 1, text);
            p.setPen(Qt::darkGray);
            p.drawText(left, baseline, text);
        };
        p.setFont(designFont(tahoma, 19));
        engraved(442, 72, QStringLiteral("Память:"));
        engraved(442, 314, QStringLiteral("Экран:"));
        p.setFont(designFont(tahoma, 24, true));
        engraved(448, 100, QStringLiteral("N:"));
        engraved(582, 100, QStringLiteral("A:"));
        engraved(448, 210, QStringLiteral("строка S:"));

        p.setFont(designFont(tahoma, 40, true));
        p.setPen(QColor(128, 0, 0));
        for (const QPoint at : {QPoint(490, 160), QPoint(625, 160), QPoint(640, 270)})
            p.drawText(at, QStringLiteral("?!"));

        // The screen shows nothing at start, but its face is loaded as the memo loads it.
        p.setFont(designFont(QStringLiteral("Courier New"), 27, true));
        const int screenLineHeight = p.fontMetrics().height();
        Q_UNUSED(screenLineHeight);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    ensureDesignFaces();
    // One thread, as the program has (src/appsetup.cpp): else the first paint would start the
    // pool's threads, and what they cost would depend on when they happen to run.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
    TextWindow window;
    window.show();
    return app.exec();
}
