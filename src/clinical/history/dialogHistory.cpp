/*
 * Builds the anamnesis dialog: three tabs of question controls bound to the history data set. The
 * user can re-caption any question from a context menu or by double-clicking a label, and captions
 * are stored for the whole database through HistoryCaptions. Saving merges the ticked allergy
 * boxes into the patient's allergy text and checks its length. It then edits the history row, and
 * the patient row when needed, through RecordEdit and posts both. OpenPatientHistory reopens the
 * history set and sets the date and the edit or append before exec. Afterwards it always cancels
 * and closes. ClearPatientHistory deletes by patient id and clears the mark.
 */
#include "clinical/history/dialogHistory.h"

#include "clinical/history/AllergyLines.h"
#include "clinical/history/HistoryCaptions.h"
#include "core/common/InputQuery.h"
#include "core/data/datamod.h"
#include "core/errors/ApplicationErrors.h"
#include "platform/db/OneOffSql.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TFieldLink.h"
#include "platform/widgets/TMyDateTimePicker.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace HistoryFormTexts {

const char* const Caption = "Medicīniskā vēsture";
const char* const FirstPage = "Lapa 1";
const char* const SecondPage = "Lapa 2";
const char* const AllergyPage = "Alerģijas";
const char* const EditText = "Rediģēt";
const char* const DeleteText = "Dzēst";
const char* const SaveText = "&Saglabāt";
const char* const CancelText = "Atcelt";
const char* const AskCaption = "Mainīt jautājumu";
const char* const AskPrompt = "Jautājums:";
const char* const AllergyTooLong
    = "Pacienta alerģiju teksts kopā ar atzīmētajām alerģijām būtu %1 zīmes garš, bet tajā ietilpst tikai %2.\n"
      "Saīsiniet alerģiju tekstu vai noņemiet kādu atzīmi; nekas no ievadītā nav zaudēts.";
constexpr int DefaultWidth = 380;
constexpr int DefaultHeight = 470;

// Puts a page in a resizable scroll area, so a long list of questions scrolls instead of
// stretching the dialog.
QScrollArea* scrollPage(QWidget* parent, const char* name, QWidget* content)
{
    auto* area = new QScrollArea(parent);
    area->setObjectName(QLatin1String(name));
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

} // namespace HistoryFormTexts

