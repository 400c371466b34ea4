#pragma once

#include "mainwindow/pages/PageForms.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <span>

class QGridLayout;
class QObject;
class QWidget;

// Editors made from their tables and the fields they show: made with the
// window, bound to the data module at the first login.
class TEditorBindings {
public:
    // Makes the editors of a table (AddEditors) and keeps the field of the
    // data module's source `source` that each one shows.
    QList<QWidget*> Add(QGridLayout* grid, QWidget* parent, const char* source, std::span<const TEditorSpec> specs);
    // Binds every editor kept to its field of the module's data source.
    void Bind(QObject* dataModule) const;

private:
    struct TBinding {
        QPointer<QWidget> Control;
        QString Source;
        QString Field;
    };
    QList<TBinding> m_bindings;
};
