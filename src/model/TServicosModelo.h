#pragma once

namespace zorv {

class TConsultasAnexoFC;
class TConsultasVerificacao;
class TConsultasZorvItem;
class TFabricaColecoes;
class TTabelasRemessa;

/// Helper of the model: the look-ups a declaration asks of the database. The
/// owner of a run (the program's services, a test's fixture) holds them and
/// puts them in use for its lifetime with `TUsoServicos`; the model reads
/// each through its class's `Atual()`.
struct TServicosModelo {
    TFabricaColecoes* Fabrica = nullptr;
    TConsultasZorvItem* ConsultasItem = nullptr;
    TConsultasAnexoFC* ConsultasAnexo = nullptr;
    TConsultasVerificacao* ConsultasVerificacao = nullptr;
    TTabelasRemessa* TabelasRemessa = nullptr;

    /// The look-ups in use (none until an owner gives them).
    static const TServicosModelo& EmUso();
};

/// Puts an owner's look-ups in use while it lives and gives the earlier ones
/// back at its end. `Acrescenta` replaces only the look-ups it is given (an
/// owner that adds a fake to the run's others); `Substitui` replaces all, a
/// missing one then missing.
class TUsoServicos {
public:
    enum class Modo { Acrescenta, Substitui };

    explicit TUsoServicos(const TServicosModelo& servicos, Modo modo = Modo::Acrescenta)
        : m_anteriores(s_emUso) {
        const bool substitui = modo == Modo::Substitui;
        troca(s_emUso.Fabrica, servicos.Fabrica, substitui);
        troca(s_emUso.ConsultasItem, servicos.ConsultasItem, substitui);
        troca(s_emUso.ConsultasAnexo, servicos.ConsultasAnexo, substitui);
        troca(s_emUso.ConsultasVerificacao, servicos.ConsultasVerificacao, substitui);
        troca(s_emUso.TabelasRemessa, servicos.TabelasRemessa, substitui);
    }
    ~TUsoServicos() { s_emUso = m_anteriores; }
    TUsoServicos(const TUsoServicos&) = delete;
    TUsoServicos& operator=(const TUsoServicos&) = delete;

private:
    friend struct TServicosModelo;
    template <class T> static void troca(T*& atual, T* novo, bool substitui) {
        if (novo || substitui)
            atual = novo;
    }

    // Process-wide because the model's objects are made in many places with
    // no owner at hand; only a TUsoServicos changes it.
    static inline TServicosModelo s_emUso;
    TServicosModelo m_anteriores;
};

inline const TServicosModelo& TServicosModelo::EmUso() {
    return TUsoServicos::s_emUso;
}

} // namespace zorv
