/*
 * Two password forms. In the reversible scramble, each byte of the password in the windows-1257
 * code page is XORed with the user name repeated to 16 bytes, written as three decimal digits, and
 * each digit is shifted by its position into a letter. The one-way hash is made and checked with
 * libsodium's crypto_pwhash string functions. ScramblePassword and UnscramblePassword share
 * scrambleKey and offsetAt and must stay exact inverses. HashPassword and VerifyPassword share
 * sodiumReady, which initialises the library once.
 */
#include "core/users/Password.h"

#include <QByteArray>
#include <QStringDecoder>
#include <QStringEncoder>

#include <sodium.h>

namespace {

// The scramble's constants. Changing any of them makes every colleague
// password kept in the settings unreadable.
constexpr int KeyLength = 16;
constexpr int OffsetBoundary = 15;
constexpr int OffsetBefore = 17;
constexpr int OffsetFrom = 2;

int offsetAt(int position)
{
    // Digits before position 15 are shifted 17 further, later ones 2: '0' at position 0 becomes
    // 'A', '9' at 14 becomes 'X', and '0' at 15 becomes 'A' again.
    return position < OffsetBoundary ? OffsetBefore : OffsetFrom;
}

QByteArray toCodePage(const QString& text)
{
    QStringEncoder encoder("windows-1257");
    return encoder.encode(text);
}

QString fromCodePage(const QByteArray& bytes)
{
    QStringDecoder decoder("windows-1257");
    return decoder.decode(bytes);
}

QByteArray scrambleKey(const QString& userName)
{
    const QByteArray name = toCodePage(userName);
    QByteArray key(KeyLength, '\0');
    // Returns early so the modulo below never divides by zero.
    if (name.isEmpty())
        return key;
    for (int i = 0; i < KeyLength; ++i)
        key[i] = name.at(i % name.size());
    return key;
}

bool sodiumReady()
{
    // Initialised once, on first use. sodium_init returns 1 when the library was ready already,
    // which counts as ready too.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString ScramblePassword(const QString& userName, const QString& password)
{
    const QByteArray key = scrambleKey(userName);
    const QByteArray plain = toCodePage(password.left(KeyLength));
    QString digits;
    for (int i = 0; i < plain.size(); ++i) {
        // For user "ab" and password "a": 97 XOR 97 is 0, written "000", which the loop below
        // turns into "ABC".
        const int b = (static_cast<unsigned char>(plain.at(i)) ^ static_cast<unsigned char>(key.at(i))) & 0xFF;
        digits += QStringLiteral("%1").arg(b, 3, 10, QLatin1Char('0'));
    }
    QString stored;
    stored.reserve(digits.size());
    for (int j = 0; j < digits.size(); ++j)
        stored += QChar(digits.at(j).unicode() + j + offsetAt(j));
    return stored;
}

QString UnscramblePassword(const QString& userName, const QString& stored)
{
    // Each byte takes exactly three characters, and no more bytes than the key has are accepted.
    if (stored.isEmpty() || stored.size() % 3 != 0 || stored.size() / 3 > KeyLength)
        return QString();
    const QByteArray key = scrambleKey(userName);
    QByteArray plain;
    for (int i = 0; i < stored.size() / 3; ++i) {
        int b = 0;
        for (int k = 0; k < 3; ++k) {
            const int j = i * 3 + k;
            const int digit = stored.at(j).unicode() - j - offsetAt(j) - '0';
            if (digit < 0 || digit > 9)
                return QString();
            b = b * 10 + digit;
        }
        // Three digits can reach 999; only byte values are accepted.
        if (b > 255)
            return QString();
        plain += char(b ^ static_cast<unsigned char>(key.at(i)));
    }
    return fromCodePage(plain);
}

QString HashPassword(const QString& password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    // crypto_pwhash_str writes a NUL-terminated text into this buffer, so fromLatin1 stops at its
    // end.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
            crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& password, const QString& storedHash)
{
    // A value this long would not fit the library's string buffer together with its terminator.
    if (storedHash.isEmpty() || storedHash.size() >= crypto_pwhash_STRBYTES || !sodiumReady())
        return false;
    const QByteArray hash = storedHash.toLatin1();
    const QByteArray utf8 = password.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size()))
        == 0;
}
