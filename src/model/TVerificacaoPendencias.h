#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QAbstractTableModel>
#include <QDateTime>
#include <QStringList>

#include "model/CodigoObjeto.h"
#include "model/IVerificacao.h"
#include "model/TLinhaVerificacao.h"

namespace zorv {

class TErros;
class TZorv;

/// The pending-issues verification over a list of declarations and its
/// result list: the rows the checks write, the counters, the limits, the
/// state of the three button pairs and the file "Verifica.xml". The frame
/// and the report only show what this class holds.
class TVerificacaoPendencias : public QAbstractTableModel, public IVerificacao {
    Q_OBJECT
public:
    enum Coluna { DESCRICAO, A_QUEM_PERTENCE, QUEM_EH, GRAVIDADE, OBJETO, QuantidadeColunas };

    /// How the last run ended. Only a clean run lets a declaration be written.
    enum class Resultado { NaoExecutada, Limpa, ComErros, Incompleta };

    /// What a button pair shows: neither panel (the pair is not used), the
    /// active panel or the greyed one.
    enum class EstadoPar { Oculto, Ativo, Cinza };

    /// The checks of one declaration; true when they found it clean.
    using FnVerifica =
        std::function<bool(TZorv& zorv, TErros& erros, IVerificacao& verificacao, int& contador)>;
    /// Finds a declaration (year and NI set) in the catalogue and opens it.
    using FnLocaliza = std::function<bool(TZorv& zorv)>;
    using FnPosiciona = std::function<void(const QString& pertence, const QString& quemEh, Obj objeto)>;

    /// Width of the text columns of the result file; the keys are never cut.
    static constexpr int LarguraDescricao = 300;
    static constexpr int LarguraChave = 30;

    explicit TVerificacaoPendencias(QObject* parent = nullptr);
    ~TVerificacaoPendencias() override;

    // ---- The run -----------------------------------------------------------
    /// The keys to verify: calendar year (4) followed by the declarant's NI base.
    void SetDeclaracoes(const QStringList& chaves) { m_declaracoes = chaves; }
    const QStringList& Declaracoes() const { return m_declaracoes; }
    /// Replaces the checks (the declaration's own by default).
    void SetFnVerifica(FnVerifica fn) { m_fnVerifica = std::move(fn); }
    /// Replaces the catalogue look-up (by default the installed collection
    /// factory's, made once per run).
    void SetFnLocaliza(FnLocaliza fn) { m_fnLocaliza = std::move(fn); }
    void SetAoPosicionar(FnPosiciona fn) { m_aoPosicionar = std::move(fn); }

    /// Verifies every key in order; `contador` receives the records verified.
    /// An exception of the checks ends the run (marked finished and
    /// incomplete) and goes on to the caller.
    void ExecutaVerificacao(int& contador);
    /// True only when the last run verified every key, was not stopped and
    /// counted no error.
    bool SemPendencias() const { return m_resultado == Resultado::Limpa; }
    Resultado GetResultado() const { return m_resultado; }
    /// The keys of the last run that the catalogue did not find.
    const QStringList& NaoEncontradas() const { return m_naoEncontradas; }
    /// The run's error list; null outside a run.
    TErros* Erros() const { return m_erros.get(); }
    /// The ostensible-partner indicator of the last declaration of a run not stopped.
    quint8 SocioOstensivo() const { return m_socioOstensivo; }
    /// A declaration heading was written by this frame: the RRA month checks
    /// take it from here.
    bool VerificacaoAtiva() const { return m_verificacaoAtiva; }
    /// The elapsed time of the last key.
    const QString& TextoTempo() const { return m_textoTempo; }

    // ---- The frame's state -------------------------------------------------
    bool Terminada() const { return m_terminada; }
    /// Stopped by the user, the errors limit or a stop request of the
    /// program's end (TPedidoParada), which the checks poll between steps.
    bool Interrompida() const override;
    void SetTerminada(bool valor);
    void SetInterrompida(bool valor);
    /// The stop button (and the errors limit).
    void BbStopClick();

    /// The current row can be located.
    bool MostraPosicionar() const { return m_mostraPosicionar; }
    /// Whether the Posicionar pair is used at all (the wizards do not).
    void SetMostraPosicionar(bool valor) { m_usaPosicionar = m_mostraPosicionar = valor; }
    bool MostraParar() const { return m_mostraParar; }
    void SetMostraParar(bool valor) { m_mostraParar = valor; }
    bool SemPosicionar() const { return m_semPosicionar; }
    void SetSemPosicionar(bool valor) { m_semPosicionar = valor; }
    bool Visualizar() const { return m_visualizar; }
    void SetVisualizar(bool valor) { m_visualizar = valor; }

