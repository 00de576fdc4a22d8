#pragma once

#include <memory>

#include <QString>

#include "editor/SlotsDeclaracao.h"
#include "editor/exterior/IwkzRemessaVisao.h"

namespace zorv {

class TwkzRemessa;
class TwkzValorRemessa;
class TwkzRemessaDAO;
class TwkzPaisDAO;
class TwkzValorRemessaDAO;

/// The payments of one beneficiary abroad, between their view and the database.
class TwkzValoresRemessaControlador {
public:
    TwkzValoresRemessaControlador(IwkzValoresRemessaVisao& visao, TwkzRemessa& remessa);
    ~TwkzValoresRemessaControlador();

    void CarregaCodigosRetencao();
    void CarregaTiposRendimento();
    void CarregaFormasTributacao();
    void CarregaValores(qint32 idRemessa);
    void LimpaValores();
    void HabilitaValores(bool habilitar);
    void ObtemDaVisao();

    void Incluir();
    void Altera();
    void Exclui();
    void ValidaCampo(quint8 campo);

    qint32 IdRemessa() const { return m_idRemessa; }
    TwkzValorRemessa& Valor() { return *m_valor; }

private:
    IwkzValoresRemessaVisao& m_visao;
    std::unique_ptr<TwkzValorRemessaDAO> m_dao;
    std::unique_ptr<TwkzValorRemessa> m_valor;
    qint32 m_idRemessa = 0;
    TwkzRemessa& m_remessa;
};

/// The beneficiaries abroad: reads the view's current row into the work
/// model, checks it, and answers through the view. It owns the hidden
/// payments view and its controller.
class TwkzRemessaControlador : public IControladorRemessa {
public:
    explicit TwkzRemessaControlador(IwkzRemessaVisao& visao);
    ~TwkzRemessaControlador() override;

    void ObtemDaVisao(TwkzRemessa& remessa);
    /// Shows a beneficiary for a pending issue; the key "0" is no beneficiary.
    void Posiciona(const QString& id, const QString& objeto, const QString& campo) override;
    void PosicionaFicha(int codigo) override;

    void Salvar();
    void Excluir();
    void Incluir();
    void CarregaValores();
    void LimpaValores();
    void HabilitaValores();
    bool JaExiste();
    void ValidaCampo(quint8 campo);

    TwkzRemessa& Remessa() { return *m_remessa; }
    TfrmValoresRemessa& FormValores() { return *m_formValores; }
    TwkzValoresRemessaControlador& ControladorValores() { return *m_controladorValores; }

private:
    void CarregaPaises();
    QString TipoFJ() const;

    IwkzRemessaVisao& m_visao;
    std::unique_ptr<TwkzRemessaDAO> m_remessaDAO;
    std::unique_ptr<TwkzPaisDAO> m_paisDAO;
    std::unique_ptr<TwkzRemessa> m_remessa;
    std::unique_ptr<TfrmValoresRemessa> m_formValores;
    std::unique_ptr<TwkzValoresRemessaControlador> m_controladorValores;
};

} // namespace zorv
