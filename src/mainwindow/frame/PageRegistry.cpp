/*
 * Keeps the page entries in a map keyed by button Tag, and gives each a Position that orders the
 * button column. Register sets the Position to the Tag, and LoadOrder then renumbers every entry
 * from a stored order. SaveOrder writes the positions back, and Move swaps neighbours; the lookups
 * by Tag, page or button all read the same map.
 */
#include "mainwindow/frame/PageRegistry.h"

#include <QSet>

void TPageRegistry::Clear()
{
    m_pages.clear();
}

void TPageRegistry::Register(int tag, const DataMain& entry)
{
    DataMain copy = entry;
    copy.Position = tag;
    m_pages.insert(tag, copy);
}

bool TPageRegistry::GetPage(int tag, DataMain& entry) const
{
    const auto it = m_pages.constFind(tag);
    if (it == m_pages.constEnd())
        return false;
    entry = *it;
    return true;
}

int TPageRegistry::VisiblePageCount() const
{
    int count = 0;
    for (const DataMain& entry : m_pages)
        count += entry.Visible ? 1 : 0;
    return count;
}

DataMain* TPageRegistry::Entry(int tag)
{
    const auto it = m_pages.find(tag);
    return it == m_pages.end() ? nullptr : &*it;
}

const DataMain* TPageRegistry::Entry(int tag) const
{
    const auto it = m_pages.constFind(tag);
    return it == m_pages.constEnd() ? nullptr : &*it;
}

int TPageRegistry::TagOfPage(const QWidget* page) const
{
    for (auto it = m_pages.constBegin(); it != m_pages.constEnd(); ++it) {
        // A null page never matches, not even an entry whose Page is still null.
        if (page && it->Page == page)
            return it.key();
    }
    return -1;
}

int TPageRegistry::TagOfButton(const QAbstractButton* button) const
{
    for (auto it = m_pages.constBegin(); it != m_pages.constEnd(); ++it) {
        if (button && it->Button == button)
            return it.key();
    }
    return -1;
}

void TPageRegistry::LoadOrder(const ReadInteger& read)
{
    const int n = PageCount();
    QList<int> order;
    QSet<int> seen;
    bool sound = true;
    for (int number = 0; number < n; ++number) {
        // Each stored value names the Tag at that position; a missing one reads back as the
        // position itself, which is the Tag Register put there.
        const int tag = read(QString::number(number), number);
        if (!m_pages.contains(tag) || seen.contains(tag))
            sound = false;
        seen.insert(tag);
        order.append(tag);
    }
    if (!sound) {
        // A damaged order (an unknown Tag or one named twice) would lose a
        // button: the order of the form design serves instead.
        order = m_pages.keys();
    }

    // Visible pages take positions from 0 up in the chosen order, and hidden ones follow after
    // them. With Tags 0, 1 and 2, Tag 1 hidden and the order 2, 1, 0: Tag 2 gets 0, Tag 1 gets 2
    // and Tag 0 gets 1.
    const int visibleCount = VisiblePageCount();
    int visible = 0;
    int hidden = 0;
    for (const int tag : order) {
        DataMain& entry = m_pages[tag];
        entry.Position = entry.Visible ? visible++ : visibleCount + hidden++;
    }
}

void TPageRegistry::SaveOrder(const WriteInteger& write) const
{
    // The name is the position and the value is the Tag, the form LoadOrder reads.
    for (auto it = m_pages.constBegin(); it != m_pages.constEnd(); ++it)
        write(QString::number(it->Position), it.key());
}

QList<int> TPageRegistry::TagsInPositionOrder() const
{
    QMap<int, int> byPosition;
    for (auto it = m_pages.constBegin(); it != m_pages.constEnd(); ++it) {
        // Of two visible pages on one position only the lower Tag is kept, since the map runs in
        // Tag order.
        if (it->Visible && !byPosition.contains(it->Position))
            byPosition.insert(it->Position, it.key());
    }
    return byPosition.values();
}

QAbstractButton* TPageRegistry::ButtonAtPosition(int position) const
{
    for (const DataMain& entry : m_pages) {
        if (entry.Position == position && entry.Visible)
            return entry.Button;
    }
    return nullptr;
}

bool TPageRegistry::Move(int tag, int d)
{
    DataMain* entry = Entry(tag);
    if (!entry || !entry->Visible)
        return false;
    // The move swaps positions with the visible page that holds the target; past either end none
    // is found and nothing changes.
    const int target = entry->Position + d;
    for (DataMain& neighbour : m_pages) {
        if (neighbour.Visible && neighbour.Position == target && &neighbour != entry) {
            neighbour.Position -= d;
            entry->Position += d;
            return true;
        }
    }
    return false;
}

QString RecordCountText(int count)
{
    if (count == -1)
        return QString();
    return QString::number(count) + QStringLiteral(" ierakst")
        + (count == 1 ? QStringLiteral("s") : QStringLiteral("i"));
}
