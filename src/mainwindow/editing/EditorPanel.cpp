#include "mainwindow/editing/EditorPanel.h"

#include "mainwindow/editing/EditorBindings.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QScrollArea>
#include <QSplitter>

namespace {

// The first time the page gets its height, the editors get the room they
// need and the grid the rest; afterwards the user's own split stands.
class TEditorPanelSplit : public QObject {
public:
    TEditorPanelSplit(QSplitter* splitter, QWidget* panel)
        : QObject(splitter)
        , m_splitter(splitter)
        , m_panel(panel)
    {
        splitter->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && m_splitter->height() > 0) {
            constexpr int SmallestGrid = 120;
            const int total = m_splitter->height() - m_splitter->handleWidth();
            const int panel = std::min(m_panel->minimumSizeHint().height(), std::max(total - SmallestGrid, total / 2));
            m_splitter->setSizes({total - panel, panel});
            m_splitter->removeEventFilter(this);
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QSplitter* m_splitter;
    QWidget* m_panel;
};

} // namespace

void PlaceEditorPanel(QWidget* sheet, QWidget* grid, QWidget* panel)
{
    auto* splitter = new QSplitter(Qt::Vertical, sheet);
    splitter->setObjectName(sheet->objectName() + QStringLiteral("Splitter"));
    splitter->setChildrenCollapsible(false);
    // The layout hands back the grid's old item, which is ours to free.
    delete sheet->layout()->replaceWidget(grid, splitter);
    splitter->addWidget(grid);
    // A small window scrolls the editors rather than clip them.
    auto* scroller = new QScrollArea(splitter);
    scroller->setObjectName(panel->objectName() + QStringLiteral("Scroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    // The panel's speed buttons ("Kodi", the templates) take no focus, and
    // a click on them must not hand it to the scroller: the editor being
    // typed in keeps it.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidget(panel);
    splitter->addWidget(scroller);
    // The editors keep the room they need; the grid takes what is left.
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 0);
    new TEditorPanelSplit(splitter, panel);
    InstallRecordKeys(panel);
}

TRecordPanel MakeRecordPanel(QWidget* sheet, TEditorBindings& bindings, const char* groupName, const QString& caption,
    const char* source, std::span<const TEditorSpec> editors)
{
    TRecordPanel panel;
    auto* group = new QGroupBox(caption, sheet);
    group->setObjectName(QString::fromLatin1(groupName));
    auto* columns = new QHBoxLayout(group);
    panel.Group = group;
    panel.Editors = new QGridLayout;
    bindings.Add(panel.Editors, group, source, editors);
    panel.Editors->setColumnStretch(1, 1);
    panel.Editors->setColumnStretch(3, 1);
    columns->addLayout(panel.Editors, 3);
    panel.Side = new QVBoxLayout;
    columns->addLayout(panel.Side, 1);
    return panel;
}

void FinishRecordPanel(QWidget* sheet, QWidget* grid, const TRecordPanel& panel)
{
    ChainTabOrder(panel.Editors);
    panel.Side->addStretch(1);
    PlaceEditorPanel(sheet, grid, panel.Group);
}
