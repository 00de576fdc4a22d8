#pragma once

#include <QDate>

namespace zorv {

class IImpressoras;
class ISaidaRelatorio;

/// Helper of the reports: what they ask of the program around them. The
/// owner of a run (the program's services, a test's fixture) holds them and
/// puts them in use for its lifetime with `TUsoRelatorios`; the reports read
/// them through `impressoras()`, `saidaRelatorio()` and
/// `TConstrutorRelatorio::DataImpressao()`, which answer a default for a
/// missing one.
struct TServicosRelatorio {
    /// The printers; none: no destination at all.
    IImpressoras* Impressoras = nullptr;
    /// Where a report goes; none: previews show nothing and printing goes
    /// straight to the current printer.
    ISaidaRelatorio* Saida = nullptr;
    /// The date printed on the pages; invalid: today's.
    QDate DataImpressao = QDate();

    /// The services in use (none until an owner gives them).
    static const TServicosRelatorio& EmUso();
};

/// Puts an owner's services in use while it lives and gives the earlier ones
/// back at its end. `Acrescenta` replaces only the services it is given;
/// `Substitui` replaces all, a missing one then taking its default.
class TUsoRelatorios {
public:
    enum class Modo { Acrescenta, Substitui };

    explicit TUsoRelatorios(const TServicosRelatorio& servicos, Modo modo = Modo::Acrescenta)
        : m_anteriores(s_emUso) {
        const bool substitui = modo == Modo::Substitui;
        if (servicos.Impressoras || substitui)
            s_emUso.Impressoras = servicos.Impressoras;
        if (servicos.Saida || substitui)
            s_emUso.Saida = servicos.Saida;
        if (servicos.DataImpressao.isValid() || substitui)
            s_emUso.DataImpressao = servicos.DataImpressao;
    }
    ~TUsoRelatorios() { s_emUso = m_anteriores; }
    TUsoRelatorios(const TUsoRelatorios&) = delete;
    TUsoRelatorios& operator=(const TUsoRelatorios&) = delete;

private:
    friend struct TServicosRelatorio;
    // Process-wide because reports are made from many windows with no owner
    // at hand; only a TUsoRelatorios changes it.
    static inline TServicosRelatorio s_emUso;
    TServicosRelatorio m_anteriores;
};

inline const TServicosRelatorio& TServicosRelatorio::EmUso() {
    return TUsoRelatorios::s_emUso;
}

} // namespace zorv
