#pragma once

#include "core/print/repfunkc.h"

#include <QDate>
#include <QString>

class QrLabel;
class QrMemo;
struct PrintSettings;

// What several document forms print alike.

// Their header: the practice name flowed into the label; three lines in the
// memo: the address, "Tālr. " and the telephone, the register number with
// ", kods " and the institution code (a setting left blank leaves its place
// empty, the fixed words stay).
QString CertificateHeaderText(const PrintSettings& settings);
void FillCertificateHeader(QrLabel* name, QrMemo* address);

// What a text's lines beside its caption left goes into the full-width
// memo of the band below, and the memo's first line follows the last of
// those lines on the next line, as a paragraph reads on.
void ContinueBelow(const QString& rest, QrLabel* lastLine, QrMemo* more);

// The patient's name (first name, a blank, surname) and personal code; a
// null label is skipped.
void FillPatientNameAndCode(const PatientFieldReader& patient, QrLabel* name, QrLabel* socsec);

// The patient's birth date (invalid when there is none), and as
// "dd.mm.yyyy" (empty when there is none).
QDate PatientBirthDate(const PatientFieldReader& patient);
QString PatientBirthDateText(const PatientFieldReader& patient);

// The day a certificate is issued on: the day it is printed.
QString CertificateIssueDateText(const QDate& printedOn);

// The doctor's block of a form: the speciality in the place of "Ārsts" (cut
// at a whole word, no blank at its right-aligned end), the first name and
// surname, and "1-" with the doctor's personal code; a null label is skipped.
void FillDoctorBlock(QrLabel* speciality, QrLabel* name, QrLabel* socsec);
