/*
 * Holds an INI file as a list of text lines and answers each lookup by scanning that list again,
 * so there is no parsed copy to keep in step. The constructor loads the lines, the readers locate
 * a section and then a key inside it, and the setters and erasers edit the list in memory. Nothing
 * reaches the disk until Salva, which writes the whole list. The static read and write routines
 * wrap this cycle for single values, loading the program's file anew on each call.
 */
#include "model/TArquivoIni.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "platform/files/Folders.h"
#include "platform/text/Cp1252.h"

namespace zorv {

namespace {

bool mesmoNome(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The name of a "[section]" line, or a null view when the line is not one.
QStringView nomeSecao(QStringView linha) {
    const QStringView t = linha.trimmed();
    // "[ Geral ] x" gives "Geral": text after the first closing bracket is ignored. "[]" gives an
    // empty view that is not null, so it still counts as a header.
    if (t.size() < 2 || t.front() != u'[')
        return {};
    const qsizetype fecha = t.indexOf(u']');
    if (fecha < 0)
        return {};
    return t.sliced(1, fecha - 1).trimmed();
}

bool ehComentario(QStringView linha) {
    const QStringView t = linha.trimmed();
    return t.startsWith(u';') || t.startsWith(u'#');
}

} // namespace

TArquivoIni::TArquivoIni(const QString& caminho) : m_caminho(caminho) {
    QFile f(caminho);
    if (!f.exists())
        return;
    if (!f.open(QIODevice::ReadOnly)) {
        qWarning() << "Não foi possível ler" << caminho << f.errorString();
        return;
    }
    const QString texto = cp1252::decode(f.readAll());
    // Splitting at LF and dropping the CR afterwards loads both kinds of line break; Salva then
    // writes CR LF for every line.
    m_linhas = texto.split(u'\n');
    for (QString& l : m_linhas) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    // The final line break leaves an empty last piece.
    if (!m_linhas.isEmpty() && m_linhas.constLast().isEmpty())
        m_linhas.removeLast();
}

TArquivoIni TArquivoIni::Programa() {
    return TArquivoIni(folders::settingsFilePath());
}

// The first header with the name wins, and a later section of the same name is not looked at. The
// range ends at the next header of whatever name, or at the end of the list; both fields stay -1
// when the section is absent.
TArquivoIni::Posicao TArquivoIni::secao(QStringView nome) const {
    Posicao p;
    for (qsizetype i = 0; i < m_linhas.size(); ++i) {
        const QStringView s = nomeSecao(m_linhas.at(i));
        if (s.isNull())
            continue;
        if (p.cabecalho >= 0) {
            p.fim = i;
            return p;
        }
        if (mesmoNome(s, nome))
            p.cabecalho = i;
    }
    if (p.cabecalho >= 0)
        p.fim = m_linhas.size();
    return p;
}

// Searches only between the header and p.fim, so p must come from secao() with no edit in between,
// as inserting or removing lines shifts the indexes. Of duplicate keys the first is found; a line
// without "=" is passed over.
qsizetype TArquivoIni::linhaDaChave(const Posicao& p, QStringView chave) const {
    if (p.cabecalho < 0)
        return -1;
    for (qsizetype i = p.cabecalho + 1; i < p.fim; ++i) {
        const QString& l = m_linhas.at(i);
        if (ehComentario(l))
            continue;
        const qsizetype igual = l.indexOf(u'=');
        if (igual >= 0 && mesmoNome(QStringView(l).left(igual).trimmed(), chave))
            return i;
    }
    return -1;
}

QString TArquivoIni::LeTexto(QStringView secao, QStringView chave, const QString& padrao) const {
    const qsizetype i = linhaDaChave(this->secao(secao), chave);
    if (i < 0)
        return padrao;
    const QString& l = m_linhas.at(i);
    // Cut at the first "=", so a value may itself contain one: "Mascara=a=b" reads as "a=b".
    return l.mid(l.indexOf(u'=') + 1).trimmed();
}

qint32 TArquivoIni::LeInteiro(QStringView secao, QStringView chave, qint32 padrao) const {
    // A missing key reads as an empty text, which fails the conversion below and so ends in padrao
    // too. "$1F" and "0x1F" both give 31.
    const QString texto = LeTexto(secao, chave, QString());
    bool ok = false;
    qint32 valor = 0;
    if (texto.startsWith(u'$'))
        valor = texto.mid(1).toInt(&ok, 16);
    else if (texto.startsWith(QStringLiteral("0x"), Qt::CaseInsensitive))
        valor = texto.mid(2).toInt(&ok, 16);
    else
        valor = texto.toInt(&ok, 10);
    return ok ? valor : padrao;
}

bool TArquivoIni::LeLogico(QStringView secao, QStringView chave, bool padrao) const {
    // The default travels as 1 or 0, so a value that is not a number also yields padrao.
    return LeInteiro(secao, chave, padrao ? 1 : 0) != 0;
}

bool TArquivoIni::ExisteSecao(QStringView secao) const {
    return this->secao(secao).cabecalho >= 0;
}

QStringList TArquivoIni::Chaves(QStringView secao) const {
    QStringList chaves;
    const Posicao p = this->secao(secao);
    if (p.cabecalho < 0)
        return chaves;
    for (qsizetype i = p.cabecalho + 1; i < p.fim; ++i) {
        const QString& l = m_linhas.at(i);
        const qsizetype igual = l.indexOf(u'=');
        if (!ehComentario(l) && igual >= 0)
            chaves.append(l.left(igual).trimmed());
    }
    return chaves;
}

void TArquivoIni::GravaTexto(QStringView secao, QStringView chave, const QString& valor) {
    const Posicao p = this->secao(secao);
    if (p.cabecalho < 0) {
        // A new section is set off by one blank line, unless the list is empty or already ends in
        // one.
        if (!m_linhas.isEmpty() && !m_linhas.constLast().trimmed().isEmpty())
            m_linhas.append(QString());
        m_linhas.append(u'[' + secao.toString() + u']');
        m_linhas.append(chave.toString() + u'=' + valor);
        return;
    }
    const qsizetype i = linhaDaChave(p, chave);
    if (i >= 0) {
        const QString& l = m_linhas.at(i);
        // The line is rebuilt from its own key text, dropping blanks around "=": "Disco = c" set
        // to "d" becomes "Disco=d".
        m_linhas[i] = l.left(l.indexOf(u'=')).trimmed() + u'=' + valor;
        return;
    }
    // After the section's last non-blank line.
    qsizetype onde = p.fim;
    // Keeps the blank lines before the next header where they are. With the header at 0, a key at
    // 1, a blank at 2 and the next header at 3, onde goes from 3 to 2 and the new key lands above
    // the blank.
    while (onde > p.cabecalho + 1 && m_linhas.at(onde - 1).trimmed().isEmpty())
        --onde;
    m_linhas.insert(onde, chave.toString() + u'=' + valor);
}

void TArquivoIni::GravaInteiro(QStringView secao, QStringView chave, qint32 valor) {
    GravaTexto(secao, chave, QString::number(valor));
}

void TArquivoIni::GravaLogico(QStringView secao, QStringView chave, bool valor) {
    GravaTexto(secao, chave, valor ? QStringLiteral("1") : QStringLiteral("0"));
}

void TArquivoIni::ApagaChave(QStringView secao, QStringView chave) {
    const qsizetype i = linhaDaChave(this->secao(secao), chave);
    if (i >= 0)
        m_linhas.removeAt(i);
}

void TArquivoIni::ApagaSecao(QStringView secao) {
    const Posicao p = this->secao(secao);
    // Everything up to the next header goes, including comments and blank lines.
    if (p.cabecalho >= 0)
        m_linhas.remove(p.cabecalho, p.fim - p.cabecalho);
}

bool TArquivoIni::Salva() {
    // All lines are encoded before the file is opened, so a character without a 1252 form leaves
    // the file on disk untouched.
    QByteArray bytes;
    for (const QString& l : std::as_const(m_linhas)) {
        bool ok = true;
        bytes += cp1252::encode(l, &ok);
        if (!ok) {
            qWarning() << "Configuração não gravada em" << m_caminho
                       << "- caractere fora do código 1252:" << l;
            return false;
        }
        bytes += "\r\n";
    }
    QDir().mkpath(QFileInfo(m_caminho).absolutePath());
    QSaveFile f(m_caminho);
    // Only commit() puts the new content in place of the old file; a failure in an earlier step
    // skips it.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        qWarning() << "Configuração não gravada em" << m_caminho << f.errorString();
        return false;
    }
    return true;
}

QString TArquivoIni::Padrao(QStringView secao, QStringView chave) {
    struct Entrada {
        QStringView secao;
        QStringView chave;
        const char16_t* padrao; // nullptr: the backup folder
    };
    static constexpr Entrada tabela[] = {
        {SecaoCopiaSeguranca, ChaveDirCsDefault, nullptr},
        {SecaoCopiaSeguranca, ChaveDirCsUltimo, nullptr},
        {SecaoCopiaSeguranca, ChaveArqCsDefault, u"CopSeg.cmp"},
        {SecaoCopiaSeguranca, ChaveArqCsUltimo, u"CopSeg.cmp"},
        {SecaoCopiaSeguranca, ChaveAutomatica, u"1"},
        {SecaoAnalisador, ChaveExibe, u"0"},
        {SecaoGeral, ChaveSincronizarComprovante, u"1"},
        {SecaoGeral, ChaveJahMostrou, u"0"},
        {SecaoVerificacao, ChaveExibirAvisos, u"1"},
        {SecaoImportacao, ChaveMascara, u"0"},
        {SecaoAssistG, ChaveUnidade, u"x"},
        {SecaoAssistG, ChaveDiretorioG, u"x"},
        {SecaoGeracao, ChaveDisco, u"c"},
    };
    for (const Entrada& e : tabela) {
        // The folder is asked for at call time because the constant table can only hold fixed
        // texts.
        if (mesmoNome(e.secao, secao) && mesmoNome(e.chave, chave))
            return e.padrao ? QString::fromUtf16(e.padrao) : folders::backupFolder();
    }
    return {};
}

QString TArquivoIni::LeString(QStringView secao, QStringView chave, const QString& padrao) {
    return Programa().LeTexto(secao, chave, padrao);
}

QString TArquivoIni::LeString(QStringView secao, QStringView chave) {
    return LeString(secao, chave, Padrao(secao, chave));
}

bool TArquivoIni::GravaString(QStringView secao, QStringView chave, const QString& valor) {
    // The whole file is loaded first so that saving keeps its other sections and keys.
    TArquivoIni ini = Programa();
    ini.GravaTexto(secao, chave, valor);
    return ini.Salva();
}

} // namespace zorv
