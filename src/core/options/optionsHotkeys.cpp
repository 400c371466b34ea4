// The hot-key page of the options form: the table `hotkey` through the data
// module's hot-key data set, a grid of its rows, the captured key and its
// text, and the insert, delete, post and cancel buttons.
#include "core/options/options.h"

#include "core/data/datamod.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/AppMessageBox.h"
#include "platform/widgets/TDataSetModel.h"
#include "platform/widgets/TFieldLink.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

namespace HotkeyPageTexts {
const QString KeyTitle = QStringLiteral("Taustiņi");
const QString TextTitle = QStringLiteral("Karstais teksts");
const QString DeleteQuestion = QStringLiteral("Vai vēlaties dzēst ierakstu?");
// Both field names serve the grid's columns and the bound edits, and StoreHotkeyKey writes
// KeyField by name, so each must match a field of the hot-key data set.
const QString KeyField = QStringLiteral("Key");
const QString TextField = QStringLiteral("Des");
// Width of column 0, the key column; the text column takes the rest because the grid stretches its
// last section.
constexpr int KeyColumnWidth = 80;
} // namespace HotkeyPageTexts

TOEDataSet* TfmOptions::Hotkeys() const
{
    // Null when the form has no data module; callers that may run before the page is attached
    // check for it.
    return m_module ? m_module->setHotkey : nullptr;
}

void TfmOptions::AttachHotkeys()
{
    // Runs once: a second call finds m_hotkeyModel set and returns, so OpenHotkeys can call it
    // every time without doubling the connections. With no data set nothing is built, and a later
    // call tries again.
    if (m_hotkeyModel || !Hotkeys())
        return;
    m_hotkeyModel = new TDataSetModel(this);
    // Only while the form lives: the data module may outlive it.
    const QPointer<QLineEdit> keyEdit = DBEdit1;
    const QPointer<QLineEdit> textEdit = DBEdit4;
    const auto focusShown = [](const QPointer<QLineEdit>& edit) {
        if (edit && edit->isVisible())
            edit->setFocus();
    };
    // A new hot key puts focus on the key edit and missing text puts it on the text edit, each
    // only while that edit still exists and is visible.
    connect(m_module, &TDM1::newHotkeyStarted, this, [keyEdit, focusShown] { focusShown(keyEdit); });
    connect(m_module, &TDM1::hotkeyTextMissing, this, [textEdit, focusShown] { focusShown(textEdit); });
    m_hotkeyModel->setDataSource(m_module->dsHotkey);
    m_hotkeyModel->SetColumns({{HotkeyPageTexts::KeyField, HotkeyPageTexts::KeyTitle},
        {HotkeyPageTexts::TextField, HotkeyPageTexts::TextTitle}});
    DBGrid1->setModel(m_hotkeyModel);
    DBGrid1->setColumnWidth(0, HotkeyPageTexts::KeyColumnWidth);
    // Read-only so the key is not typed; StoreHotkeyKey writes it into the Key field.
    BindField(DBEdit1, m_module->dsHotkey, HotkeyPageTexts::KeyField)->setReadOnly(true);
    BindField(DBEdit4, m_module->dsHotkey, HotkeyPageTexts::TextField);

    // The grid's current row and the data set's current record follow each other.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) {
            TOEDataSet* ds = Hotkeys();
            // RecNo counts from 1 and rows from 0, so grid row 2 with RecNo 3 does nothing.
            // Skipping the record that is already current also stops ShowHotkeyRecord's grid move
            // from moving the data set back.
            if (current.isValid() && ds->Active() && current.row() < ds->RowCount() && current.row() != ds->RecNo() - 1)
                ds->MoveTo(current.row());
        });
    TOEDataSet* ds = Hotkeys();
    // Any record or state change re-runs ShowHotkeyRecord, so the buttons and the grid's row
    // follow the data set however it moved.
    connect(ds, &TOEDataSet::recordChanged, this, &TfmOptions::ShowHotkeyRecord);
    connect(ds, &TOEDataSet::stateChanged, this, &TfmOptions::ShowHotkeyRecord);
    connect(btHotkeyInsert, &QPushButton::clicked, this, [this] { Hotkeys()->Append(); });
    connect(btHotkeyDelete, &QPushButton::clicked, this, &TfmOptions::HotkeyDeleteClick);
    connect(btHotkeyPost, &QPushButton::clicked, this, [this] { Hotkeys()->Post(); });
    connect(btHotkeyCancel, &QPushButton::clicked, this, [this] { Hotkeys()->Cancel(); });
    ShowHotkeyRecord();
}

void TfmOptions::ShowHotkeyRecord()
{
    TOEDataSet* ds = Hotkeys();
    const bool active = ds && ds->Active();
    const bool editing = active && ds->IsEditing();
    // Insert only while browsing, Delete whenever there are rows (even while editing), Post and
    // Cancel only while editing; with no data set or a closed one, all four are off.
    btHotkeyInsert->setEnabled(active && !editing);
    btHotkeyDelete->setEnabled(active && !ds->IsEmpty());
    btHotkeyPost->setEnabled(editing);
    btHotkeyCancel->setEnabled(editing);
    if (!m_hotkeyModel)
        return;
    const int row = m_hotkeyModel->CurrentRow();
    // A row of -1 (no current record) leaves the grid alone, and the grid is moved only when the
    // rows differ.
    if (row >= 0 && DBGrid1->currentIndex().row() != row)
        DBGrid1->setCurrentIndex(m_hotkeyModel->index(row, 0));
}

void TfmOptions::HotkeyDeleteClick()
{
    // No is the default button, so Enter keeps the record.
    const auto answer = AppMessageBox::show(HotkeyPageTexts::DeleteQuestion, AppMessageBox::Icon::Question,
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No, this);
    if (answer == QMessageBox::Yes)
        Hotkeys()->Delete();
}

void TfmOptions::OpenHotkeys()
{
    // Attaching first puts the model and the record signals in place before the data set opens.
    AttachHotkeys();
    if (TOEDataSet* ds = Hotkeys())
        ds->Open();
}

bool TfmOptions::PostHotkeys()
{
    TOEDataSet* ds = Hotkeys();
    // Nothing to post (no data set, closed, or browsing) counts as success.
    if (!ds || !ds->Active() || !ds->IsEditing())
        return true;
    emit ds->updateData();
    if (ds->Post())
        return true;
    // A failed Post brings the hot-key page forward and returns false, so the caller can stop.
    pcOptions->setCurrentWidget(tsHotKeys);
    return false;
}

void TfmOptions::CloseHotkeys()
{
    if (TOEDataSet* ds = Hotkeys()) {
        // Cancel before Close drops an unsaved edit.
        ds->Cancel();
        ds->Close();
    }
}

void TfmOptions::StoreHotkeyKey(const QString& text)
{
    TOEDataSet* ds = Hotkeys();
    // Without an open data set the key is only shown in the edit, not stored.
    if (!ds || !ds->Active()) {
        DBEdit1->setText(text);
        return;
    }
    // The data set enters edit mode first; if Edit fails, the key is dropped.
    if (!ds->IsEditing() && !ds->Edit())
        return;
    ds->FieldByName(HotkeyPageTexts::KeyField)->SetValue(text);
}
