/*
 * Implements the window-free rules behind small record commands: reference-classifier look-ups,
 * the points sum of a date range, and voice-note name parsing. The look-ups normalise the text
 * through lookedUpText and query through Sql::Scalar or Sql::Rows, turning an EODBC failure into
 * an empty result. The points sum and the note-patient query pass such errors on to their caller.
 * SoundNoteNames lists the .wav files in a folder; SoundNoteRecord maps one name to a check-up or
 * manipulation key, which SoundNotePatient turns into a patient id.
 */
#include "mainwindow/commands/RecordCommandRules.h"

#include "mainwindow/frame/PatientListQuery.h"
#include "platform/db/EODBC.h"
#include "platform/db/OneOffSql.h"

#include <QDir>

namespace RecordCommandTexts {
const QString PointsStart = QStringLiteral("Punktu summa no '");
const QString PointsMiddle = QStringLiteral("' līdz '");
const QString PointsEnd = QStringLiteral("' ir  '");
const QString CheckupNote = QStringLiteral("Checkup_");
const QString SurgeryNote = QStringLiteral("Surgery_");
const QString NoteExtension = QStringLiteral(".wav");
} // namespace RecordCommandTexts

namespace {

// The text as the look-ups compare it, or empty when it is too short.
QString lookedUpText(const QString& text)
{
    // Example: "  Abc " becomes "abc", which has 3 characters, meets ShortestLookedUpText and is
    // kept; "ab" returns empty.
    const QString t = text.trimmed().toLower();
    return t.size() >= ShortestLookedUpText ? t : QString();
}

} // namespace

QString DiagnosisCodeFor(THdbc* hdbcDati, const QString& text)
{
    const QString t = lookedUpText(text);
    // Empty text or a null connection returns before any query is made.
    if (t.isEmpty() || !hdbcDati)
        return {};
    try {
        // Group rows carry their range in parentheses as their code.
        return Sql::Scalar(hdbcDati,
            QStringLiteral("SELECT kods FROM diagnozes WHERE LCASE(diag) LIKE :name ESCAPE '\\'"
                           " AND kods NOT LIKE '(%' ORDER BY id"),
            {{QStringLiteral("name"), LikeSuffixPattern(t)}})
            .toString();
    } catch (const EODBC&) {
        // Without the reference database the code stays to be typed.
        return {};
    }
}

std::optional<TManipulationCode> ManipulationCodeFor(THdbc* hdbcDati, const QString& text)
{
    const QString t = lookedUpText(text);
    if (t.isEmpty() || !hdbcDati)
        return std::nullopt;
    try {
        // Group rows have no code, or their range in parentheses.
        const QList<QVariantList> rows = Sql::Rows(hdbcDati,
            QStringLiteral("SELECT kods, punkti FROM manipulacijas WHERE LCASE(manip) LIKE :name ESCAPE '\\'"
                           " AND kods NOT LIKE '(%' AND kods <> '' ORDER BY id"),
            {{QStringLiteral("name"), LikeSuffixPattern(t)}});
        // Only the first row by id is used; a points value that is not numeric becomes 0 through
        // toInt.
        if (rows.isEmpty())
            return std::nullopt;
        return TManipulationCode{rows.first().value(0).toString(), rows.first().value(1).toInt()};
    } catch (const EODBC&) {
        return std::nullopt;
    }
}

// The period is half-open on the day after the end. Example: 1 to 3 March queries Dat >= 1 March
// and Dat < 4 March, so a row dated 3 March 17:00 counts.
qint64 SurgeryPointsSum(THdbc* hdbc, const QDate& from, const QDate& to)
{
    // The last day counts whatever the time of its rows.
    const QList<QVariantList> rows = Sql::Rows(hdbc,
        QStringLiteral("SELECT Sum(Punktia), Sum(Punktib), Sum(Punktic), Sum(Punktid) FROM surgery"
                       " WHERE Dat >= :from AND Dat < :after"),
        {{QStringLiteral("from"), from.toString(QStringLiteral("yyyy-MM-dd"))},
            {QStringLiteral("after"), to.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))}});
    // Every column of every row is added; a null sum converts to 0 through toLongLong.
    qint64 sum = 0;
    for (const QVariantList& row : rows) {
        for (const QVariant& slot : row)
            sum += slot.toLongLong();
    }
    return sum;
}

QString PointsSumMessage(const QDate& from, const QDate& to, qint64 sum, const QString& dateFormat)
{
    using namespace RecordCommandTexts;
    // Example: 1 and 3 March with a sum of 120 gives the lead-in text, both dates in dateFormat,
    // then "120" and a closing quote with a full stop.
    return PointsStart + from.toString(dateFormat) + PointsMiddle + to.toString(dateFormat) + PointsEnd
        + QString::number(sum) + QStringLiteral("'.");
}

TSoundNoteRecord SoundNoteRecord(const QString& name)
{
    using namespace RecordCommandTexts;
    TSoundNoteRecord record;
    // The prefix decides the kind; a name with neither prefix returns a default record of
    // Kind::None.
    if (name.startsWith(CheckupNote))
        record.kind = TSoundNoteRecord::Kind::Checkup;
    else if (name.startsWith(SurgeryNote))
        record.kind = TSoundNoteRecord::Kind::Surgery;
    else
        return {};
    bool ok = false;
    // The key is read after CheckupNote's length for both kinds, which works because both prefixes
    // have eight characters. Example: "Surgery_42" gives 42, while "Checkup_x" or "Checkup_0" give
    // a None record.
    const int key = name.mid(CheckupNote.size()).toInt(&ok);
    if (!ok || key <= 0)
        return {};
    record.key = key;
    return record;
}

QStringList SoundNoteNames(const QString& folder)
{
    const QDir dir(folder);
    // Hidden and system files are included and the result is sorted by name, ignoring case. The
    // extension is cut off by its length, so "Checkup_7.wav" gives "Checkup_7".
    const QStringList files = dir.entryList({QStringLiteral("*") + RecordCommandTexts::NoteExtension},
        QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
    QStringList names;
    for (const QString& file : files)
        names.append(file.left(file.size() - RecordCommandTexts::NoteExtension.size()));
    return names;
}

int SoundNotePatient(THdbc* hdbc, const TSoundNoteRecord& record)
{
    QString sql;
    // Kind::None returns 0 without a query; each other kind selects Pacid from its own table by
    // the record's key.
    switch (record.kind) {
    case TSoundNoteRecord::Kind::Checkup:
        sql = QStringLiteral("SELECT Pacid FROM checkup WHERE Checkid = :key");
        break;
    case TSoundNoteRecord::Kind::Surgery:
        sql = QStringLiteral("SELECT Pacid FROM surgery WHERE Suid = :key");
        break;
    case TSoundNoteRecord::Kind::None:
        return 0;
    }
    return Sql::Scalar(hdbc, sql, {{QStringLiteral("key"), record.key}}).toInt();
}
