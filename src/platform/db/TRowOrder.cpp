#include "platform/db/TRowOrder.h"

#include "platform/db/LatvianText.h"

#include <QHashFunctions>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

enum : char { NullType = 1, NumberType, TextType, BlobType, IntegerValue, RealValue };

void appendBigEndian(std::vector<char>& key, std::uint64_t value)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        key.push_back(char((value >> shift) & 0xFF));
}

// A double's bits turned so that unsigned order is numeric order.
std::uint64_t orderedBits(double value)
{
    if (value == 0)
        value = 0; // -0 equals 0
    const auto bits = std::bit_cast<std::uint64_t>(value);
    return (bits >> 63) ? ~bits : bits | (std::uint64_t(1) << 63);
}

// The integer a number equals, to order integers too large for a double's
// precision exactly, as SQLite does.
std::int64_t exactPart(double value)
{
    constexpr double top = 9223372036854775808.0; // 2^63
    if (value >= top)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -top)
        return std::numeric_limits<std::int64_t>::min();
    return std::int64_t(std::trunc(value));
}

void appendNumberKey(std::vector<char>& key, double value, std::int64_t exact)
{
    key.push_back(NumberType);
    appendBigEndian(key, orderedBits(value));
    appendBigEndian(key, std::uint64_t(exact) ^ (std::uint64_t(1) << 63));
}

// Bytes 0 and 1 are written as two bytes each, so that the closing zero
// sorts a blob before every longer one that begins with it.
void appendBlobKey(std::vector<char>& key, QByteArrayView bytes)
{
    key.push_back(BlobType);
    for (const char c : bytes) {
        const auto b = uchar(c);
        if (b <= 1) {
            key.push_back(char(1));
            key.push_back(char(b + 1));
        } else {
            key.push_back(c);
        }
    }
    key.push_back(0);
}

// Reads back the values of one group as appendValue wrote them.
struct ValueReader {
    const char* at;
    char type() { return *at++; }
    template <typename T>
    T fixed()
    {
        T value;
        std::memcpy(&value, at, sizeof value);
        at += sizeof value;
        return value;
    }
    QByteArrayView bytes()
    {
        const auto length = fixed<std::uint32_t>();
        const QByteArrayView view(at, qsizetype(length));
        at += length;
        return view;
    }
};

// A group's key: bytes that compare, one byte after another, as its rows
// are to be ordered. Every term's bytes end where no other value's would
// continue, so turning a term's bytes over reverses its order alone.
void appendKey(std::vector<char>& key, const char* values, const QList<bool>& descending)
{
    ValueReader read{values};
    for (const bool down : descending) {
        const std::size_t termBegin = key.size();
        switch (read.type()) {
        case NullType:
            key.push_back(NullType);
            break;
        case IntegerValue: {
            const auto value = read.fixed<std::int64_t>();
            appendNumberKey(key, double(value), value);
            break;
        }
        case RealValue: {
            const auto value = read.fixed<double>();
            appendNumberKey(key, value, exactPart(value));
            break;
        }
        case TextType:
            key.push_back(TextType);
            LatvianText::AppendSortKeyUtf8(key, read.bytes());
            break;
        default:
            appendBlobKey(key, read.bytes());
            break;
        }
        if (down) {
            for (std::size_t i = termBegin; i < key.size(); ++i)
                key[i] = char(~uchar(key[i]));
        }
    }
}

// A group's key with its first eight bytes as a big-endian word, which
// settles most comparisons without a look at the rest.
struct GroupKey {
    std::uint64_t head;
    std::uint32_t begin;
    std::uint32_t end;
    std::uint32_t group;
};

constexpr std::uint32_t HeadBytes = sizeof(std::uint64_t);

std::uint64_t headOf(const std::vector<char>& keys, std::uint32_t begin, std::uint32_t end)
{
    std::uint64_t head = 0;
    for (std::uint32_t i = 0; i < HeadBytes; ++i)
        head = (head << 8) | (begin + i < end ? uchar(keys[begin + i]) : 0);
    return head;
}

// -1, 0 or 1. No key begins another, so keys whose first bytes agree and
// end there are equal.
int compareKeys(const char* keys, const GroupKey& a, const GroupKey& b)
{
    if (a.head != b.head)
        return a.head < b.head ? -1 : 1;
    const std::uint32_t lengthA = a.end - a.begin;
    const std::uint32_t lengthB = b.end - b.begin;
    if (lengthA <= HeadBytes || lengthB <= HeadBytes)
        return 0;
    const std::uint32_t common = std::min(lengthA, lengthB) - HeadBytes;
    const int c = std::memcmp(keys + a.begin + HeadBytes, keys + b.begin + HeadBytes, common);
    if (c != 0)
        return c < 0 ? -1 : 1;
    return lengthA == lengthB ? 0 : lengthA < lengthB ? -1 : 1;
}

} // namespace

