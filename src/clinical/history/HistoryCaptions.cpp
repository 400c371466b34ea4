#include "clinical/history/HistoryCaptions.h"

#include "platform/db/THstmt.h"

namespace HistoryCaptionTexts {

const QString CaptionType = QStringLiteral("history_fields");

struct KindWord {
    QChar Letter;
    const char* Word;
};
const KindWord Words[] = {
    {u'B', "Jautājums (Jā/Nē)"},
    {u'A', "Alerģija"},
    {u'S', "Jautājums"},
    {u'I', "Gads"},
};

} // namespace HistoryCaptionTexts

QString DefaultHistoryCaption(const QString& controlName)
{
    if (controlName.isEmpty())
        return QString();
    for (const HistoryCaptionTexts::KindWord& kind : HistoryCaptionTexts::Words) {
        if (controlName.front() == kind.Letter)
            return QString::fromUtf8(kind.Word) + u' ' + controlName.mid(1);
    }
    return QString();
}

QList<std::pair<QString, QString>> StoredHistoryCaptions(THstmt* stmt)
{
    stmt->SetSQL(QStringLiteral("SELECT Name, Des FROM temp_resource WHERE Type = :type"));
    stmt->BindParam(QStringLiteral("type"), HistoryCaptionTexts::CaptionType);
    stmt->Execute();
    QList<std::pair<QString, QString>> captions;
    while (stmt->Fetch())
        captions.append({stmt->ColString(1), stmt->ColString(2)});
    stmt->Close();
    return captions;
}

void StoreHistoryCaptionRow(THstmt* stmt, const QString& controlName, const QString& caption)
{
    stmt->SetSQL(QStringLiteral("SELECT COUNT(*) FROM temp_resource WHERE Type = :type AND Name = :name"));
    stmt->BindParam(QStringLiteral("type"), HistoryCaptionTexts::CaptionType);
    stmt->BindParam(QStringLiteral("name"), controlName);
    stmt->Execute();
    const bool found = stmt->Fetch() && stmt->ColInteger(1) > 0;
    stmt->Close();
    stmt->SetSQL(found ? QStringLiteral("UPDATE temp_resource SET Des = :des WHERE Type = :type AND Name = :name")
                       : QStringLiteral("INSERT INTO temp_resource (Type, Name, Des) VALUES (:type, :name, :des)"));
    stmt->BindParam(QStringLiteral("type"), HistoryCaptionTexts::CaptionType);
    stmt->BindParam(QStringLiteral("name"), controlName);
    stmt->BindParam(QStringLiteral("des"), caption);
    stmt->Execute();
    stmt->Close();
}

void DeleteHistoryCaptionRow(THstmt* stmt, const QString& controlName)
{
    stmt->SetSQL(QStringLiteral("DELETE FROM temp_resource WHERE Type = :type AND Name = :name"));
    stmt->BindParam(QStringLiteral("type"), HistoryCaptionTexts::CaptionType);
    stmt->BindParam(QStringLiteral("name"), controlName);
    stmt->Execute();
    stmt->Close();
}
