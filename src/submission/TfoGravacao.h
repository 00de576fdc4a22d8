#pragma once

#include <functional>

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include "model/TCodigoRetencao.h"
#include "persistence/InstrucaoSql.h"
#include "submission/EGravacao.h"
#include "submission/TFormatoDeclaracao.h"

class QFile;
class QTemporaryFile;

namespace zorv {

class IProgresso;
class TUnidadeTrabalho;
class TZorv;

namespace fb {
class Connection;
class Query;
} // namespace fb

/// The writer of the declaration file for delivery: reads one declaration
/// from its database file and writes every record in the layout "7C2DE7J",
/// the trailer "FIMZORV|" and the envelope with the identification keys, the
/// reserved area, the MD5 hash and the CRC-32 control value.
///
/// The file is written under a temporary name in the destination folder and
/// renamed only once records, trailer and envelope are complete; a stop, an
/// error or a value the file's own import would refuse removes it.
class TfoGravacao {
public:
    static constexpr qint16 ResultadoGravado = 0;
    static constexpr qint16 ResultadoInterrompido = 102;
    static constexpr qint16 ResultadoNaoCriado = 238;

    TfoGravacao();
    ~TfoGravacao();
    TfoGravacao(const TfoGravacao&) = delete;
    TfoGravacao& operator=(const TfoGravacao&) = delete;

    // ---- set by the coordinator ----
    void SetAnoCalendario(int ano) { m_anoCalendario = ano; }
    void SetAnoReferencia(int ano) { m_anoReferencia = ano; }
    /// The declaration's type, "O" original or "R" rectifying.
    void SetTipo(const QString& tipo) { m_retificadora = tipo; }
    /// The first ten digits of the stored receipt number (empty for none).
    void SetNumeroRecibo(const QString& recibo) { m_recibo = recibo; }
    void SetArquivoBanco(const QString& arquivo) { m_arquivoBanco = arquivo; }
    /// The state of delivery (two letters) for the envelope.
    void SetUf(const QString& uf) { m_uf = uf; }
    /// Progress: the gauge's maximum and the window told each new position
    /// (not owned; may be null). Its cancel request, polled at each
    /// position, sets the stop flag.
    void SetMaximoGauge(int maximo) { m_maximoGauge = maximo; }
    void SetProgresso(IProgresso* progresso) { m_progresso = progresso; }

    /// Tests: told as each written file (the .DEC, then its text copy) has
    /// taken its final name; empty for none.
    using AoRenomear = std::function<void(const QString& nome)>;
    static void SetAoRenomear(AoRenomear aoRenomear);

    // ---- run control ----
    /// The stop flag: the window's cancel sets it; the blocks test it.
    void Para() { m_parado = true; }
    bool Parado() const { return m_parado; }
    /// Set when the writing failed; the file is gone and TextoErro says why.
    bool ErroGravacao() const { return m_erro; }
    QString TextoErro() const { return m_textoErro; }

    /// Writes the file. NomeArquivo comes back with "DEC" as its last three
    /// characters. 0 written (or failed, see ErroGravacao), 102 overwrite
    /// refused or stopped, 238 the file cannot be created.
    qint16 GravaDeclaracao(QString& nomeArquivo, bool gravaTexto);
    /// The same walk without a file: every refusal the writing would stop
    /// at is collected (each text once, in the order met) and the walk goes
    /// on. Empty when GravaDeclaracao would write the declaration. A failure
    /// that ends the walk (no declarant, a database error) is listed too.
    QStringList VerificaGravacao();
    /// VerificaGravacao for the open declaration database, with the year,
    /// kind and receipt of the declaration; empty when no database is open.
    static QStringList RecusasDeclaracao(TZorv& zorv);

    // ---- run state read by the envelope (and tests) ----
    int QtdBeneficiariosPF() const { return m_qtdPF; }
    int QtdBeneficiariosPJ() const { return m_qtdPJ; }
    /// Totals in ten-thousandths of a real.
    qint64 TotalRetido() const { return m_totalRetido; }
    qint64 TotalRetidoJudicial() const { return m_totalJudicial; }
    qint64 TotalRetidoRra() const { return m_totalRra; }
    qint64 TotalRetidoRemessa() const { return m_totalRemessa; }
    /// The reserved area of the last envelope written.
    QByteArray AreaReservada() const { return m_areaReservada; }

