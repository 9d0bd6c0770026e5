#pragma once
#include <string>

// The program's own texts are written in UTF-8; the windows show ANSI text of the user's code page.
std::string FromUtf8(const std::string& utf8);

// Console (OEM) bytes as ANSI text.
std::string OemToAnsi(const std::string& oem);

bool IsAnsiLeadByte(unsigned char c);
bool IsOemLeadByte(unsigned char c);
