#pragma once

#include <memory>

#include <QString>
#include <QStringList>

#include "persistence/InstrucaoSql.h"

namespace zorv {

class IProgresso;
class TZorv;
class TfoGravacao;

/// Stands between the generation wizard and the writer: names the
/// declaration file and its receipt, refuses to write when the declaration
/// was already delivered (its receipt exists) or the destination's
/// filesystem is too full, counts the items for the progress gauge and runs
/// the writer. Result codes double as message numbers.
class TArquivoZorv {
public:
    static constexpr qint16 Gravado = 0;
    static constexpr qint16 SemEspaco = 99;
    static constexpr qint16 ReciboExiste = 100;
    static constexpr qint16 Interrompido = 102;
    static constexpr qint16 NaoCriado = 238;

    /// Removes a left-over "Recibo.ini" of the data folder.
    TArquivoZorv();
    virtual ~TArquivoZorv();
    TArquivoZorv(const TArquivoZorv&) = delete;
    TArquivoZorv& operator=(const TArquivoZorv&) = delete;

    /// "Declaracoes Gravadas QXA/Zorv2013/<NI>/<ano>" under `raiz` (the
    /// mapping of the standard folder on drive C: is the program folder).
    static QString PastaPadrao(const QString& raiz, const QString& ni, const QString& ano);
    /// NI + "-ZORV-2013-" + year + kind + situation + ".DEC"; ".REC" for the
    /// receipt. Extensions have one canonical case; existing files are
    /// looked up without regard to case.
    static QString NomeArquivo(const QString& ni, const QString& ano, bool retificadora, bool especial,
                               bool pessoa);
    static QString NomeRecibo(const QString& ni, const QString& ano, bool retificadora, bool especial,
                              bool pessoa);
    /// Items that fit in that many free bytes: (bytes - 102400) / 730, whole.
    static qint64 ItensQueCabem(qint64 bytesLivres);
    /// The count of items for the gauge, for the statement inventory.
    static InstrucoesSql Instrucoes();
    /// The states' codes of the catalogue, sorted; empty when it cannot be read.
    static QStringList SiglasUf();

    /// Writes the declaration to `nomeArquivo` (its extension is made
    /// ".DEC"). `quantidade` is the item count of the verification; `lista`
    /// its list, whose first entry begins with the calendar year. `raiz` is
    /// the root of the standard folder where a receipt is looked for;
    /// `arquivoBanco` the declaration's database file. Answers 0 written
    /// (see ErroGravacao), 99, 100, 102 or 238.
    qint16 GravaArquivo(QString& nomeArquivo, int quantidade, const QString& raiz, const QStringList& lista,
                        TZorv& zorv, const QString& arquivoBanco, const QString& uf, bool gravaTexto);
    /// The receipt of the declaration being generated exists in the standard
    /// folder under `raiz`.
    bool ExisteRecibo(const QString& raiz) const;
    /// The earlier-year import's entry: nothing to do.
    int ImportaDeclaracaoGravada() { return 0; }

    /// The window that shows the writer's progress (the gauge counts the
    /// items) and whose cancel request stops it; not owned, may be null.
    void SetProgresso(IProgresso* progresso) { m_progresso = progresso; }
    bool ErroGravacao() const { return m_erro; }
    QString TextoErro() const { return m_textoErro; }
    QString UltimoArquivo() const { return m_ultimoArquivo; }

protected:
    /// Free bytes of the filesystem that holds `pasta` (its nearest existing
    /// ancestor); -1 when it cannot be read.
    virtual qint64 EspacoLivre(const QString& pasta) const;

private:
    TZorv* m_zorv = nullptr;
    std::unique_ptr<TfoGravacao> m_gravacao;
    IProgresso* m_progresso = nullptr;
    bool m_erro = false;
    QString m_textoErro;
    QString m_ultimoArquivo;
};

} // namespace zorv
