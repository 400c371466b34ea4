/*
 * A non-modal find box with one text field. "Find next" is enabled only while the text is not
 * empty, and each press emits find() for the owner to handle. Cancel only hides the dialog, so the
 * text stays for the next Execute. Execute sizes the dialog, keeps it inside the screen's
 * available area, shows it and selects the text.
 */
#include "clinical/letters/FindDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace FindDialogTexts {
const char* const Caption = "Meklēt";
const char* const What = "&Ko meklēt:";
const char* const FindNext = "Meklēt &tālāk";
const char* const Cancel = "Atcelt";
} // namespace FindDialogTexts

TFindDialog::TFindDialog(QWidget* parent)
    : QDialog(parent)
{
    using namespace FindDialogTexts;
    setObjectName(QStringLiteral("FindDialog1"));
    setWindowTitle(QString::fromUtf8(Caption));
    // Non-modal, so the owner window stays usable between searches.
    setModal(false);
    edFind = new QLineEdit(this);
    edFind->setObjectName(QStringLiteral("edFind"));
    edFind->setMinimumWidth(220);
    btFindNext = new QPushButton(QString::fromUtf8(FindNext), this);
    btFindNext->setObjectName(QStringLiteral("btFindNext"));
    // As the default button, Enter in the text field triggers "find next".
    btFindNext->setDefault(true);
    btCancel = new QPushButton(QString::fromUtf8(Cancel), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));

    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8(What), edFind);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btFindNext);
    buttons->addWidget(btCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The emptiness check repeats the button's enabled state, so find() is never emitted with an
    // empty text.
    connect(btFindNext, &QPushButton::clicked, this, [this] {
        if (!FindText().isEmpty())
            emit find();
    });
    connect(btCancel, &QPushButton::clicked, this, &QDialog::hide);
    connect(edFind, &QLineEdit::textChanged, this, [this] { btFindNext->setEnabled(!FindText().isEmpty()); });
    // The button starts disabled because the field starts empty and textChanged has not fired yet.
    btFindNext->setEnabled(false);
}

QString TFindDialog::FindText() const
{
    return edFind->text();
}

void TFindDialog::SetFindText(const QString& text)
{
    edFind->setText(text);
}

void TFindDialog::Execute(const QPoint& topLeft)
{
    // The dialog is sized first, so the width() and height() used for clamping below are its final
    // size.
    adjustSize();
    QPoint position = topLeft;
    if (const QScreen* screen = QWidget::screen()) {
        const QRect area = screen->availableGeometry();
        // max() keeps the upper bound at or above the lower one when the dialog is wider than the
        // area. For example, with an area of x 0–1919, a width of 300 and a requested x of 1800, x
        // becomes 1619.
        position.setX(std::clamp(position.x(), area.left(), std::max(area.left(), area.right() - width())));
        position.setY(std::clamp(position.y(), area.top(), std::max(area.top(), area.bottom() - height())));
    }
    move(position);
    show();
    raise();
    // Raising and activating bring an already visible dialog to the front again.
    activateWindow();
    edFind->selectAll();
    edFind->setFocus();
}
