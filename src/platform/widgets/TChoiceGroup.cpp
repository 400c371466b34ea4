/*
 * Builds a group box of radio buttons registered in a QButtonGroup with their list positions as
 * ids. The group's checked id is therefore the chosen index, and its idClicked signal is passed on
 * as itemClicked.
 */
#include "platform/widgets/TChoiceGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

TChoiceGroup::TChoiceGroup(const char* name, const QString& caption, const QStringList& items, int columns,
    const QList<const char*>& buttonNames, QWidget* parent)
    : QGroupBox(caption, parent)
    , m_group(new QButtonGroup(this))
{
    setObjectName(QLatin1String(name));
    auto* layout = new QGridLayout(this);
    // Columns below 1 count as 1; with 3 columns the fifth item (i = 4) goes to row 1, column 1.
    const int perRow = std::max(1, columns);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], this);
        if (i < buttonNames.size())
            button->setObjectName(QLatin1String(buttonNames[i]));
        m_group->addButton(button, i);
        layout->addWidget(button, i / perRow, i % perRow);
        m_buttons.append(button);
    }
    connect(m_group, &QButtonGroup::idClicked, this, &TChoiceGroup::itemClicked);
}

int TChoiceGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TChoiceGroup::setItemIndex(int index)
{
    // QList::value gives null for an index out of range, so -1 or any other bad index clears the
    // choice.
    if (QRadioButton* button = m_buttons.value(index)) {
        button->setChecked(true);
        return;
    }
    // None chosen: an exclusive group cannot uncheck its last button.
    m_group->setExclusive(false);
    for (QRadioButton* button : m_buttons)
        button->setChecked(false);
    m_group->setExclusive(true);
}
