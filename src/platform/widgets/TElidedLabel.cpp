/*
 * Draws a one-line plain-text label, cut with an ellipsis at the right when its text area is too
 * narrow. It asks its layout for at most about twelve average characters of width, so a long text
 * does not widen the layout.
 */
#include "platform/widgets/TElidedLabel.h"

#include <QPainter>
#include <QStyle>

namespace {
// The width a label asks for at most, in average characters: a longer text
// takes what room its layout gives and is cut there.
constexpr int PreferredCharacters = 12;
} // namespace

TElidedLabel::TElidedLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

QRect TElidedLabel::TextRect() const
{
    const int m = margin();
    // The text area is the contents rectangle shrunk by the margin on every side and, with a
    // positive indent, also on the left.
    QRect rect = contentsRect().adjusted(m, m, -m, -m);
    if (indent() > 0)
        rect.adjust(indent(), 0, 0, 0);
    return rect;
}

QString TElidedLabel::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, TextRect().width());
}

int TElidedLabel::HintWidth(int textWidth) const
{
    const QMargins frame = contentsMargins();
    return textWidth + frame.left() + frame.right() + 2 * margin() + qMax(indent(), 0);
}

QSize TElidedLabel::sizeHint() const
{
    const int textWidth
        = qMin(fontMetrics().horizontalAdvance(text()), fontMetrics().averageCharWidth() * PreferredCharacters);
    return {HintWidth(textWidth), QLabel::sizeHint().height()};
}

QSize TElidedLabel::minimumSizeHint() const
{
    // At the least there is room for the ellipsis alone.
    return {HintWidth(fontMetrics().horizontalAdvance(QStringLiteral("…"))), QLabel::minimumSizeHint().height()};
}

void TElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    drawFrame(&painter);
    // visualAlignment swaps left and right in a right-to-left layout.
    const Qt::Alignment align = QStyle::visualAlignment(layoutDirection(), alignment());
    style()->drawItemText(&painter, TextRect(), int(align), palette(), isEnabled(), ShownText(), foregroundRole());
}
