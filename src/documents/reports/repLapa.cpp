/*
 * Shared construction for the sick-leave sheets. Build makes the sheet's single title band of the
 * given height and lays the caller's place table on it. It then finds each writable place by name
 * and stores it in the matching member, including the numbered code boxes and cause check boxes.
 */
#include "documents/reports/repLapa.h"

#include "core/print/FormLayout.h"

void TqrLapa::Build(double bandHeight, std::span<const TFormPlace> places)
{
    QrBand* band = addBand(BandType::Title, bandHeight);
    band->name = QStringLiteral("bndTitle");
    // All places go onto this one band, so every table entry must use band index 0.
    BuildFormLayout({band}, places);
    auto label = [this](const QString& name) { return find<QrLabel>(name); };
    qrlPirmreizeja = label(QStringLiteral("qrlPirmreizeja"));
    qrlTurpinajums = label(QStringLiteral("qrlTurpinajums"));
    qrlLapasNr = label(QStringLiteral("qrlLapasNr"));
    qrlRegNr = label(QStringLiteral("qrlRegNr"));
    qrlDoctor = label(QStringLiteral("qrlDoctor"));
    qrlDocRegNr = label(QStringLiteral("qrlDocRegNr"));
    qrlPractice1 = label(QStringLiteral("qrlPractice1"));
    qrlPractice2 = label(QStringLiteral("qrlPractice2"));
    qrlIzsniegta = label(QStringLiteral("qrlIzsniegta"));
    qrlPatient = label(QStringLiteral("qrlPatient"));
    qrlMale = label(QStringLiteral("qrlMale"));
    qrlFemale = label(QStringLiteral("qrlFemale"));
    qrlWorkplace = label(QStringLiteral("qrlWorkplace"));
    qrlAddress = label(QStringLiteral("qrlAddress"));
    qrlChild = label(QStringLiteral("qrlChild"));
    qrlFrom = label(QStringLiteral("qrlFrom"));
    qrlUntil = label(QStringLiteral("qrlUntil"));
    qrlWorkStart = label(QStringLiteral("qrlWorkStart"));
    qrlContinues = label(QStringLiteral("qrlContinues"));
    qrlFirstDay = label(QStringLiteral("qrlFirstDay"));
    qrlDocSign = label(QStringLiteral("qrlDocSign"));
    qrlNotes1 = label(QStringLiteral("qrlNotes1"));
    qrlNotes2 = label(QStringLiteral("qrlNotes2"));
    // The names count from 1 and the arrays from 0: qrlSocsec1 goes to qrlSocsec[0] and
    // qrlSocsec11 to qrlSocsec[10].
    for (int i = 0; i < CodeBoxes; ++i) {
        qrlSocsec[size_t(i)] = label(QStringLiteral("qrlSocsec%1").arg(i + 1));
        qrlChildSocsec[size_t(i)] = label(QStringLiteral("qrlChildSocsec%1").arg(i + 1));
    }
    // Cause names are looked up from 1 to 12 on both sheets, whichever numbers the sheet's table
    // holds.
    for (int i = 0; i < CauseCount; ++i)
        qrlCause[size_t(i)] = label(QStringLiteral("qrlCause%1").arg(i + 1));
}
