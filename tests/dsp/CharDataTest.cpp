/*
 * Checks the fstb::txt::unicode::CharData lookups. One test covers simple upper case and the major
 * category, read as an int, for chosen characters. These include a character inside a range entry
 * of the data file, a character outside the basic multilingual plane, the highest code point and
 * the one past it. The other test regenerates the tables with a Python script from the system
 * UnicodeData.txt. It requires the output to equal the committed CharData.cpp byte for byte, and
 * is skipped when the data file cannot be opened.
 */
#include "fstb/txt/unicode/CharData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

using fstb::txt::unicode::CharData;

namespace
{

const char* const kUnicodeData = "/usr/share/unicode/UnicodeData.txt";

// The build names the source tree: __FILE__ can be relative (ccache's base_dir rewrites it).
std::string repo_root()
{
    return ONDRIX_SOURCE_DIR;
}

// Reads in binary mode, so the comparison sees the exact bytes, line endings included.
std::string read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::ostringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

} // namespace

TEST(CharData, GivesSimpleUpperCaseAndCategories)
{
    struct Case { char32_t c; char32_t upper; int major; };
    const Case cases[] = {
        { U'a', U'A', 0 },
        { U'A', U'A', 0 },
        { U'\u00E9', U'\u00C9', 0 },
        { U'\u00DF', U'\u00DF', 0 },      // ß has no simple upper case
        { U'\u03C9', U'\u03A9', 0 },
        { U'\u0450', U'\u0400', 0 },
        { U'\u4E00', U'\u4E00', 0 },      // inside a range of the data file
        { U'5', U'5', 2 },
        { U'-', U'-', 3 },
        { U'\u20AC', U'\u20AC', 4 },
        { U' ', U' ', 5 },
        { U'\u00A0', U'\u00A0', 5 },
        { U'\t', U'\t', 6 },
        { U'\u200B', U'\u200B', 6 },
        { U'\U0001E922', U'\U0001E900', 0 },
        { char32_t(0x10FFFF), char32_t(0x10FFFF), 6 },
        { char32_t(0x110000), char32_t(0x110000), 6 },
    };
    for (const Case& c : cases)
    {
        // On failure, prints the code point in hex.
        EXPECT_EQ(CharData::to_upper(c.c), c.upper) << std::hex << unsigned(c.c);
        EXPECT_EQ(int(CharData::get_categ_major(c.c)), c.major) << std::hex << unsigned(c.c);
    }
}

TEST(CharData, RegeneratingTheTablesGivesTheCommittedSource)
{
    if (!std::ifstream(kUnicodeData).good())
    {
        GTEST_SKIP() << kUnicodeData << " is absent (Debian package unicode-data)";
    }
    const std::string root = repo_root();
    const std::string committed = root + "/dsp/foundation/fstb/txt/unicode/CharData.cpp";
    // mkstemp replaces the trailing XXXXXX in place with a unique name and creates the file.
    char out_path[] = "/tmp/ondrix_chardata_XXXXXX";
    const int fd = mkstemp(out_path);
    ASSERT_GE(fd, 0);
    // Only the name is needed; the script opens the path itself.
    close(fd);
    // Paths are single-quoted so the shell passes each one as a single argument.
    const std::string cmd = "python3 '" + root + "/tools/unicode/gen_char_data.py' '"
                          + kUnicodeData + "' '" + out_path + "'";
    const int ret = std::system(cmd.c_str());
    const std::string regenerated = read_file(out_path);
    std::remove(out_path);
    // The exit status is checked only after the temporary file has been removed, so a failing
    // script leaves no file behind.
    ASSERT_EQ(ret, 0) << cmd;
    EXPECT_TRUE(regenerated == read_file(committed)) << "run tools/unicode/gen_char_data.py again";
}
