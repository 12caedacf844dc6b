#pragma once

#include <QColor>
#include <QWidget>

// The key to the table's colours, under it: a yellow swatch «записано», an orange one
// «прочитано», in the table's face.
class TraceLegend : public QWidget
{
    Q_OBJECT

public:
    TraceLegend(const QColor &written, const QColor &read, QWidget *parent = nullptr);

    static QString writtenText() { return QStringLiteral("записано"); }
    static QString readText() { return QStringLiteral("прочитано"); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // Where each swatch is drawn, for the tests.
    QRect writtenSwatch() const;
    QRect readSwatch() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    int swatchSize() const;
    int gap() const;

    QColor m_written;
    QColor m_read;
};
