#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

// The patient's allergy text as lines, and how the anamnesis's allergy
// check boxes are merged into it.

// The lines as the header memo shows them (a final line break ends the
// last line; it starts no empty one).
QStringList AllergyLines(const QString& text);
// The lines joined with a line break after each.
QString JoinAllergyLines(const QStringList& lines);

// For each allergy (its caption, ticked or not): ticked and no line equals
// the caption, the caption is appended as a line; not ticked and a line
// equals it, the first such line goes. Lines that are no allergy's caption
// (typed by the user) stay.
QStringList MergeAllergyLines(QStringList lines, const QList<std::pair<QString, bool>>& allergies);

// The length of the patient's allergy column.
inline constexpr int AllergyColumnLength = 255;
