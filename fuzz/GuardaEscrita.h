// Included by one translation unit of a fuzz target: while a guard is armed,
// every call of the C library that creates, changes or removes a file or a
// folder must name a path inside the guarded folder, or the process aborts
// (libFuzzer keeps the input as a crash). The target's executable defines
// these functions, so the C++ and Qt libraries' calls come here too; they go
// on to the kernel directly. Reads are not watched.
#pragma once

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zorv::fuzz {

// Stands in for C library calls that change the file system and stops the process when one names a
// path outside a chosen folder. A Vigia resolves the folder and stores it in one shared
// GuardaEscrita; while it lives, a watched call has its paths made absolute and compared with that
// prefix, or is refused outright if it would make a link or a device node. Calls that pass go on
// through syscall, so the usual return value and errno reach the caller. With no Vigia alive the
// stored length is 0 and the checks let the calls through.
struct GuardaEscrita {
    // The folder, resolved, with a trailing slash; empty when unarmed.
    char pasta[PATH_MAX + 2] = {};
    // Length of pasta with its slash, and also the armed flag: 0 means no check. For /tmp/g the
    // text is /tmp/g/ and the length 7.
    std::size_t tamanho = 0;
};

inline GuardaEscrita& guarda() {
    // Ready on first use, so a watched call made from another static constructor already finds an
    // unarmed guard.
    static GuardaEscrita g;
    return g;
}

// "." and ".." taken out by their text; a link inside the guarded folder
// cannot lead out, as nothing watched may make one.
inline std::string normaliza(const std::string& caminho) {
    std::string r;
    std::size_t i = 0;
    while (i < caminho.size()) {
        std::size_t fim = caminho.find('/', i);
        if (fim == std::string::npos)
            fim = caminho.size();
        const std::string parte = caminho.substr(i, fim - i);
        i = fim + 1;
        if (parte.empty() || parte == ".")
            continue;
        if (parte == "..") {
            // Each kept part is stored with its slash in front, so cutting at the last slash drops
            // one whole part: /a/b becomes /a. At the root r is empty and stays so, thus /../x
            // gives /x.
            const std::size_t barra = r.rfind('/');
            r.erase(barra == std::string::npos ? 0 : barra);
            continue;
        }
        r += '/';
        r += parte;
    }
    return r.empty() ? std::string("/") : r;
}

// An empty result means the path could not be resolved (null, no current folder, a bad
// descriptor); confere then refuses it, as it is shorter than the prefix. A relative path is
// joined to its base first: x/../y from /w becomes /w/y.
inline std::string absoluto(int pastaFd, const char* caminho) {
    if (!caminho)
        return {};
    if (caminho[0] == '/')
        return normaliza(caminho);
    char base[PATH_MAX + 1] = {};
    if (pastaFd == AT_FDCWD) {
        if (!::getcwd(base, sizeof base))
            return {};
    } else {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", pastaFd);
        const ssize_t n = ::readlink(link, base, PATH_MAX);
        if (n <= 0)
            return {};
        // readlink writes no terminator; n is at most PATH_MAX, so this index is still inside
        // base.
        base[n] = '\0';
    }
    return normaliza(std::string(base) + '/' + caminho);
}

[[noreturn]] inline void recusa(const char* funcao, const std::string& caminho) {
    std::fprintf(stderr, "==GUARDA== %s fora da pasta vigiada %s: %s\n==ABORTING\n", funcao, guarda().pasta,
                 caminho.c_str());
    std::abort();
}

inline void confere(const char* funcao, int pastaFd, const char* caminho) {
    const GuardaEscrita& g = guarda();
    if (g.tamanho == 0)
        return;
    const std::string a = absoluto(pastaFd, caminho);
    // With /tmp/g/ (length 7), /tmp/g/x has 8 characters and the right start, so it passes.
    // /tmp/gx/y is long enough but differs at the slash. The folder itself, /tmp/g, has only 6 and
    // is refused too, so guarded work cannot remove or rename it.
    if (a.size() <= g.tamanho || a.compare(0, g.tamanho, g.pasta) != 0)
        recusa(funcao, a);
}

// Nothing the guarded work does may make a link or a device.
inline void proibido(const char* funcao, const char* caminho) {
    // No path is compared here: when armed, even a target inside the folder is refused. The path
    // only serves the message, and null becomes empty text because std::string cannot be built
    // from null.
    if (guarda().tamanho != 0)
        recusa(funcao, caminho ? caminho : "");
}

/// Arms the guard on `pasta` (which must exist) until the object goes.
class Vigia {
public:
    explicit Vigia(const char* pasta) {
        GuardaEscrita& g = guarda();
        if (!::realpath(pasta, g.pasta))
            std::abort();
        // The slash makes the prefix end at a folder boundary, which confere relies on, and is
        // counted in the length.
        g.tamanho = std::strlen(g.pasta);
        g.pasta[g.tamanho++] = '/';
        g.pasta[g.tamanho] = '\0';
    }
    // Clearing the length is enough, as the checks test nothing else. Guards do not nest: the end
    // of an inner one disarms the outer one too.
    ~Vigia() { guarda().tamanho = 0; }
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;
};

inline bool escreve(int flags) {
    // Read-only access is the value 0 on Linux and has no bit to test. O_CREAT and O_TRUNC count
    // on their own because they can change files without write access being asked.
    return (flags & (O_WRONLY | O_RDWR | O_CREAT | O_TRUNC)) != 0;
}

inline int abre(const char* funcao, int pastaFd, const char* caminho, int flags, mode_t modo) {
    if (escreve(flags))
        confere(funcao, pastaFd, caminho);
    // This has to be the raw system call: openat here would come back into the definition below
    // and recurse.
    return int(::syscall(SYS_openat, pastaFd, caminho, flags, modo));
}

} // namespace zorv::fuzz

