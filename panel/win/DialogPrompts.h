#pragma once
#include <windows.h>

#include <string>

#include "core/Prompts.h"

// The option boxes' prompts as the panel shows them, each modal to the owner window: the input
// box, the shell's folder browser, the open-file dialog and the error box.
class DialogPrompts final : public Prompts {
public:
    explicit DialogPrompts(HWND owner) : owner_(owner) {}

    std::string AskText(const std::string& prompt, const std::string& title,
                        const std::string& defaultText) override;
    std::string AskMaskedText(const std::string& prompt, const std::string& title) override;
    std::string BrowseForFolder(const std::string& title) override;
    std::string OpenFile(const std::string& filter, const std::string& title) override;
    void TellRefusal(const std::string& text) override;

private:
    HWND owner_;
};

// The panel's error box: the text (UTF-8), the title "错误", an OK button and the error icon.
void ShowError(HWND owner, const std::string& text);
