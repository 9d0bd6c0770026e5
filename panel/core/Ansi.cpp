/*
 * Walks text from its first byte, stepping over both bytes of a double-byte character, so that a
 * second byte equal to a backslash is never taken for one.
 */
#include "core/Ansi.h"

size_t IncompleteTail(const char* bytes, size_t count, LeadByteTest isLead)
{
    size_t i = 0;
    while (i < count) {
        // No code page has a lead byte below 0x80; the test costs a call into the system.
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x80 && isLead(c)) {
            if (i + 1 == count) return 1;
            i += 2;
        } else {
            ++i;
        }
    }
    return 0;
}

size_t LastBackslash(const std::string& text, LeadByteTest isLead)
{
    size_t found = std::string::npos;
    for (size_t i = 0; i < text.size(); ++i) {
        if (isLead(static_cast<unsigned char>(text[i])))
            ++i;
        else if (text[i] == '\\')
            found = i;
    }
    return found;
}

bool EndsInBackslash(const std::string& text, LeadByteTest isLead)
{
    // The empty test is needed: size() - 1 would wrap to npos, which is also what LastBackslash
    // gives when it finds nothing.
    return !text.empty() && LastBackslash(text, isLead) == text.size() - 1;
}

size_t CharacterLength(const std::string& text, size_t at, LeadByteTest isLead)
{
    // A lead byte at the very end counts as 1, so a caller's walk never steps past the text.
    return isLead(static_cast<unsigned char>(text[at])) && at + 1 < text.size() ? 2 : 1;
}
