/*
 * Keeps, for each editor made from a spec table, the name of its data source and the field it
 * shows. It later binds them all to a data module in one pass. Add has to run before Bind, and
 * editors destroyed in between are passed over.
 */
#include "mainwindow/editing/EditorBindings.h"

#include "platform/db/TDataSource.h"
#include "platform/widgets/NamedChild.h"

#include <QGridLayout>

QList<QWidget*> TEditorBindings::Add(QGridLayout* grid, QWidget* parent, const char* source,
    std::span<const TEditorSpec> specs)
{
    const QList<QWidget*> controls = AddEditors(grid, parent, specs);
    for (qsizetype i = 0; i < controls.size(); ++i)
        m_bindings.append({controls[i], QString::fromLatin1(source), QString::fromLatin1(specs[size_t(i)].Field)});
    return controls;
}

void TEditorBindings::Bind(QObject* dataModule) const
{
    for (const TBinding& binding : m_bindings) {
        auto* source = NamedChild<TDataSource>(dataModule, binding.Source, Qt::FindDirectChildrenOnly);
        if (binding.Control)
            BindEditor(binding.Control, source, binding.Field);
    }
}