    /// The text of an envelope-library code, or empty for a code without one.
    static QString TextoErroEnvelope(int codigo);
    /// Why `arquivo` could not be written (the system's error `erro`) and
    /// what to do, in Portuguese; the system's own words only after "Causa:".
    static QString TextoFalhaArquivo(const QString& arquivo, int erro);
    /// CRC-32 of every byte of the file as ten digits; raises EGravacao when
    /// the file cannot be read.
    static QString CalculaControle(const QString& nomeArquivo);
    /// A CRC-32 as the envelope's control value: ten digits.
    static QString TextoControle(quint32 crc32);

    /// Whether a person of the declarant's own annex is written: its stored
    /// number padded on the left with zeros to nine characters (cut to nine
    /// when longer) begins with a digit.
    static bool NumeroPessoaEscrito(QStringView numero);

    /// The statements the writer runs, as it runs them (the built ones in
    /// each form they take), for the statement inventory.
    static InstrucoesSql Instrucoes();

private:
    /// A row read by column position: a cursor's current row, or one kept.
    /// A row of court values or exempt income kept for later: its code,
    /// its amounts by column (0 for a text column) and its texts.
    struct Guardada {
        QString codigo;
        std::vector<qint64> dinheiro;
        std::vector<std::pair<int, QString>> textos;
    };
    class Linha {
    public:
        Linha(const fb::Query& q) : m_consulta(&q) {} // NOLINT: every cursor reads as a row
        explicit Linha(const Guardada& guardada) : m_guardada(&guardada) {}
        qint64 Dinheiro(int coluna) const;
        QString Texto(int coluna) const;
        /// The cursor whose current row this is; null for a kept row.
        const fb::Query* Consulta() const { return m_consulta; }

    private:
        const fb::Query* m_consulta = nullptr;
        const Guardada* m_guardada = nullptr;
    };

    /// Column positions of one monthly series of a query (-1 for the months
    /// it lacks), found once per prepared statement.
    using Serie = std::array<int, 13>;
    static Serie ResolveSerie(const fb::Query& q, const QString& nome, int meses = 13);
    static std::array<qint64, 13> Valores(const Linha& q, const Serie& serie);
    /// The income, the four deductions and the withheld tax.
    struct Tributaveis {
        Serie rendime, po, pp, dp, pa, retido;
        void Resolve(const fb::Query& q, const QString& prefixo = {}, int meses = 13);
    };
    /// The court values, joined in with the "J_" prefix.
    struct Judiciais {
        Serie anoAnterior, anoAtual, deposito;
        Tributaveis valores;
        int chave = -1; // J_ZORV_ITEM_DK, null when the item has none
        void Resolve(const fb::Query& q);
    };

    // The statements of the blocks and of the envelope, for Instrucoes().
    static InstrucoesSql InstrucoesBlocos();
    static InstrucoesSql InstrucoesEnvelope();
    /// The persons of one code of the declarant's own annex, with court
    /// values joined in or not; ordered by the item key's index when every
    /// person number of the annex has its full width, else padded to it.
    static QString SqlPessoas(bool ordemDoIndice);
    /// Values kept in a table of their own that few items have (court
    /// values, exempt income): the person rows carry only their key, and the
    /// wide columns are read for the items that have them. `lista` begins
    /// with the item key; `tabela` is the table and its alias.
    /// Those of every person of the annex, in the order the codes and
    /// SqlPessoas write them (the item key's last columns make it total),
    /// each with its code last (ITEM_CODIGO):
    static QString SqlApartadosDoAnexo(const QString& lista, const QString& tabela, bool ordemDoIndice);
    static QString ListaJudiciais();
    static QString ListaIsentos();
    /// The companies of one code, ordered as SqlPessoas orders persons.
    static QString SqlEmpresas(bool ordemDoIndice);
    static QString SqlItensFundo();
    static QString SqlProcessos();

