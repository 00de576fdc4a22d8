#pragma once

#include "widgets/TEstadoNovo.h"

namespace zorv::AssistCopia {

/// What the states of the backup and restore wizards read to choose the next page.
struct TSituacao {
    bool BancoTodo = true;
    bool EmDisquete = false; // never set: every writable volume is a fixed one
    int QuantidadeAtual = 0;
};

/// A state that runs its page's work on entry and marks itself failed when the work fails.
class TEstadoCopia : public TEstadoNovo {
public:
    TEstadoCopia(TAssistenteNovo* assistente, int id, const TSituacao& situacao)
        : TEstadoNovo(assistente, id), m_situacao(situacao) {}
    void Executa() override;

protected:
    const TSituacao& m_situacao;
};

// Backup: choice, file, diskette notice, compression, success, error, declaration list.
class TEstadoCS1 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    void Executa() override {}
    bool Transicao(int acao) override;
};
class TEstadoCS2 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};
class TEstadoCS3 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    void Executa() override {}
    bool Transicao(int acao) override;
};
class TEstadoCS4 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};
class TEstadoCS5 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};
class TEstadoCS6 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};
class TEstadoCS7 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};

// Restore: choice, file, expansion, success, error, confirmation, replacement.
class TEstadoRCS1 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};
class TEstadoRCS2 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};
class TEstadoRCS3 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};
class TEstadoRCS4 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};
class TEstadoRCS5 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};
class TEstadoRCS6 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    void Executa() override {}
    bool Transicao(int acao) override;
};
class TEstadoRCS7 final : public TEstadoCopia {
public:
    using TEstadoCopia::TEstadoCopia;
    bool Transicao(int acao) override;
};

} // namespace zorv::AssistCopia
