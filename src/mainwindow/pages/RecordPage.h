#pragma once

#include "mainwindow/editing/EditorBindings.h"
#include "mainwindow/editing/EditorPanel.h"

#include <QWidget>
#include <span>

class QGridLayout;
class TDBGrid;
class TDM1;
class TRecordPageHost;

// A record page of the main window: the tab sheet of its page, named as
// the page table says, with the page's record grid and, under it, the
// editors of the current row. The window shows it, binds it to each
// login's data module, lets it prepare after a switch and tells it when
// its controls that need a row are usable.
class TRecordPage : public QWidget {
    Q_OBJECT
public:
    TRecordPage(int tag, TRecordPageHost& host);

    int Tag() const { return m_tag; }
    TDBGrid* Grid() const { return m_grid; }
    // Whether the window shows this page.
    bool IsShown() const;

    // Makes the page's editors and commands. The window calls it once its
    // patient header is made, so that the pages' editors follow the header
    // in the window's tab chain.
    virtual void BuildControls() = 0;
    // Each login's data module, once: the editors bound to the fields of
    // its sources. A page that follows the module's notices as well
    // connects to them here, after the editors are bound.
    virtual void Bind(TDM1& module);
    // What the page reads afresh and enables after its switch; `switched`
    // is false when the switch did not happen (refused, or the page was
    // shown already).
    virtual void Prepare(bool switched);
    // The controls that need a row: on while the page's data set has rows
    // or inserts one.
    virtual void EnableAll(bool on);

protected:
    TRecordPageHost& Host() const { return m_host; }
    // The data module the page was last bound to. It lives for the whole
    // run, but a page has none before the first login: the window alone
    // (no user logged in yet) still switches pages, so only Prepare asks
    // IsBound() first; every other command needs a row, hence a login.
    TDM1& Module() const { return *m_module; }
    bool IsBound() const { return m_module != nullptr; }

    // Editors made from a table, bound to the fields of `source` at login.
    QList<QWidget*> AddPageEditors(QGridLayout* grid, QWidget* parent, const char* source,
        std::span<const TEditorSpec> specs);
    // The page's group box of editors and side column, and (finished) the
    // box under the grid.
    TRecordPanel MakeRecordPanel(const char* groupName, const QString& caption, const char* source,
        std::span<const TEditorSpec> editors);
    void FinishRecordPanel(const TRecordPanel& panel);
    // A panel of the page's own making under the grid.
    void PlaceEditorPanel(QWidget* panel);

private:
    const int m_tag;
    TRecordPageHost& m_host;
    TDM1* m_module = nullptr;
    TDBGrid* m_grid = nullptr;
    TEditorBindings m_bindings;
};
