#pragma once

// An amount editor of the payments page: it shows the stored amount as the
// grid and the totals do ("20,00", "1 234,56") and takes a typed amount with
// a comma or a point, digit groups allowed.

class QLineEdit;
class QString;
class TDataSource;
class TFieldLink;

// Binds the edit to a money field of the data source in place of an
// ordinary text link; returns the link (a child of the edit).
TFieldLink* BindMoneyField(QLineEdit* edit, TDataSource* source, const QString& field);

// A typed amount as it is stored: the digit groups (blanks, no-break
// blanks) dropped, the comma read as the decimal point.
QString MoneyEditText(const QString& typed);
