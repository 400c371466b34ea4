#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

class THdbc;

// The rules behind the record pages' small commands, free of the window:
// the code look-ups in the reference classifiers, the points sum of a
// period and the voice-note names.

// ---- code look-ups ------------------------------------------------------------
// Texts of this many characters or fewer are not looked up.
constexpr int ShortestLookedUpText = 3;

// The code of the first diagnosis whose name ends with the text (case
// ignored, groups left out); empty when the text is too short, nothing
// matches or the reference database cannot be read.
QString DiagnosisCodeFor(THdbc* hdbcDati, const QString& text);

struct TManipulationCode {
    QString Code;
    int Points = 0;
};
// The code and points of the first manipulation whose name ends with the
// text, in the same way; none when nothing matches.
std::optional<TManipulationCode> ManipulationCodeFor(THdbc* hdbcDati, const QString& text);

// ---- the points sum ---------------------------------------------------------------
// The points of every patient's manipulations dated in the period (both
// days included), all four slots added; 0 when there are none.
qint64 SurgeryPointsSum(THdbc* hdbc, const QDate& from, const QDate& to);
QString PointsSumMessage(const QDate& from, const QDate& to, qint64 sum, const QString& dateFormat);

// ---- voice notes ----------------------------------------------------------------
// The record a voice-note file name (without ".wav") belongs to: a check-up
// ("Checkup_" and its key) or a manipulation ("Surgery_" and its key).
struct TSoundNoteRecord {
    enum class Kind { None, Checkup, Surgery };
    Kind kind = Kind::None;
    int key = 0;
};
TSoundNoteRecord SoundNoteRecord(const QString& name);
// The voice notes in the folder, names without ".wav", in name order.
QStringList SoundNoteNames(const QString& folder);
// The patient of the note's record; 0 when the record no longer exists.
int SoundNotePatient(THdbc* hdbc, const TSoundNoteRecord& record);
