/*
 * Binds a TMoneyEdit to a field of a data source through a field link. The link shows the field as
 * money text and, on every text change, turns the typed text back into a field value once the
 * thousands separators are stripped.
 */
#include "mainwindow/MoneyEdit.h"

#include "core/data/datamodRules.h"
#include "platform/db/TField.h"
#include "platform/widgets/TFieldLink.h"

namespace {

class TMoneyEditLink : public TFieldLink {
public:
    TMoneyEditLink(QLineEdit* edit, const QString& field)
        : TFieldLink(edit, field)
        , m_edit(edit)
    {
        connect(edit, &QLineEdit::textChanged, this, &TFieldLink::ControlChanged);
    }

protected:
    void display(const TField* field) override
    {
        // A missing or null field shows an empty edit.
        m_edit->setText(!field || field->IsNull() ? QString() : MoneyText(MoneyCents(field->Value())));
    }
    QVariant controlValue(const TField& field) const override
    {
        // The thousands are parted by a space (a no-break one as shown).
        QString text = m_edit->text();
        // Plain, no-break and narrow no-break spaces are all removed, so "1 234,50" reaches
        // TextValue as "1234,50".
        text.remove(QChar(u' ')).remove(QChar(0x00A0)).remove(QChar(0x202F));
        return TextValue(text, field);
    }

private:
    QLineEdit* m_edit;
};

} // namespace

void TMoneyEdit::Bind(TDataSource* source, const QString& field)
{
    // The edit's earlier link is deleted first, so an edit never carries two links.
    delete FieldLinkOf(this);
    auto* link = new TMoneyEditLink(this, field);
    link->setDataSource(source);
}
