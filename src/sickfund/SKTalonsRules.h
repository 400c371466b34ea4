#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// The rules of one outpatient coupon, without a window: its series and
// number, its identifier, the referral kinds, the diagnosis codes and the
// checks before it is saved or printed.

// A referring doctor as the coupon's doctor list shows him.
struct TCouponDoctor {
    QString Name;     // surname, a blank, first name
    QString Pcode;    // personal code as stored (six digits, "-", five digits)
    QString Spec;     // specialty code
    QString Workcode; // institution code (four digits, "-", five digits)
};

// One manipulation of the coupon's grid.
struct TCouponCode {
    QString Code;
    int Count = 0;
};

// The series and number the dialog shows for a stored number: the first
// two characters of a text longer than one character are the series, the
// rest read as a whole number (0 when it is none), plus one when counting
// on, written with at least six digits.
struct TTalonNumber {
    QString Series;
    QString Number;
};
TTalonNumber SplitTalonNumber(const QString& talnr, bool increment);

// A number of up to two characters as the visit and month edits keep it:
// the whole number the text holds, 0 when none, never below 0.
int IntegerEditValue(const QString& text);
// The number edit on leaving it: the integer it holds, six digits.
QString TalonNumberText(const QString& text);

// The coupon identifier: the 8 characters of series and number followed by
// two characters drawn from 0-9 and A-Z; drawn again while `taken` says an
// identifier exists. The characters come from the system's cryptographic
// generator unless a draw function is given (0..35 each call).
QString MakeTalid(const QString& talnr, const std::function<bool(const QString&)>& taken,
    const std::function<int()>& draw = {});

// Referral kinds 1 to 3 as the column keeps them: the digits of the ticked
// kinds in order, read as a number (13 for kinds 1 and 3, 0 for none).
int NosutitsValue(bool toSpecialist, bool toHospital, bool toAuxiliary);
// Whether kind 1, 2 or 3 is among the stored kinds.
bool NosutitsHasKind(int nosutits, int kind);

// A diagnosis field is empty, or 4 or 5 characters with "." fourth.
bool IsCouponDiagnosisCode(const QString& code);

// What the checks before a save or a print look at.
struct TTalonCheck {
    QString Series;
    QString Number;
    QDate From;
    QDate Till;
    bool FirstCategoryChosen = false;
    bool SecondCategoryChosen = false;
    bool DoctorChosen = false; // a doctor other than the empty first item
    bool Referral = false;     // "Nosūtījums" ticked
    QString DiagPamat;
    QString DiagBlakus;
    QString DiagBlakus2;
    QString DiagBlakus3;
    QString ProfApsk;
};

// The first check that fails: its message and the object name of the
// control that gets the focus; empty when every check passes.
struct TTalonRefusal {
    QString Message;
    QString Control;
    bool isEmpty() const { return Message.isEmpty(); }
};
TTalonRefusal CheckTalon(const TTalonCheck& talon);

// ---- fixed lists of the coupon -----------------------------------------------
// The exemption categories: code and text, in the order of the lists.
struct TExemptionCategory {
    const char* Code;
    const char* Text; // UTF-8
};
const QList<TExemptionCategory>& ExemptionCategories();
