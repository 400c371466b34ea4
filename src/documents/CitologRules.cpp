/*
 * Provides the referral's fixed choice lists, the next daily referral number, the patient's latest
 * referral and the parsing of typed numbers. Each list is a function-local static built on first
 * call, and every call returns the same object. The two queries take parameters and read the
 * citolog table through the given connection.
 */
#include "documents/CitologRules.h"

#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"

const QStringList& CitologMaterials()
{
    static const QStringList materials{
        QStringLiteral("cervikālā kanāla - nokasījums no ārējās atveres"),
        QStringLiteral("cervikālā kanāla - nokasījums no mugurējās velves"),
        QStringLiteral("cervikālā kanāla - aspirāts"),
        QStringLiteral("aspirāts no dzemdes dobuma"),
        QStringLiteral("Duglasa dobuma punktāts"),
        QStringLiteral("labā piena dziedzera"),
        QStringLiteral("kreisā piena dziedzera"),
    };
    return materials;
}

const QStringList& CitologRiskGroups()
{
    static const QStringList groups{
        QStringLiteral("sievietēm, kurām nav bijusi grūtniecība"),
        QStringLiteral("kuras nav dzīvojušas dzimumdzīvi"),
        QStringLiteral("ar adipozitāti"),
        QStringLiteral("ar cukura diabētu"),
        QStringLiteral("ar hipertonisko slimību"),
        QStringLiteral("kurām līdz 50 g. v. nav iestājusies menopauze"),
        QStringLiteral("ar dzemdes fibromiomu pre- un postmenopauzē"),
        QStringLiteral("ar piena dziedzera malignu saslimšanu"),
    };
    return groups;
}

const QStringList& CitologReferralKinds()
{
    static const QStringList kinds{QStringLiteral("pirmreizējs"), QStringLiteral("otrreizējs")};
    return kinds;
}

const QStringList& CitologPreparations()
{
    static const QStringList preparations{QStringLiteral("fiksēti"), QStringLiteral("nav fiksēti")};
    return preparations;
}

const QStringList& CitologAuthors()
{
    static const QStringList authors{QStringLiteral("ārsts"), QStringLiteral("feldšeris"), QStringLiteral("vecmāte")};
    return authors;
}

int NextCitologNumber(THdbc* hdbc, const QDate& day)
{
    const int largest
        = Sql::Scalar(hdbc, QStringLiteral("SELECT MAX(Citnr) FROM citolog WHERE Dat >= :dayStart AND Dat < :nextDay"),
            {{QStringLiteral("dayStart"), day}, {QStringLiteral("nextDay"), day.addDays(1)}})
              .toInt();
    return largest + 1;
}

std::optional<TPreviousCitology> PreviousCitology(THdbc* hdbc, int pacid)
{
    const QList<QVariantList> rows = Sql::Rows(hdbc,
        QStringLiteral("SELECT Citnr, Dat, Result, Mencikls_d, Menopauze, Anamneze FROM citolog"
                       " WHERE Pacid = :pacid ORDER BY Dat DESC, Citid DESC"),
        {{QStringLiteral("pacid"), pacid}});
    if (rows.isEmpty())
        return std::nullopt;
    const QVariantList& row = rows.first();
    const auto text = [&row](int column) { return row.value(column).toString(); };
    return TPreviousCitology{text(0), SqlDialect::ParseDateTime(row.value(1)).date(), text(2), text(3), text(4),
        text(5)};
}

TTypedNumber ReadTypedNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    // "12" gives Valid with 12. "-3" gives not Valid but keeps -3. "abc" gives not Valid with 0.
    // Empty is returned only for blank text.
    return {false, ok && value >= 0, ok ? value : 0};
}
