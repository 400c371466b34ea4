#pragma once

#include <QLineEdit>

class TDataSource;

// A line edit of an amount of money: it shows the field the Latvian way,
// two decimals after a comma ("1 234,50"), as the record grids do, and takes
// an amount typed with a comma or a point, with or without spaces between
// the thousands.
class TMoneyEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // Binds the edit to its field of a data source (binding again replaces
    // the earlier link).
    void Bind(TDataSource* source, const QString& field);
};
