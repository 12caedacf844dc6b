#include "memolayout.h"

#include "fonts.h"

#include <QPlainTextDocumentLayout>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace {

// QPlainTextEdit lays out each block with lines as high as Qt's font metrics say, and asks its
// document layout for every block's rectangle before it paints, scrolls or hit-tests. This one
// moves the lines of a block onto the classic pitch and reports the block's height from it.
class ClassicLineLayout : public QPlainTextDocumentLayout
{
public:
    explicit ClassicLineLayout(QTextDocument *document)
        : QPlainTextDocumentLayout(document)
    {}

    QRectF blockBoundingRect(const QTextBlock &block) const override
    {
        QRectF r = QPlainTextDocumentLayout::blockBoundingRect(block);
        QTextLayout *layout = block.layout();
        if (!block.isVisible() || !layout || layout->lineCount() == 0)
            return r;
        const LineMetrics lm = lineMetrics(document()->defaultFont());
        for (int i = 0; i < layout->lineCount(); ++i) {
            QTextLine line = layout->lineAt(i);
            line.setPosition(QPointF(line.x(), i * lm.height() + lm.ascent - line.ascent()));
        }
        const qreal margin = block.next().isValid() ? 0 : document()->documentMargin();
        r.setHeight(layout->lineCount() * lm.height() + margin);
        return r;
    }
};

} // namespace

void useClassicLineHeight(QPlainTextEdit *memo)
{
    auto *document = new QTextDocument(memo);
    document->setDocumentLayout(new ClassicLineLayout(document));
    memo->setDocument(document);
}
