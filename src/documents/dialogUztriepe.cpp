/*
 * Builds the smear request dialog, stores which of eight examinations are asked, and prints the
 * request. The examinations travel as one integer in which bit i stands for
 * UztriepeExaminations()[i]; this is how the answer template and the printout read it, and
 * CheckedBits and ShowBits turn the check boxes into that integer and back. A new request proposes
 * the number after the largest stored Uztid and, on its save, prepares the laboratory's answer
 * text from the chosen examinations.
 */
#include "documents/dialogUztriepe.h"

#include "core/print/DateWords.h"
#include "documents/DocumentFields.h"
#include "documents/DocumentTexts.h"
#include "documents/reports/repUztriepe.h"
#include "platform/db/OneOffSql.h"
#include "platform/text/Utf8Text.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLineEdit>

namespace UztriepeTexts {

const char* const NumberCaption = "Uztriepes numurs";
const char* const Cervix = " - Dzemdes kakls -";
const char* const Urethra = " - Uretra -";
const char* const TitleStart = "UZTRIEPE Nr. ";
const char* const NoNumber = "_____";
const char* const SmearDatePattern = "yyyy'. g. 'dd'. 'mmmm";
// Four boxes per grid column, so eight examinations make two columns of four.
constexpr int RowsPerColumn = 4;

// Copies the eight box pointers into the list form that ShowBits and CheckedBits take.
QList<QCheckBox*> boxes(const std::array<QCheckBox*, 8>& cb)
{
    return QList<QCheckBox*>(cb.begin(), cb.end());
}

} // namespace UztriepeTexts

const QStringList& UztriepeExaminations()
{
    static const QStringList examinations{QStringLiteral("Leikocīti"), QStringLiteral("Eritrocīti"),
        QStringLiteral("Epitēlijs"), QStringLiteral("Mikroflora"), QStringLiteral("Gļotas"), QStringLiteral("Gonokoki"),
        QStringLiteral("Trihomonas"), QStringLiteral("Sēnītes")};
    return examinations;
}

// For requested 5 (bits 0 and 2), lines is "\nLeikocīti: \nEpitēlijs: "; it appears once under the
// cervix heading and once under the urethra heading, with a blank line between them.
QString UztriepeAnswerTemplate(int requested)
{
    using namespace UztriepeTexts;
    QString lines;
    for (int i = 0; i < UztriepeExaminations().size(); ++i)
        if (requested & (1 << i))
            lines += QLatin1Char('\n') + UztriepeExaminations()[i] + QStringLiteral(": ");
    // When no examination is asked there is no template, and WriteFields then writes no answer.
    if (lines.isEmpty())
        return {};
    return lv(Cervix) + lines + QStringLiteral("\n\n") + lv(Urethra) + lines;
}

const TDocumentDescriptor TfmDlgUztriepe::Document = {
    "fmDlgUztriepe",
    "Uztriepe",
    TRecordDialog::Uztriepe,
    "uztriepe",
    nullptr,
    "Dat",
    false,
    "Atcelt",
    nullptr,
};

TfmDlgUztriepe::TfmDlgUztriepe(TDM1& module, bool isNew, QWidget* owner)
    : TDocumentDialog(module, Document, isNew, owner)
{
    using namespace UztriepeTexts;
    edNr = AddLineEdit("edNr", lv(NumberCaption), false);
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < int(cb.size()); ++i) {
        cb[size_t(i)] = new QCheckBox(UztriepeExaminations()[i], panel);
        cb[size_t(i)]->setObjectName(QStringLiteral("cb%1").arg(i + 1));
        // Row i % 4, column i / 4: index 4, the fifth box, opens the second column.
        grid->addWidget(cb[size_t(i)], i % RowsPerColumn, i / RowsPerColumn);
    }
    AddWidgetRow(panel);

    if (isNew) {
        // The proposed number is only shown in the edit, which stays editable.
        edNr->setText(QString::number(NextUztriepeNumber(Connection())));
        return;
    }
    const TOEDataSet* row = DataSet();
    edNr->setText(row->FieldByName(QStringLiteral("Uztid"))->AsString());
    ShowBits(boxes(cb), row->FieldByName(QStringLiteral("Izmeklet"))->AsInteger());
}

int NextUztriepeNumber(THdbc* hdbc)
{
    // The largest stored Uztid plus one: if the largest is 41, the proposal is 42.
    return Sql::Scalar(hdbc, QStringLiteral("SELECT MAX(Uztid) FROM uztriepe")).toInt() + 1;
}

int TfmDlgUztriepe::Requested() const
{
    // The checked boxes as one integer, read afresh on each call.
    return CheckedBits(UztriepeTexts::boxes(cb));
}

void TfmDlgUztriepe::WriteFields(TOEDataSet* dataSet)
{
    const int requested = Requested();
    dataSet->FieldByName(QStringLiteral("Izmeklet"))->SetValue(requested);
    // The laboratory's answer is prepared once; after that it is theirs.
    const QString answer = UztriepeAnswerTemplate(requested);
    // An existing row keeps its Atbilde even when the boxes change, and an empty template leaves
    // the column untouched.
    if (IsNew && !answer.isEmpty())
        dataSet->FieldByName(QStringLiteral("Atbilde"))->SetValue(answer);
}

TUztriepeTexts TfmDlgUztriepe::Texts() const
{
    return {edNr->text(), Requested(), DocumentDate()};
}

bool TfmDlgUztriepe::PrintDocument(bool print)
{
    const TUztriepeTexts texts = Texts();
    return DocumentPrintFlow<TqrUztriepe>(print, this,
        [&](TqrUztriepe& form) { FillUztriepeReport(form, Patient(), texts); });
}

void FillUztriepeReport(TqrUztriepe& form, const PatientFieldReader& patient, const TUztriepeTexts& texts)
{
    using namespace UztriepeTexts;
    // A blank or spaces-only number prints the underline placeholder instead.
    const QString number = texts.Number.trimmed().isEmpty() ? lv(NoNumber) : texts.Number;
    form.qrlTitle->setCaption(lv(TitleStart) + number);
    form.qrlDate->setCaption(FormatDateLv(texts.Date, QLatin1String(SmearDatePattern)));
    // No code label is passed, so only the name is filled.
    FillPatientNameAndCode(patient, form.qrlName, nullptr);
    const PrintSettings doctor = CurrentPrintSettings();
    // Speciality, first name and surname are joined with single spaces, even when one of them is
    // empty.
    QString sender
        = doctor.doctorSpecName + QLatin1Char(' ') + doctor.doctorFirst + QLatin1Char(' ') + doctor.doctorLast;
    FlowTextToLabel(sender, form.qrlSender);
    for (int i = 0; i < int(form.qrlExamination.size()); ++i) {
        QrLabel* label = form.qrlExamination[size_t(i)];
        ReportFont font = label->font();
        // Label i is underlined when bit i is set: requested 5 underlines the first and third
        // labels and clears the underline on the rest.
        font.underline = texts.Requested & (1 << i);
        label->setFont(font);
    }
}
