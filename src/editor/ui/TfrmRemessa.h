#pragma once

#include <memory>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "editor/SlotsDeclaracao.h"
#include "editor/exterior/IwkzRemessaVisao.h"
#include "model/exterior/TwkzPais.h"

class QTableView;

namespace zorv {

namespace Ui {
class TfrmRemessa;
}

class TBotaoFerramenta;
class TModeloValoresRemessa;
class TwkzRemessa;
class TwkzRemessaControlador;
class TwkzRemessaDAO;
class TfrmRelFonteBeneficiario;
class TfrmPesquisarRemessa;

/// The payments-abroad page: the beneficiaries abroad of the declaration, one
/// at a time in the upper panel, and the payments of the one shown in the
/// grid below. It stores its rows itself through the data access; the
/// controller checks each field as the user leaves it.
class TfrmRemessa : public QWidget, public IFormRemessa, public IwkzRemessaVisao {
    Q_OBJECT
public:
    enum class Estado { Navega, Edita, Insere };

    explicit TfrmRemessa(QWidget* parent = nullptr);
    ~TfrmRemessa() override;

    // IFormRemessa
    QWidget* Widget() override { return this; }
    void SetZorv(TZorv* zorv) override;
    void FocaTipoBeneficiario() override;
    void FocaNi() override;
    void atualizaFormExterno() override;
    IControladorRemessa& Controlador() override;

    // IwkzRemessaVisao
    void Posicionar(const QString& id, const QString& objeto, const QString& campo) override;
    void AdicionaPais(const TwkzPais& pais) override;
    void Iniciar() override;
    QString GetBairro() override;
    QString GetCdPais() override;
    QString GetCidade() override;
    QString GetComplemento() override;
    QString GetCxPostal() override;
    qint32 GetId() override;
    QString GetCdRelFonteBeneficiario() override;
    QString GetInTipoBeneficiario() override;
    QString GetLogradouro() override;
    QString GetNif() override;
    QString GetInBenefDispensaNif() override;
    QString GetInPaisDispensaNif() override;
    QString GetNumero() override;
    QString GetNi() override;
    QString GetNome() override;
    QString GetTelefone() override;
    QString GetEstado() override;
    void SetId(qint32 id) override;
    void SetOnSalvar(TManipulador m) override { m_onSalvar = std::move(m); }
    void SetOnExcluir(TManipulador m) override { m_onExcluir = std::move(m); }
    void SetOnIncluir(TManipulador m) override { m_onIncluir = std::move(m); }
    void SetOnHabilitaValores(TManipulador m) override { m_onHabilitaValores = std::move(m); }
    void SetOnCarregaValores(TManipulador m) override { m_onCarregaValores = std::move(m); }
    void SetOnLimpaValores(TManipulador m) override { m_onLimpaValores = std::move(m); }
    void SetOnValidaCampo(TManipuladorCampo m) override { m_onValidaCampo = std::move(m); }
    void SetOnJaExiste(TManipuladorTeste m) override { m_onJaExiste = std::move(m); }
    TZorv* GetZorv() override { return m_zorv; }
    void SetFormValores(TfrmValoresRemessa*) override {}
    void MostraErro(const TwkzErro& erro) override;
    void PosicionaFicha(int) override {}

    // The toolbar's actions.
    void Primeira();
    void Anterior();
    void Proxima();
    void Ultima();
    void Inclui();
    void Exclui();
    void Desfaz();
    void Pesquisa();
    void EscolheRelacao();
    // The payments' buttons.
    void IncluiValor();
    void ExcluiValor();
    void DesfazValor();

    /// Stores the row being edited or entered (every check first); false
    /// when refused or abandoned.
    bool GravaLinha();
    /// Stores the payment being edited or entered; false when refused.
    bool GravaValor();
    Estado GetEstadoLinha() const { return m_estado; }
    int Quantidade() const { return int(m_linhas.size()); }
    TModeloValoresRemessa& Valores() { return *m_valores; }
    /// The latest date a payment may have (the event date, else 31/12).
    QDate DataMaxima() const;
    /// The widget of a field code (0 taken as the street).
    QWidget* ControleDoCampo(int campo) const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void MontaBotoes();
    void InstalaSaidas();
    void MostraLinha(int indice);
    void NovaLinha();
    void LimpaCampos();
    void AtualizaTela();
    void AtualizaContador();
    void AtualizaBotoes();
    void AtualizaTipo();
    void AtualizaMotivos();
    void AtualizaRelacao();
    void CarregaValores();
    void AtualizaTotais();
    void Marca();
    bool Recusa(const QString& mensagem, QWidget* foco);
    bool ValidaNif();
    /// false when the row repeats another beneficiary (said to the user).
    bool VerificaDuplicidade();
    bool FocoDentro(QWidget* destino) const;
    bool ChecaCampo(quint8 campo, QWidget* destino);
    bool EntraGrade();
    bool SaiGrade();
    void SelecionaColuna(int coluna);
    int Indice(qint32 id) const;
    bool LinhaIncompleta() const;

    std::unique_ptr<Ui::TfrmRemessa> m_ui;
    TZorv* m_zorv = nullptr;
    std::unique_ptr<TwkzRemessaControlador> m_controlador;
    // The grid's editors read the lists through it.
    TwkzRemessaControlador* m_controladorBruto = nullptr;
    // Set once the focus entered the grid, until it leaves it (its editors are inside).
    bool m_naGrade = false;
    std::vector<QPointer<QObject>> m_saidas;
    std::unique_ptr<TwkzRemessaDAO> m_dao;
    std::vector<std::unique_ptr<TwkzRemessa>> m_linhas;
    std::vector<TwkzPais> m_paises;
    int m_atual = -1;
    Estado m_estado = Estado::Navega;
    QString m_nifLembrado;
    bool m_carregando = false;
    bool m_incluindo = false;
    TModeloValoresRemessa* m_valores = nullptr;
    TfrmRelFonteBeneficiario* m_relacao = nullptr;
    QPointer<TfrmPesquisarRemessa> m_pesquisa;
    TBotaoFerramenta *m_bbFirst = nullptr, *m_btnPesquisar = nullptr, *m_bbPrior = nullptr,
                     *m_bbNext = nullptr, *m_bbLast = nullptr, *m_bbAdd = nullptr, *m_bbDelete = nullptr,
                     *m_bbDesfazer = nullptr;
    TBotaoFerramenta *m_btnIncluiValor = nullptr, *m_btnExcluiValor = nullptr, *m_btnDesfazValor = nullptr;
    TManipulador m_onSalvar, m_onExcluir, m_onIncluir, m_onHabilitaValores, m_onCarregaValores,
        m_onLimpaValores;
    TManipuladorCampo m_onValidaCampo;
    TManipuladorTeste m_onJaExiste;
};

/// Made by the declaration frame for its page "Remessa".
std::unique_ptr<IFormRemessa> CriaFormRemessa(QWidget* parent);

} // namespace zorv
