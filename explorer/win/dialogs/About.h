// The about box: a small modal window that stays on top, built wholly in code. Its labels,
// image and bevel are drawn by the box itself; only the close button is a window.
#pragma once
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AboutBox.h"
#include "core/FontText.h"
#include "win/language/Font.h"
#include "win/base/WinBase.h"

namespace quillon {

// The texts every about box shows from now on (the main window hands them over at start).
void SetAboutBoxTexts(const AboutBoxTexts& texts);
const AboutBoxTexts& CurrentAboutBoxTexts();

class TAbout : public WindowBase {
public:
    static constexpr int kClientWidth = 311;
    static constexpr int kClientHeight = 157;
    static constexpr int kCloseId = IDCANCEL;

    struct Label {
        std::string text;
        int left = 0, top = 0;
        int tag = 0;
        FontSpec spec;
        bool parentFont = true; // follows the box's font until its own colour or style is set
        Font font;
        SIZE size{};
    };

    TAbout(HWND owner, HICON icon, const std::string& title, const std::string& version);
    ~TAbout() override;

    // The box's font: the button and the labels that follow it take every change.
    const FontSpec& FontOf() const { return font_; }
    void SetFont(const FontSpec& spec);

    // A label with the box's font of this moment; gives its index.
    int AddLabel(const std::string& text, int left, int top);
    void SetLabelColor(int index, std::uint32_t color);
    void SetLabelUnderline(int index, bool on);
    const std::vector<Label>& Labels() const { return labels_; }
    // The translator's line: green and underlined, at the left, level with the close button.
    void AddTranslatorLabel(const std::string& text);
    // The label's rectangle on the box.
    RECT LabelRect(int index) const;

    HWND CmdClose = nullptr;
    RECT ImgApp{};
    RECT BeLine{};

    // Shows the box until it is closed; the owner is disabled meanwhile.
    int ShowModal();

    void CmdCloseClick();
    void LbMouseMove(int tag);
    void FormMouseMove();
    void LbClick(int tag);

    // Opens a link through the shell; a test may replace it.
    std::function<void(HWND owner, const std::string& target, int showMode)> openLink;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    void MakeLabelFont(Label& l);
    void Measure(Label& l);
    void Paint(HDC dc);
    // The label under a point (-1 when none) and whether the image or the bevel is there.
    int LabelAt(POINT p) const;
    AboutSpot SpotAt(POINT p, int& tag) const;
    void ShowLooks();

    HWND owner_;
    HICON icon_;
    FontSpec font_;
    Font formFont_;
    std::vector<Label> labels_;
    LinkLooks looks_;
    int pressed_ = -1;
    int modalResult_ = 0;
};

}
