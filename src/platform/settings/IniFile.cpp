#include "platform/settings/IniFile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

struct Section {
    QString name;
    std::vector<std::pair<QString, QString>> entries;
};

struct Document {
    std::vector<Section> sections;
    qint64 loadedSize = -1;
    QDateTime loadedTime;
};

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

Section* findSection(Document& doc, const QString& name)
{
    for (auto& s : doc.sections) {
        if (sameName(s.name, name))
            return &s;
    }
    return nullptr;
}

std::vector<Section> parse(const QString& text)
{
    std::vector<Section> sections;
    Section* current = nullptr;
    const auto lines = QStringView(text).split(QLatin1Char('\n'));
    for (QStringView raw : lines) {
        QStringView line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            const QString name = line.mid(1, line.size() - 2).toString();
            current = nullptr;
            for (auto& s : sections) {
                if (sameName(s.name, name))
                    current = &s;
            }
            if (!current) {
                sections.push_back(Section{name, {}});
                current = &sections.back();
            }
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (!current || eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed().toString();
        const QString value = line.mid(eq + 1).toString();
        bool replaced = false;
        for (auto& e : current->entries) {
            if (sameName(e.first, key)) {
                e.second = value;
                replaced = true;
            }
        }
        if (!replaced)
            current->entries.emplace_back(key, value);
    }
    return sections;
}

QString serialise(const Document& doc)
{
    QString out;
    for (const auto& s : doc.sections) {
        out += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const auto& e : s.entries)
            out += e.first + QLatin1Char('=') + e.second + QLatin1String("\r\n");
        out += QLatin1String("\r\n");
    }
    return out;
}

std::map<QString, std::shared_ptr<Document>>& documents()
{
    static std::map<QString, std::shared_ptr<Document>> all;
    return all;
}

Document& load(const QString& path, const QString& encoding)
{
    // One file read in two encodings gives two different texts.
    auto& slot = documents()[path + QLatin1Char('\n') + encoding.toLower()];
    if (!slot)
        slot = std::make_shared<Document>();
    Document& doc = *slot;
    const QFileInfo info(path);
    const qint64 size = info.exists() ? info.size() : -1;
    const QDateTime time = info.exists() ? info.lastModified() : QDateTime();
    if (size == doc.loadedSize && time == doc.loadedTime)
        return doc;
    doc.sections.clear();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        QStringDecoder decode(encoding.toLatin1().constData());
        doc.sections = parse(decode(file.readAll()));
    }
    doc.loadedSize = size;
    doc.loadedTime = time;
    return doc;
}

bool save(const QString& path, const QString& encoding, Document& doc)
{
    // A new file is made owner-only before anything is written, so that no
    // value is ever readable by others; the save below keeps these rights.
    if (!QFileInfo::exists(path)) {
        QFile create(path);
        if (!create.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QStringEncoder encode(encoding.toLatin1().constData());
    file.write(encode(serialise(doc)));
    if (!file.commit())
        return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QFileInfo info(path);
    doc.loadedSize = info.size();
    doc.loadedTime = info.lastModified();
    return true;
}

} // namespace

IniFile::IniFile(QString path, QString encoding)
    : m_path(std::move(path)), m_encoding(std::move(encoding))
{
}

bool IniFile::hasSection(const QString& section) const
{
    return findSection(load(m_path, m_encoding), section) != nullptr;
}

bool IniFile::hasKey(const QString& section, const QString& key) const
{
    const Section* s = findSection(load(m_path, m_encoding), section);
    if (!s)
        return false;
    for (const auto& e : s->entries) {
        if (sameName(e.first, key))
            return true;
    }
    return false;
}

QString IniFile::value(const QString& section, const QString& key, const QString& defaultValue) const
{
    const Section* s = findSection(load(m_path, m_encoding), section);
    if (s) {
        for (const auto& e : s->entries) {
            if (sameName(e.first, key))
                return e.second;
        }
    }
    return defaultValue;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (const auto& s : load(m_path, m_encoding).sections)
        names.append(s.name);
    return names;
}

QStringList IniFile::keys(const QString& section) const
{
    QStringList names;
    if (const Section* s = findSection(load(m_path, m_encoding), section)) {
        for (const auto& e : s->entries)
            names.append(e.first);
    }
    return names;
}

bool IniFile::setValue(const QString& section, const QString& key, const QString& value)
{
    Document& doc = load(m_path, m_encoding);
    Section* s = findSection(doc, section);
    if (!s) {
        doc.sections.push_back(Section{section, {}});
        s = &doc.sections.back();
    }
    bool found = false;
    for (auto& e : s->entries) {
        if (sameName(e.first, key)) {
            e.second = value;
            found = true;
        }
    }
    if (!found)
        s->entries.emplace_back(key, value);
    return save(m_path, m_encoding, doc);
}

bool IniFile::removeKey(const QString& section, const QString& key)
{
    Document& doc = load(m_path, m_encoding);
    Section* s = findSection(doc, section);
    if (!s)
        return true;
    std::erase_if(s->entries, [&](const auto& e) { return sameName(e.first, key); });
    return save(m_path, m_encoding, doc);
}

bool IniFile::removeSection(const QString& section)
{
    Document& doc = load(m_path, m_encoding);
    const auto before = doc.sections.size();
    std::erase_if(doc.sections, [&](const Section& s) { return sameName(s.name, section); });
    if (doc.sections.size() == before)
        return true;
    return save(m_path, m_encoding, doc);
}
