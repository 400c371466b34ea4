#pragma once
// Names: the data layer's own are UpperCamel; Qt overrides and signals keep Qt's lowerCamel, as do private helpers.

#include <QByteArrayView>
#include <QString>

#include <vector>

// Case-insensitive comparison in Latvian alphabetical order: a ā b c č d e
// ē f g ģ h i ī j k ķ l ļ m n ņ o p r s š t u ū v z ž (q, w, x, y in their
// Latin places). Digits and punctuation come before letters; other accented
// letters sort with their base letter. Returns <0, 0 or >0; 0 only for
// texts that differ at most in case.
namespace LatvianText {

int Compare(QStringView a, QStringView b);
// The same over UTF-8 bytes, as SQLite hands them to a collation.
int CompareUtf8(QByteArrayView a, QByteArrayView b);
// How a text's beginning (as many letters as the prefix has) stands to the
// prefix in the alphabet, letters alone (case and foreign accents aside):
// in a list sorted by Compare the texts that give 0 stand together, those
// that give <0 before them.
int ComparePrefix(QStringView text, QStringView prefix);
// Appends bytes for the UTF-8 text that order as CompareUtf8 does when
// compared byte by byte: the letters' places, then after a zero byte the
// accents that break a tie. No text's bytes begin another's.
void AppendSortKeyUtf8(std::vector<char>& key, QByteArrayView utf8);

} // namespace LatvianText
