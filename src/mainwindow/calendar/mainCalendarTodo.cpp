// The to-do list beside the day view, kept in the user's own database.
#include "mainwindow/calendar/mainCalendar.h"

#include "core/common/InputQuery.h"
#include "core/errors/ApplicationErrors.h"
#include "mainwindow/calendar/mainCalendarTexts.h"
#include "platform/widgets/AppMessageBox.h"

#include <QAction>
#include <QListWidget>

// Replaces the list widget's rows with the names read from m_own. On a failed read the old rows
// and m_todoLoaded stay as they were, and the edit and delete items are not refreshed.
void TCalendarPage::LoadTodoList()
{
    QStringList names;
    if (!RunGuarded([&] { names = CalendarStore::LoadTodos(m_own); }))
        return;
    lbCalTodo->clear();
    lbCalTodo->addItems(names);
    m_todoLoaded = true;
    pmCalTodoPopup();
}

// Edit and delete are enabled only while a row is current. Handlers call this after any change
// that can leave the list without a current row.
void TCalendarPage::pmCalTodoPopup()
{
    const bool selected = lbCalTodo->currentItem() != nullptr;
    miCalTodoEdit->setEnabled(selected);
    miCalTodoDel->setEnabled(selected);
}

void TCalendarPage::miCalTodoAddClick()
{
    QString text;
    if (!InputQuery(CalendarTexts::TodoTitle, CalendarTexts::TodoTitle, text, this))
        return;
    // Input that is blank after trimming is dropped before the store is touched.
    text = text.trimmed();
    if (text.isEmpty())
        return;
    if (!RunGuarded([&] { CalendarStore::AddTodo(m_own, text); }))
        return;
    // The row is appended only after the store accepted it, then made current so edit and delete
    // act on it at once.
    lbCalTodo->addItem(text);
    lbCalTodo->setCurrentRow(lbCalTodo->count() - 1);
}

void TCalendarPage::miCalTodoEditClick()
{
    QListWidgetItem* item = lbCalTodo->currentItem();
    if (!item)
        return;
    const QString old = item->text();
    QString text = old;
    if (!InputQuery(CalendarTexts::TodoTitle, CalendarTexts::TodoTitle, text, this))
        return;
    text = text.trimmed();
    // An unchanged or blank text returns without a database call. The rename is keyed by the old
    // text, so the row is relabelled only after the store succeeds.
    if (text.isEmpty() || text == old)
        return;
    if (RunGuarded([&] { CalendarStore::RenameTodo(m_own, old, text); }))
        item->setText(text);
}

void TCalendarPage::miCalTodoDelClick()
{
    QListWidgetItem* item = lbCalTodo->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    if (!AppMessageBox::askDelete(CalendarTexts::TodoAskDelete.arg(text), this))
        return;
    if (!RunGuarded([&] { CalendarStore::DeleteTodo(m_own, text); }))
        return;
    // takeItem detaches the row without freeing it, so delete frees it. The first row then becomes
    // current if any remain.
    delete lbCalTodo->takeItem(lbCalTodo->row(item));
    if (lbCalTodo->count() > 0)
        lbCalTodo->setCurrentRow(0);
    pmCalTodoPopup();
}