    // File order.
    void GeraCabecalho();
    void GeraRespo();
    void GeraIDREC();
    void GeraFCI();
    void GeraProcesso();
    void GeraRRA();
    void GeraPlanoSaude();
    void GeraRemessa();
    void GeraInfoComp();
    void FinalizaProcesso();
    void GravaEnvelope(const QString& arquivo);
    QByteArray MontaAreaReservada();

    // Beneficiaries.
    void GeraPFBene(const QString& tribu, const QString& isentos, bool subjudice, bool ordemDoIndice);
    void GeraPJBene(const QString& tribu, bool ordemDoIndice);
    void GeraBenePFFCI(fb::Query& fundo);
    /// The court values of an item joined into its row (one left join on the
    /// item key `chave`, no cursor per item): the columns, each named "J_" +
    /// its own name, and the join. A row without them has a null J_ZORV_ITEM_DK.
    static QString ColunasJudiciais();
    static QString JuncaoJudiciais(const QString& chave);
    /// The court records of the current row.
    void GravaJudiciais(const Linha& q, const Judiciais& c);

    /// The cursor of one kind of such values, by order.
    struct Apartados {
        std::array<std::unique_ptr<fb::Query>, 2> doAnexo;
        int colunaCodigo = -1;
        // The cursor's current row was handed out: the next search moves on.
        bool entregue = false;
        // The keys of the items that have such values, sorted.
        std::vector<qint64> chaves;
        bool chavesLidas = false;
        // The codes whose persons are still to be written and ask for these
        // values; rows the cursor passes under them are kept, by item key,
        // for an item met out of the cursor's order (persons alike in the
        // sort).
        QSet<QString> codigosPorVir;
        std::unordered_map<qint64, Guardada> guardadas;
        Guardada entregueGuardada;
        bool Tem(qint64 item) const;
        /// The code is written: its kept rows are not needed any more.
        void Encerra(const QString& codigo);
    };
    /// Reads the keys of `a` once per generation.
    void LeChaves(Apartados& a, const QString& sql);
    /// Opens the annex's cursor once per generation; true when it did (its
    /// columns to resolve).
    bool AbreApartados(Apartados& a, const QString& lista, const QString& tabela, bool ordemDoIndice);
    /// The row of `item`: kept from an earlier pass, or the annex's cursor
    /// read forward to it. The cursor is read once per generation: no query
    /// per item. A refusal when the item has none, which its key says it has.
    std::optional<Linha> LocalizaApartados(Apartados& a, bool ordemDoIndice, qint64 item,
                                           const QString& tipo);
    /// The income, the four deductions and the withheld tax of the current
    /// row, the tax added to the declaration's total.
    void GravaTributaveis(const fb::Query& q, const Tributaveis& c);
    /// Writes the value record unless its values do not sum above zero;
    /// answers the values so the caller can add them to a total.
    std::array<qint64, 13> GravaMensal(const Linha& q, const Serie& serie, const QString& tag,
                                       bool dozeMeses = false);

    // The retention code and beneficiary the value records stand under.
    /// Makes the code of the annex ("0" own, "1" funds, "2" processes) the
    /// current one, read from CODRET as the import reads it.
    void SelecionaCodigo(const QString& codigo, const QString& anexo);
    /// The beneficiary (its number as written) of the next value records.
    void SelecionaBeneficiario(const QString& ni, bool pj);
    /// Fails the generation when the current code does not admit the value
    /// record for the current beneficiary: the import would refuse it.
    void VerificaCodigoValores(const QString& tag);
    /// The same with the record's type already known (-1 none).
    void VerificaCodigoValores(const QString& tag, int tipo);

    /// A value record's tag and layout, found once per tag.
    struct RegistroValores {
        QString tag;
        QByteArray bytes;
        TFormatoDeclaracao::Leiaute leiaute;
    };
    const RegistroValores& RegistroDe(const QString& tag);

