/*
 * Builds the reference-source group box and runs its commands. The patient's own source text and
 * replied check box are bound to the patient data source. A sectioned list shows the sources by
 * group, and its popup renames, adds and deletes groups and sources in the database table. A
 * double-click copies a source into the patient row. The reply button opens the letter editor in
 * mail mode to the patient's source and marks the source replied once the letter is delivered.
 * Every handler reaches the patients and the database through the module stored by Bind, so Bind
 * has to come first.
 */
#include "mainwindow/editing/RefSrcPanel.h"

#include "clinical/common/SectionListEdits.h"
#include "clinical/common/SectionTable.h"
#include "clinical/letters/RefSrcTable.h"
#include "clinical/letters/dialogRefSrc.h"
#include "clinical/letters/editor.h"
#include "core/common/InputQuery.h"
#include "core/data/datamod.h"
#include "core/options/UserSettings.h"
#include "platform/db/TOEDataSet.h"
#include "platform/text/Utf8Text.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TFieldLink.h"
#include "platform/widgets/TSectionListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace RefSrcPanelTexts {
const char* const Title = "Uzziņu avoti";
const char* const SourceCaption = "Uzziņu avots";
const char* const RepliedCaption = "Uzziņu avots (Atbildēts)";
const char* const Reply = "Atbildēt uzziņu avotam";
const char* const MenuEdit = "&Rediģēt";
const char* const MenuAddGroup = "&Pielikt Grupu";
const char* const MenuAddSub = "Pielikt &Apakš";
const char* const MenuDelete = "&Dzēst";
const char* const PromptCaption = "Uzziņu avots";
const char* const GroupPrompt = "Ievadiet jauno Uzziņu avotu grupas vārdu";
const char* const GroupInitial = "Vārds";
const char* const EmptyGroup = "Nevar pievienot tukšu Uzziņu avotu grupu.";
const char* const GroupTaken = "Šis Uzziņu avotu grupas vārds jau eksistē.";
const char* const GroupTooLong = "Uzziņu avotu grupas vārds nedrīkst būt garāks par %1 zīmēm.";
const char* const AskDeleteGroup = "Vai vēlaties dzēst Uzziņu avotu grupu \"%1\"?";
const char* const AskDeleteSource = "Vai vēlaties dzēst Uzziņu avotu \"%1\"?";
const char* const NoSource = "Tukšs Uzziņu avots lauks.";
const char* const MailCaption = "E-pasts";
const char* const MailTemplates = "temp_mail";
const char* const DefaultSubject = "Paldies par pacientu";

} // namespace RefSrcPanelTexts

TRefSrcPanel::TRefSrcPanel(QWidget* parent)
    : QGroupBox(parent)
{
    using namespace RefSrcPanelTexts;
    setObjectName(QStringLiteral("gbRefSrc"));
    setTitle(lv(Title));

    DBEditRsource = new QLineEdit(this);
    DBEditRsource->setObjectName(QStringLiteral("DBEditRsource"));
    sbReplayToRefSrc = new QPushButton(lv(Reply), this);
    sbReplayToRefSrc->setObjectName(QStringLiteral("sbReplayToRefSrc"));
    sbReplayToRefSrc->setAutoDefault(false);
    DBCheckBoxRsourcereplied = new QCheckBox(lv(RepliedCaption), this);
    DBCheckBoxRsourcereplied->setObjectName(QStringLiteral("DBCheckBoxRsourcereplied"));
    slbRefSrc = new TSectionListBox(this);
    slbRefSrc->setObjectName(QStringLiteral("slbRefSrc"));

    pmRefSrc = new QMenu(this);
    pmRefSrc->setObjectName(QStringLiteral("pmRefSrc"));
    // Each entry pairs a member pointer with the caption and object name of its item. The loop
    // below therefore fills all four members and routes each one to miRSClick.
    const std::pair<QAction**, std::pair<const char*, const char*>> items[] = {
        {&miRSEdit, {MenuEdit, "miRSEdit"}},
        {&miRSAddGroup, {MenuAddGroup, "miRSAddGroup"}},
        {&miRSAddSub, {MenuAddSub, "miRSAddSub"}},
        {&miRSDelete, {MenuDelete, "miRSDelete"}},
    };
    for (const auto& [member, caption] : items) {
        QAction* item = pmRefSrc->addAction(lv(caption.first));
        item->setObjectName(QLatin1String(caption.second));
        // The item itself is captured so that the single handler can tell which command fired.
        connect(item, &QAction::triggered, this, [this, item] { miRSClick(item); });
        *member = item;
    }

    auto* source = new QHBoxLayout;
    source->addWidget(DBEditRsource, 1);
    source->addWidget(sbReplayToRefSrc);
    auto* form = new QFormLayout;
    form->addRow(lv(SourceCaption), source);
    form->addRow(QString(), DBCheckBoxRsourcereplied);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(slbRefSrc, 1);

    connect(slbRefSrc, &TSectionListBox::subItemDoubleClicked, this, &TRefSrcPanel::slbRefSrcDblClick);
    connect(slbRefSrc, &TSectionListBox::rightButtonReleased, this, &TRefSrcPanel::slbRefSrcMouseUp);
    connect(sbReplayToRefSrc, &QPushButton::clicked, this, &TRefSrcPanel::sbReplayToRefSrcClick);
}

