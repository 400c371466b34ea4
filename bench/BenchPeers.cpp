/*
 * Generates the SQL that the sqlite3 command line runs as the comparison for a program path. It
 * folds Latvian capitals, reads the first screen's keys from an open data set, and builds the list
 * statements. It also rewrites a program statement so the command line can run it.
 */
#include "BenchPeers.h"

#include "platform/db/TOEDataSet.h"

#include <QRegularExpression>

namespace BenchPeers {

QString LatvianLower(const QString& column)
{
    static const char* const Capitals[][2] = {{"Ā", "ā"}, {"Č", "č"}, {"Ē", "ē"}, {"Ģ", "ģ"}, {"Ī", "ī"}, {"Ķ", "ķ"},
        {"Ļ", "ļ"}, {"Ņ", "ņ"}, {"Š", "š"}, {"Ū", "ū"}, {"Ž", "ž"}};
    // The column is wrapped in lower() and then in one replace() per capital, eleven layers in
    // all, with the last pair outermost.
    QString folded = QStringLiteral("lower(%1)").arg(column);
    for (const auto& pair : Capitals)
        folded = QStringLiteral("replace(%1, '%2', '%3')")
                     .arg(folded, QString::fromUtf8(pair[0]), QString::fromUtf8(pair[1]));
    return folded;
}

QList<qint64> FirstKeys(TOEDataSet& list, int count)
{
    QList<qint64> keys;
    const int pacid = list.FieldByName(QStringLiteral("Pacid"))->Index();
    // Yields min(count, RowCount()) keys, so a short list gives fewer.
    for (int row = 0; row < std::min(count, list.RowCount()); ++row)
        keys.append(list.PeekValueAt(row, pacid).toLongLong());
    return keys;
}

QStringList ListStatements(const QString& fromAndWhere, const QString& orderBy, const QList<qint64>& screenKeys)
{
    QStringList keys;
    // These keys form the IN list of the third statement, which fetches the rows of the first
    // screen.
    for (const qint64 key : screenKeys)
        keys.append(QString::number(key));
    // The program sorts by the Latvian alphabet, which no index holds: the
    // peer sorts too ("+" keeps an index on the column out of the sort).
    return {QStringLiteral("SELECT p.Pacid %1 ORDER BY +%2").arg(fromAndWhere, orderBy),
        QStringLiteral("SELECT count(*) %1").arg(fromAndWhere),
        QStringLiteral("SELECT * FROM patient WHERE Pacid IN (%1)").arg(keys.join(u','))};
}

QString CliStatement(QString sql, const QVariantMap& params)
{
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) {
        QString value = it.value().toString();
        // Single quotes are doubled, so O'Brien becomes 'O''Brien'.
        value.replace(u'\'', QStringLiteral("''"));
        // The \b stops a key such as "d" from matching inside ":date".
        sql.replace(QRegularExpression(QStringLiteral(":%1\\b").arg(it.key())), u'\'' + value + u'\'');
    }
    sql.replace(QStringLiteral("LCASE("), QStringLiteral("lower("));
    sql.remove(QStringLiteral(" COLLATE LV"));
    return sql;
}

} // namespace BenchPeers
