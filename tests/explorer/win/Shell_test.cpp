#include <gtest/gtest.h>

#include "support/TestPaths.h"
#include "win/base/Files.h"
#include "win/shell/Shell.h"

#include <windows.h>
#include <shlobj.h>

#include <fstream>
#include <string>

using namespace quillon;

namespace {

TEST(Shell, CacheGivesWhatTheShellGivesForEveryName)
{
    // Names that share an extension in different letter cases, no extension, a trailing dot,
    // a dot inside a folder-like name, double-byte names, and types whose icon may be per file.
    const std::string names[] = {
        "readme.txt", "README.TXT", "b.Txt", "Makefile", "noext", "foo.", "a.b c", ".bashrc", "x.tar.gz",
        "y.gz", "\xD6\xD0\xCE\xC4.dat", "\xD5\x5C.dat", "setup.exe", "other.exe", "a.ico", "b.lnk", "",
    };
    ShellInfoCache cache;
    for (int pass = 0; pass < 2; ++pass) {
        for (const std::string& n : names) {
            EXPECT_EQ(cache.TypeName(n), FileTypeName(n)) << "'" << n << "' pass " << pass;
            EXPECT_EQ(cache.IconIndex(n), IconIndexOf(n)) << "'" << n << "' pass " << pass;
        }
    }
}

TEST(Shell, KeysFollowTheShellsExtension)
{
    EXPECT_EQ(ShellInfoCache::KeyOf("a.txt"), ShellInfoCache::KeyOf("b.txt"));
    EXPECT_NE(ShellInfoCache::KeyOf("a.txt"), ShellInfoCache::KeyOf("a.TXT")); // Wine keeps the case
    EXPECT_EQ(ShellInfoCache::KeyOf("x.tar.gz"), ShellInfoCache::KeyOf("y.gz"));
    EXPECT_EQ(ShellInfoCache::KeyOf("Makefile"), ShellInfoCache::KeyOf("README"));
    EXPECT_NE(ShellInfoCache::KeyOf(""), ShellInfoCache::KeyOf("README"));
}

TEST(Shell, TypeNameAndIconOfAnOrdinaryName)
{
    EXPECT_FALSE(FileTypeName("a.txt").empty());
    EXPECT_GE(IconIndexOf("a.txt"), 0);
    EXPECT_NE(SystemSmallImageList(), nullptr);
}

TEST(Shell, ShortPathNameOfAFileAndOfNothing)
{
    const std::string dir = testpaths::ZPath(BUILD_DIR) + "\\shell-tests\\a long folder name\\";
    SHCreateDirectoryExA(nullptr, dir.c_str(), nullptr);
    const std::string file = dir + "a long file name.exe";
    std::ofstream(file, std::ios::binary) << "x";
    const std::string shortPath = ShortPathName(file);
    ASSERT_FALSE(shortPath.empty());
    EXPECT_EQ(shortPath.find(' '), std::string::npos) << shortPath;
    EXPECT_EQ(GetFileAttributesA(shortPath.c_str()), GetFileAttributesA(file.c_str()));
    EXPECT_EQ(ShortPathName(dir + "missing.exe"), "");
}

TEST(Shell, LocaleAndCodePage)
{
    char sep[8] = {};
    GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, sep, sizeof sep);
    EXPECT_EQ(LocaleDecimalSeparator(), sep);
    const LeadBytes lead = AnsiLeadBytes();
    EXPECT_EQ(lead.IsLead(0xD6), GetACP() == 936);
    EXPECT_FALSE(lead.IsLead('A'));
}

}