void TRefSrcPanel::Bind(TDM1& module)
{
    m_module = &module;
    BindField(DBEditRsource, module.dsPatient, QStringLiteral("Rsource"));
    BindField(DBCheckBoxRsourcereplied, module.dsPatient, QStringLiteral("Rsourcereplied"));
}

TOEDataSet* TRefSrcPanel::Patients() const
{
    return m_module->setPatient;
}

THdbc* TRefSrcPanel::Database() const
{
    return m_module->Hdbc1;
}

bool TRefSrcPanel::EditPatient(TOEDataSet* patients)
{
    const TDataSetState state = patients->State();
    // A row already in edit or insert mode is used as it stands. Otherwise Edit is tried, and its
    // result decides whether the caller may write.
    return state == dsEdit || state == dsInsert || patients->Edit();
}

void TRefSrcPanel::slbRefSrcDblClick()
{
    const TSectionListBox::Row row = slbRefSrc->SelectedRow();
    // Only a source line is taken, never a group heading, and only while the patient list is open
    // and has a current row.
    if (!row.isItem() || !Patients()->Active() || Patients()->IsEmpty())
        return;
    if (EditPatient(Patients()))
        Patients()->FieldByName(QStringLiteral("Rsource"))->SetValue(slbRefSrc->Items(row.Section).at(row.Item));
}

void TRefSrcPanel::pmRefSrcPopup()
{
    // Adding a group needs no selection; the other three items act on the selected row.
    const bool selected = slbRefSrc->SelectedRow().isValid();
    miRSEdit->setEnabled(selected);
    miRSAddSub->setEnabled(selected);
    miRSDelete->setEnabled(selected);
    miRSAddGroup->setEnabled(true);
}

void TRefSrcPanel::slbRefSrcMouseUp(const QPoint& globalPosition)
{
    pmRefSrcPopup();
    pmRefSrc->popup(globalPosition);
}

void TRefSrcPanel::miRSClick(QAction* item)
{
    const TSectionListBox::Row row = slbRefSrc->SelectedRow();
    // Adding a group works without a selection, and every other item returns when nothing is
    // selected. Edit and Delete act on the group for a heading row and on the source for an item
    // row.
    if (item == miRSAddGroup)
        AddGroup();
    else if (!row.isValid())
        return;
    else if (item == miRSAddSub)
        AddSource();
    else if (item == miRSEdit)
        row.isHeading() ? EditGroup(row.Section) : EditSource(row.Section, row.Item);
    else if (item == miRSDelete)
        row.isHeading() ? DeleteGroup(row.Section) : DeleteSource(row.Section, row.Item);
}

bool TRefSrcPanel::AskGroupName(QString& name, bool renaming, const QString& oldName)
{
    using namespace RefSrcPanelTexts;
    // A cancelled prompt returns false.
    if (!InputQuery(lv(PromptCaption), lv(GroupPrompt), name, this))
        return false;
    name = name.trimmed();
    // Renaming a group to its unchanged name counts as a cancel: no message is shown and nothing
    // is written.
    if (renaming && name == oldName)
        return false;
    if (name.isEmpty()) {
        AppMessageBox::error(lv(EmptyGroup), this);
        return false;
    }
    // The name is trimmed first, so surrounding spaces never count toward RefSrcTable::GroupWidth.
    if (name.size() > RefSrcTable::GroupWidth) {
        AppMessageBox::error(lv(GroupTooLong).arg(RefSrcTable::GroupWidth), this);
        return false;
    }
    // Another group of that name, stored or still empty in the list (a
    // group may take another case of its own name).
    const bool sameGroup = renaming && name.compare(oldName, Qt::CaseInsensitive) == 0;
    const bool stored = !sameGroup && TGroupedTable(RefSrcTable::Table, Database()).GroupExists(name);
    if (stored || slbRefSrc->FindSection(name) >= 0) {
        AppMessageBox::error(lv(GroupTaken), this);
        return false;
    }
    return true;
}

void TRefSrcPanel::AddGroup()
{
    QString name = lv(RefSrcPanelTexts::GroupInitial);
    // The heading is added to the list only; no database row is written for it here.
    if (AskGroupName(name, false, QString()))
        slbRefSrc->AddSection(name);
}