TfmHistory::TfmHistory(TDM1& module, QWidget* owner)
    : QDialog(owner)
    , m_module(module)
{
    setObjectName(QStringLiteral("fmHistory"));
    setWindowTitle(lv(HistoryFormTexts::Caption));
    setModal(true);

    pmHistory = new QMenu(this);
    pmHistory->setObjectName(QStringLiteral("pmHistory"));
    pmiEdit = pmHistory->addAction(lv(HistoryFormTexts::EditText));
    pmiEdit->setObjectName(QStringLiteral("pmiEdit"));
    pmiDelete = pmHistory->addAction(lv(HistoryFormTexts::DeleteText));
    pmiDelete->setObjectName(QStringLiteral("pmiDelete"));
    // Both menu actions come through the one triggered signal; pmiHistoryClick tells them apart by
    // comparing the action.
    connect(pmHistory, &QMenu::triggered, this, [this](QAction* item) { RunGuarded([&] { pmiHistoryClick(item); }); });

    auto* layout = new QVBoxLayout(this);
    pcHistory = new QTabWidget(this);
    pcHistory->setObjectName(QStringLiteral("pcHistory"));
    pcHistory->setDocumentMode(true);
    // The builders create pages without a parent; setWidget in scrollPage makes each scroll area
    // the page's parent.
    sbPage1 = HistoryFormTexts::scrollPage(pcHistory, "sbPage1", BuildFirstPage());
    sbPage2 = HistoryFormTexts::scrollPage(pcHistory, "sbPage2", BuildSecondPage());
    pcHistory->addTab(sbPage1, lv(HistoryFormTexts::FirstPage));
    pcHistory->addTab(sbPage2, lv(HistoryFormTexts::SecondPage));
    pcHistory->addTab(BuildAllergyPage(), lv(HistoryFormTexts::AllergyPage));
    layout->addWidget(pcHistory, 1);

    auto* buttons = new QHBoxLayout;
    btSave = new QPushButton(lv(HistoryFormTexts::SaveText), this);
    btSave->setObjectName(QStringLiteral("btSave"));
    btCancel = new QPushButton(lv(HistoryFormTexts::CancelText), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btSave, &QPushButton::clicked, this, [this] {
        bool saved = false;
        // accept() runs only when RunGuarded returned true and SaveHistory reported success. A
        // refused save, such as an overlong allergy text, leaves the dialog open.
        if (RunGuarded([&] { saved = SaveHistory(); }) && saved)
            accept();
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(btSave);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    resize(HistoryFormTexts::DefaultWidth, HistoryFormTexts::DefaultHeight);

    // Captions can be applied only once every question control exists, because
    // ApplyHistoryCaptions walks all of them. The scroll positions and the tab are reset last, so
    // the dialog opens at the top of the first page.
    ApplyHistoryCaptions();
    sbPage1->verticalScrollBar()->setValue(0);
    sbPage2->verticalScrollBar()->setValue(0);
    pcHistory->setCurrentIndex(0);
}

QCheckBox* TfmHistory::MakeQuestionBox(QWidget* parent, const QString& name)
{
    // The box starts with its own name as its caption. ApplyHistoryCaptions relies on that to find
    // questions with no stored caption.
    auto* box = new QCheckBox(name, parent);
    box->setObjectName(name);
    // The box is bound to the history data set's column of the same name, so "B7" edits column B7.
    BindField(box, m_module.dsHistory, name);
    WatchQuestion(box);
    return box;
}

QLabel* TfmHistory::MakeQuestionLabel(QWidget* parent, const QString& name)
{
    // Like the check boxes, the label starts with its name as its caption. Plain text keeps a "&"
    // in a stored caption from being read as markup.
    auto* label = new QLabel(name, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    WatchQuestion(label);
    // Only question labels get this filter, so double-click editing works on text and year
    // questions. Check boxes are re-captioned only through the menu.
    label->installEventFilter(this);
    return label;
}

void TfmHistory::WatchQuestion(QWidget* control)
{
    // CustomContextMenu makes a right click emit customContextMenuRequested. The control is
    // recorded before the popup, so the chosen action knows its target.
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(control, &QWidget::customContextMenuRequested, this, [this, control](const QPoint& pos) {
        S1MouseUp(control);
        pmHistory->popup(control->mapToGlobal(pos));
    });
}

QWidget* TfmHistory::BuildFirstPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    lbName = new QLabel(page);
    lbName->setObjectName(QStringLiteral("lbName"));
    QFont bold = lbName->font();
    bold.setBold(true);
    lbName->setFont(bold);
    edDate = new TMyDateTimePicker(page);
    edDate->setObjectName(QStringLiteral("edDate"));
    edDate->setKind(dtkDate);
    edDate->setDateFormat(dfLong);
    layout->addWidget(lbName);
    layout->addWidget(edDate);
    const auto answer = [&](QLabel*& label, QLineEdit*& edit, const QString& name) {
        label = MakeQuestionLabel(page, name);
        edit = new QLineEdit(page);
        // The edit is named "ed" plus the question name, so the label keeps the bare name, for
        // example "S1", that captions are stored under.
        edit->setObjectName(QStringLiteral("ed") + name);
        BindField(edit, m_module.dsHistory, name);
        label->setBuddy(edit);
        layout->addWidget(label);
        layout->addWidget(edit);
    };
    // Names count from one: index 0 is S1, so labels and bound columns run S1..S10 and I1..I5.
    for (int i = 0; i < TextCount; ++i)
        answer(S[i], edS[i], QStringLiteral("S%1").arg(i + 1));
    for (int i = 0; i < YearCount; ++i)
        answer(I[i], edI[i], QStringLiteral("I%1").arg(i + 1));
    // Yes/no questions are split at FirstPageYesNo: indexes 0..4 (B1..B5) go on this page.
    for (int i = 0; i < FirstPageYesNo; ++i) {
        B[i] = MakeQuestionBox(page, QStringLiteral("B%1").arg(i + 1));
        layout->addWidget(B[i]);
    }
    layout->addStretch();
    return page;
}

QWidget* TfmHistory::BuildSecondPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    // Continues from index 5, so B6..B40 go on this page and each B slot is filled exactly once
    // across the two pages.
    for (int i = FirstPageYesNo; i < YesNoCount; ++i) {
        B[i] = MakeQuestionBox(page, QStringLiteral("B%1").arg(i + 1));
        layout->addWidget(B[i]);
    }
    layout->addStretch();
    return page;
}

QWidget* TfmHistory::BuildAllergyPage()
{
    // Unlike the first two pages, this one is added straight to the tab widget, with no scroll
    // area around it.
    auto* page = new QWidget(pcHistory);
    page->setObjectName(QStringLiteral("tsAllergies"));
    auto* layout = new QVBoxLayout(page);
    for (int i = 0; i < AllergyCount; ++i) {
        A[i] = MakeQuestionBox(page, QStringLiteral("A%1").arg(i + 1));
        layout->addWidget(A[i]);
    }
    layout->addStretch();
    return page;
}

// Collects labels and check boxes in S, I, B, A order. The line edits are left out because
// captions belong to their labels.
QList<QWidget*> TfmHistory::QuestionControls() const
{
    QList<QWidget*> controls;
    for (QLabel* label : S)
        controls.append(label);
    for (QLabel* label : I)
        controls.append(label);
    for (QCheckBox* box : B)
        controls.append(box);
    for (QCheckBox* box : A)
        controls.append(box);
    return controls;
}

QString TfmHistory::ControlCaption(const QWidget* control)
{
    // A check box shows "&&" as a single ampersand, so "&&" is turned back into "&" to give the
    // text as the user reads it. Labels use plain text and need no change.
    if (const auto* box = qobject_cast<const QCheckBox*>(control))
        return QString(box->text()).replace(QStringLiteral("&&"), QStringLiteral("&"));
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return QString();
}

void TfmHistory::SetControlCaption(QWidget* control, const QString& caption)
{
    // A check box would take a lone "&" for its shortcut mark.
    if (auto* box = qobject_cast<QCheckBox*>(control))
        box->setText(QString(caption).replace(u'&', QStringLiteral("&&")));
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(caption);
}

void TfmHistory::ApplyHistoryCaptions()
{
    const QList<QWidget*> controls = QuestionControls();
    // Each stored pair is matched to controls by object name; a stored name with no control is
    // ignored.
    for (const auto& [name, caption] : StoredHistoryCaptions(m_module.Hdbc1)) {
        for (QWidget* control : controls) {
            if (control->objectName() == name)
                SetControlCaption(control, caption);
        }
    }
    // A control whose caption still equals its object name received no stored caption, so it gets
    // the default. A stored caption equal to the name, such as "B7", is therefore also shown as
    // the default.
    for (QWidget* control : controls) {
        if (ControlCaption(control) == control->objectName())
            SetControlCaption(control, DefaultHistoryCaption(control->objectName()));
    }
}

void TfmHistory::StoreHistoryCaption(QWidget* control, const QString& text)
{
    // ApplyHistoryCaptions then runs again and re-reads every stored row, so all controls match
    // the table.
    StoreHistoryCaptionRow(m_module.Hdbc1, control->objectName(), text);
    SetControlCaption(control, text);
    ApplyHistoryCaptions();
}

void TfmHistory::ResetHistoryCaption(QWidget* control)
{
    DeleteHistoryCaptionRow(m_module.Hdbc1, control->objectName());
    // Setting the caption back to the object name is what lets ApplyHistoryCaptions treat the
    // control as uncaptioned and give it the default.
    SetControlCaption(control, control->objectName());
    ApplyHistoryCaptions();
}

void TfmHistory::EditHistoryCaption(QWidget* control)
{
    const QString current = ControlCaption(control);
    QString answer = current;
    InputQuery(lv(HistoryFormTexts::AskCaption), lv(HistoryFormTexts::AskPrompt), answer, this);
    // Blanks around the answer are trimmed before the comparison. " x " against "x" counts as
    // unchanged, and an all-blank answer resets the caption to the default.
    answer = answer.trimmed();
    if (answer == current)
        return;
    if (answer.isEmpty())
        ResetHistoryCaption(control);
    else
        StoreHistoryCaption(control, answer);
}

void TfmHistory::S1MouseUp(QWidget* control)
{
    // Only records the target; pmiHistoryClick reads it when an action is chosen.
    PopupControl = control;
}

void TfmHistory::pmiHistoryClick(QAction* item)
{
    // PopupControl stays null until a question's menu has been opened.
    if (!PopupControl)
        return;
    if (item == pmiEdit)
        EditHistoryCaption(PopupControl);
    else if (item == pmiDelete)
        ResetHistoryCaption(PopupControl);
}

bool TfmHistory::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        // Only question labels install this filter, and lbName is excluded as well. Returning true
        // keeps the double click from reaching the label.
        if (auto* label = qobject_cast<QLabel*>(watched); label && label != lbName) {
            RunGuarded([&] { EditHistoryCaption(label); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TfmHistory::SaveHistory()
{
    TOEDataSet* patient = m_module.setPatient;
    QList<std::pair<QString, bool>> allergies;
    // Each allergy box adds its caption as read, so the patient's allergy lines hold the shown
    // captions, not the A names.
    for (const QCheckBox* box : A)
        allergies.append({ControlCaption(box), box->isChecked()});
    // With the text "Penicillin\n", A1 captioned "Latex" and ticked, and no box captioned
    // "Penicillin", the merge gives "Penicillin\nLatex\n", 17 characters.
    const QString allergyText = JoinAllergyLines(
        MergeAllergyLines(AllergyLines(patient->FieldByName(QStringLiteral("Allergy"))->AsString()), allergies));
    // The length includes each trailing line break. The check runs before any record is put into
    // edit.
    if (allergyText.size() > AllergyColumnLength) {
        AppMessageBox::warning(lv(HistoryFormTexts::AllergyTooLong).arg(allergyText.size()).arg(AllergyColumnLength),
            this);
        return false;
    }

    TOEDataSet* history = m_module.setHistory;
    // When Edit fails, the save returns false, so the dialog stays open.
    if (!RecordEdit.Edit(history))
        return false;
    // The date from the picker is written to the history row on every save.
    history->FieldByName(QStringLiteral("Dat"))->SetAsDateTime(edDate->DateTime());

    const bool marked = patient->FieldByName(QStringLiteral("Ishistory"))->AsBoolean();
    // The patient row is put into edit only when its mark is unset or its allergy text differs, so
    // an unchanged patient is not edited.
    if (!marked || patient->FieldByName(QStringLiteral("Allergy"))->AsString() != allergyText) {
        if (!RecordEdit.Edit(patient))
            return false;
        patient->FieldByName(QStringLiteral("Ishistory"))->SetAsBoolean(true);
        patient->FieldByName(QStringLiteral("Allergy"))->SetAsString(allergyText);
    }
    // The anamnesis and the patient's mark and allergies stay in step.
    return RecordEdit.Post();
}

bool OpenPatientHistory(TDM1& module, QWidget* owner)
{
    TOEDataSet* patient = module.setPatient;
    if (patient->IsEditing())
        patient->Post();
    TOEDataSet* history = module.setHistory;
    // Closing and opening again re-reads the history rows before the form uses them.
    history->Close();
    history->Open();
    TfmHistory form(module, owner);
    // An existing row is edited with its stored date. Otherwise a new row is appended and dated
    // today at midnight.
    if (!history->IsEmpty()) {
        form.edDate->setDateTime(history->FieldByName(QStringLiteral("Dat"))->AsDateTime());
        form.RecordEdit.Edit(history);
    } else {
        form.RecordEdit.Append(history);
        form.edDate->setDateTime(QDateTime(QDate::currentDate(), QTime(0, 0)));
    }
    form.lbName->setText(patient->FieldByName(QStringLiteral("First"))->AsString() + u' '
        + patient->FieldByName(QStringLiteral("Last"))->AsString());
    // exec() blocks until the dialog is accepted or rejected.
    const bool saved = form.exec() == QDialog::Accepted;
    // A cancelled questionnaire leaves nothing behind.
    form.RecordEdit.Cancel();
    // The history set is closed whether or not the form was saved.
    history->Close();
    return saved;
}

void ClearPatientHistory(TDM1& module)
{
    TOEDataSet* patient = module.setPatient;
    // Deletes every history row whose Pacid equals the current patient's Pacid, bound as a value.
    Sql::Exec(module.Hdbc1, QStringLiteral("DELETE FROM history WHERE Pacid = :pacid"),
        {{QStringLiteral("pacid"), patient->FieldByName(QStringLiteral("Pacid"))->Value()}});
    // Edit is called only when the patient is not already being edited; Post then stores the
    // cleared mark along with any pending changes.
    if (!patient->IsEditing())
        patient->Edit();
    patient->FieldByName(QStringLiteral("Ishistory"))->SetAsBoolean(false);
    patient->Post();
}
