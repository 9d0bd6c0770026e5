// The settings file, read and written through the system's profile-file calls.
#pragma once
#include <string>
#include <vector>

#include "core/IniValues.h"

namespace quillon {

class ConfigIni : public IniStore {
public:
    explicit ConfigIni(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& FileName() const { return fileName_; }

    // Reads at most 2047 characters; a missing key gives def.
    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& def) const override;
    // Writes the value so that ReadString gives it back as it is (ProfileText).
    void WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override;
    void EraseSection(const std::string& section) override;
    bool FileExists() const override;
    std::vector<std::string> KeyNames(const std::string& section) const override;

private:
    std::string fileName_;
};

// The main window's settings-file object goes by the name of the class it stands for.
class TIniFile : public ConfigIni {
public:
    using ConfigIni::ConfigIni;
};

}
