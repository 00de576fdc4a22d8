#pragma once

#include "widgets/TEstadoNovo.h"

namespace zorv::AssistAlteracao {

// The four states of the head-office change: notices, declaration list, new
// number, result. Each runs its page's work on entry.

class TEstadoTrans1 final : public TEstadoNovo {
public:
    using TEstadoNovo::TEstadoNovo;
    bool Transicao(int acao) override;
};

class TEstadoTrans2 final : public TEstadoNovo {
public:
    using TEstadoNovo::TEstadoNovo;
    void Executa() override;
    bool Transicao(int acao) override;
};

class TEstadoTrans3 final : public TEstadoNovo {
public:
    using TEstadoNovo::TEstadoNovo;
    void Executa() override;
    bool Transicao(int acao) override;
};

class TEstadoTrans4 final : public TEstadoNovo {
public:
    using TEstadoNovo::TEstadoNovo;
    void Executa() override;
    bool Transicao(int acao) override;
};

} // namespace zorv::AssistAlteracao
