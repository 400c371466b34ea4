#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class QComboBox;
class THdbc;

// Suggestion lists for the drop-downs of the dialogs. Each runs its
// statement on the connection it is given (the data module's Hdbc1 for the
// user's database, HdbcDati for the reference database). Table and column names are the program's own
// constants; values are bound.

// A combo box whose text belongs to a data field carries the dynamic property
// "DataField"; the fillers leave such a text alone.
bool IsDataAwareCombo(const QComboBox* combo);

// Specialities of the reference database: the code in the combo's first
// model column, the name in its second. A failing statement shows "Nevar
// ielasīt specialitātes" and leaves the list as it was; a list filled before
// is replaced, keeping the chosen row.
void FillSpecialities(QComboBox* combo, THdbc* hdbcDati);
// The specialities of the reference database (code, name) in its order;
// EODBC when they cannot be read.
QList<QPair<QString, QString>> ReadSpecialities(THdbc* hdbcDati);
// The text shown when they cannot be read.
QString SpecialitiesErrorMessage();

// The patient's check-up diagnoses, each with its code in parentheses when
// it has one, in the order stored, repeats included. Returns false.
QStringList PatientDiagnoses(THdbc* hdbc, int pacid);
bool FillPatientDiagnoses(QComboBox* combo, int pacid, THdbc* hdbc);

// The most frequent earlier values of a column, most frequent first, blanks
// left out. `tables` and `columns` are parallel comma-separated lists (the
// k-th column from the k-th table); `limit` 0 means all; a patient id above 0
// keeps to that patient's rows. The combo's text stays as it is.
QStringList FrequentValues(THdbc* hdbc, const QString& tables, const QString& columns, int limit, int pacid);
void FillFrequentValues(QComboBox* combo, const QString& tables, const QString& columns, int limit, int pacid,
    THdbc* hdbc);
// The same over every patient for several columns of one table that hold
// the same kind of value (comma-separated `columns`), one list for all: a
// value counts as often as it stands in any of them. Ties in the order of
// the text.
QStringList FrequentValuesTogether(THdbc* hdbc, const QString& table, const QString& columns, int limit);

// The distinct values of a column for one patient, blanks left out.
// Returns false.
QStringList DistinctPatientValues(THdbc* hdbc, const QString& table, const QString& column, int pacid);
bool FillDistinctPatientValues(QComboBox* combo, const QString& table, const QString& column, int pacid, THdbc* hdbc);
