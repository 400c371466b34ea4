/*
 * Base of the record pages. It names itself and its grid from the page's PageTable row and keeps
 * one set of editor bindings for everything the page adds. Bind hands that set to the module.
 * Prepare and EnableAll do nothing here.
 */
#include "mainwindow/pages/RecordPage.h"

#include "core/controls/DBGrid.h"
#include "core/data/datamod.h"
#include "mainwindow/frame/PageTable.h"

#include <QStackedWidget>
#include <QVBoxLayout>

TRecordPage::TRecordPage(int tag, TRecordPageHost& host)
    : m_tag(tag)
    , m_host(host)
{
    // The tag picks the page's row in PageTable, which supplies the sheet and grid names.
    const TPageInfo& info = PageTable[size_t(tag)];
    setObjectName(QString::fromLatin1(info.SheetName));
    auto* layout = new QVBoxLayout(this);
    m_grid = new TDBGrid(QString::fromLatin1(info.GridName), this);
    layout->addWidget(m_grid);
}

bool TRecordPage::IsShown() const
{
    // Shown only when the parent is a stacked widget whose current page is this one.
    const auto* pages = qobject_cast<const QStackedWidget*>(parentWidget());
    return pages && pages->currentWidget() == this;
}

void TRecordPage::Bind(TDM1& module)
{
    m_module = &module;
    // Every editor the page added through its bindings is bound to the module in this one call.
    m_bindings.Bind(&module);
}

void TRecordPage::Prepare(bool)
{
}

void TRecordPage::EnableAll(bool)
{
}

QList<QWidget*> TRecordPage::AddPageEditors(QGridLayout* grid, QWidget* parent, const char* source,
    std::span<const TEditorSpec> specs)
{
    return m_bindings.Add(grid, parent, source, specs);
}

TRecordPanel TRecordPage::MakeRecordPanel(const char* groupName, const QString& caption, const char* source,
    std::span<const TEditorSpec> editors)
{
    // The leading :: calls the free function, passing this page and its shared bindings.
    return ::MakeRecordPanel(this, m_bindings, groupName, caption, source, editors);
}

void TRecordPage::FinishRecordPanel(const TRecordPanel& panel)
{
    ::FinishRecordPanel(this, m_grid, panel);
}

void TRecordPage::PlaceEditorPanel(QWidget* panel)
{
    ::PlaceEditorPanel(this, m_grid, panel);
}
