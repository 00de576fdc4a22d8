#pragma once

namespace zorv {

/// The one process-wide instance every declaration keeps a reference to.
class TSingleZorv {
public:
    /// The shared instance, made on the first request.
    static TSingleZorv* Instancia();

    TSingleZorv(const TSingleZorv&) = delete;
    TSingleZorv& operator=(const TSingleZorv&) = delete;

private:
    TSingleZorv() = default;
};

} // namespace zorv
