#pragma once

#include <vector>

#include "editor/exterior/IwkzRemessaVisao.h"

namespace zorv {

/// The payments view the payments-abroad controller builds and keeps. It is
/// never displayed: the payments-abroad form edits the payments in a grid of
/// its own, so this view only holds what the controller hands it (the codes
/// allowed for the declarant, the income types, the taxation forms, the
/// loaded payments). It has no handlers of its own to run: those of the
/// original act only while a form is on screen.
class TfrmValoresRemessa : public IwkzValoresRemessaVisao {
public:
    struct Linha {
        qint32 Id = 0;
        QString Data;
        QString CdRetencao;
        QString CdTipoRendimento;
        QString CdFormaTributacao;
        QString RendimentoPago;
        QString IRRF;
    };
    struct Codigo {
        QString CdRetencao;
        QString Descricao;
        QString TipoBeneficiario;
    };
    struct Tipo {
        qint32 Codigo = 0;
        QString Descricao;
    };
    struct Forma {
        qint32 Codigo = 0;
        QString Descricao;
        bool InZero = false;
        bool InNaoZero = false;
    };

    void Posicionar(const QString& id, const QString& campo) override;
    void LimpaValores() override;
    void FinalizaCarga() override;
    void AdicionaValor(const TwkzValorRemessa& valor) override;
    void AdicionaCdRetencao(const TCodigoRetencao& codigo) override;
    void AdicionaTipoRendimento(const TwkzTipoRendimento& tipo) override;
    void AdicionaFormaTributacao(const TwkzFormaTributacao& forma) override;
    void MostraErro(const TwkzErro& erro) override;
    void FiltraCdRetencao(const QString& tipo) override;
    void SetOnIncluir(TManipulador m) override { m_onIncluir = std::move(m); }
    void SetOnAltera(TManipulador m) override { m_onAltera = std::move(m); }
    void SetOnExclui(TManipulador m) override { m_onExclui = std::move(m); }
    void SetOnValidaCampo(TManipuladorCampo m) override { m_onValidaCampo = std::move(m); }
    void HabilitaValores(bool habilitar) override { m_habilitado = habilitar; }
    qint32 GetCdFormaTributacao() override;
    QString GetCdRetencao() override;
    qint32 GetCdTipoRendimento() override;
    QString GetData() override;
    qint32 GetId() override;
    double GetIRRF() override;
    double GetRendimentoPago() override;
    void SetId(qint32 id) override;
    TZorv* GetZorv() override { return m_zorv; }
    void SetZorv(TZorv* zorv) override { m_zorv = zorv; }

    const std::vector<Linha>& Valores() const { return m_valores; }
    /// The retention codes under the current kind filter.
    std::vector<Codigo> CodigosVisiveis() const;
    const std::vector<Codigo>& Codigos() const { return m_codigos; }
    const std::vector<Tipo>& Tipos() const { return m_tipos; }
    const std::vector<Forma>& Formas() const { return m_formas; }
    bool Habilitado() const { return m_habilitado; }
    int Atual() const { return m_atual; }
    /// "n/m" as the counter reads: n+1/n+1 without a current row.
    QString Contador() const;
    /// The handlers the controller gave (kept, never run by this view).
    bool TemManipuladores() const { return m_onIncluir && m_onAltera && m_onExclui && m_onValidaCampo; }

private:
    Linha* LinhaAtual();

    TZorv* m_zorv = nullptr;
    std::vector<Linha> m_valores;
    std::vector<Codigo> m_codigos;
    std::vector<Tipo> m_tipos;
    std::vector<Forma> m_formas;
    QString m_filtroTipo;
    int m_atual = -1;
    bool m_habilitado = false;
    TManipulador m_onIncluir, m_onAltera, m_onExclui;
    TManipuladorCampo m_onValidaCampo;
};

} // namespace zorv
