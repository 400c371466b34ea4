/*
 * Replaces an edit's ordinary field link with one that shows the stored amount through MoneyText
 * and reads a typed amount back through MoneyEditText before TextValue converts it for the field.
 */
#include "mainwindow/pages/MoneyEditLink.h"

#include "core/data/datamodRules.h"
#include "platform/db/TField.h"
#include "platform/widgets/TFieldLink.h"

#include <QLineEdit>

namespace {

class TMoneyEditLink : public TFieldLink {
public:
    TMoneyEditLink(QLineEdit* edit, const QString& field)
        : TFieldLink(edit, field)
        , m_edit(edit)
    {
        connect(edit, &QLineEdit::textChanged, this, &TFieldLink::OnControlChanged);
    }

protected:
    void display(const TField* field) override
    {
        m_edit->setText(field && !field->IsNull() ? MoneyText(MoneyCents(field->Value())) : QString());
    }
    QVariant controlValue(const TField& field) const override
    {
        const QString typed = m_edit->text();
        bool number = false;
        // For "1 234,56" the cleaned text "1234.56" parses and is what is passed on; for "abc"
        // parsing fails and the raw text goes on instead.
        MoneyEditText(typed).toDouble(&number);
        // What is no amount is refused in the words the user typed it.
        return TextValue(number ? MoneyEditText(typed) : typed, field);
    }

private:
    QLineEdit* m_edit;
};

} // namespace

QString MoneyEditText(const QString& typed)
{
    QString text = typed;
    text.remove(u' ').remove(QChar(0x00A0)).remove(QChar(0x202F));
    return text.replace(u',', u'.');
}

TFieldLink* BindMoneyField(QLineEdit* edit, TDataSource* source, const QString& field)
{
    if (!edit)
        return nullptr;
    // An edit keeps one link: the old one is deleted first.
    delete FieldLinkOf(edit);
    auto* link = new TMoneyEditLink(edit, field);
    link->setDataSource(source);
    return link;
}
