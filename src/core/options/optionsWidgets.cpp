/*
 * Builds two custom option controls. The first is a radio group whose buttons take their list
 * position as id, so the checked id is the chosen index. The second is a spin box whose value
 * changes only through its arrows.
 */
#include "core/options/optionsWidgets.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, QWidget* parent)
    : QGroupBox(title, parent)
    , m_group(new QButtonGroup(this))
{
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        m_group->addButton(button, i);
        layout->addWidget(button);
    }
}

int TRadioGroup::ItemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::SetItemIndex(int index)
{
    // An index with no button, such as -1 or one past the last, clears every button so that
    // ItemIndex then reads -1.
    if (QAbstractButton* button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    // Unchecking needs the group's exclusivity off for a moment.
    m_group->setExclusive(false);
    for (QAbstractButton* button : m_group->buttons())
        button->setChecked(false);
    m_group->setExclusive(true);
}

TCSpinEdit::TCSpinEdit(int minimum, int maximum, int step, QWidget* parent)
    : QSpinBox(parent)
{
    setRange(minimum, maximum);
    setSingleStep(step);
    // With typing refused, the value can only come from the arrows within the set range.
    lineEdit()->setReadOnly(true);
}
