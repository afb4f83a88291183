// Where the font module is looked for: only where the game itself was put, and the install
// prefix; never a folder that happened to hold the build. A failure inside the module comes back
// to the game as an exception of the game's own, and the module shows the game nothing but its
// entry point.
#include "engine/display/text_module.h"

#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/display/text_layout.h"

namespace {

// The names an ELF64 file's dynamic symbol table defines for other objects to bind to.
std::set<std::string> exportedNames(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> file{std::istreambuf_iterator<char>(in), {}};
    std::set<std::string> names;
    Elf64_Ehdr header;
    if (file.size() < sizeof header) return names;
    std::memcpy(&header, file.data(), sizeof header);
    if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
        return names;
    auto section = [&](std::size_t i) {
        Elf64_Shdr s;
        std::memcpy(&s, file.data() + header.e_shoff + i * header.e_shentsize, sizeof s);
        return s;
    };
    for (std::size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr symbols = section(i);
        if (symbols.sh_type != SHT_DYNSYM) continue;
        const char* strings = file.data() + section(symbols.sh_link).sh_offset;
        for (std::size_t at = 0; at + sizeof(Elf64_Sym) <= symbols.sh_size;
             at += sizeof(Elf64_Sym)) {
            Elf64_Sym sym;
            std::memcpy(&sym, file.data() + symbols.sh_offset + at, sizeof sym);
            const int visibility = ELF64_ST_VISIBILITY(sym.st_other);
            if (sym.st_shndx == SHN_UNDEF || ELF64_ST_BIND(sym.st_info) == STB_LOCAL ||
                visibility == STV_HIDDEN || visibility == STV_INTERNAL)
                continue;
            names.insert(strings + sym.st_name);
        }
    }
    return names;
}

// The module may carry a C++ runtime of its own: a std:: function it shows (an inline template,
// a runtime table) could be bound to the game's or a test's copy of the same name, or theirs to it.
TEST(TextModule, ShowsTheProgramThatLoadsItOnlyItsEntryPoint) {
    Dl_info loaded{};
    ASSERT_NE(dladdr(&engine::textModule(), &loaded), 0);
    ASSERT_NE(loaded.dli_fname, nullptr);
    EXPECT_EQ(exportedNames(loaded.dli_fname), std::set<std::string>{"pellimoreTextModule"})
        << loaded.dli_fname;
}

TEST(TextModule, LookedForBesideTheProgramAndInItsLibFolderThenTheInstallPrefix) {
    struct Case {
        const char* folder;
        const char* beside;
        const char* lib;
    } cases[] = {
        {"/opt/pellimore/bin/", "/opt/pellimore/bin/libpellimore_text.so",
         "/opt/pellimore/bin/../lib/pellimore/libpellimore_text.so"},
        {"/home/a/game", "/home/a/game/libpellimore_text.so",
         "/home/a/game/../lib/pellimore/libpellimore_text.so"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::vector<std::string> places = engine::textModulePlaces(c.folder);
        ASSERT_EQ(places.size(), 3u);
        EXPECT_EQ(places[0], c.beside);
        EXPECT_EQ(places[1], c.lib);
        EXPECT_EQ(places[2].front(), '/');
        EXPECT_TRUE(places[2].ends_with("/lib/pellimore/libpellimore_text.so")) << places[2];
    }
    // A platform that cannot name the program's folder leaves only the install prefix.
    EXPECT_EQ(engine::textModulePlaces("").size(), 1u);
}

// The module may carry a C++ runtime of its own, so nothing is thrown across: what fails in it
// is reported back and thrown here, where the game can catch it.
TEST(TextModule, AFailureInTheModuleIsThrownOnTheGamesSide) {
    engine::TextStyle style;
    style.font = "no-such-font";
    try {
        (void)engine::layoutText("Hello", style, 1);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no-such-font"), std::string::npos) << e.what();
    }
    style.font = "system";
    engine::TextBitmap laidOut;
    EXPECT_NO_THROW(laidOut = engine::layoutText("Hello", style, 1)) << "nor is a success";
    EXPECT_GT(laidOut.pixelWidth, 0);
}

}  // namespace