void TRefSrcPanel::EditGroup(int section)
{
    const QString oldName = slbRefSrc->SectionCaption(section);
    QString name = oldName;
    if (!AskGroupName(name, true, oldName))
        return;
    // The table is renamed before the heading, so both end up with the new name. AskGroupName has
    // already rejected an unchanged, empty, too long or taken name.
    TGroupedTable(RefSrcTable::Table, Database()).RenameGroup(oldName, name);
    slbRefSrc->SetSectionCaption(section, name);
}

void TRefSrcPanel::AddSource()
{
    // The section of the selected row, whether heading or item, receives the new source. miRSClick
    // has already made sure a row is selected.
    const int section = slbRefSrc->SelectedRow().Section;
    TfmDialogRefSrc dialog(*Database(), this);
    dialog.setWindowTitle(TfmDialogRefSrc::AddCaption);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new row stores the section's caption as its group.
    RefSrcTable::Insert(Database(),
        {dialog.SourceName(), slbRefSrc->SectionCaption(section), dialog.Email(), dialog.Address()});
    // The item is selected at the index that AddItem returns.
    slbRefSrc->Select(section, slbRefSrc->AddItem(section, dialog.SourceName()));
}

void TRefSrcPanel::EditSource(int section, int item)
{
    const QString oldName = slbRefSrc->Items(section).at(item);
    const std::optional<RefSrcTable::Source> source = RefSrcTable::Find(Database(), oldName);
    // When the name is not in the table, the dialog is never opened.
    if (!source)
        return;
    TfmDialogRefSrc dialog(*Database(), this);
    dialog.setWindowTitle(TfmDialogRefSrc::EditCaption);
    dialog.Edit1->setText(source->Name);
    dialog.Edit2->setText(source->Email);
    dialog.Memo1->setPlainText(source->Address);
    dialog.OldName = oldName;
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString name = dialog.SourceName();
    // A changed name is renamed in the table, and its list item is moved to its sorted place; an
    // unchanged name skips this.
    if (name != oldName) {
        RefSrcTable::Rename(Database(), oldName, name);
        slbRefSrc->RemoveItem(section, item);
        PlaceSortedAndSelect(slbRefSrc, section, name);
        // The patient shown follows at once unless the user is changing it.
        if (Patients()->State() == dsBrowse)
            Patients()->Refresh();
    }
    // The e-mail and address are written under the new name after any rename, so the update finds
    // the row whichever name it had before.
    RefSrcTable::Update(Database(), name, dialog.Email(), dialog.Address());
}

void TRefSrcPanel::DeleteGroup(int section)
{
    // DeleteGroupAsked handles the question, the table delete and the list removal, using the
    // group prompt text.
    DeleteGroupAsked(slbRefSrc, section, TGroupedTable(RefSrcTable::Table, Database()),
        lv(RefSrcPanelTexts::AskDeleteGroup), this);
}

void TRefSrcPanel::DeleteSource(int section, int item)
{
    DeleteEntryAsked(slbRefSrc, section, item, TGroupedTable(RefSrcTable::Table, Database()),
        lv(RefSrcPanelTexts::AskDeleteSource), this);
}

void TRefSrcPanel::sbReplayToRefSrcClick()
{
    using namespace RefSrcPanelTexts;
    // There is nothing to reply to without an open patient list that has a current row.
    if (!Patients()->Active() || Patients()->IsEmpty())
        return;
    TOEDataSet* patients = Patients();
    const QString source = patients->FieldByName(QStringLiteral("Rsource"))->AsString().trimmed();
    if (source.isEmpty()) {
        AppMessageBox::warning(lv(NoSource), this);
        return;
    }
    // A blank subject in the user settings falls back to the default text.
    QString subject = UserSettings().MailSubject();
    if (subject.trimmed().isEmpty())
        subject = lv(DefaultSubject);
    // The editor is parented to the top-level window. It is filled with the source's e-mail, the
    // subject and an empty body, then run modally.
    TfmEditor editor(*Database(), *patients, lv(MailTemplates), window());
    editor.Edit2->setText(RefSrcTable::Email(Database(), source));
    editor.Edit3->setText(subject);
    editor.SetText(QString());
    editor.setWindowTitle(lv(MailCaption));
    editor.SetMailMode(true);
    editor.exec();
    // Answered only when the letter went out, by e-mail or on paper.
    if (!editor.LetterDelivered || patients->FieldByName(QStringLiteral("Rsourcereplied"))->AsBoolean())
        return;
    // The mark is set only if the row could be put into edit mode; the row is not posted here.
    if (EditPatient(patients))
        patients->FieldByName(QStringLiteral("Rsourcereplied"))->SetValue(true);
}
