/*
 * Edits, stores and prints a medical certificate made of seven free texts. A new certificate
 * starts with the patient's laboratory results and vaccinations, listed from the database. An
 * opened one shows the stored columns, which are read and written through Columns in the order of
 * the controls. Texts gathers the controls with today's date, and PrintDocument hands them,
 * together with the patient, to FillMedIzzinaReport.
 */
#include "documents/dialogMedIzzina.h"

#include "core/print/DateWords.h"
#include "documents/DocumentTexts.h"
#include "documents/reports/repMedIzzina.h"
#include "platform/db/OneOffSql.h"
#include "platform/db/SqlDialect.h"
#include "platform/text/Utf8Text.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace MedIzzinaTexts {

const char* const Kam = "Mācību iestāde, darbavieta, kurai izziņa iesniedzama";
const char* const Slimibas = "Pārciestās slimības";
const char* const Dati = "Objektīvie dati un veselības stāvokļa novērtējums";
const char* const Konsult = "Ārsta nozīmēto speciālistu konsultācijas";
const char* const Lab = "Laboratoriskie izmeklējumi";
const char* const Potes = "Profilaktiskās potes (norādīt arī datumu)";
const char* const Sledziens = "Slēdziens";
const QString Gap = QStringLiteral("  ");

// The row's columns, in the order of the controls.
const char* const Columns[] = {"Kam", "Slimibas", "Stavoklis", "Konsult", "Lab", "Potes", "Sledziens"};

// One line per row of the patient's rows: its date (the first column) when
// it has one, then its other columns, two blanks between them.
QString listedRows(THdbc* hdbc, const QString& sql, int pacid)
{
    QStringList lines;
    for (const QVariantList& row : Sql::Rows(hdbc, sql, {{QStringLiteral("pacid"), pacid}})) {
        QStringList parts;
        const QDate date = SqlDialect::ParseDateTime(row.value(0)).date();
        // The date is printed only when the column is non-null and SqlDialect parses it to a valid
        // date; otherwise the line starts with the second column.
        if (!row.value(0).isNull() && date.isValid())
            parts.append(FormatDateLv(date, QStringLiteral("dd.mm.yyyy")));
        for (qsizetype column = 1; column < row.size(); ++column)
            parts.append(row.at(column).toString().simplified());
        lines.append(parts.join(Gap));
    }
    // With no rows the result is empty; trimmed also drops blank space left at either end of the
    // list.
    return lines.join(QLatin1Char('\n')).trimmed();
}

} // namespace MedIzzinaTexts

QString MedIzzinaLaboratoryText(THdbc* hdbc, int pacid)
{
    // ORDER BY Dat IS NULL sorts undated rows after dated ones, and rows with equal dates are
    // ordered by Labid.
    return MedIzzinaTexts::listedRows(hdbc,
        QStringLiteral("SELECT Dat, Analize, Rezultats FROM laboratory WHERE Pacid = :pacid "
                       "ORDER BY Dat IS NULL, Dat, Labid"),
        pacid);
}

QString MedIzzinaVaccinationText(THdbc* hdbc, int pacid)
{
    // The same ordering as the laboratory list, with ties ordered by Vacid.
    return MedIzzinaTexts::listedRows(hdbc,
        QStringLiteral("SELECT Dat, Type FROM vaccination WHERE Pacid = :pacid "
                       "ORDER BY Dat IS NULL, Dat, Vacid"),
        pacid);
}

const TDocumentDescriptor TfmDlgMedIzzina::Document = {
    "fmDlgMedIzzina",
    "Medicīniskā izziņa",
    TRecordDialog::MedIzzina,
    "medizzina",
    nullptr,
    "Dat",
    false,
    "Aizvērt",
    nullptr,
};

