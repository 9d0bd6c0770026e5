// The panel's composed command line: whatever password, folders, list file and setup path the
// user chose (texts of the Chinese code page without quotes or line breaks, which the prompts
// refuse or cannot give), each reaches the unpacker as one unchanged argument by the C run
// time's rules and by the plain quote-toggle rule; the logged line never shows the password.
#include "core/Argument.h"
#include "core/Command.h"
#include "core/Options.h"
#include "panel/support/Arguments.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool Gbk(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

// Text a single-line box of code page 936 can hold: whole characters only, no NUL, CR or LF.
std::string Typed(const std::string& raw)
{
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (Gbk(c)) {
            if (i + 1 < raw.size()) {
                const unsigned char t = static_cast<unsigned char>(raw[i + 1]);
                if (t >= 0x40 && t <= 0xFE && t != 0x7F) {
                    out.append(raw, i, 2);
                    ++i;
                }
            }
            continue;
        }
        if (c == 0 || c == '\r' || c == '\n' || c >= 0x80) continue;
        out += static_cast<char>(c);
    }
    return out;
}

bool Holds(const std::vector<std::string>& args, const std::string& want)
{
    return std::find(args.begin(), args.end(), want) != args.end();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Fields separated by the byte 0x01: password, output folder, second folder, list file,
    // setup path; the first byte picks the other ticked switches.
    if (size == 0) return 0;
    const unsigned flags = data[0];
    std::vector<std::string> fields(5);
    std::size_t f = 0;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0x01) {
            if (++f == fields.size()) break;
            continue;
        }
        fields[f] += static_cast<char>(data[i]);
    }
    for (std::string& v : fields) v = Typed(v);
    const std::string& password = fields[0];
    const std::string outDir = WithTrailingBackslash(fields[1], Gbk);
    const std::string curDir = WithTrailingBackslash(fields[2], Gbk);
    const std::string& listFile = fields[3];
    const std::string& setup = fields[4];
    if (JudgeAnswer(password, "") != Answer::Taken || JudgeAnswer(outDir, "\\") != Answer::Taken
        || JudgeAnswer(curDir, "\\") != Answer::Taken || JudgeAnswer(listFile, "") != Answer::Taken
        || setup.empty() || setup.find('"') != std::string::npos)
        return 0;

    std::array<bool, 7> ticked{};
    for (std::size_t b = 0; b < 7; ++b) ticked[b] = (flags >> b) & 1;
    ticked[3] = ticked[4] = ticked[5] = true;
    SwitchText text(ticked, Gbk);
    text.PutBehind(3, password);
    text.PutBehind(4, outDir);
    text.PutBehind(5, curDir);

    CommandParts parts;
    parts.programFolder = "C:\\Tools";
    parts.command = "-x";
    parts.options = text.Text();
    parts.shownPath = ShownPathArgument("\"" + setup + "\"", Gbk);
    parts.fileList = ListFilePart(listFile, Gbk);
    const std::string line = ComposeCommand(parts);

    for (const auto& args : {arguments::SplitByRuntime(line, Gbk), arguments::SplitByToggle(line)}) {
        if (!Holds(args, "-p" + password) || !Holds(args, "-d" + outDir) || !Holds(args, "-c" + curDir)
            || !Holds(args, "@" + listFile) || !Holds(args, setup))
            std::abort();
    }
    const std::string logged = ComposeLoggedCommand(parts, Gbk);
    for (const auto& args : {arguments::SplitByRuntime(logged, Gbk), arguments::SplitByToggle(logged)})
        for (const std::string& a : args)
            if (a.rfind("-p", 0) == 0 && a.find_first_not_of('*', 2) != std::string::npos) std::abort();
    (void)ReduceBlanks(line);
    return 0;
}
