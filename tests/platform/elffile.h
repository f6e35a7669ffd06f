#pragma once
// Test helper: small ELF64 files built from named sections, to try the version reader on files
// that lack the section, are cut short or carry a damaged block. Built with the system's own
// <elf.h> records, independently of the reader's offsets.
#include <elf.h>

#include <cstring>
#include <string>
#include <vector>

struct TElfSection {
    std::string name;
    std::string data;
    Elf64_Word type = SHT_PROGBITS;
};

// Header, the sections' bytes, the name table, then the section header table (entry 0 empty,
// the sections in order, the name table last).
inline std::string makeElf(const std::vector<TElfSection>& sections)
{
    std::string names(1, '\0');
    std::vector<Elf64_Shdr> headers(1);
    std::string body;
    const std::size_t dataStart = sizeof(Elf64_Ehdr);
    for (const TElfSection& s : sections) {
        Elf64_Shdr h{};
        h.sh_name = static_cast<Elf64_Word>(names.size());
        names += s.name + '\0';
        h.sh_type = s.type;
        h.sh_offset = dataStart + body.size();
        h.sh_size = s.data.size();
        h.sh_addralign = 1;
        if (s.type != SHT_NOBITS) body += s.data;
        headers.push_back(h);
    }
    Elf64_Shdr strtab{};
    strtab.sh_name = static_cast<Elf64_Word>(names.size());
    names += std::string(".shstrtab") + '\0';
    strtab.sh_type = SHT_STRTAB;
    strtab.sh_offset = dataStart + body.size();
    strtab.sh_size = names.size();
    strtab.sh_addralign = 1;
    body += names;
    headers.push_back(strtab);
    while (body.size() % 8 != 0) body.push_back('\0');

    Elf64_Ehdr e{};
    std::memcpy(e.e_ident, ELFMAG, SELFMAG);
    e.e_ident[EI_CLASS] = ELFCLASS64;
    e.e_ident[EI_DATA] = ELFDATA2LSB;
    e.e_ident[EI_VERSION] = EV_CURRENT;
    e.e_type = ET_EXEC;
    e.e_machine = EM_X86_64;
    e.e_version = EV_CURRENT;
    e.e_ehsize = sizeof(Elf64_Ehdr);
    e.e_shoff = dataStart + body.size();
    e.e_shentsize = sizeof(Elf64_Shdr);
    e.e_shnum = static_cast<Elf64_Half>(headers.size());
    e.e_shstrndx = static_cast<Elf64_Half>(headers.size() - 1);

    std::string file(reinterpret_cast<const char*>(&e), sizeof e);
    file += body;
    file.append(reinterpret_cast<const char*>(headers.data()), headers.size() * sizeof(Elf64_Shdr));
    return file;
}

// The header of section Index of a file made by makeElf, to damage it in place.
inline Elf64_Shdr* sectionHeader(std::string& file, std::size_t index)
{
    Elf64_Ehdr e;
    std::memcpy(&e, file.data(), sizeof e);
    return reinterpret_cast<Elf64_Shdr*>(file.data() + e.e_shoff + index * sizeof(Elf64_Shdr));
}

inline Elf64_Ehdr* fileHeader(std::string& file)
{
    return reinterpret_cast<Elf64_Ehdr*>(file.data());
}
