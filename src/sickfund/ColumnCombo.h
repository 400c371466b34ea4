#pragma once

#include <QComboBox>
#include <QStringList>

class QStandardItemModel;

// A drop-down list whose items have several columns: the closed box shows
// one of them, the open list shows them all side by side.
class TColumnComboBox : public QComboBox {
    Q_OBJECT
public:
    TColumnComboBox(const char* name, int columns, int shownColumn, QWidget* parent = nullptr);

    void AddRow(const QStringList& columns);
    void ClearRows();
    QString ColumnText(int row, int column) const;
    // The chosen item's column; empty when nothing is chosen.
    QString CurrentColumnText(int column) const;
    // The first item whose column equals the text; -1 when none.
    int FindInColumn(int column, const QString& text) const;

private:
    QStandardItemModel* m_model;
};
