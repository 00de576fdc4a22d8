#pragma once

#include <QString>
#include <QStringList>

#include "persistence/InstrucaoSql.h"
#include "persistence/TCatalogoPendente.h"
#include "shell/ICompactador.h"

namespace zorv {

class TServicoBancos;

/// The work of the restore wizard without its window: the checks of the
/// archive named, its expansion into the staging folder, the checks of what
/// came out, and the replacement of the data folder's files.
///
/// The whole data is replaced all or nothing: the current files go into a
/// folder of their own inside the data folder and come back when any step
/// fails; they are removed only after the new catalogue opened.
class TRestauracaoCopia {
public:
    /// The file steps of the replacement; tests make one fail.
    class Passos {
    public:
        virtual ~Passos() = default;
        /// Renames a file (over an existing one); false on failure.
        virtual bool Move(const QString& de, const QString& para);
        /// The restored catalogue opens and reads as this year's.
        virtual bool VerificaCatalogo(const QString& caminho, QString& causa);
    };

    /// Over the databases in use, or `bancos`.
    explicit TRestauracaoCopia(ICompactador& compactador, Passos* passos = nullptr,
                               TServicoBancos* bancos = nullptr);

    void LeConfiguracoes();
    void SetUmaDeclaracao(bool valor) { m_umaDeclaracao = valor; }
    bool UmaDeclaracao() const { return m_umaDeclaracao; }
    /// Without a readable catalogue only the whole data can come back.
    bool SoBancoTodo() const;

    /// The text page 2 proposes on entry, given the edit's current text.
    QString Proposta(const QString& atual);
    /// Where the archive's browser starts: the folder of the edit's `texto`,
    /// else `PastaPadrao`, else the program folder's backup folder (where
    /// backups go when nothing is recorded), else the program folder; the
    /// first that exists. Creates no folder.
    QString PastaProcura(const QString& texto) const;
    /// Leaving page 2: the archive exists, its folder too. Messages go to the user.
    bool ValidaOrigem(const QString& texto);
    /// Set when the last ValidaOrigem refused a folder that does not exist
    /// (the window then empties its edit).
    bool PastaInexistente = false;
    /// Expands the archive into the emptied staging folder and checks what
    /// came out; for one declaration, asks before the one it holds replaces
    /// the file already in the data folder. False leaves the staging folder empty.
    bool Expande(const ICompactador::Progresso& progresso);
    /// Puts the staged files in place (all or nothing for the whole data).
    bool Substitui();
    /// Empties the staging folder (its files, not its sub-folders).
    void EsvaziaTemporaria() const;

    /// The error page's text for the outcome.
    QString TextoErro() const;
    /// The question of the confirmation page.
    static QString TextoConfirmacao(int atual, int nova);
    /// The question before a declaration is replaced, naming the declarant
    /// (NR_PF_PJ is the number's base, as the header keeps it).
    static QString TextoSobrescrita(const QString& inPfPj, const QString& nrPfPj, const QString& nome,
                                    const QString& ano);
    /// A count written in words, feminine ("uma", "duas", "vinte e uma").
    static QString PorExtenso(int valor);

    QString PastaPadrao;
    QString PastaUltima;
    QString ArquivoPadrao;
    QString ArquivoUltimo;
    QString PastaDados;
    QString PastaTemporaria;
    QString Origem;
    int ResultadoDescompressao = 0;
    int QuantidadeAtual = 0;
    int QuantidadeNova = 0;
    int AnoBanco = 0;
    /// A further explanation for the error page (a refused establishment).
    QString Mensagem;
    /// Why the last step failed.
    QString Causa;

private:
    bool SubstituiBanco();
    bool SubstituiDeclaracao();
    /// Puts the staged declaration `arquivo` over `destino`, its catalogue row following.
    bool Instala(const QString& arquivo, const QString& destino, const TCatalogoPendente::Parametros& linha,
                 int situacao);
    bool Falha(const QString& causa);
    /// The declarant of a staged declaration file, from its header; a file
    /// not named after its header is refused.
    bool LeDeclarante(const QString& arquivo, QString& inPfPj, QString& nrPfPj, QString& nome, QString& ano);

    ICompactador& m_compactador;
    TServicoBancos& m_bancos;
    Passos m_passosPadrao;
    Passos* m_passos;
    /// The question of TextoSobrescrita: true for Sim.
    bool ConfirmaSobrescrita(const QString& texto);
    bool m_umaDeclaracao = false;
    QString m_textoErro;
    QStringList m_declaracoesNovas; // ARQUIVO of the staged catalogue
};

} // namespace zorv
