/*
 * Puts the panel's prompts on screen as Windows dialogs. The program's own UTF-8 texts are
 * converted to the ANSI code page on the way in, while the user's default text and the answers are
 * ANSI already and pass through as they are.
 */
#include "win/DialogPrompts.h"

#include <commdlg.h>

#include "win/Global.h"
#include "win/InputBox.h"
#include "win/Text.h"

namespace {

// OFN_HIDEREADONLY alone: the file need not exist, one file only.
constexpr DWORD kOpenFlags = OFN_HIDEREADONLY;

}

std::string DialogPrompts::AskText(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText)
{
    return InputBox(owner_, FromUtf8(prompt), FromUtf8(title), defaultText);
}

std::string DialogPrompts::AskMaskedText(const std::string& prompt, const std::string& title)
{
    return InputBox(owner_, FromUtf8(prompt), FromUtf8(title), "", true);
}

std::string DialogPrompts::BrowseForFolder(const std::string& title)
{
    // The leading :: is needed: without it the name finds this member, which takes one argument.
    return ::BrowseForFolder(owner_, FromUtf8(title));
}

std::string DialogPrompts::OpenFile(const std::string& filter, const std::string& title)
{
    // The filter the user picked is not wanted afterwards.
    short filterIndex = 0;
    return ShowOpenFileDialog(owner_, kOpenFlags, FromUtf8(filter), filterIndex, FromUtf8(title),
                              "", "");
}

// The text goes on in UTF-8 because ShowError converts it; converting it here too would garble
// Chinese text.
void DialogPrompts::TellRefusal(const std::string& text) { ShowError(owner_, text); }

void ShowError(HWND owner, const std::string& text)
{
    MessageBoxA(owner, FromUtf8(text).c_str(), FromUtf8("错误").c_str(), MB_OK | MB_ICONERROR);
}
