/*
 * Puts together the about box's caption and label texts and decides from a label's tag what a
 * click opens and which link turns hot.
 */
#include "core/AboutBox.h"

namespace quillon {

std::string AboutCaption(const AboutBoxTexts& t, const std::string& title) { return t.caption + " " + title; }

std::array<std::string, 6> AboutLabelTexts(const AboutBoxTexts& t, const std::string& title, const std::string& version)
{
    return {t.seriesLine, title + " " + t.versionLabel + version, t.authorLabel + " " + t.authorName,
            t.copyright, t.web, t.mail};
}

LinkOpen LinkOfLabel(int tag, const std::string& text)
{
    if (tag == 5) return {true, text, 3};
    if (tag == 6) return {true, "mailto:" + text, 1};
    return {};
}

void PointerMoved(LinkLooks& looks, AboutSpot spot, int tag)
{
    if (spot == AboutSpot::BareForm) {
        looks.hot5 = looks.hot6 = false;
    } else if (spot == AboutSpot::Label) {
        // The other link's flag is left alone, so going straight from label 5 to label 6 leaves
        // both hot.
        if (tag == 5) looks.hot5 = true;
        if (tag == 6) looks.hot6 = true;
    }
}

}
