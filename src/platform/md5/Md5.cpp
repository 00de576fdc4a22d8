/*
 * Wraps OpenSSL's MD5 in a start, add, finish sequence whose state is one context per thread, so
 * threads do not disturb each other.
 */
#include "platform/md5/Md5.h"

#include <memory>
#include <stdexcept>

#include <openssl/evp.h>

namespace zorv::md5 {

namespace {

struct LiberaContexto {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};

// The computation in progress of this thread; empty when none.
thread_local std::unique_ptr<EVP_MD_CTX, LiberaContexto> t_contexto;

EVP_MD_CTX& contextoAtivo() {
    if (!t_contexto)
        throw std::logic_error("MD5: no computation started");
    return *t_contexto;
}

} // namespace

void MD5_Init() {
    // Built aside first: if starting fails, an unfinished computation of this thread stays as it
    // was.
    std::unique_ptr<EVP_MD_CTX, LiberaContexto> c(EVP_MD_CTX_new());
    if (!c || EVP_DigestInit_ex(c.get(), EVP_md5(), nullptr) != 1)
        throw std::runtime_error("MD5: the digest could not be started");
    t_contexto = std::move(c);
}

void MD5_Update(const void* buffer, qint64 tamanho) {
    // Checked before the conversion to an unsigned size, where -1 would become a huge length. A
    // length of 0 still needs a started computation but leaves the buffer untouched.
    if (tamanho < 0)
        throw std::invalid_argument("MD5: negative length");
    EVP_MD_CTX& c = contextoAtivo();
    if (tamanho > 0 && EVP_DigestUpdate(&c, buffer, std::size_t(tamanho)) != 1)
        throw std::runtime_error("MD5: the digest could not be updated");
}

void MD5_Finalize(Digest& digest) {
    EVP_MD_CTX& c = contextoAtivo();
    unsigned int n = 0;
    const int ok = EVP_DigestFinal_ex(&c, digest.data(), &n);
    // Released before the result is checked, so a failure ends the computation too; c must not be
    // used after this.
    t_contexto.reset();
    if (ok != 1 || n != digest.size())
        throw std::runtime_error("MD5: the digest could not be finished");
}

} // namespace zorv::md5
