#pragma once

#include <QWidget>

class QTabBar;

// Tabbed pages whose sheets have the exact size the window's design gives them. QTabWidget
// sizes its pages from the style's frame and tab metrics, which differ between styles by a few
// pixels, while everything on a sheet is placed by position. Here the tab strip sits in a band
// of fixed height at the top, and every sheet is inset by a fixed margin below it.
class PageControl : public QWidget
{
    Q_OBJECT

public:
    explicit PageControl(QWidget *parent = nullptr);

    // Pixels from the top edge to the top of a sheet (24 unless set), and from the left, right
    // and bottom edges to a sheet (4 unless set).
    void setMargins(int tabBand, int sheetMargin);

    // Adds sheet as the last page, with caption on its tab. The sheet becomes a child.
    void addSheet(QWidget *sheet, const QString &caption);
    void setCurrentIndex(int index);
    int currentIndex() const;
    QWidget *currentSheet() const;
    QTabBar *tabBar() const { return m_tabs; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect sheetRect() const;
    QRect paneRect() const;
    void showCurrent();

    void placeChildren();

    QTabBar *m_tabs;
    int m_tabBand = 24;
    int m_sheetMargin = 4;
    QList<QWidget *> m_sheets;
};
