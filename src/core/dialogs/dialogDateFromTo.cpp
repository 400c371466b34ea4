/*
 * Builds and runs the report period dialog. The constructor makes every control, lays them out in
 * one fixed-size column and hides what the mode leaves out. Each show the program asks for
 * proposes the current month through ProposePeriod. From then on, edFromChange keeps the end
 * picker's minimum at the start. The caller reads the dates, service and patient choice through
 * the getters after OK.
 */
#include "core/dialogs/dialogDateFromTo.h"

#include "platform/text/Utf8Text.h"
#include "platform/widgets/TChoiceGroup.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace DateFromToTexts {

const char* const Caption = "Laika intervāla izvēle";
const char* const PatientsCaption = " P&acienti ";
const QStringList PatientItems{QStringLiteral("Visi"), QStringLiteral("Aktīvais")};
const char* const ServiceCaption = "&Pakalpojums";
const char* const FromCaption = "Datums &no";
const char* const ToCaption = "&Datums līdz";
const char* const OkText = "Labi";
const char* const CancelText = "Atcelt";

} // namespace DateFromToTexts

// Steps back one day from the first of the next month, so QDate supplies month lengths and leap
// years: any February day of a leap year gives the 1st and the 29th.
TDatePeriod MonthPeriod(const QDate& day)
{
    const QDate first(day.year(), day.month(), 1);
    return {first, first.addMonths(1).addDays(-1)};
}

TfmDateFromTo::TfmDateFromTo(int mode, QWidget* owner)
    : QDialog(owner)
{
    using namespace DateFromToTexts;
    setObjectName(QStringLiteral("fmDateFromTo"));
    setWindowTitle(lv(Caption));
    setModal(true);

    rgPatientType = new TChoiceGroup("rgPatientType", lv(PatientsCaption), PatientItems, 2, {}, this);
    // Starts on all patients; only mode 2 shows the group.
    rgPatientType->setItemIndex(AllPatients);

    lbService = new QLabel(lv(ServiceCaption), this);
    lbService->setObjectName(QStringLiteral("lbService"));
    cbService = new QComboBox(this);
    cbService->setObjectName(QStringLiteral("cbService"));
    // Asks room for at least 30 characters, whatever the caller fills in.
    cbService->setMinimumContentsLength(30);
    lbService->setBuddy(cbService);

    auto picker = [this](const char* name) {
        auto* p = new TMyDateTimePicker(this);
        p->setObjectName(QLatin1String(name));
        p->setDateFormat(dfLong);
        return p;
    };
    edFrom = picker("edFrom");
    edTo = picker("edTo");
    // Only the start is watched: each change of it moves the end's minimum along.
    connect(edFrom, &TMyDateTimePicker::changed, this, &TfmDateFromTo::edFromChange);

    Button1 = new QPushButton(lv(OkText), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(lv(CancelText), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // The modal result tells OK (Accepted) from Cancel or Esc (Rejected).
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject);

    // What a mode leaves out is above the dates, so the dialog only grows
    // upwards from them.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rgPatientType);
    auto* service = new QVBoxLayout;
    service->setSpacing(2);
    service->addWidget(lbService);
    service->addWidget(cbService);
    layout->addLayout(service);
    auto* dates = new QFormLayout;
    auto addDate = [this, dates](const char* caption, TMyDateTimePicker* p) {
        auto* label = new QLabel(lv(caption), this);
        label->setBuddy(p);
        dates->addRow(label, p);
    };
    addDate(FromCaption, edFrom);
    addDate(ToCaption, edTo);
    layout->addLayout(dates);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    layout->addLayout(buttons);

    // Another mode keeps the design: everything shown.
    if (mode == DatesOnly || mode == WithService || mode == WithServiceAndPatients) {
        // Mode 0 hides the service label, the list and the patient group; mode 1 hides only the
        // patient group; mode 2 hides nothing.
        const bool showService = mode != DatesOnly;
        lbService->setVisible(showService);
        cbService->setVisible(showService);
        rgPatientType->setVisible(mode == WithServiceAndPatients);
    }
    // The size follows the visible widgets, so a mode that hides parts gives a smaller dialog, and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmDateFromTo::ProposePeriod(const QDate& today)
{
    const TDatePeriod month = MonthPeriod(today);
    // The end's minimum is set to a null date before the new dates, and only afterwards to the new
    // start through edFromChange.
    edTo->setMinDate(QDate());
    edFrom->setDate(month.From);
    edTo->setDate(month.To);
    edFromChange();
}

void TfmDateFromTo::edFromChange()
{
    edTo->setMinDate(edFrom->Date());
}

QDate TfmDateFromTo::DateFrom() const
{
    return edFrom->Date();
}

QDate TfmDateFromTo::DateTo() const
{
    return edTo->Date();
}

// -1 when the list is empty, as QComboBox reports.
int TfmDateFromTo::ServiceIndex() const
{
    return cbService->currentIndex();
}

QString TfmDateFromTo::ServiceText() const
{
    return cbService->currentText();
}

int TfmDateFromTo::PatientChoice() const
{
    return rgPatientType->ItemIndex();
}

void TfmDateFromTo::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as restoring a minimized window; only a
    // show the program asks for replaces the dates, so the user's choice survives.
    if (!event->spontaneous())
        ProposePeriod(QDate::currentDate());
    QDialog::showEvent(event);
}
