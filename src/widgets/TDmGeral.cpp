#include "widgets/TDmGeral.h"

#include <array>

#include <QFile>
#include <QHash>

// Resources of a static library must be registered by hand, outside any namespace.
static void registraRecursosIcones() {
    Q_INIT_RESOURCE(icones);
}

namespace zorv {

namespace {

// The theme name of each image index of the commands (see TComandos).
constexpr std::array<const char*, TDmGeral::Quantidade> kNomes = {{
    "document-new",           // 0  Nova
    "document-open",          // 1  Abrir
    "window-close",           // 2  Fechar
    "document-import",        // 3  Importar dados
    "document-print",         // 4  Imprimir
    "tools-check-spelling",   // 5  Verificar pendências
    "document-save",          // 6  Gravar declaração para entrega
    "document-send",          // 7  Transmitir via internet
    "edit-find",              // 8  Pesquisar beneficiário
    "accessories-calculator", // 9  Calculadora
    "document-save-as",       // 10 Gravar cópia de segurança
    "",                       // 11
    "edit-delete",            // 12 Excluir
    "application-exit",       // 13 Sair do programa
    "",                       // 14
    "x-office-spreadsheet",   // 15 Atualizar o resumo
    "document-revert",        // 16 Restaurar cópia de segurança
    "view-refresh",           // 17 Reorganizar tabelas
    "help-contents",          // 18 Conteúdo
    "help-browser",           // 19 Instruções de preenchimento
    "help-faq",               // 20 Ajuda contextual
    "input-keyboard",         // 21 Uso do teclado
    "text-x-generic",         // 22 Leiaute do arquivo
    "emblem-new",             // 23 Novidades
    "help-about",             // 24 Sobre
    "document-page-setup",    // 25 Configurar impressora
    "system-run",             // 26 Verificação do banco de dados
    "applications-internet",  // 27 the tax authority's pages
    "applications-internet",  // 28
    "applications-internet",  // 29
    "applications-internet",  // 30
    "applications-internet",  // 31
    "applications-internet",  // 32
    "applications-internet",  // 33
    "applications-internet",  // 34
    "document-properties",    // 35 Analisar arquivo
}};

void iniciaRecursos() {
    static const bool feito = [] {
        registraRecursosIcones();
        return true;
    }();
    Q_UNUSED(feito);
}

} // namespace

QString TDmGeral::NomeTema(int indice) {
    if (indice < 0 || indice >= Quantidade)
        return {};
    return QString::fromLatin1(kNomes[std::size_t(indice)]);
}

QIcon TDmGeral::Icone(const QString& nomeTema) {
    if (nomeTema.isEmpty())
        return {};
    static QHash<QString, QIcon> cache;
    if (const auto it = cache.constFind(nomeTema); it != cache.constEnd())
        return it.value();
    iniciaRecursos();
    const QString proprio = QStringLiteral(":/icones/%1.png").arg(nomeTema);
    const QIcon reserva = QFile::exists(proprio) ? QIcon(proprio) : QIcon();
    const QIcon icone = QIcon::fromTheme(nomeTema, reserva);
    cache.insert(nomeTema, icone);
    return icone;
}

QIcon TDmGeral::IlCor2(int indice) {
    return Icone(NomeTema(indice));
}

QIcon TDmGeral::IconeItem(const QString& botao) {
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("first"), QStringLiteral("go-first")},
        {QStringLiteral("prior"), QStringLiteral("go-previous")},
        {QStringLiteral("next"), QStringLiteral("go-next")},
        {QStringLiteral("last"), QStringLiteral("go-last")},
        {QStringLiteral("add"), QStringLiteral("list-add")},
        {QStringLiteral("remove"), QStringLiteral("list-remove")},
        {QStringLiteral("undo"), QStringLiteral("edit-undo")},
        {QStringLiteral("search"), QStringLiteral("edit-find")},
    };
    return Icone(nomes.value(botao));
}

} // namespace zorv
