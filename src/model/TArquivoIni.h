#pragma once

#include <QString>
#include <QStringList>

namespace zorv {

/// The program's settings files in the Windows INI format: "[Section]" and
/// "Key=Value" lines, code page 1252, CR LF. Sections and keys are compared
/// without regard to case; lines the program does not know (comments, other
/// programs' keys) are kept as they are.
///
/// The class routines LeString and GravaString open Zorv2013.ini in the
/// program folder on every call; an object serves the parts that keep a file
/// open for several values (and the report wizard's Zorv.ini).
class TArquivoIni {
public:
    // Sections and keys of Zorv2013.ini.
    static constexpr QStringView SecaoCopiaSeguranca = u"Copia de Seguranca";
    static constexpr QStringView SecaoAnalisador = u"Analisador";
    static constexpr QStringView SecaoGeral = u"Geral";
    static constexpr QStringView SecaoVerificacao = u"Verificacao de Pendencia";
    static constexpr QStringView SecaoImportacao = u"Importacao";
    static constexpr QStringView SecaoAssistG = u"AssistG";
    static constexpr QStringView SecaoGeracao = u"Geracao";
    static constexpr QStringView SecaoPesquisasNI = u"PesquisasNI";
    static constexpr QStringView SecaoPesquisasNome = u"PesquisasNome";

    static constexpr QStringView ChaveDirCsDefault = u"DirCsDefault";
    static constexpr QStringView ChaveDirCsUltimo = u"DirCsUltimo";
    static constexpr QStringView ChaveArqCsDefault = u"ArqCsDefault";
    static constexpr QStringView ChaveArqCsUltimo = u"ArqCsUltimo";
    static constexpr QStringView ChaveAutomatica = u"automatica";
    static constexpr QStringView ChaveExibe = u"exibe";
    static constexpr QStringView ChaveSincronizarComprovante = u"SincronizarComprovante";
    static constexpr QStringView ChaveJahMostrou = u"JahMostrou";
    static constexpr QStringView ChaveExibirAvisos = u"exibirAvisos";
    static constexpr QStringView ChaveDiretorio = u"Diretorio";
    static constexpr QStringView ChaveMascara = u"Mascara";
    static constexpr QStringView ChaveArqImporta = u"ArqImporta";
    static constexpr QStringView ChaveUnidade = u"unidade";
    static constexpr QStringView ChaveDiretorioG = u"diretorio";
    static constexpr QStringView ChaveDisco = u"Disco";

    /// Reads the file (a missing or unreadable file reads as empty).
    explicit TArquivoIni(const QString& caminho);
    /// Zorv2013.ini in the program folder.
    static TArquivoIni Programa();

    const QString& Caminho() const { return m_caminho; }

    QString LeTexto(QStringView secao, QStringView chave, const QString& padrao) const;
    /// A number in decimal (or "$"/"0x" hexadecimal); padrao when not a number.
    qint32 LeInteiro(QStringView secao, QStringView chave, qint32 padrao) const;
    /// Read as a number: 0 false, anything else true.
    bool LeLogico(QStringView secao, QStringView chave, bool padrao) const;
    bool ExisteSecao(QStringView secao) const;
    /// The keys of a section, in file order.
    QStringList Chaves(QStringView secao) const;

    /// Sets a value in memory; an existing key keeps its spelling.
    void GravaTexto(QStringView secao, QStringView chave, const QString& valor);
    void GravaInteiro(QStringView secao, QStringView chave, qint32 valor);
    /// Writes "1" or "0".
    void GravaLogico(QStringView secao, QStringView chave, bool valor);
    void ApagaChave(QStringView secao, QStringView chave);
    void ApagaSecao(QStringView secao);

    /// Writes the file back whole (through a temporary file, so a failed write
    /// leaves the old file intact). False, with a warning in the log, when it
    /// cannot be written or a value has no code page 1252 form.
    [[nodiscard]] bool Salva();

    /// The default of a key of Zorv2013.ini (the backup wizard's defaults for
    /// the backup keys); "" for keys without one.
    static QString Padrao(QStringView secao, QStringView chave);

    /// Opens Zorv2013.ini, reads one value, closes it.
    static QString LeString(QStringView secao, QStringView chave, const QString& padrao);
    /// The same with the key's default.
    static QString LeString(QStringView secao, QStringView chave);
    /// Opens Zorv2013.ini (created when missing), writes one value, closes it.
    /// False when the value could not be written.
    static bool GravaString(QStringView secao, QStringView chave, const QString& valor);

private:
    struct Posicao {
        qsizetype cabecalho = -1; // line of "[secao]", -1 when absent
        qsizetype fim = -1;       // one past the section's last line
    };
    Posicao secao(QStringView nome) const;
    qsizetype linhaDaChave(const Posicao& p, QStringView chave) const;

    QString m_caminho;
    QStringList m_linhas;
};

} // namespace zorv
