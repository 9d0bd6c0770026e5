#include "core/AboutBox.h"

#include <gtest/gtest.h>

using namespace quillon;

namespace {

AboutBoxTexts Texts()
{
    AboutBoxTexts t;
    t.caption = "About";
    t.versionLabel = "Version: ";
    t.authorLabel = "Author: ";
    t.closeCaption = "&OK";
    t.authorName = "Someone";
    t.copyright = "(C) Someone";
    t.web = "https://example.org/";
    t.mail = "someone@example.org";
    t.seriesLine = "Series";
    return t;
}

}

TEST(AboutBox, CaptionAndLabelTexts)
{
    EXPECT_EQ(AboutCaption(Texts(), "Tarrowind"), "About Tarrowind");
    const auto labels = AboutLabelTexts(Texts(), "Tarrowind", "1.7.0");
    EXPECT_EQ(labels, (std::array<std::string, 6>{"Series", "Tarrowind Version: 1.7.0", "Author:  Someone",
                                                   "(C) Someone", "https://example.org/", "someone@example.org"}));
}

TEST(AboutBox, OnlyTheTwoLinksOpenSomething)
{
    struct Row {
        int tag;
        bool open;
        const char* target;
        int show;
    };
    const Row rows[] = {
        {5, true, "https://example.org/", 3},
        {6, true, "mailto:someone@example.org", 1},
        {1, false, "", 0},
        {2, false, "", 0},
        {4, false, "", 0},
        {0, false, "", 0},
    };
    for (const Row& r : rows) {
        const std::string text = r.tag == 6 ? "someone@example.org" : "https://example.org/";
        const LinkOpen l = LinkOfLabel(r.tag, text);
        EXPECT_EQ(l.open, r.open) << "tag " << r.tag;
        EXPECT_EQ(l.target, r.target) << "tag " << r.tag;
        EXPECT_EQ(l.showMode, r.show) << "tag " << r.tag;
    }
}

TEST(AboutBox, LinksStayHotUntilThePointerReachesTheBareForm)
{
    LinkLooks looks;
    PointerMoved(looks, AboutSpot::Label, 5);
    EXPECT_TRUE(looks.hot5);
    EXPECT_FALSE(looks.hot6);
    PointerMoved(looks, AboutSpot::OtherControl, 0);
    EXPECT_TRUE(looks.hot5) << "the image or the bevel leave the link red";
    PointerMoved(looks, AboutSpot::Label, 3);
    EXPECT_TRUE(looks.hot5) << "a plain label leaves it red too";
    PointerMoved(looks, AboutSpot::Label, 6);
    EXPECT_TRUE(looks.hot5 && looks.hot6);
    PointerMoved(looks, AboutSpot::BareForm, 0);
    EXPECT_FALSE(looks.hot5 || looks.hot6);
}