    EstadoPar ParParar() const { return m_parParar; }
    EstadoPar ParPosicionar() const { return m_parPosicionar; }
    EstadoPar ParRelatorio() const { return m_parRelatorio; }
    /// Neither Posicionar nor stop is used: the bottom panel is compact.
    bool Compacto() const { return m_compacto; }
    bool LabelStopVisivel() const { return m_labelStopVisivel; }
    QString TextoStop() const { return m_textoStop; }

    int QuantidadeErros() const { return m_quantidadeErros; }
    int QuantidadeAvisos() const { return m_quantidadeAvisos; }
    int Verificados() const { return m_verificados; }
    bool LimiteAvisosEscrito() const { return m_limiteAvisosEscrito; }

    bool CkbAvisosMarcado() const override { return m_mostrarAvisos; }
    /// The warnings box; the setting is written to the settings file at once.
    void SetMostrarAvisos(bool valor);

    // ---- Rows and locating -------------------------------------------------
    const std::vector<TLinhaVerificacao>& Linhas() const { return m_linhas; }
    /// The current row moved: Posicionar follows whether it can be located.
    void SelecionaLinha(int linha);
    /// The grid's hint for a clicked row.
    QString Dica(int linha) const;
    /// A double click or Posicionar would locate this row now.
    bool PodePosicionar(int linha) const;
    /// Calls the locate callback with the row's keys; false when it may not.
    bool Posiciona(int linha);

    /// Writes the rows to the result file; false when it cannot be written.
    bool GravaArquivo() const;
    static QString CaminhoArquivo();

    static QString TextoMens();
    static QString TextoStopUsuario();
    static QString TextoLimiteErros();
    static QString TextoLimiteAvisos();

    // ---- IVerificacao ------------------------------------------------------
    bool DescarregaErros() override;
    void EscreveLinha(const QString& texto) override;
    void EscreveFundo(const QString& ni, const QString& nome) override;
    void EscreveProcesso(const QString& texto1, const QString& texto2) override;
    void EscreveDeclaracao(const QString& ni, const QString& nome, const QString& ano) override;
    void EscreveRemessas() override;
    void EscreveBeneficiario(const QString& nome) override;
    void EscreveOperadora(const QString& cnpj) override;
    void EscreveBeneficiarioRra(const QString& texto) override;
    void EscreveRra(const QString& origem) override;
    void AtualizaVerificados(int numero) override;

    // ---- QAbstractTableModel -----------------------------------------------
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    /// Flags, button pairs or labels changed.
    void estadoMudou();
    /// A counter changed.
    void contadoresMudaram();

private:
    void acrescenta(TLinhaVerificacao linha);
    void cabecalho(const QString& descricao, const QString& pertence = QString(),
                   const QString& quemEh = QString());
    void paresAoTerminar();
    void finaliza();

    QStringList m_declaracoes;
    FnVerifica m_fnVerifica;
    FnLocaliza m_fnLocaliza;
    FnPosiciona m_aoPosicionar;

    std::vector<TLinhaVerificacao> m_linhas;
    std::unique_ptr<TErros> m_erros;
    QStringList m_naoEncontradas;
    Resultado m_resultado = Resultado::NaoExecutada;
    bool m_todasLimpas = true;
    bool m_falhou = false;
    int m_declaracoesVerificadas = 0;
    QDateTime m_inicio;
    QString m_textoTempo;

    bool m_terminada = true;
    bool m_interrompida = false;
    bool m_mostraPosicionar = true;
    bool m_usaPosicionar = true;
    bool m_mostraParar = true;
    bool m_semPosicionar = false;
    bool m_visualizar = true;
    bool m_mostrarAvisos = true;
    bool m_compacto = false;
    bool m_labelStopVisivel = false;
    QString m_textoStop;
    EstadoPar m_parParar = EstadoPar::Cinza;
    EstadoPar m_parPosicionar = EstadoPar::Cinza;
    EstadoPar m_parRelatorio = EstadoPar::Ativo;

    int m_quantidadeErros = 0;
    int m_quantidadeAvisos = 0;
    int m_verificados = 0;
    bool m_limiteAvisosEscrito = false;
    quint8 m_socioOstensivo = 0;
    bool m_verificacaoAtiva = false;
};

} // namespace zorv
