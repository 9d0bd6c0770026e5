#include <gtest/gtest.h>

#include "core/Transcript.h"

using namespace quillon;

namespace {

// The built-in markers, in the bytes of code page 936 as the program compares them.
TranscriptMarkers builtIn()
{
    TranscriptMarkers m;
    m.error = "\xB4\xED\xCE\xF3";                                     // 错误
    m.script = "\xB0\xB2\xD7\xB0\xBD\xC5\xB1\xBE.iss";                 // 安装脚本.iss
    m.version = "\xBC\xEC\xB2\xE2\xB5\xBD\xB0\xE6\xB1\xBE\xBA\xC5";     // 检测到版本号
    m.damaged = "\xCB\xF0\xBB\xB5";                                   // 损坏
    m.failed = "\xCA\xA7\xB0\xDC";                                    // 失败
    m.missingFile = "; \xCE\xDE\xB7\xA8\xD5\xD2\xB5\xBD\xD2\xBB\xB8\xF6\xB1\xD8\xD2\xAA\xB5\xC4\xCE\xC4\xBC\xFE:"; // 165
    return m;
}

const std::string kPassword = "\xC3\xDC\xC2\xEB\xB4\xED\xCE\xF3"; // 密码错误, holds 错误

struct Case {
    const char* name;
    std::string command;
    std::string transcript;
    bool failed;
    std::string after; // the transcript as returned or shown
};

TEST(JudgeTranscript, Table)
{
    const TranscriptMarkers m = builtIn();
    const std::string v = m.version;
    const Case cases[] = {
        {"plain success", "\"x\" -v -m \"s\"", "a\r\nb\r\n", false, "a\r\nb\r\n"},
        {"empty transcript succeeds", "\"x\" -v -m \"s\"", "", false, ""},
        {"error marker fails", "\"x\" -v", "x " + m.error + " y", true, "x " + m.error + " y"},
        {"error with script marker succeeds", "\"x\" -v", m.error + "\r\n{app}\\" + m.script, false,
         m.error + "\r\n{app}\\" + m.script},
        {"damaged fails even with script marker", "\"x\" -v", m.error + m.script + m.damaged, true,
         m.error + m.script + m.damaged},
        {"failed marker fails", "\"x\" -v", "..." + m.failed, true, "..." + m.failed},
        {"password marker fails through its error text", "\"x\" -v", "a" + kPassword + "\xA1\xA3", true,
         "a" + kPassword + "\xA1\xA3"},
        {"missing-file marker alone fails, shown from the marker on", "\"x\" -v",
         "head\r\n" + m.missingFile + " x.bin\r\ntail", true, m.missingFile + " x.bin\r\ntail"},
        {"missing-file marker with an error marker is not cut", "\"x\" -v",
         "head " + m.error + "\r\n" + m.missingFile + " x", true, "head " + m.error + "\r\n" + m.missingFile + " x"},
        {"-k drops the first line only without version lines", "\"x\" -k -v", "first\r\nsecond\nthird", false,
         "second\r\nthird\r\n"},
        {"-K in upper case counts as -k", "\"x\" -K", "first\r\nsecond", false, "second\r\n"},
        {"-k inside a path counts", "\"x\" -v \"C:\\a -kb\\s.exe\"", "first\rsecond", false, "second\r\n"},
        {"-k without a blank in front does not count", "\"x\"-k", "first\r\nsecond", false, "first\r\nsecond"},
        {"-k cuts through the last version line", "\"x\" -k",
         "first\r\n" + v + " 1\r\nmid\r\n" + v + " 2\r\nkeep1\r\nkeep2\r\n", false, "keep1\r\nkeep2\r\n"},
        {"-k version marker in the first line only is dropped with it", "\"x\" -k", v + "\r\nrest", false,
         "rest\r\n"},
        {"-k judged on the cut text", "\"x\" -k", m.error + "\r\n" + v + "\r\nfine\r\n", false, "fine\r\n"},
        {"-k failure after the cut", "\"x\" -k", "x\r\n" + v + "\r\n" + m.failed + "\r\n", true, m.failed + "\r\n"},
        {"-k empty transcript stays empty and succeeds", "\"x\" -k", "", false, ""},
        {"-k missing-file marker after the cut", "\"x\" -k", "x\r\n" + v + "\r\na\r\n" + m.missingFile + "!",
         true, m.missingFile + "!\r\n"},
    };
    for (const Case& c : cases) {
        std::string t = c.transcript;
        EXPECT_EQ(JudgeTranscript(c.command, t, m), c.failed) << c.name;
        EXPECT_EQ(t, c.after) << c.name;
    }
}

TEST(TranscriptHasError, EmptyMarkersNeverMatch)
{
    TranscriptMarkers none;
    EXPECT_FALSE(TranscriptHasError("anything", none));
    std::string t = "anything";
    EXPECT_FALSE(JudgeTranscript("\"x\"", t, none));
    EXPECT_EQ(t, "anything");
}

TEST(StripToVersionLines, StoresTheCutAndJudgesIt)
{
    const TranscriptMarkers m = builtIn();
    std::string t = "one\r\n" + m.damaged + "\r\n" + m.version + "\r\nok";
    EXPECT_FALSE(StripToVersionLines(t, m));
    EXPECT_EQ(t, "ok\r\n");
}

}
