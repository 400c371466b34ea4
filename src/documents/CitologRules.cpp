#include "documents/CitologRules.h"

#include "platform/db/SqlDialect.h"
#include "platform/db/THstmt.h"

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

int NextCitologNumber(THstmt* stmt, const QDate& day)
{
    stmt->SetSQL(QStringLiteral("SELECT MAX(Citnr) FROM citolog WHERE Dat >= :dayStart AND Dat < :nextDay"));
    stmt->BindParam(QStringLiteral("dayStart"), day);
    stmt->BindParam(QStringLiteral("nextDay"), day.addDays(1));
    stmt->Execute();
    const int largest = stmt->Fetch() ? stmt->ColInteger(1) : 0;
    stmt->Close();
    return largest + 1;
}

std::optional<TPreviousCitology> PreviousCitology(THstmt* stmt, int pacid)
{
    stmt->SetSQL(QStringLiteral("SELECT Citnr, Dat, Result, Mencikls_d, Menopauze, Anamneze FROM citolog"
                                " WHERE Pacid = :pacid ORDER BY Dat DESC, Citid DESC"));
    stmt->BindParam(QStringLiteral("pacid"), pacid);
    stmt->Execute();
    std::optional<TPreviousCitology> previous;
    if (stmt->Fetch()) {
        const auto text = [stmt](int column) {
            const QVariant value = stmt->ColValue(column);
            return value.isNull() ? QString() : value.toString();
        };
        previous = TPreviousCitology{text(1), SqlDialect::ParseDateTime(stmt->ColValue(2)).date(), text(3), text(4),
            text(5), text(6)};
    }
    stmt->Close();
    return previous;
}

TTypedNumber ReadTypedNumber(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    bool ok = false;
    const int value = trimmed.toInt(&ok);
    return {false, ok && value >= 0, ok ? value : 0};
}
