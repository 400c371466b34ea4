#pragma once

#include <QByteArray>
#include <QString>

// The text of a rich-text (RTF) document without its formatting: paragraphs
// and line breaks as "\n", tabs as "\t", characters written as \'hh in the
// document's code page (\ansicpg, Windows-1252 when it names none) or as
// \u, and nothing of the font, colour, style and information tables or of
// pictures. Blank lines at the end are dropped.
QString RtfPlainText(const QByteArray& rtf);

// Whether the bytes begin a rich-text document ("{\rtf").
bool IsRtf(const QByteArray& bytes);
