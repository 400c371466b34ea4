#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QByteArrayView>
#include <QList>

#include <cstdint>
#include <vector>

// Puts rows in the order "ORDER BY term COLLATE LV [DESC], ..." gives them
// in SQLite: NULL first, then numbers by value, then texts in the Latvian
// alphabet, then blobs byte by byte; a descending term the other way round;
// rows that tie in the order they were added. SQLite's own sorter compares
// rows of any collation but its binary one by a slow general path, which a
// long patient list pays for at every sort.
class TRowOrder {
public:
    // One flag a term, in the clause's order: whether it sorts descending.
    explicit TRowOrder(QList<bool> descending);

    // The next term's value of the row being added.
    void AddNull();
    void AddInteger(std::int64_t value);
    void AddReal(double value);
    void AddText(QByteArrayView utf8);
    void AddBlob(QByteArrayView bytes);
    // Ends the row being added.
    void EndRow();

    // The rows' numbers (from 0, as added) in order.
    QList<int> Order() const;

private:
    // A register repeats its surnames and first names many times over: the
    // rows are grouped by their values as read, and only the groups sorted.
    struct Group {
        std::uint32_t begin; // its values, in m_values
        std::uint32_t end;
        std::size_t hash;
    };
    void appendValue(char type, const void* bytes, std::uint32_t length);
    std::uint32_t groupOfRow(std::uint32_t begin, std::uint32_t end);
    void growSlots();
    std::vector<std::uint32_t> groupRanks() const;

    QList<bool> m_descending;
    std::vector<char> m_values; // each group's values once, back to back
    std::vector<Group> m_groups;
    std::vector<std::uint32_t> m_slots; // open addressing: a group's number + 1, or 0
    std::vector<std::uint32_t> m_rowGroups;
    std::uint32_t m_rowBegin = 0;
};
