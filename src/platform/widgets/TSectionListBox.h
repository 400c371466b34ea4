#pragma once

#include <QStringList>
#include <QTreeWidget>

// A list of captioned sections, each holding a list of items: the headings
// in bold, one section expanded at a time. A row is a heading (item -1) or
// an item of its section.
class TSectionListBox : public QTreeWidget {
    Q_OBJECT
public:
    explicit TSectionListBox(QWidget* parent = nullptr);

    struct Row {
        int Section = -1; // -1: nothing selected
        int Item = -1;    // -1: the section's heading
        bool isValid() const { return Section >= 0; }
        bool isHeading() const { return Section >= 0 && Item < 0; }
        bool isItem() const { return Item >= 0; }
    };

    void ClearSections();
    // Adds a section at the end, collapsed; its index.
    int AddSection(const QString& caption, const QStringList& items = {});
    void RemoveSection(int section);
    int SectionCount() const;
    QString SectionCaption(int section) const;
    void SetSectionCaption(int section, const QString& caption);
    // The first section of that caption (exact comparison), or -1.
    int FindSection(const QString& caption) const;

    QStringList Items(int section) const;
    // Adds at the end of the section; its index there.
    int AddItem(int section, const QString& text);
    void RemoveItem(int section, int item);
    // The item of that text (exact comparison), or -1.
    int FindItem(int section, const QString& text) const;
    void SortSection(int section);

    // Expanding one section collapses the others.
    void ExpandSection(int section);
    void CollapseAll();
    bool IsExpanded(int section) const;

    Row SelectedRow() const;
    // Selects the heading (item -1) or an item; its section is expanded.
    void Select(int section, int item = -1);
    void ClearSelection();
    // The selected item's text, or the heading's caption.
    QString SelectedText() const;

signals:
    // A double click on an item (not on a heading).
    void subItemDoubleClicked(int section, int item);
    // The right mouse button was released over the list.
    void rightButtonReleased(const QPoint& globalPosition);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QTreeWidgetItem* heading(int section) const;
    Row rowOf(const QTreeWidgetItem* item) const;
};
