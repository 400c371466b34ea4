/*
 * A modal dialog for editing the four parts of one laboratory catalogue node, one line edit per
 * part. SetNode fills the fields from a node's parts. The OK button runs btOKClick, which accepts
 * only when no field holds "&". After the dialog is accepted, NodeText builds the node text from
 * the trimmed fields and the price read by LabEditPrice.
 */
#include "clinical/laboratory/dialogLabEdit.h"

#include "clinical/laboratory/LabOrderGrid.h"
#include "core/common/DialogButtons.h"
#include "platform/widgets/AppMessageBox.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace LabEditTexts {

const char* const Caption = "Analīze";
const char* const NameCaption = "&Nosaukums";
const char* const NumberCaption = "#";
const char* const ColourCaption = "&Krāsa";
const char* const PriceCaption = "&Cena";
const char* const AmpersandRefused = "Analīzes datos nedrīkst būt simbols \"&\".";
constexpr int NameWidthChars = 40;

// Each field is owned by the dialog and can be found by its object name. Giving the form row a
// string caption makes a label that is the field's buddy, so the "&" in the caption becomes an Alt
// shortcut to the field.
QLineEdit* addEdit(QDialog* dialog, QFormLayout* form, const char* name, const char* caption)
{
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(QLatin1String(name));
    form->addRow(QString::fromUtf8(caption), edit);
    return edit;
}

} // namespace LabEditTexts

TfmDlgLabEdit::TfmDlgLabEdit(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmDlgLabEdit"));
    setWindowTitle(QString::fromUtf8(LabEditTexts::Caption));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    edNosaukums = LabEditTexts::addEdit(this, form, "edNosaukums", LabEditTexts::NameCaption);
    edNumurs = LabEditTexts::addEdit(this, form, "edNumurs", LabEditTexts::NumberCaption);
    edKrasa = LabEditTexts::addEdit(this, form, "edKrasa", LabEditTexts::ColourCaption);
    edCena = LabEditTexts::addEdit(this, form, "edCena", LabEditTexts::PriceCaption);
    // The width is about 40 average characters of the field's own font, so the name field widens
    // the whole form.
    edNosaukums->setMinimumWidth(edNosaukums->fontMetrics().averageCharWidth() * LabEditTexts::NameWidthChars);
    QDialogButtonBox* buttons
        = MakeOkCancelButtons(this, QStringLiteral("btOK"), QStringLiteral("btCancel"), btOK, btCancel);
    connect(btOK, &QPushButton::clicked, this, &TfmDlgLabEdit::btOKClick);
    layout->addWidget(buttons);
}

void TfmDlgLabEdit::SetNode(const TLabNodeParts& parts)
{
    edNosaukums->setText(parts.Name);
    edNumurs->setText(parts.Number);
    edKrasa->setText(parts.Colour);
    // The stored price is parsed and then formatted again rather than copied, so the field shows
    // the formatting that LabPriceCellText produces.
    edCena->setText(LabPriceCellText(LabPriceValue(parts.Price)));
}

QString TfmDlgLabEdit::NodeText() const
{
    // The first three parts are trimmed. The price text goes to LabEditPrice as typed, and an
    // unreadable or negative price becomes 0.
    return LabNodeText(edNosaukums->text().trimmed(), edNumurs->text().trimmed(), edKrasa->text().trimmed(),
        LabEditPrice(edCena->text()));
}

void TfmDlgLabEdit::btOKClick()
{
    // The first field found with "&" stops the check with a warning and leaves the dialog open.
    // The dialog is accepted only when all four fields are free of it.
    for (const QLineEdit* edit : {edNosaukums, edNumurs, edKrasa, edCena}) {
        if (edit->text().contains(u'&')) {
            AppMessageBox::warning(QString::fromUtf8(LabEditTexts::AmpersandRefused), this);
            return;
        }
    }
    accept();
}

double LabEditPrice(const QString& typed)
{
    double price = 0.0;
    // For example, "abc" fails to parse and gives 0, and "-5" parses to -5, which fails the sign
    // check and also gives 0.
    if (!LabPriceCell(typed, &price) || price < 0)
        return 0.0;
    return price;
}