    // Lines, progress, helpers.
    void GravaLinha(const QString& linha);
    /// Writes out the records held in m_saida; a failure raises with its cause.
    void Descarrega();
    void AvancaGauge();
    /// Tells the window the gauge's position and stops when it asks to.
    void InformaProgresso();
    bool PassoDeRefresco() const;
    std::unique_ptr<fb::Query> NovaConsulta(const QString& sql);
    /// A refusal: raises EGravacao, or in the check-only run notes it and returns.
    void Falha(const QString& mensagem, EGravacao::Tipo tipo = EGravacao::Tipo::Recusa);
    /// `arquivo` could not be written (errno `erro`, 0 for unknown): raises EGravacao.
    [[noreturn]] static void FalhaArquivo(const QString& arquivo, int erro);
    /// Connects, runs the steps in file order and disconnects; failures raise.
    void PercorreDeclaracao();
    /// The complete file, and its text copy when one was made, take their
    /// final names (`existente`: the earlier file in another spelling).
    qint16 Renomeia(QTemporaryFile& temporario, QTemporaryFile* texto, const QString& nomeArquivo,
                    const QString& nomeTexto, const QString& existente);
    void Desconecta();

    // Members of the generation.
    int m_anoCalendario = 0;
    int m_anoReferencia = 2013;
    QString m_retificadora;
    QString m_recibo;
    QString m_arquivoBanco;
    // The .DEC being written, by its final name (for messages).
    QString m_nomeFinal;
    QString m_uf;
    bool m_gravaTexto = false;
    int m_maximoGauge = 0;
    IProgresso* m_progresso = nullptr;

    // Declarant, read by GeraRespo.
    TFormatoDeclaracao::Declarante m_declaranteArquivo;
    QString m_nomeDeclarante;
    QString m_niDeclarante;
    QString m_niResponsavel;
    QString m_dataEvento;
    int m_tipoEvento = 0;
    QString m_natureza;
    QString m_situacaoEspecial;
    bool m_admFundos = false;
    bool m_copa = false;
    bool m_indicadorProcesso = false;
    bool m_indicadorPlanoSaude = false;
    bool m_indicadorExterior = false;

    // Value records: checked against the code outside the RRA block.
    struct ContextoValores {
        bool verifica = false;
        TCodigoRetencao codigo;
        QString beneficiario;
        bool pj = false;
    };
    ContextoValores m_valores;
    std::unique_ptr<fb::Query> m_codigos;
    QHash<QString, TCodigoRetencao> m_codigosLidos; // annex + "|" + code

    // Run state.
    std::unique_ptr<fb::Connection> m_banco;
    // Every read of the walk: one read-only snapshot.
    std::unique_ptr<TUnidadeTrabalho> m_leitura;
    // The persons' statement of a code, by order, and the
    // companies' by order: prepared once per generation, their columns
    // found once.
    struct Pessoas {
        std::unique_ptr<fb::Query> consulta;
        Tributaveis tributaveis;
        Serie molestia{}, bolsa{}, copa{};
        int ni = -1, nome = -1, laudo = -1, item = -1;
    };
    std::array<Pessoas, 2> m_pessoas;
    // Court values and exempt income of the persons, read apart; their
    // columns lie at the same positions in the statements by code and by key.
    Apartados m_judiciais, m_isentos;
    Judiciais m_colunasJudiciais;
    struct Isentos {
        Serie rip65{}, dac{}, pdv{}, ap{};
        int titsoc = -1, lucdiv = -1, outro = -1, descOutro = -1;
    };
    Isentos m_colunasIsentos;
    struct Empresas {
        std::unique_ptr<fb::Query> consulta;
        Serie rendime{}, retido{};
        int ni = -1, nome = -1;
    };
    std::array<Empresas, 2> m_empresas;
    QFile* m_arquivo = nullptr;
    // Records not yet written to m_arquivo (written through its descriptor,
    // so that a failure keeps its errno).
    QByteArray m_saida;
    QByteArray m_linhaBytes;
    // The value record being formed, and the layouts of those met so far.
    QByteArray m_linhaValores;
    std::vector<RegistroValores> m_registrosValores;
    int m_qtdPF = 0;
    int m_qtdPJ = 0;
    qint64 m_totalRetido = 0;
    qint64 m_totalJudicial = 0;
    qint64 m_totalRra = 0;
    qint64 m_totalRemessa = 0;
    int m_posicaoGauge = 0;
    int m_passoRefresco = 10;
    bool m_parado = false;
    bool m_erro = false;
    bool m_somenteVerifica = false;
    QStringList m_recusas;
    QString m_textoErro;
    QByteArray m_areaReservada;
};

} // namespace zorv
