#pragma once

#include "widgets/TEstadoNovo.h"

namespace zorv::AssistRelatorios {

// The report wizard's seven states, one per page number. Each runs its page's
// entry on arrival; Next (or Finish) goes to the state given at creation.

class TEstadoRelatorios : public TEstadoNovo {
public:
    TEstadoRelatorios(TAssistenteNovo* assistente, int id, int aoAvancar);
    void Executa() override;
    bool Transicao(int acao) override;

private:
    int m_aoAvancar;
};

// Declaration choice, presentation and message pages end the wizard; the
// location page goes on to the saved files.
class TEstadoRelatorios5 final : public TEstadoRelatorios {
public:
    TEstadoRelatorios5(TAssistenteNovo* a, int id) : TEstadoRelatorios(a, id, 0) {}
};
class TEstadoRelatorios7 final : public TEstadoRelatorios {
public:
    TEstadoRelatorios7(TAssistenteNovo* a, int id) : TEstadoRelatorios(a, id, 0) {}
};
class TEstadoRelatorios8 final : public TEstadoRelatorios {
public:
    TEstadoRelatorios8(TAssistenteNovo* a, int id) : TEstadoRelatorios(a, id, 0) {}
};
class TEstadoRelatorios10 final : public TEstadoRelatorios {
public:
    TEstadoRelatorios10(TAssistenteNovo* a, int id) : TEstadoRelatorios(a, id, 0) {}
};
class TEstadoRelatorios11 final : public TEstadoRelatorios {
public:
    TEstadoRelatorios11(TAssistenteNovo* a, int id) : TEstadoRelatorios(a, id, 0) {}
};
class TEstadoRelatorios12 final : public TEstadoRelatorios {
public:
    TEstadoRelatorios12(TAssistenteNovo* a, int id) : TEstadoRelatorios(a, id, 3) {}
};
class TEstadoRelatorios13 final : public TEstadoRelatorios {
public:
    TEstadoRelatorios13(TAssistenteNovo* a, int id) : TEstadoRelatorios(a, id, 0) {}
};

} // namespace zorv::AssistRelatorios
