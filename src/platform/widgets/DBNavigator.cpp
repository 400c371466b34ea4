/*
 * A row of tool buttons that drives a data set reached through a TDataSource. SetDataSource
 * connects to the source's state, record, field and data-set signals, so each change recomputes
 * which buttons are enabled and emits changed. A click goes through BtnClick, which checks the
 * button again, asks the BeforeAction hook, moves or edits the data set, and refreshes the
 * buttons.
 */
#include "platform/widgets/DBNavigator.h"

#include "platform/db/TDataSource.h"
#include "platform/db/TOEDataSet.h"
#include "platform/widgets/HandlerErrors.h"

#include <QHBoxLayout>
#include <QStyle>
#include <QToolButton>

namespace {

struct ButtonInfo {
    const char* Name;
    const char* Hint;
    QStyle::StandardPixmap Icon;
};

// Button(i) is taken from each row's index, so the rows must follow the Button values in order.
const std::array<ButtonInfo, TDBNavigator::ButtonCount> Buttons{{
    {"nbFirst", "Pirmais ieraksts", QStyle::SP_MediaSkipBackward},
    {"nbPrior", "Iepriekšējais ieraksts", QStyle::SP_MediaSeekBackward},
    {"nbNext", "Nākamais ieraksts", QStyle::SP_MediaSeekForward},
    {"nbLast", "Pēdējais ieraksts", QStyle::SP_MediaSkipForward},
    {"nbInsert", "Jauns ieraksts", QStyle::SP_FileDialogNewFolder},
    {"nbDelete", "Dzēst ierakstu", QStyle::SP_TrashIcon},
    {"nbPost", "Saglabāt", QStyle::SP_DialogApplyButton},
    {"nbCancel", "Atcelt izmaiņas", QStyle::SP_DialogCancelButton},
}};

} // namespace

TDBNavigator::TDBNavigator(const QString& name, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(name);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < ButtonCount; ++i) {
        auto* button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(Buttons[size_t(i)].Name));
        button->setToolTip(QString::fromUtf8(Buttons[size_t(i)].Hint));
        button->setIcon(style()->standardIcon(Buttons[size_t(i)].Icon));
        button->setAutoRaise(true);
        // i is captured by value so that each button reports its own Button; the click runs inside
        // RunGuarded.
        connect(button, &QToolButton::clicked, this, [this, i] { RunGuarded([&] { BtnClick(Button(i)); }); });
        layout->addWidget(button);
        m_buttons[size_t(i)] = button;
    }
    // With no source yet, every button starts disabled.
    UpdateButtons();
}

TOEDataSet* TDBNavigator::DataSet() const
{
    return m_source ? m_source->DataSet() : nullptr;
}

void TDBNavigator::SetDataSource(TDataSource* source)
{
    // Setting the same source again changes nothing and emits no changed.
    if (source == m_source)
        return;
    // The old source's connections are dropped first, so it no longer updates this navigator.
    for (const QMetaObject::Connection& c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    m_source = source;
    if (source) {
        const auto update = [this] {
            UpdateButtons();
            emit changed();
        };
        m_connections << connect(source, &TDataSource::stateChanged, this, update)
                      << connect(source, &TDataSource::recordChanged, this, update)
                      << connect(source, &TDataSource::fieldChanged, this, update)
                      << connect(source, &TDataSource::dataSetChanged, this, update);
    }
    UpdateButtons();
    emit changed();
}

bool TDBNavigator::ButtonEnabled(Button button) const
{
    const TOEDataSet* set = DataSet();
    // No data set, or an inactive one, disables every button.
    if (!set || !set->Active())
        return false;
    const bool editing = set->IsEditing();
    // Positions rather than the end flags: a row chosen in the grid is
    // first or last as it stands.
    const bool atFirst = set->IsEmpty() || set->RecNo() <= 1;
    // For example, with 5 rows and RecNo 5, atLast holds and Next and Last are disabled; on an
    // empty set both atFirst and atLast hold.
    const bool atLast = set->IsEmpty() || set->RecNo() >= set->RowCount();
    switch (button) {
    case nbFirst:
    case nbPrior:
        // While a new row is being inserted, the move buttons stay enabled even at an end.
        return !atFirst || set->State() == dsInsert;
    case nbNext:
    case nbLast:
        return !atLast || set->State() == dsInsert;
    case nbInsert:
        return set->CanModify();
    case nbDelete:
        // On an empty set, Delete is offered only for a row being inserted.
        return set->CanModify() && (!set->IsEmpty() || set->State() == dsInsert);
    case nbPost:
    case nbCancel:
        return set->CanModify() && editing;
    }
    return false;
}

void TDBNavigator::UpdateButtons()
{
    for (int i = 0; i < ButtonCount; ++i)
        m_buttons[size_t(i)]->setEnabled(ButtonEnabled(Button(i)));
}

void TDBNavigator::BtnClick(Button button)
{
    TOEDataSet* set = DataSet();
    // The state is checked again, so a click or call that arrives after the set has changed does
    // nothing the buttons would not allow.
    if (!set || !ButtonEnabled(button))
        return;
    // BeforeAction, when set, can veto the action by returning false.
    if (BeforeAction && !BeforeAction(button))
        return;
    switch (button) {
    case nbFirst:
        set->First();
        break;
    case nbPrior:
        set->Prior();
        break;
    case nbNext:
        set->Next();
        break;
    case nbLast:
        set->Last();
        break;
    case nbInsert:
        set->Insert();
        break;
    case nbDelete:
        set->Delete();
        break;
    case nbPost:
        set->Post();
        break;
    case nbCancel:
        set->Cancel();
        break;
    }
    // The action may move the record or change the state, so the buttons are refreshed at once.
    UpdateButtons();
}
