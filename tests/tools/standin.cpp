// A stand-in for the console unpacker, for tests only: it records how it was started and prints
// what a script tells it to, in the pieces and at the pace the script sets.
//
// The script is the file named by STANDIN_SCRIPT, else standin.txt beside this program. Directives:
//   when SUBSTRING ... end   lines inside run only when the command line contains SUBSTRING;
//                            the first matching block wins, lines outside blocks always run
//   text TEXT        TEXT (UTF-8 in the script, written in the OEM code page) and CR LF
//   raw TEXT         the same without CR LF
//   hex 41 42 0d     these bytes
//   file NAME        the bytes of NAME as they are (relative to the script's folder)
//   chunk N          write in pieces of at most N bytes, each its own write (0: whole)
//   pause MS         sleep
//   repeat N TEXT    the line TEXT and CR LF, N times
//   fill BYTES       BYTES bytes of 64-byte ASCII lines
//   waitinput        read standard input until it ends or fails
//   hang             sleep until killed
//   exit CODE        end now with CODE (0 at the end of the script)
// Before anything else it writes "cmdline=...\r\ncwd=...\r\n" to standin-record.txt beside itself
// (overwritten) and appends the same to standin-record-all.txt; standin-args.txt (overwritten)
// gets the arguments as the C run time split them, each followed by CR LF, the program's first.
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string ownFolder()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string p(path);
    return p.substr(0, p.find_last_of("\\/") + 1);
}

std::string folderOf(const std::string& path)
{
    auto pos = path.find_last_of("\\/");
    return pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
}

bool readFile(const std::string& path, std::string& out)
{
    std::ifstream f(path, std::ios::binary);
    if (!f) return false;
    std::ostringstream s;
    s << f.rdbuf();
    out = s.str();
    return true;
}

void record(const std::string& folder, int argc, char** argv)
{
    {
        // Written whole before the record, which tests wait for.
        std::ofstream args(folder + "standin-args.txt", std::ios::binary);
        for (int i = 0; i < argc; ++i) args << argv[i] << "\r\n";
    }
    char cwd[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, cwd);
    std::string line = std::string("cmdline=") + GetCommandLineA() + "\r\ncwd=" + cwd + "\r\n";
    std::ofstream(folder + "standin-record.txt", std::ios::binary) << line;
    std::ofstream(folder + "standin-record-all.txt", std::ios::binary | std::ios::app) << line;
}

std::string utf8ToOem(const std::string& s)
{
    if (s.empty()) return s;
    int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    int m = WideCharToMultiByte(CP_OEMCP, 0, w.data(), n, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(m), '\0');
    WideCharToMultiByte(CP_OEMCP, 0, w.data(), n, out.data(), m, nullptr, nullptr);
    return out;
}

class Output {
public:
    void setChunk(size_t n) { chunk_ = n; }
    void write(const std::string& bytes)
    {
        HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
        size_t pos = 0;
        while (pos < bytes.size()) {
            size_t n = bytes.size() - pos;
            if (chunk_ > 0 && n > chunk_) n = chunk_;
            DWORD written = 0;
            if (!WriteFile(out, bytes.data() + pos, static_cast<DWORD>(n), &written, nullptr) || written == 0)
                ExitProcess(3);
            pos += written;
        }
    }

private:
    size_t chunk_ = 0;
};

std::string restOf(const std::string& line, const std::string& word)
{
    return line.size() > word.size() + 1 ? line.substr(word.size() + 1) : std::string();
}

}

int main(int argc, char** argv)
{
    const std::string folder = ownFolder();
    record(folder, argc, argv);

    const char* env = std::getenv("STANDIN_SCRIPT");
    const std::string scriptPath = env && *env ? std::string(env) : folder + "standin.txt";
    std::string script;
    if (!readFile(scriptPath, script)) return 0;
    const std::string scriptFolder = folderOf(scriptPath);
    const std::string cmdline = GetCommandLineA();

    std::vector<std::string> lines;
    {
        std::istringstream in(script);
        std::string l;
        while (std::getline(in, l)) {
            if (!l.empty() && l.back() == '\r') l.pop_back();
            lines.push_back(l);
        }
    }

    Output out;
    bool inBlock = false, blockActive = false, matched = false;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "when") {
            inBlock = true;
            blockActive = !matched && cmdline.find(restOf(line, verb)) != std::string::npos;
            matched = matched || blockActive;
            continue;
        }
        if (verb == "end") {
            inBlock = false;
            continue;
        }
        if (inBlock && !blockActive) continue;

        if (verb == "text") {
            out.write(utf8ToOem(restOf(line, verb)) + "\r\n");
        } else if (verb == "raw") {
            out.write(utf8ToOem(restOf(line, verb)));
        } else if (verb == "hex") {
            std::string bytes;
            std::string h;
            while (words >> h) bytes.push_back(static_cast<char>(std::strtoul(h.c_str(), nullptr, 16)));
            out.write(bytes);
        } else if (verb == "file") {
            std::string bytes;
            if (readFile(scriptFolder + restOf(line, verb), bytes)) out.write(bytes);
        } else if (verb == "chunk") {
            size_t n = 0;
            words >> n;
            out.setChunk(n);
        } else if (verb == "pause") {
            DWORD ms = 0;
            words >> ms;
            Sleep(ms);
        } else if (verb == "repeat") {
            size_t n = 0;
            words >> n;
            std::string rest;
            std::getline(words, rest);
            if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            const std::string one = utf8ToOem(rest) + "\r\n";
            std::string block;
            for (size_t i = 0; i < n; ++i) {
                block += one;
                if (block.size() >= 65536) {
                    out.write(block);
                    block.clear();
                }
            }
            out.write(block);
        } else if (verb == "fill") {
            size_t n = 0;
            words >> n;
            std::string lineText(62, 'x');
            lineText += "\r\n";
            std::string block;
            while (n > 0) {
                size_t take = n < lineText.size() ? n : lineText.size();
                block.append(lineText, 0, take);
                n -= take;
                if (block.size() >= 65536) {
                    out.write(block);
                    block.clear();
                }
            }
            out.write(block);
        } else if (verb == "waitinput") {
            char buf[256];
            DWORD got = 0;
            while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buf, sizeof buf, &got, nullptr) && got > 0) {
            }
        } else if (verb == "hang") {
            for (;;) Sleep(1000);
        } else if (verb == "exit") {
            int code = 0;
            words >> code;
            return code;
        }
    }
    return 0;
}
