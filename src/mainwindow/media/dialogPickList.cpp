/*
 * Builds the pick-list dialog: a list of the given texts above an OK and a cancel button. The
 * first text is chosen from the start, so OK takes something at once, and Chosen reads the list's
 * current item once exec has returned.
 */
#include "mainwindow/media/dialogPickList.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace PickListLayout {
// The size the list opens at; it may be made larger.
constexpr int Width = 130;
constexpr int Height = 270;
} // namespace PickListLayout

TfmPickList::TfmPickList(const QString& caption, const QStringList& items, const QString& okText,
    const QString& cancelText, QWidget* owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("fmPickList"));
    setWindowTitle(caption);
    lbItems = new QListWidget(this);
    lbItems->setObjectName(QStringLiteral("lbItems"));
    lbItems->addItems(items);
    // An empty list has no row to choose; Chosen then gives an empty text.
    if (!items.isEmpty())
        lbItems->setCurrentRow(0);
    btOk = new QPushButton(okText, this);
    btOk->setObjectName(QStringLiteral("btOk"));
    // As the default button, OK also takes the choice on Enter.
    btOk->setDefault(true);
    btCancel = new QPushButton(cancelText, this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lbItems, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbItems, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
    // expandedTo keeps the larger of each side, so long button texts can widen the dialog past 130
    // while it never opens smaller than 130 by 270.
    resize(QSize(PickListLayout::Width, PickListLayout::Height).expandedTo(sizeHint()));
}

QString TfmPickList::Chosen() const
{
    const QListWidgetItem* item = lbItems->currentItem();
    return item ? item->text() : QString();
}
