/*
 * Builds default captions from anamnesis question names, and reads, writes and deletes the stored
 * captions in temp_resource under one Type value. Storing first counts the rows with that Type and
 * Name. It updates them when any exist and otherwise inserts through InsertTemplate.
 */
#include "clinical/history/HistoryCaptions.h"

#include "core/common/FunkcTemplates.h"
#include "platform/db/OneOffSql.h"

namespace HistoryCaptionTexts {

const QString CaptionType = QStringLiteral("history_fields");

struct KindWord {
    QChar Letter;
    const char* Word;
};
// The match uses only the control name's first letter, and the rest of the name is appended
// unchanged: "B12" gives the yes/no word, a blank and "12".
const KindWord Words[] = {
    {u'B', "Jautājums (Jā/Nē)"},
    {u'A', "Alerģija"},
    {u'S', "Jautājums"},
    {u'I', "Gads"},
};

} // namespace HistoryCaptionTexts

QString DefaultHistoryCaption(const QString& controlName)
{
    // An empty name has no first letter, so front() must not be reached.
    if (controlName.isEmpty())
        return QString();
    for (const HistoryCaptionTexts::KindWord& kind : HistoryCaptionTexts::Words) {
        // The comparison is case-sensitive: "b7" matches no kind and gets an empty caption.
        if (controlName.front() == kind.Letter)
            return QString::fromUtf8(kind.Word) + u' ' + controlName.mid(1);
    }
    return QString();
}

QList<std::pair<QString, QString>> StoredHistoryCaptions(THdbc* hdbc)
{
    QList<std::pair<QString, QString>> captions;
    for (const QVariantList& row :
        Sql::Rows(hdbc, QStringLiteral("SELECT Name, Des FROM temp_resource WHERE Type = :type"),
            {{QStringLiteral("type"), HistoryCaptionTexts::CaptionType}}))
        captions.append({row.value(0).toString(), row.value(1).toString()});
    return captions;
}

void StoreHistoryCaptionRow(THdbc* hdbc, const QString& controlName, const QString& caption)
{
    // The same bound values serve both the count and the update.
    const TSqlValues row{{QStringLiteral("type"), HistoryCaptionTexts::CaptionType},
        {QStringLiteral("name"), controlName}, {QStringLiteral("des"), caption}};
    const bool found
        = Sql::Scalar(hdbc, QStringLiteral("SELECT COUNT(*) FROM temp_resource WHERE Type = :type AND Name = :name"),
              row)
              .toInt()
        > 0;
    // found is true when at least one row has this Type and Name. The update then rewrites Des on
    // every such row.
    if (found)
        Sql::Exec(hdbc, QStringLiteral("UPDATE temp_resource SET Des = :des WHERE Type = :type AND Name = :name"), row);
    else
        InsertTemplate(hdbc, HistoryCaptionTexts::CaptionType, controlName, caption);
}

void DeleteHistoryCaptionRow(THdbc* hdbc, const QString& controlName)
{
    DeleteTemplateRows(hdbc, HistoryCaptionTexts::CaptionType, controlName);
}
