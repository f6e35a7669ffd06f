#pragma once
// Test helpers: a temporary folder removed afterwards, an environment variable set for one test,
// whole-file reads and writes. Tests point HOME and XDG_CONFIG_HOME here, never at the real home.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

#include <sys/types.h>
#include <unistd.h>

class TTempDir {
public:
    TTempDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "vaporix-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
    }
    ~TTempDir()
    {
        std::error_code ec;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(m_path, ec);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + "/" + name; }

private:
    std::string m_path;
};

// Sets (or with nullptr unsets) Name for the lifetime of the guard, then restores it.
class TEnvVar {
public:
    TEnvVar(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) m_old = old;
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    TEnvVar(const char* name, const std::string& value) : TEnvVar(name, value.c_str()) {}
    ~TEnvVar()
    {
        if (m_old)
            ::setenv(m_name.c_str(), m_old->c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    TEnvVar(const TEnvVar&) = delete;
    TEnvVar& operator=(const TEnvVar&) = delete;

private:
    std::string m_name;
    std::optional<std::string> m_old;
};

// For the tests of permissions, which root would bypass: while it lives, a process started as
// root has the real and effective ids of "nobody" (65534) and keeps root as its saved id, so that
// it can return. A process of a normal user stays as it is. Folders the test uses must be open to
// all (0777) while it lives.
class TAsNormalUser {
public:
    static constexpr uid_t kNobody = 65534;
    TAsNormalUser() : m_wasRoot(::geteuid() == 0)
    {
        if (m_wasRoot && (::setresgid(kNobody, kNobody, 0) != 0 || ::setresuid(kNobody, kNobody, 0) != 0))
            throw std::runtime_error("cannot become a normal user");
    }
    ~TAsNormalUser()
    {
        if (m_wasRoot && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0))
            std::abort();   // the tests after this one would run as the wrong user
    }
    TAsNormalUser(const TAsNormalUser&) = delete;
    TAsNormalUser& operator=(const TAsNormalUser&) = delete;

private:
    bool m_wasRoot;
};

inline void writeFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
