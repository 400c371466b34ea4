#pragma once

#include <QSet>
#include <QString>
#include <QStyledItemDelegate>

// How a record grid draws its cells: the voice-note column as a note glyph
// when the record has a note, a memo as its first line, and money as the
// Latvian two-decimal form ("20,00"). Other cells are drawn as the grid
// draws them.
class TRecordGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Money columns by their field names (case ignored).
    explicit TRecordGridDelegate(const QStringList& moneyFields, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The text the cell shows.
    QString ShownText(const QModelIndex& index) const;
    // The part of a memo a grid shows: up to its first line break.
    static QString FirstLine(const QString& text);

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
    enum class CellKind { Plain, Sound, Memo, Money };
    CellKind kindOf(const QModelIndex& index) const;
    void paintSound(QPainter* painter, const QStyleOptionViewItem& option, bool hasNote) const;

    QSet<QString> m_moneyFields;
};
