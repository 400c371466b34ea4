/*
 * Shows captioned sections as top-level rows of a one-column tree, with each section's items as
 * child rows, and addresses every row by section and item index instead of by tree item. The
 * private heading() turns a section index into its top-level item, or null when out of range, so
 * out-of-range sections are ignored or give empty results; rowOf() maps a tree item back to
 * indices. The expansion handler set up in the constructor keeps at most one section open, and
 * ExpandSection and Select rely on it. Indices are positions, so removing a section or item shifts
 * those after it down by one.
 */
#include "platform/widgets/TSectionListBox.h"

#include "platform/text/LatvianLocale.h"

#include <QCollator>
#include <QHeaderView>
#include <QMouseEvent>

#include <algorithm>

TSectionListBox::TSectionListBox(QWidget* parent)
    : QTreeWidget(parent)
{
    setColumnCount(1);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setExpandsOnDoubleClick(true);
    setUniformRowHeights(true);
    // Collapsing the others emits itemCollapsed, not itemExpanded, so this handler does not run
    // again for them.
    connect(this, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* expanded) {
        for (int i = 0; i < topLevelItemCount(); ++i) {
            if (topLevelItem(i) != expanded)
                topLevelItem(i)->setExpanded(false);
        }
    });
    // Double clicks on headings are left to the expand-on-double-click set above; only item rows
    // reach the signal.
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        const Row row = rowOf(item);
        if (row.isItem())
            emit subItemDoubleClicked(row.Section, row.Item);
    });
}

QTreeWidgetItem* TSectionListBox::heading(int section) const
{
    return section >= 0 && section < topLevelItemCount() ? topLevelItem(section) : nullptr;
}

// Qt's index lookups take non-const items, hence the casts. A null item gives Row{} with section
// -1, and a heading gives item -1.
TSectionListBox::Row TSectionListBox::rowOf(const QTreeWidgetItem* item) const
{
    if (!item)
        return {};
    if (QTreeWidgetItem* parent = item->parent())
        return {indexOfTopLevelItem(parent), parent->indexOfChild(const_cast<QTreeWidgetItem*>(item))};
    return {indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)), -1};
}

void TSectionListBox::ClearSections()
{
    clear();
}

int TSectionListBox::AddSection(const QString& caption, const QStringList& items)
{
    // With the widget as parent the heading goes at the end of the top level, so the returned
    // index is the last one.
    auto* section = new QTreeWidgetItem(this, QStringList{caption});
    QFont bold = section->font(0);
    bold.setBold(true);
    section->setFont(0, bold);
    // A heading shows its expander even while it has no items.
    section->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    for (const QString& text : items)
        new QTreeWidgetItem(section, QStringList{text});
    return indexOfTopLevelItem(section);
}

void TSectionListBox::RemoveSection(int section)
{
    // Deleting a tree item takes it and its children out of the tree; an invalid index deletes
    // null, which does nothing.
    delete heading(section);
}

int TSectionListBox::SectionCount() const
{
    return topLevelItemCount();
}

QString TSectionListBox::SectionCaption(int section) const
{
    const QTreeWidgetItem* h = heading(section);
    return h ? h->text(0) : QString();
}

void TSectionListBox::SetSectionCaption(int section, const QString& caption)
{
    if (QTreeWidgetItem* h = heading(section))
        h->setText(0, caption);
}

int TSectionListBox::FindSection(const QString& caption) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        if (topLevelItem(i)->text(0) == caption)
            return i;
    }
    return -1;
}

QStringList TSectionListBox::Items(int section) const
{
    QStringList items;
    if (const QTreeWidgetItem* h = heading(section)) {
        for (int i = 0; i < h->childCount(); ++i)
            items.append(h->child(i)->text(0));
    }
    return items;
}

int TSectionListBox::AddItem(int section, const QString& text)
{
    QTreeWidgetItem* h = heading(section);
    if (!h)
        return -1;
    auto* item = new QTreeWidgetItem(h, QStringList{text});
    return h->indexOfChild(item);
}

void TSectionListBox::RemoveItem(int section, int item)
{
    if (QTreeWidgetItem* h = heading(section); h && item >= 0 && item < h->childCount())
        delete h->child(item);
}

int TSectionListBox::FindItem(int section, const QString& text) const
{
    // An invalid section gives an empty list and so -1; with repeated texts the first one wins.
    const QStringList items = Items(section);
    return int(items.indexOf(text));
}

void TSectionListBox::SortSection(int section)
{
    QTreeWidgetItem* h = heading(section);
    if (!h)
        return;
    // A selection is restored only when it lies inside this section, and it is found again by its
    // text once the texts have moved.
    const QTreeWidgetItem* selected = currentItem();
    const QString selectedText = selected && selected->parent() == h ? selected->text(0) : QString();
    QStringList items = Items(section);
    // The order a Latvian reader expects: Č after C, Š after S.
    QCollator collator{LatvianLocale()};
    std::stable_sort(items.begin(), items.end(),
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    // The sorted texts are written back into the existing child rows, so the rows stay put and
    // only their captions move: S, Č, C reads C, Č, S.
    for (int i = 0; i < h->childCount(); ++i)
        h->child(i)->setText(0, items[i]);
    if (!selectedText.isEmpty())
        Select(section, int(items.indexOf(selectedText)));
}

void TSectionListBox::ExpandSection(int section)
{
    if (QTreeWidgetItem* h = heading(section))
        h->setExpanded(true);
}

void TSectionListBox::CollapseAll()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        topLevelItem(i)->setExpanded(false);
}

bool TSectionListBox::IsExpanded(int section) const
{
    const QTreeWidgetItem* h = heading(section);
    return h && h->isExpanded();
}

TSectionListBox::Row TSectionListBox::SelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? Row{} : rowOf(selected.first());
}

void TSectionListBox::Select(int section, int item)
{
    QTreeWidgetItem* h = heading(section);
    if (!h)
        return;
    // An out-of-range item, such as the default -1, falls back to the heading, which is selected
    // without being expanded.
    QTreeWidgetItem* target = item >= 0 && item < h->childCount() ? h->child(item) : h;
    if (target != h)
        h->setExpanded(true);
    setCurrentItem(target);
    target->setSelected(true);
    scrollToItem(target);
}

void TSectionListBox::ClearSelection()
{
    // Clearing the selection alone would leave the current item set.
    clearSelection();
    setCurrentItem(nullptr);
}

QString TSectionListBox::SelectedText() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text(0);
}

void TSectionListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class handles the release first; the signal then carries the position in screen
    // coordinates.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton)
        emit rightButtonReleased(event->globalPosition().toPoint());
}
