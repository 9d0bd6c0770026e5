// The texts of the about box, what a click on one of its labels opens, and how its two link
// labels follow the pointer.
#pragma once
#include <array>
#include <string>

namespace quillon {

// The box's texts in the ANSI code page; the main window replaces the first six at start.
struct AboutBoxTexts {
    std::string caption;      // text 106
    std::string versionLabel; // text 102
    std::string authorLabel;  // text 103
    std::string closeCaption; // text 161
    std::string authorName;   // text 105
    std::string copyright;    // text 104
    std::string web;
    std::string mail;
    std::string seriesLine;
};

// about caption + " " + title.
std::string AboutCaption(const AboutBoxTexts& t, const std::string& title);

// Labels 1 to 6 (index 0 is label 1): series line; title, version label and version; author
// label and name; copyright; web address; mail address.
std::array<std::string, 6> AboutLabelTexts(const AboutBoxTexts& t, const std::string& title, const std::string& version);

// What a click on the label with this tag opens: the web address maximised (show mode 3), the
// mail address behind "mailto:" shown normally (1); other labels open nothing.
struct LinkOpen {
    bool open = false;
    std::string target;
    int showMode = 0;
};
LinkOpen LinkOfLabel(int tag, const std::string& text);

// Where the pointer is on the box: on a label (with its tag), on another windowless control
// (the image, the bevel), or on the bare form.
enum class AboutSpot { Label, OtherControl, BareForm };

// The two links' looks: hot is red and underlined, cold blue and regular.
struct LinkLooks {
    bool hot5 = false;
    bool hot6 = false;
};
// A link turns hot when the pointer is on it and cold again only on the bare form.
void PointerMoved(LinkLooks& looks, AboutSpot spot, int tag);

}
