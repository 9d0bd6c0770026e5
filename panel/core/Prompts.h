#pragma once
#include <string>

// The dialogs the option boxes ask their values with: the window shows them, a test answers them.
// Prompts, titles, filters and the refusal are the program's own texts (UTF-8); answers and
// default texts are the user's, in the ANSI code page. A cancel answers an empty text.
class Prompts {
public:
    virtual ~Prompts() = default;
    // An input box preset with defaultText: the text on OK, empty on Cancel.
    virtual std::string AskText(const std::string& prompt, const std::string& title,
                                const std::string& defaultText) = 0;
    // An input box with an empty default that masks what is typed, for a password.
    virtual std::string AskMaskedText(const std::string& prompt, const std::string& title) = 0;
    // The folder browser: the chosen folder's full path, or empty.
    virtual std::string BrowseForFolder(const std::string& title) = 0;
    // The open-file dialog with a "|"-separated filter: the chosen file's full path, or empty.
    virtual std::string OpenFile(const std::string& filter, const std::string& title) = 0;
    // Says why an answer was not taken.
    virtual void TellRefusal(const std::string& text) = 0;
};
