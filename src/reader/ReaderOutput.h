#pragma once

#include <cstdint>
#include <string>

// What the reader hands back on its standard output: little-endian 32-bit
// counts and lengths followed by the bytes they count.
class ReaderOutput {
public:
    void Count(std::uint32_t value);
    void Text(const std::string& text);
    // Everything written so far goes out; false when the output is closed.
    bool Flush();

private:
    std::string m_bytes;
};
