// The texts of the Windows installer and of the executable's version resource, written from the
// text table for NSIS and the resource compiler, so that they say what the game says.
#include "catalogue.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/texts.h"

namespace gen {
namespace {

// A string for NSIS: "$" starts its variables, "$\"" is a quote and "$\r$\n" a line break.
std::string nsis(text::Id id)
{
    std::string out;
    for (char c : text::get(id)) {
        if (c == '$')
            out += "$$";
        else if (c == '"')
            out += "$\\\"";
        else if (c == '\n')
            out += "$\\r$\\n";
        else
            out += c;
    }
    return out;
}

// A string for the resource compiler, which reads bytes in its own code page: ASCII only.
std::string rc(text::Id id)
{
    std::string out;
    for (char c : text::get(id)) {
        if (static_cast<unsigned char>(c) >= 0x80 || c == '"' || c == '\\') {
            std::fprintf(stderr, "kalotta_assetgen: text %d cannot go into the version resource\n",
                         static_cast<int>(id));
            std::exit(1);
        }
        out += c;
    }
    return out;
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

} // namespace

void makeWindowsTexts(const std::string& dir)
{
    using text::Id;
    // UTF-8 with its byte-order mark, which makensis takes as the file's encoding.
    std::string nsh = "\xEF\xBB\xBF; The installer's texts, from the text table (written by kalotta_assetgen).\n";
    const struct {
        const char* name;
        Id id;
    } defines[] = {
        {"KT_COPYRIGHT", Id::copyright},
        {"KT_MAKER", Id::maker},
        {"KT_WELCOME_TITLE", Id::installerWelcomeTitle},
        {"KT_WELCOME", Id::installerWelcome},
        {"KT_LICENSE_TITLE", Id::installerLicenseTitle},
        {"KT_LICENSE_SUBTITLE", Id::installerLicenseSubtitle},
        {"KT_LICENSE_TOP", Id::installerLicenseTop},
        {"KT_LICENSE_BOTTOM", Id::installerLicenseBottom},
        {"KT_FINISH_RUN", Id::installerFinishRun},
        {"KT_SHORTCUT", Id::installerShortcut},
        {"KT_UNINSTALL_CONFIRM", Id::uninstallerConfirm},
    };
    for (const auto& d : defines) nsh += std::string("!define ") + d.name + " \"" + nsis(d.id) + "\"\n";
    writeFile(dir + "/installer_texts.nsh", bytesOf(nsh));

    const std::string h = "// The version resource's texts, from the text table (written by kalotta_assetgen).\n"
                          "#define KT_MAKER \"" +
                          rc(Id::maker) +
                          "\"\n"
                          "#define KT_TITLE \"" +
                          rc(Id::appTitle) +
                          "\"\n"
                          "#define KT_COPYRIGHT \"" +
                          rc(Id::copyright) + "\"\n";
    writeFile(dir + "/version_texts.h", bytesOf(h));
}

} // namespace gen