TfmDlgMedIzzina::TfmDlgMedIzzina(TDM1& module, bool isNew, QWidget* owner)
    : TDocumentDialog(module, Document, isNew, owner)
{
    using namespace MedIzzinaTexts;
    edKam = AddLineEdit("edKam", lv(Kam));
    edSlimibas = AddMemo("edSlimibas", lv(Slimibas));
    edDati = AddMemo("edDati", lv(Dati));
    edKonsult = AddMemo("edKonsult", lv(Konsult));
    edLab = AddMemo("edLab", lv(Lab), 4);
    edPotes = AddMemo("edPotes", lv(Potes), 4);
    edSledziens = AddLineEdit("edSledziens", lv(Sledziens));

    // Only a new certificate is prefilled from the database; the early return keeps it from
    // reading a stored row.
    if (isNew) {
        const int pacid = CurrentPacid();
        edLab->setPlainText(MedIzzinaLaboratoryText(Connection(), pacid));
        edPotes->setPlainText(MedIzzinaVaccinationText(Connection(), pacid));
        return;
    }
    const TOEDataSet* row = DataSet();
    // Indexes into Columns, so Columns[2], Stavoklis, fills edDati.
    auto stored = [row](int i) { return row->FieldByName(QLatin1String(Columns[i]))->AsString(); };
    edKam->setText(stored(0));
    edSlimibas->setPlainText(stored(1));
    edDati->setPlainText(stored(2));
    edKonsult->setPlainText(stored(3));
    edLab->setPlainText(stored(4));
    edPotes->setPlainText(stored(5));
    edSledziens->setText(stored(6));
}

TMedIzzinaTexts TfmDlgMedIzzina::Texts() const
{
    // PrintedOn is always today, not a stored date.
    return {edKam->text(), edSlimibas->toPlainText(), edDati->toPlainText(), edKonsult->toPlainText(),
        edLab->toPlainText(), edPotes->toPlainText(), edSledziens->text(), QDate::currentDate()};
}

void TfmDlgMedIzzina::WriteFields(TOEDataSet* dataSet)
{
    // The memos' whole texts, line breaks and all.
    const TMedIzzinaTexts t = Texts();
    // The order must match Columns, since the constructor reads the columns back by the same
    // index.
    const QString values[] = {t.Kam, t.Slimibas, t.Dati, t.Konsult, t.Lab, t.Potes, t.Sledziens};
    for (int i = 0; i < int(std::size(values)); ++i)
        dataSet->FieldByName(QLatin1String(MedIzzinaTexts::Columns[i]))->SetValue(values[i]);
}

bool TfmDlgMedIzzina::PrintDocument(bool print)
{
    const TMedIzzinaTexts texts = Texts();
    return DocumentPrintFlow<TqrMedIzzina>(print, this,
        [&](TqrMedIzzina& form) { FillMedIzzinaReport(form, Patient(), texts); });
}

void FillMedIzzinaReport(TqrMedIzzina& form, const PatientFieldReader& patient, TMedIzzinaTexts texts)
{
    FillCertificateHeader(form.qrlHeaderName, form.qrmHeaderAddress);
    form.qrlIssued->setCaption(CertificateIssueDateText(texts.PrintedOn));
    FlowTextToLabel(texts.Kam, form.qrlKam1);
    FlowTextToLabel(texts.Kam, form.qrlKam2);
    FillPatientNameAndCode(patient, form.qrlName, form.qrlSocsec);
    FillPatientNameAndCode(patient, form.qrlNextName, form.qrlNextSocsec);
    const QString sex = PatientFieldText(patient, "Sex");
    // A blank sex prints as nothing; otherwise the text is followed by a period.
    form.qrlSex->setCaption(sex.trimmed().isEmpty() ? QString() : sex + QLatin1Char('.'));
    form.qrlBirth->setCaption(PatientBirthDateText(patient));
    QString address = PatientAddressLine(patient);
    FlowTextToLabel(address, form.qrlAddress);
    QString items[] = {texts.Slimibas, texts.Dati, texts.Konsult, texts.Lab, texts.Potes, texts.Sledziens};
    // items holds six texts, so TqrMedIzzina::LongItems must not exceed six, and the texts' order
    // must follow form.Items.
    for (int i = 0; i < TqrMedIzzina::LongItems; ++i) {
        const TqrMedIzzina::LongItem& item = form.Items[size_t(i)];
        FlowTextToLabel(items[i], item.Line1);
        if (item.Line2)
            FlowTextToLabel(items[i], item.Line2);
        // The continuation goes below Line2 when the item has one, else below Line1.
        ContinueBelow(items[i], item.Line2 ? item.Line2 : item.Line1, item.More);
    }
    FillDoctorBlock(form.qrlDocSpec, form.qrlDoctor, form.qrlDocSocsec);
}
