/*
 * Decides what the open and save dialogs list, where a save starts and which path the typed text
 * means, through static functions that keep no state. Tipos builds the type list, and a position
 * in it drives Mostra, which takes the extension to match from ExtensaoDoTipo. IniciaSalvar
 * prepares a save from the proposed folder and name; ArquivoSalvar and ArquivoAbrir resolve the
 * text at the end. The file system is queried but not changed.
 */
#include "widgets/TRegrasDialogoArquivo.h"

#include <QDir>
#include <QFileInfo>

namespace zorv {

namespace {

const QString kCopiaBanco = QStringLiteral("Cópia de Segurança de Banco de Dados (*.cmp)");
// Written without the dot in the type list; it still lists ".dbk".
const QString kCopiaDeclaracao = QStringLiteral("Cópia de Segurança de Declaração (*dbk)");

// The file's extension from its last dot, as the type's extension is written.
QString extensao(const QString& nome) {
    // The dot stays in the result: "a.tar.gz" gives ".gz". A name without a dot gives an empty
    // string, which Mostra matches to no type.
    const qsizetype ponto = nome.lastIndexOf(QLatin1Char('.'));
    return ponto < 0 ? QString() : nome.mid(ponto);
}

// QFileInfo::path() answers "." for a bare name, and that is an existing folder, so the separator
// is looked for in the text itself.
bool temPasta(const QString& caminho) {
    return caminho.contains(QLatin1Char('/'));
}

} // namespace

QString TRegrasDialogoArquivo::TodosOsArquivos() {
    return QStringLiteral("Todos os arquivos (*.*)");
}

// The order is tied to TipoDaExtensao, which answers 1 and 2 as positions in this list.
QStringList TRegrasDialogoArquivo::TiposSalvar() {
    return {TodosOsArquivos(), kCopiaBanco, kCopiaDeclaracao};
}

QStringList TRegrasDialogoArquivo::TiposAbrir() {
    return {TodosOsArquivos(), QStringLiteral("Texto (*.txt)"), QStringLiteral("Declaração (*.dec)")};
}

QStringList TRegrasDialogoArquivo::Tipos(const QStringList& padrao, const QString& filtro) {
    if (filtro.isEmpty())
        return padrao;
    return QStringList{TodosOsArquivos()} + filtro.split(QLatin1Char('|'));
}

QString TRegrasDialogoArquivo::ExtensaoDoTipo(const QString& tipo) {
    if (tipo == kCopiaBanco)
        return QStringLiteral(".cmp");
    // The general cut below would take "*dbk" out of "(*dbk)", which equals no file's extension.
    if (tipo == kCopiaDeclaracao)
        return QStringLiteral(".dbk");
    // The four characters before the closing parenthesis.
    if (tipo.size() < 5)
        return {};
    // "Texto (*.txt)" has 13 characters, so four are taken from position 8: ".txt". This fits only
    // types ending in a single three-letter extension and the parenthesis.
    return tipo.mid(tipo.size() - 5, 4).toLower();
}

bool TRegrasDialogoArquivo::Mostra(const QStringList& tipos, int indice, bool ehPasta, const QString& nome) {
    if (indice <= 0 || indice >= tipos.size() || ehPasta)
        return true;
    const QString ext = ExtensaoDoTipo(tipos.at(indice));
    return !ext.isEmpty() && extensao(nome).compare(ext, Qt::CaseInsensitive) == 0;
}

int TRegrasDialogoArquivo::TipoDaExtensao(const QString& nomeArquivo) {
    const QString ext = extensao(QFileInfo(nomeArquivo).fileName());
    if (ext.compare(QLatin1String(".cmp"), Qt::CaseInsensitive) == 0)
        return 1;
    if (ext.compare(QLatin1String(".dbk"), Qt::CaseInsensitive) == 0)
        return 2;
    return -1;
}

TRegrasDialogoArquivo::InicioSalvar TRegrasDialogoArquivo::IniciaSalvar(const QString& initialDir,
                                                                        const QString& fileName,
                                                                        const QString& pastaPadrao) {
    InicioSalvar r;
    if (!initialDir.isEmpty())
        r.pasta = QFileInfo(initialDir).isDir() ? initialDir : pastaPadrao;
    if (!fileName.isEmpty()) {
        // A bare name proposes only the name: the tree stays where it is.
        if (temPasta(fileName)) {
            const QString pasta = QFileInfo(fileName).path();
            if (QFileInfo(pasta).isDir()) {
                // An existing folder in the file name wins over the one taken from initialDir.
                r.pasta = pasta;
            } else {
                r.pastaAusente = true;
                r.pasta = pastaPadrao;
            }
        }
        r.nome = QFileInfo(fileName).fileName();
        r.tipo = TipoDaExtensao(fileName);
    }
    return r;
}

QString TRegrasDialogoArquivo::ArquivoSalvar(const QString& pastaArvore, const QString& texto) {
    return QDir::cleanPath(QDir(pastaArvore).filePath(texto));
}

QString TRegrasDialogoArquivo::ArquivoAbrir(const QString& pastaArvore, const QString& texto,
                                            const QString& atual) {
    const QString candidato = QDir::cleanPath(QDir(pastaArvore).filePath(texto));
    // A folder is no file, so text that resolves to one, empty text included, also leaves the
    // current choice standing.
    return QFileInfo(candidato).isFile() ? candidato : atual;
}

QString TRegrasDialogoArquivo::MensagemSelecione() {
    return QStringLiteral("Selecione um arquivo.");
}

QString TRegrasDialogoArquivo::MensagemPastaAusente() {
    return QStringLiteral("Diretório não localizado, será selecionado o diretório padrão.");
}

} // namespace zorv
