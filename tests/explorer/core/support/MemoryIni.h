// A settings file in memory for the core tests: names compare without regard to ASCII case, as
// in a profile file; it records its erases and writes and can be told to fail.
#pragma once
#include "core/IniValues.h"

#include <map>
#include <string>
#include <vector>

namespace testini {

inline std::string Lower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

class MemoryIni : public quillon::IniStore {
public:
    std::map<std::string, std::map<std::string, std::string>> data; // lower-case names
    int writesBeforeFailure = -1;  // -1: writes never fail
    bool eraseFails = false;
    std::vector<std::string> log;  // erase and write calls in order
    mutable int keyListings = 0;
    mutable int reads = 0;

    std::string ReadString(const std::string& s, const std::string& k, const std::string& def) const override
    {
        ++reads;
        auto sec = data.find(Lower(s));
        if (sec == data.end()) return def;
        auto v = sec->second.find(Lower(k));
        return v == sec->second.end() ? def : v->second;
    }
    void WriteString(const std::string& s, const std::string& k, const std::string& v) override
    {
        if (writesBeforeFailure == 0) throw quillon::IniError("write failed");
        if (writesBeforeFailure > 0) --writesBeforeFailure;
        log.push_back("write " + k + "=" + v);
        data[Lower(s)][Lower(k)] = v;
    }
    void EraseSection(const std::string& s) override
    {
        if (eraseFails) throw quillon::IniError("erase failed");
        log.push_back("erase " + s);
        data.erase(Lower(s));
    }
    bool FileExists() const override { return !data.empty(); }
    std::vector<std::string> KeyNames(const std::string& s) const override
    {
        ++keyListings;
        std::vector<std::string> names;
        auto sec = data.find(Lower(s));
        if (sec != data.end())
            for (const auto& kv : sec->second) names.push_back(kv.first);
        return names;
    }
    bool HasSection(const std::string& s) const { return data.count(Lower(s)) != 0; }
    const std::map<std::string, std::string>& Section(const std::string& s) { return data[Lower(s)]; }
};

}
