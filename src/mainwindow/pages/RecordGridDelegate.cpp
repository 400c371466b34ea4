/*
 * Works out each cell's kind from its model's data set field. A boolean field named sound becomes
 * a drawn note, a memo its first line, and a listed money field a formatted amount.
 * initStyleOption sets the text for memo and money cells, and paint takes over only for the sound
 * kind. ShownText runs the same initStyleOption, so it returns exactly what the grid draws.
 */
#include "mainwindow/pages/RecordGridDelegate.h"

#include "core/data/datamodRules.h"
#include "platform/widgets/TDataSetModel.h"

#include <QApplication>
#include <QPainter>
#include <QRegularExpression>

namespace RecordGridTexts {
const QString SoundField = QStringLiteral("sound");
} // namespace RecordGridTexts

TRecordGridDelegate::TRecordGridDelegate(const QStringList& moneyFields, QObject* parent)
    : QStyledItemDelegate(parent)
{
    // Names are stored lowercased and kindOf lowercases too, so "Summa" and "summa" match.
    for (const QString& field : moneyFields)
        m_moneyFields.insert(field.toLower());
}

QString TRecordGridDelegate::FirstLine(const QString& text)
{
    // The view hands over line feeds as line separators.
    static const QRegularExpression lineBreak(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
    // Cuts at the first CR, LF, line or paragraph separator, so "a\r\nb" gives "a". Text with no
    // break comes back whole.
    const qsizetype end = text.indexOf(lineBreak);
    return end < 0 ? text : text.left(end);
}

TRecordGridDelegate::CellKind TRecordGridDelegate::kindOf(const QModelIndex& index) const
{
    const auto* model = qobject_cast<const TDataSetModel*>(index.model());
    // Models other than TDataSetModel, or ones without a data set, draw plainly.
    if (!model || !model->DataSource() || !model->DataSource()->DataSet())
        return CellKind::Plain;
    const QString field = model->FieldOfColumn(index.column());
    const TField* f = model->DataSource()->DataSet()->FindField(field);
    if (!f)
        return CellKind::Plain;
    // Both the name and the boolean type are needed. A non-boolean "sound" falls through to the
    // memo and money checks.
    if (field.compare(RecordGridTexts::SoundField, Qt::CaseInsensitive) == 0 && f->DataType() == ftBoolean)
        return CellKind::Sound;
    // Memo is tested before money, so a memo listed as money still shows its first line.
    if (f->DataType() == ftMemo)
        return CellKind::Memo;
    if (m_moneyFields.contains(field.toLower()))
        return CellKind::Money;
    return CellKind::Plain;
}

void TRecordGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    switch (kindOf(index)) {
    case CellKind::Memo:
        option->text = FirstLine(option->text);
        break;
    case CellKind::Money: {
        // The stored value, not the display text, is formatted. A null or invalid value shows
        // empty, not as a zero amount.
        const QVariant stored = index.data(Qt::EditRole);
        option->text = stored.isNull() || !stored.isValid() ? QString() : MoneyText(MoneyCents(stored));
        break;
    }
    default:
        break;
    }
}

QString TRecordGridDelegate::ShownText(const QModelIndex& index) const
{
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

void TRecordGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (kindOf(index) != CellKind::Sound) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // A note is drawn only when the check state is exactly Checked.
    paintSound(painter, option, index.data(Qt::CheckStateRole).toInt() == Qt::Checked);
}

void TRecordGridDelegate::paintSound(QPainter* painter, const QStyleOptionViewItem& option, bool hasNote) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QPalette& palette = option.palette;
    // Saving and restoring keeps this pen and brush from reaching later cells.
    painter->save();
    painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
    if (hasNote) {
        // A quaver: its stem, its flag and its head.
        painter->setPen(QPen(selected ? palette.highlightedText().color() : palette.windowText().color(), 1));
        const int left = option.rect.left();
        const int top = option.rect.top();
        // Fixed pixel offsets from the cell's top-left: the flag runs from (11,8) to (9,4), then
        // the stem down to (9,12). The glyph does not scale with the cell.
        const QPoint stem[] = {QPoint(left + 11, top + 8), QPoint(left + 9, top + 4), QPoint(left + 9, top + 12)};
        painter->drawPolyline(stem, 3);
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(QRect(QPoint(left + 5, top + 10), QPoint(left + 10, top + 14)));
    }
    painter->restore();
}
