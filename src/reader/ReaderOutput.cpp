/*
 * Collects the reader's reply in one buffer: counts as four little-endian bytes, lowest first, and
 * texts as their length followed by their bytes. Flush writes the buffer out and empties it.
 */
#include "ReaderOutput.h"

#include <cstdio>

void ReaderOutput::Count(std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_bytes.push_back(char((value >> (8 * i)) & 0xff));
}

void ReaderOutput::Text(const std::string& text)
{
    Count(std::uint32_t(text.size()));
    m_bytes += text;
}

bool ReaderOutput::Flush()
{
    const bool written = std::fwrite(m_bytes.data(), 1, m_bytes.size(), stdout) == m_bytes.size();
    m_bytes.clear();
    return std::fflush(stdout) == 0 && written;
}