TRowOrder::TRowOrder(QList<bool> descending)
    : m_descending(std::move(descending))
    , m_slots(1024, 0)
{
}

void TRowOrder::appendValue(char type, const void* bytes, std::uint32_t length)
{
    m_values.push_back(type);
    const auto* from = static_cast<const char*>(bytes);
    m_values.insert(m_values.end(), from, from + length);
}

void TRowOrder::AddNull()
{
    appendValue(NullType, nullptr, 0);
}

void TRowOrder::AddInteger(std::int64_t value)
{
    appendValue(IntegerValue, &value, sizeof value);
}

void TRowOrder::AddReal(double value)
{
    appendValue(RealValue, &value, sizeof value);
}

void TRowOrder::AddText(QByteArrayView utf8)
{
    const auto length = std::uint32_t(utf8.size());
    appendValue(TextType, &length, sizeof length);
    m_values.insert(m_values.end(), utf8.begin(), utf8.end());
}

void TRowOrder::AddBlob(QByteArrayView bytes)
{
    const auto length = std::uint32_t(bytes.size());
    appendValue(BlobType, &length, sizeof length);
    m_values.insert(m_values.end(), bytes.begin(), bytes.end());
}

void TRowOrder::EndRow()
{
    const auto end = std::uint32_t(m_values.size());
    m_rowGroups.push_back(groupOfRow(m_rowBegin, end));
    m_rowBegin = std::uint32_t(m_values.size());
}

std::uint32_t TRowOrder::groupOfRow(std::uint32_t begin, std::uint32_t end)
{
    const std::size_t length = end - begin;
    const std::size_t hash = qHashBits(m_values.data() + begin, length);
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t taken = m_slots[slot];
        if (taken == 0) {
            m_groups.push_back({begin, end, hash});
            m_slots[slot] = std::uint32_t(m_groups.size());
            if (m_groups.size() * 2 > m_slots.size())
                growSlots();
            return std::uint32_t(m_groups.size() - 1);
        }
        const Group& group = m_groups[taken - 1];
        if (group.hash == hash && group.end - group.begin == length
            && std::memcmp(m_values.data() + group.begin, m_values.data() + begin, length) == 0) {
            m_values.resize(begin); // the same values as an earlier row
            return taken - 1;
        }
    }
}

void TRowOrder::growSlots()
{
    std::vector<std::uint32_t> wider(m_slots.size() * 2, 0);
    const std::size_t mask = wider.size() - 1;
    for (std::uint32_t g = 0; g < m_groups.size(); ++g) {
        std::size_t slot = m_groups[g].hash & mask;
        while (wider[slot] != 0)
            slot = (slot + 1) & mask;
        wider[slot] = g + 1;
    }
    m_slots = std::move(wider);
}

std::vector<std::uint32_t> TRowOrder::groupRanks() const
{
    std::vector<char> keys;
    keys.reserve(m_values.size() * 2);
    std::vector<GroupKey> sorted;
    sorted.reserve(m_groups.size());
    for (std::uint32_t g = 0; g < m_groups.size(); ++g) {
        const auto begin = std::uint32_t(keys.size());
        appendKey(keys, m_values.data() + m_groups[g].begin, m_descending);
        const auto end = std::uint32_t(keys.size());
        sorted.push_back({headOf(keys, begin, end), begin, end, g});
    }
    const char* data = keys.data();
    std::sort(sorted.begin(), sorted.end(),
        [data](const GroupKey& a, const GroupKey& b) { return compareKeys(data, a, b) < 0; });
    // Groups whose keys are equal (texts that differ in case alone) share
    // a rank, so that their rows stay in the order they were read.
    std::vector<std::uint32_t> ranks(m_groups.size());
    std::uint32_t rank = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        if (i > 0 && compareKeys(data, sorted[i - 1], sorted[i]) != 0)
            ++rank;
        ranks[sorted[i].group] = rank;
    }
    return ranks;
}

QList<int> TRowOrder::Order() const
{
    const std::vector<std::uint32_t> ranks = groupRanks();
    // A counting sort by rank keeps rows of one rank in the order read.
    std::vector<std::uint32_t> starts(m_groups.size() + 1, 0);
    for (const std::uint32_t group : m_rowGroups)
        ++starts[ranks[group] + 1];
    for (std::size_t r = 1; r < starts.size(); ++r)
        starts[r] += starts[r - 1];
    QList<int> order(qsizetype(m_rowGroups.size()));
    for (std::uint32_t row = 0; row < m_rowGroups.size(); ++row)
        order[starts[ranks[m_rowGroups[row]]]++] = int(row);
    return order;
}
