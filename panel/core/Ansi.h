#pragma once
#include <cstddef>
#include <string>

// Tells the lead bytes of the ANSI (or console) code page; text is walked from its start.
using LeadByteTest = bool (*)(unsigned char);

// How many bytes at the end of `bytes` begin a double-byte character whose second byte is missing
// (0 or 1), found by walking from the first byte.
size_t IncompleteTail(const char* bytes, size_t count, LeadByteTest isLead);

// Byte position of the last backslash that is a character of its own (not a trail byte), or npos.
size_t LastBackslash(const std::string& text, LeadByteTest isLead);

// Whether the text's last character is a backslash (a drive root, a folder as the switches take it).
bool EndsInBackslash(const std::string& text, LeadByteTest isLead);

// Bytes of the character that starts at byte `at` (walked to from the text's start): 1 or 2.
size_t CharacterLength(const std::string& text, size_t at, LeadByteTest isLead);
