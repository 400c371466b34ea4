#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class THdbc;

// The cytology referral's rules that need no window.

// The material boxes (" Nosūtītais materiāls no ") and the risk-group boxes
// (" Materiāls, kas iegūts no dzemdes dobuma "), in order: the n-th is the
// bit value 2 to the power n - 1 of `Nosno` and `Dobums`.
const QStringList& CitologMaterials();
const QStringList& CitologRiskGroups();
// The choices of the radio groups, by their stored positions.
const QStringList& CitologReferralKinds(); // `Nosut`: "pirmreizējs", "otrreizējs"
const QStringList& CitologPreparations();  // `Preperati`: "fiksēti", "nav fiksēti"
const QStringList& CitologAuthors();       // `Author`: "ārsts", "feldšeris", "vecmāte"
// The bits of `Dziedzizm`.
constexpr int CitologLeftBreast = 1;
constexpr int CitologRightBreast = 2;

// The next referral number of the day: the largest `Citnr` of the referrals
// dated that day, whichever patients they belong to, plus 1 (1 for the
// day's first).
int NextCitologNumber(THdbc* hdbc, const QDate& day);

// The patient's latest cytology referral (by date, then by key), whose
// number, date, laboratory result and history a new referral takes over.
struct TPreviousCitology {
    QString Number;
    QDate Date; // invalid when the row has none
    QString Result;
    QString Cycle;
    QString Menopause;
    QString Anamnesis;
};
std::optional<TPreviousCitology> PreviousCitology(THdbc* hdbc, int pacid);

// A number typed into one of the dialog's number fields: empty (blank
// after trimming), a whole number of at least 0, or something else.
struct TTypedNumber {
    bool Empty = true;
    bool Valid = false;
    int Value = 0;
};
TTypedNumber ReadTypedNumber(const QString& text);