// A macro, because va_start works only inside the variadic function itself. modo stays 0 when none
// of the tested flags is set.
#define ZORV_MODO_VARIADICO(flags)                                                                           \
    mode_t modo = 0;                                                                                         \
    if ((flags) & (O_CREAT | O_TMPFILE)) {                                                                   \
        va_list va;                                                                                          \
        va_start(va, flags);                                                                                 \
        modo = mode_t(va_arg(va, int));                                                                      \
        va_end(va);                                                                                          \
    }

extern "C" {

int open(const char* caminho, int flags, ...) {
    ZORV_MODO_VARIADICO(flags)
    return zorv::fuzz::abre("open", AT_FDCWD, caminho, flags, modo);
}
int open64(const char* caminho, int flags, ...) {
    ZORV_MODO_VARIADICO(flags)
    return zorv::fuzz::abre("open64", AT_FDCWD, caminho, flags, modo);
}
int openat(int pasta, const char* caminho, int flags, ...) {
    ZORV_MODO_VARIADICO(flags)
    return zorv::fuzz::abre("openat", pasta, caminho, flags, modo);
}
int openat64(int pasta, const char* caminho, int flags, ...) {
    ZORV_MODO_VARIADICO(flags)
    return zorv::fuzz::abre("openat64", pasta, caminho, flags, modo);
}
// glibc's fortified headers call the _2 forms for an open without a mode, so they need the same
// check; 0 fills the missing argument.
int __open_2(const char* caminho, int flags) {
    return zorv::fuzz::abre("__open_2", AT_FDCWD, caminho, flags, 0);
}
int __open64_2(const char* caminho, int flags) {
    return zorv::fuzz::abre("__open64_2", AT_FDCWD, caminho, flags, 0);
}
int __openat_2(int pasta, const char* caminho, int flags) {
    return zorv::fuzz::abre("__openat_2", pasta, caminho, flags, 0);
}
int __openat64_2(int pasta, const char* caminho, int flags) {
    return zorv::fuzz::abre("__openat64_2", pasta, caminho, flags, 0);
}
int creat(const char* caminho, mode_t modo) {
    return zorv::fuzz::abre("creat", AT_FDCWD, caminho, O_CREAT | O_WRONLY | O_TRUNC, modo);
}
int creat64(const char* caminho, mode_t modo) {
    return zorv::fuzz::abre("creat64", AT_FDCWD, caminho, O_CREAT | O_WRONLY | O_TRUNC, modo);
}
int mkdir(const char* caminho, mode_t modo) {
    zorv::fuzz::confere("mkdir", AT_FDCWD, caminho);
    return int(::syscall(SYS_mkdirat, AT_FDCWD, caminho, modo));
}
int mkdirat(int pasta, const char* caminho, mode_t modo) {
    zorv::fuzz::confere("mkdirat", pasta, caminho);
    return int(::syscall(SYS_mkdirat, pasta, caminho, modo));
}
int rename(const char* de, const char* para) {
    // Both ends are checked: the old name goes away, and the new one may replace a file.
    zorv::fuzz::confere("rename", AT_FDCWD, de);
    zorv::fuzz::confere("rename", AT_FDCWD, para);
    return int(::syscall(SYS_renameat2, AT_FDCWD, de, AT_FDCWD, para, 0));
}
int renameat(int pastaDe, const char* de, int pastaPara, const char* para) {
    zorv::fuzz::confere("renameat", pastaDe, de);
    zorv::fuzz::confere("renameat", pastaPara, para);
    return int(::syscall(SYS_renameat2, pastaDe, de, pastaPara, para, 0));
}
int renameat2(int pastaDe, const char* de, int pastaPara, const char* para, unsigned int flags) {
    zorv::fuzz::confere("renameat2", pastaDe, de);
    zorv::fuzz::confere("renameat2", pastaPara, para);
    return int(::syscall(SYS_renameat2, pastaDe, de, pastaPara, para, flags));
}
int unlink(const char* caminho) {
    zorv::fuzz::confere("unlink", AT_FDCWD, caminho);
    return int(::syscall(SYS_unlinkat, AT_FDCWD, caminho, 0));
}
int unlinkat(int pasta, const char* caminho, int flags) {
    zorv::fuzz::confere("unlinkat", pasta, caminho);
    return int(::syscall(SYS_unlinkat, pasta, caminho, flags));
}
int rmdir(const char* caminho) {
    zorv::fuzz::confere("rmdir", AT_FDCWD, caminho);
    // The same system call as unlink; AT_REMOVEDIR makes it take an empty folder instead of a
    // file.
    return int(::syscall(SYS_unlinkat, AT_FDCWD, caminho, AT_REMOVEDIR));
}
int truncate(const char* caminho, off_t tamanho) {
    zorv::fuzz::confere("truncate", AT_FDCWD, caminho);
    return int(::syscall(SYS_truncate, caminho, tamanho));
}
int truncate64(const char* caminho, off_t tamanho) {
    zorv::fuzz::confere("truncate64", AT_FDCWD, caminho);
    return int(::syscall(SYS_truncate, caminho, tamanho));
}
int link(const char* de, const char* para) {
    zorv::fuzz::proibido("link", para);
    return int(::syscall(SYS_linkat, AT_FDCWD, de, AT_FDCWD, para, 0));
}
int linkat(int pastaDe, const char* de, int pastaPara, const char* para, int flags) {
    zorv::fuzz::proibido("linkat", para);
    return int(::syscall(SYS_linkat, pastaDe, de, pastaPara, para, flags));
}
int symlink(const char* alvo, const char* caminho) {
    // The new link's path is the second argument; alvo is merely the text the link holds.
    zorv::fuzz::proibido("symlink", caminho);
    return int(::syscall(SYS_symlinkat, alvo, AT_FDCWD, caminho));
}
int symlinkat(const char* alvo, int pasta, const char* caminho) {
    zorv::fuzz::proibido("symlinkat", caminho);
    return int(::syscall(SYS_symlinkat, alvo, pasta, caminho));
}
int mknod(const char* caminho, mode_t modo, dev_t dispositivo) {
    zorv::fuzz::proibido("mknod", caminho);
    return int(::syscall(SYS_mknodat, AT_FDCWD, caminho, modo, dispositivo));
}
int mkfifo(const char* caminho, mode_t modo) {
    zorv::fuzz::proibido("mkfifo", caminho);
    return int(::syscall(SYS_mknodat, AT_FDCWD, caminho, modo | S_IFIFO, 0));
}
}

#undef ZORV_MODO_VARIADICO
