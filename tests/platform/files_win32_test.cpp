// Files on Windows by the rights and the kinds of file the system knows: whether a folder may be
// written is answered by its access list (not by a file tried in it), and a save through a
// symbolic link writes only a file of the user's that is no program and reads as the game's.
#include <windows.h>
// After windows.h, which it needs.
#include <aclapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <span>
#include <string>
#include <vector>

#include "platform/os/files.h"

namespace fs = std::filesystem;

namespace {

// Passes a path on as UTF-8 bytes in a plain std::string, the form in which these tests hand paths
// to the platform functions; u8string() yields char8_t, hence the copy.
std::string utf8(const fs::path& p)
{
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

std::string textOf(const fs::path& p)
{
    // Opened at the end so that tellg() gives the size. A file that cannot be opened gives -1,
    // which the clamp turns into 0, so the result is then an empty string.
    std::ifstream in(p, std::ios::binary | std::ios::ate);
    std::string text(std::size_t(std::max<std::streamoff>(0, in.tellg())), '\0');
    in.seekg(0);
    in.read(text.data(), std::streamsize(text.size()));
    return text;
}

// Binary mode keeps "\r\n" as it stands, so textOf() can compare byte for byte. The temporary
// stream closes at the end of the statement, so the file is complete on return.
void putText(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The user's own security identifier.
std::vector<BYTE> userSid()
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return {};
    DWORD size = 0;
    // This first call has no buffer and is expected to fail; it is made for the size it leaves in
    // `size`. If that stays 0, the second call is skipped and the result is empty.
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<BYTE> info(size);
    std::vector<BYTE> sid;
    if (size && GetTokenInformation(token, TokenUser, info.data(), size, &size)) {
        // The identifier lies inside `info`, so its bytes are copied out before that buffer goes.
        PSID s = reinterpret_cast<TOKEN_USER*>(info.data())->User.Sid;
        sid.assign(static_cast<BYTE*>(s), static_cast<BYTE*>(s) + GetLengthSid(s));
    }
    CloseHandle(token);
    return sid;
}

// Gives `dir` an access list of its own that grants the user only `rights`.
bool grantOnly(const fs::path& dir, DWORD rights)
{
    std::vector<BYTE> sid = userSid();
    if (sid.empty()) return false;
    // ACCESS_ALLOWED_ACE already holds the first four bytes of the identifier, so the sum is four
    // more than needed: 8 + 12 + 28 = 48 for a 28-byte identifier, where 44 would do.
    std::vector<BYTE> acl(sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + sid.size());
    PACL a = reinterpret_cast<PACL>(acl.data());
    // The order matters: the list is initialised, given its one entry, then set on the folder. The
    // protected flag keeps the parent's entries from being inherited, which would otherwise widen
    // the rights again.
    return InitializeAcl(a, DWORD(acl.size()), ACL_REVISION) &&
           AddAccessAllowedAceEx(a, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, rights, sid.data()) &&
           SetNamedSecurityInfoW(const_cast<wchar_t*>(dir.c_str()), SE_FILE_OBJECT,
                                 DACL_SECURITY_INFORMATION | PROTECTED_DACL_SECURITY_INFORMATION, nullptr, nullptr, a,
                                 nullptr) == ERROR_SUCCESS;
}

// The number of entries in the access list of `p`.
int aceCount(const fs::path& p)
{
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR sd = nullptr;
    if (GetNamedSecurityInfoW(p.c_str(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                              &sd) != ERROR_SUCCESS)
        return -1;
    // `dacl` points into `sd`, so the count is read before that is freed. No list at all counts as
    // 0 and a failed query as -1, so neither passes for a single entry.
    const int n = dacl ? int(dacl->AceCount) : 0;
    LocalFree(sd);
    return n;
}

class Win32Files : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = fs::temp_directory_path() /
              ("kalotta-files-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
    }
    void TearDown() override
    {
        // A folder left with restricted rights could not be emptied, so each gets full access
        // before the iterator descends into it. Links to folders are not followed, so "probe",
        // which leads back to `dir`, causes no endless walk.
        for (const auto& e : fs::recursive_directory_iterator(dir))
            if (e.is_directory()) grantOnly(e.path(), FILE_ALL_ACCESS);
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    fs::path dir;
};

} // namespace

TEST_F(Win32Files, AFolderMayBeWrittenWhereItsAccessListLetsTheUserAddFiles)
{
    const fs::path open = dir / "offen", shut = dir / "zu", plain = dir / "datei";
    fs::create_directories(open);
    fs::create_directories(shut);
    putText(plain, "x");
    EXPECT_TRUE(platform::folderAllowsWriting(utf8(open)));
    EXPECT_TRUE(platform::folderAllowsWriting(utf8(open) + "\\"));
    EXPECT_FALSE(platform::folderAllowsWriting(utf8(plain)));
    EXPECT_FALSE(platform::folderAllowsWriting(utf8(dir / "fehlt")));
    EXPECT_FALSE(platform::folderAllowsWriting(""));
    EXPECT_TRUE(fs::is_empty(open)) << "the answer is asked, not tried: nothing is made";
    // Reading and executing do not include the right to add files, which is what the last check
    // relies on.
    ASSERT_TRUE(grantOnly(shut, FILE_GENERIC_READ | FILE_GENERIC_EXECUTE)) << "could not set the folder's rights";
    // Exactly one entry shows that the list was kept as grantOnly() set it; with any other count
    // the final expectation would prove nothing.
    if (aceCount(shut) != 1)
        GTEST_SKIP() << "this system keeps no access list of a folder's own (Wine 8 takes it and keeps its rights "
                        "from the mode; wine_save_kill asks about a folder of mode 0555)";
    EXPECT_FALSE(platform::folderAllowsWriting(utf8(shut)));
}

TEST_F(Win32Files, ThroughALinkOnlyTheUsersOwnTextFileThatIsNoProgramIsWritten)
{
    const auto makeLink = [](const fs::path& link, const fs::path& to, bool folder) {
        // The link's own attributes are read, not its target's. INVALID_FILE_ATTRIBUTES has every
        // bit set and would pass the reparse test, so it is excluded separately.
        return CreateSymbolicLinkW(link.c_str(), to.c_str(),
                                   SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE |
                                       (folder ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0)) &&
               (GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) &&
               GetFileAttributesW(link.c_str()) != INVALID_FILE_ATTRIBUTES;
    };
    if (!makeLink(dir / "probe", dir, true))
        GTEST_SKIP() << "this system makes no symbolic links here (Wine 8's CreateSymbolicLinkW makes none; "
                        "Windows needs developer mode or the right to make them)";
    platform::ReplaceRules rules;
    // Text here means no zero byte: "Grad=1\r\n" is accepted, "MZ\0\0" is not.
    rules.linkTargetAccepted = [](std::span<const std::uint8_t> b) {
        return std::find(b.begin(), b.end(), std::uint8_t(0)) == b.end();
    };
    const std::string mine = "Grad=1\r\n";
    const std::string saved = "Grad=2\r\n";
    const std::vector<std::uint8_t> bytes(saved.begin(), saved.end());
    struct Case {
        const char* what;
        const char* target; // the file the link leads to, in the test's folder
        std::string holds;  // what it holds; none: it is missing
        DWORD attributes;
        bool written;
    };
    // Each refused case differs from the first in what should refuse it: the extension (also in
    // capitals), the system attribute, the content or the missing target. The binary string needs
    // its explicit length, or it would end at the first zero.
    const Case cases[] = {
        {"the user's own settings file", "ziel.txt", mine, FILE_ATTRIBUTE_NORMAL, true},
        {"a batch file", "ziel.cmd", mine, FILE_ATTRIBUTE_NORMAL, false},
        {"a program", "ziel.exe", mine, FILE_ATTRIBUTE_NORMAL, false},
        {"a script of PowerShell", "ziel.PS1", mine, FILE_ATTRIBUTE_NORMAL, false},
        {"a file of the system", "ziel.ini", mine, FILE_ATTRIBUTE_SYSTEM, false},
        {"a binary file", "ziel.dat", std::string("MZ\0\0", 4), FILE_ATTRIBUTE_NORMAL, false},
        {"nothing (a dangling link)", "fehlt.txt", "", FILE_ATTRIBUTE_NORMAL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path target = dir / c.target, link = dir / "ktmrk";
        // Removes the previous round's link, not the file it led to; in the first round there is
        // nothing to remove.
        fs::remove(link);
        const bool present = !c.holds.empty();
        if (present) {
            putText(target, c.holds);
            SetFileAttributesW(target.c_str(), c.attributes);
        }
        ASSERT_TRUE(makeLink(link, target, false));
        EXPECT_EQ(platform::replaceFileSafely(utf8(link), bytes, rules), c.written);
        // A save that put a new file in the link's place would also return true, so the link
        // itself is checked after each case.
        EXPECT_TRUE(GetFileAttributesW(link.c_str()) & FILE_ATTRIBUTE_REPARSE_POINT) << "the link is no link now";
        if (present) {
            EXPECT_EQ(textOf(target), c.written ? saved : c.holds);
        } else {
            EXPECT_FALSE(fs::exists(target)) << "a dangling link made its file";
        }
        // Clears the system attribute set for the case; for the missing target the call fails
        // without effect.
        SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    // A link to a folder is no file to replace.
    fs::remove(dir / "ktmrk");
    fs::create_directories(dir / "ordner");
    ASSERT_TRUE(makeLink(dir / "ktmrk", dir / "ordner", true));
    EXPECT_FALSE(platform::replaceFileSafely(utf8(dir / "ktmrk"), bytes, rules));
    // A refused save must not leave anything in the folder behind the link either.
    EXPECT_TRUE(fs::is_empty(dir / "ordner"));
}
