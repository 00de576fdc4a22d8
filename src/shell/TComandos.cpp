/*
 * Holds the program's commands and the menus, print pop-up and toolbar built from them, all as
 * constant data. The compile-time table kComandos has one row for each Cmd in enum order, and is
 * turned once into the TComando list that Comando indexes directly. The menu trees and the toolbar
 * refer to commands by Cmd, adding a title or a hidden mark where a place needs its own. The lists
 * are built during static initialisation, from top to bottom, so a list that uses another must
 * stand below it, and static initialisers in other source files cannot count on any of them being
 * ready.
 */
#include "shell/TComandos.h"

#include <iterator>

namespace zorv {

namespace {

// A row of the command table; its name is its command's.
struct TLinhaComando {
    // Rows are filled by position, so this order of fields is part of the table's format. A value
    // can be left out only together with all those after it: to set marcavel, a row must also
    // spell out guardado and everything before it.
    Cmd comando;
    const char* titulo;
    // Rows write nullptr or stop early to give no shortcut; both end as an empty QString in
    // kTodos. The same holds for dica and janela.
    const char* atalho = "";
    int ajuda = 0;
    // The default for rows that stop before the picture. A row that needs a later field but has no
    // picture writes -1 itself.
    int imagem = -1;
    const char* dica = "";
    const char* janela = "";
    bool guardado = false;
    bool marcavel = false;
    // Set by the two backup commands, MiGravarCopia and MiRestaurarCopia, and by no other row.
    bool desabilitado = false;
};

// Every command in the design's order, one row each. A new row names a new
// command: scripts/gera-codigos-comando adds it to Cmd.
constexpr TLinhaComando kComandos[] = {
    // comando, titulo, atalho, ajuda, imagem, dica, janela, guardado, marcavel, desabilitado
    {Cmd::MiNova, "&Nova...", "Ctrl+N", 11005, 0, "Nova declaração", "FoNovaDeclaracao", true},
    {Cmd::MiAbrir, "&Abrir...", "Ctrl+A", 11010, 1, "Abrir declaração", "FoAbreDeclaracao", true},
    {Cmd::MiFecharDeclaracao, "&Fechar", "Ctrl+F", 11086, 2, "Fechar declaração", nullptr, false},
    {Cmd::MiExcluir, "&Excluir...", nullptr, 11020, 12, "Excluir declaração", "FoExcluiDeclaracao", true},
    {Cmd::MiImportar, "I&mportar dados...", "Ctrl+I", 11030, 3, "Importar dados para a declaração",
     "FoAssistImportacao2010", true},
    {Cmd::MiImportarComprovante, "Importar dados do comprovante de rendimentos", nullptr, 11030, -1, nullptr,
     "FoImportaComprovante", true},
    {Cmd::MiImprimir, "&Imprimir", "Ctrl+M", 12600, 4, "Imprimir", nullptr, false},
    {Cmd::MiConfigurarImpressora, "&Configurar impressora...", nullptr, 11001, 25, nullptr, nullptr, true},
    {Cmd::MiVerificarPendencias, "&Verificar pendências...", "Ctrl+E", 11050, 5, "Verificar pendências",
     "FoPendencias", true},
    {Cmd::MiGravarKzv, "&Gravar declaração para entrega à QXA...", "Ctrl+G", 11060, 6,
     "Gravar declaração para entrega à QXA", "FoAssistGeracao", true},
    {Cmd::MiTransmitirviaInternet, "&Transmitir via internet...", "Ctrl+T", 11040, 7,
     "Transmitir via internet", "FoAssistTransmissao", false},
    {Cmd::ActExtrato, "Consultar declarações &recepcionadas pela QXA...", nullptr, 50010, 27},
    {Cmd::MiSair, "&Sair do programa", nullptr, 11085, 13},
    {Cmd::MiPesquisar, "&Pesquisar beneficiário", "Ctrl+S", 11070, 8, "Pesquisar beneficiário", "FoPesquisar",
     true},
    {Cmd::MiResumo, "Atualizar o resumo da &declaração", nullptr, 12030, 15, nullptr, "FoCalculaResumo",
     true},
    {Cmd::MiCalculadora, "&Calculadora", "Ctrl+L", 11080, 9, "Calculadora", "FoCalcula", true},
    {Cmd::MiSincronizar, "&Sincronizar o comprovante de rendimentos", nullptr, 16500, -1, nullptr, nullptr,
     false, true},
    {Cmd::MiIndexador, "&Reorganizar tabelas de dados", nullptr, 11095, 17, nullptr, "FoIndexa", true},
    {Cmd::MiGravarCopia, "&Gravar...", nullptr, 11090, 10, "Gravar cópia de segurança", "FormAssistCopSeg",
     false, false, true},
    {Cmd::MiRestaurarCopia, "&Restaurar...", nullptr, 11091, 16, "Restaurar cópia de segurança",
     "FormAssistCopSeg", false, false, true},
    {Cmd::actHabilitarAnalisador, "&Habilitar analisador", nullptr, 0, -1, nullptr, nullptr, false, true},
    {Cmd::MiCopiaAuto, "Cópia de segurança &automática", nullptr, 11090, -1, nullptr, nullptr, false, true},
    {Cmd::MiReparaBancodeDados, "Verificação de consistência do &banco de dados", nullptr, 11095, 26, nullptr,
     "FoRepararBanco", true},
    {Cmd::ActAltera, "Alteração de CNPJ/CPF", nullptr, 50080, -1, nullptr, "FoAssistAlteracao", false},
    {Cmd::MiImportarAnosAnteriores, "Importar &declaração de anos anteriores", nullptr, 0, 3, nullptr,
     "FoAssistImportacao", true},
    {Cmd::MiConteudo, "&Conteúdo", nullptr, 10000, 18},
    {Cmd::MiManual, "&Instruções de preenchimento", nullptr, 12050, 19},
    {Cmd::MiAjudaCampo, "&Ajuda contextual                 F1", "F1", 10000, 20, "Ajuda da Zorv"},
    {Cmd::UsodoTeclado1, "Uso do &teclado", nullptr, 15000, 21},
    {Cmd::LeiautedoArquivo1, "&Leiaute do arquivo", nullptr, 18000, 22},
    {Cmd::Ouehdenovo1, "&Novidades", nullptr, 102, 23, nullptr, "FoNovidade", true},
    {Cmd::MiSobre, "&Sobre a Zorv 2011", nullptr, 0, 24},
    {Cmd::ActAjudaKZV, "Legislação", nullptr, 50020, 28},
    {Cmd::ActSuporte, "S&uporte Zorv", nullptr, 50030, 29},
    {Cmd::ActVelonet, "Velone&t", nullptr, 50040, 30},
    {Cmd::ActPergResp, "Per&guntas e respostas", nullptr, 50050, 33},
    {Cmd::ActManualFonte, "Manua&l de fonte", nullptr, 50060, 31},
    {Cmd::ActWKZAnt, "WK&Z de anos anteriores", nullptr, 50070, 32},
    {Cmd::ActCertificacao, "Certificação digital", nullptr, 0, 34},
    {Cmd::actAnalisarGravar, "&Analisar arquivo...", nullptr, 0, 35, "Analisar arquivo"},
    {Cmd::actGravarZorv, "Gravar declaração para entrega à QXA...", nullptr, 0, 6},
    {Cmd::actTransmitir, "&Transmitir via internet...", nullptr, 0, 7},
    {Cmd::actImprimirAnalise, "&Imprimir...", nullptr, 0, 4},
    {Cmd::actImpAnDecComp, "&Declaração completa"},
    {Cmd::actImpAnRecibo, "&Recibo de entrega"},
    {Cmd::actImpAnListaCodBen, "&Lista de códigos/beneficiários"},
    {Cmd::actImpAnTotCodAnalitico, "&Analítico"},
    {Cmd::actImpAnTotCodSintetico, "Sintético"},
    {Cmd::actImpDecComp, "&Declaração completa"},
    {Cmd::actImpRecibo, "&Recibo de entrega"},
    {Cmd::actImpCompRendTodos, "&Todos os comprovantes"},
    {Cmd::actImpCompRendUmBenef, "&Comprovante de um beneficiário"},
    {Cmd::actImpListaBenef, "&Lista de beneficiários"},
    {Cmd::actImpTotCodAnalitico, "&Analítico"},
    {Cmd::actImpTotCodSintetico, "&Sintético"},
    {Cmd::actImpTotMensCod, "&Mensal"},
    {Cmd::actImpGerencial, "&Gerencial"},
    {Cmd::actImpResumoDeclaracao, "R&esumo da declaração"},
};

// The table is indexed by Cmd: one row a command, in its order.
constexpr bool TabelaNaOrdem() {
    // Compares each row's command with its own position, so a swapped, repeated or skipped command
    // is found at the first row that is out of place.
    for (std::size_t i = 0; i < std::size(kComandos); ++i)
        if (kComandos[i].comando != static_cast<Cmd>(i))
            return false;
    // The loop sees only rows that exist. A table lacking just its last command would pass it, and
    // this count is what catches that case.
    return std::size(kComandos) == kQuantidadeComandos;
}
// A mismatch stops the build. Comando relies on this: it takes the enum value as an index and
// never searches.
static_assert(TabelaNaOrdem(), "the command table and Cmd differ: run scripts/gera-codigos-comando");

// The lambda runs once, at start-up, and the result is const, so references into the list stay
// valid while the program runs.
const QList<TComando> kTodos = [] {
    QList<TComando> todos;
    // Appending in table order keeps the position equal to the Cmd value. The texts go through
    // fromUtf8 because many hold accented letters, and it turns a null pointer into a null
    // QString.
    for (const TLinhaComando& l : kComandos)
        todos.append(TComando{l.comando, NomeComando(l.comando), QString::fromUtf8(l.titulo),
                              QString::fromUtf8(l.atalho), l.ajuda, l.imagem, QString::fromUtf8(l.dica),
                              QString::fromUtf8(l.janela), l.guardado, l.marcavel, l.desabilitado});
    return todos;
}();

// An entry that runs a command. The title is for a place that words the command differently:
// ActAltera is "Alteração de CNPJ/CPF" in the table but gets a longer title under Ferramentas.
// Without one, the entry's title stays empty.
TEntradaMenu A(Cmd comando, const QString& titulo = {}, bool oculto = false) {
    return {TEntradaMenu::Acao, {}, titulo, oculto, {}, comando, {}};
}
// Most separators need no arguments. A name and an ItemMenu are given to one that has to be told
// apart from the rest, as with sepSincronizar.
TEntradaMenu S(const QString& nome = {}, bool oculto = false, std::optional<ItemMenu> item = {}) {
    return {TEntradaMenu::Separador, nome, {}, oculto, {}, {}, item};
}
// This form has no command behind it, so the entry is known by its name and, where one is given,
// its ItemMenu. The children come by value and are moved in, which lets a call pass either a
// braced list or an existing one such as kImpressao.
TEntradaMenu M(const QString& nome, const QString& titulo, QList<TEntradaMenu> filhos,
               std::optional<ItemMenu> item = {}) {
    return {TEntradaMenu::SubMenu, nome, titulo, false, std::move(filhos), {}, item};
}
// A sub-menu that follows a command: its name, state and picture.
TEntradaMenu M(Cmd comando, const QString& titulo, QList<TEntradaMenu> filhos) {
    // The overload is chosen by the type of the first argument: a Cmd comes here, a text goes to
    // the form above. Both the name and the command are filled in, and the ItemMenu stays empty.
    return {TEntradaMenu::SubMenu, NomeComando(comando), titulo, false, std::move(filhos), comando, {}};
}

// Used twice: MenuImpressao returns it, and kMenu copies it in as the sub-menu of MiImprimir. It
// must therefore stay above kMenu, which would otherwise copy a list not yet built. The summary
// stands before the Gerencial entry here and after it in the pop-up, so a position in a menu is no
// substitute for the number from SelecaoImpressao.
const QList<TEntradaMenu> kImpressao = {
    A(Cmd::actImpDecComp),
    A(Cmd::actImpRecibo),
    M("mnuComprovanteRendimento", "&Comprovante de rendimento",
      {A(Cmd::actImpCompRendTodos), A(Cmd::actImpCompRendUmBenef)}, ItemMenu::ComprovanteRendimento),
    A(Cmd::actImpListaBenef),
    M("mnuTotaisPorCodigo", "&Totais por código",
      {A(Cmd::actImpTotCodAnalitico), A(Cmd::actImpTotCodSintetico), A(Cmd::actImpTotMensCod)}),
    A(Cmd::actImpResumoDeclaracao),
    A(Cmd::actImpGerencial),
};

// The toolbar's print pop-up: the print selections in their own order.
const QList<TEntradaMenu> kPopupImpressao = {
    A(Cmd::actImpDecComp),
    A(Cmd::actImpRecibo),
    M("miComprovanteRendimento", "Comprovante de rendimento   ",
      {A(Cmd::actImpCompRendTodos), A(Cmd::actImpCompRendUmBenef)}),
    A(Cmd::actImpListaBenef),
    M("miTotaisPorCodigo", "Totais por código",
      {A(Cmd::actImpTotCodAnalitico), A(Cmd::actImpTotCodSintetico), A(Cmd::actImpTotMensCod)}),
    A(Cmd::actImpGerencial),
    A(Cmd::actImpResumoDeclaracao),
};

// Entries marked oculto remain in the tree, so code that walks it must look at the flag. A command
// may occur more than once: LeiautedoArquivo1 is visible under mnuConsultas with its own title and
// hidden under mnuAjuda. A search by command therefore cannot assume a single match, and a change
// to one occurrence does not reach the other.
const QList<TEntradaMenu> kMenu = {
    M("mnuDeclaracao", "&Declaração",
      {A(Cmd::MiNova), A(Cmd::MiAbrir), A(Cmd::MiFecharDeclaracao), A(Cmd::MiExcluir), S(),
       A(Cmd::MiImportar), A(Cmd::MiImportarComprovante), S(), M(Cmd::MiImprimir, "&Imprimir", kImpressao),
       A(Cmd::MiConfigurarImpressora), S(), A(Cmd::MiVerificarPendencias), A(Cmd::MiGravarKzv), S(),
       A(Cmd::MiTransmitirviaInternet), S(), A(Cmd::MiSair)}),
    M("mnuAnalisador", "A&nalisador",
      {A(Cmd::actAnalisarGravar), A(Cmd::actGravarZorv), A(Cmd::actTransmitir),
       M(Cmd::actImprimirAnalise, "&Imprimir",
         {A(Cmd::actImpAnDecComp), A(Cmd::actImpAnRecibo), A(Cmd::actImpAnListaCodBen),
          M("mnuAnTotaisPorCodigo", "&Totais por código",
            {A(Cmd::actImpAnTotCodSintetico, "&Sintético"), A(Cmd::actImpAnTotCodAnalitico)})})},
      ItemMenu::Analisador),
    M("mnuFerramentas", "&Ferramentas",
      {A(Cmd::MiPesquisar), A(Cmd::MiImportarAnosAnteriores, {}, true), A(Cmd::MiResumo, {}, true),
       A(Cmd::MiCalculadora), A(Cmd::MiSincronizar, {}, true),
       S("sepSincronizar", false, ItemMenu::SepSincronizar), A(Cmd::MiReparaBancodeDados), S(),
       A(Cmd::actHabilitarAnalisador, {}, true), S({}, true),
       M("mnuCopiaSeguranca", "Cóp&ia de segurança", {A(Cmd::MiGravarCopia), A(Cmd::MiRestaurarCopia)}), S(),
       A(Cmd::MiCopiaAuto), S(), A(Cmd::ActAltera, "A&lteração de indicação de matriz do CNPJ")}),
    M("mnuConsultas", "Consul&tas na internet",
      {A(Cmd::ActExtrato), A(Cmd::ActAjudaKZV, "&Legislação"),
       A(Cmd::ActManualFonte, "&Manual do imposto sobre a renda retido na fonte"), A(Cmd::ActWKZAnt),
       A(Cmd::ActSuporte), A(Cmd::LeiautedoArquivo1, "L&eiaute do arquivo da declaração"),
       A(Cmd::ActPergResp, {}, true), A(Cmd::ActVelonet), A(Cmd::ActCertificacao, "&Certificação digital")}),
    M("mnuAjuda", "&Ajuda",
      {A(Cmd::MiConteudo), A(Cmd::MiManual, {}, true), A(Cmd::MiAjudaCampo, {}, true), S(),
       A(Cmd::UsodoTeclado1, {}, true), A(Cmd::LeiautedoArquivo1, {}, true), A(Cmd::Ouehdenovo1), S(),
       A(Cmd::MiSobre, "&Sobre a Zorv")}),
};

// An empty optional parts two groups of buttons, so each element has to be tested before its
// command is read. Positions count these gaps: MiImportar is the fourth command but has index 4,
// because the gap after MiFecharDeclaracao takes index 3.
const QList<std::optional<Cmd>> kBarra = {Cmd::MiNova,
                                          Cmd::MiAbrir,
                                          Cmd::MiFecharDeclaracao,
                                          std::nullopt,
                                          Cmd::MiImportar,
                                          std::nullopt,
                                          Cmd::MiImprimir,
                                          std::nullopt,
                                          Cmd::MiVerificarPendencias,
                                          Cmd::MiGravarKzv,
                                          Cmd::MiTransmitirviaInternet,
                                          Cmd::actAnalisarGravar,
                                          std::nullopt,
                                          Cmd::MiPesquisar,
                                          Cmd::MiCalculadora,
                                          std::nullopt,
                                          Cmd::MiAjudaCampo};

// The print selections 1 to 10, in their order.
constexpr Cmd kSelecoesImpressao[] = {
    Cmd::actImpDecComp,    Cmd::actImpRecibo,          Cmd::actImpCompRendTodos,   Cmd::actImpCompRendUmBenef,
    Cmd::actImpListaBenef, Cmd::actImpTotCodAnalitico, Cmd::actImpTotCodSintetico, Cmd::actImpTotMensCod,
    Cmd::actImpGerencial,  Cmd::actImpResumoDeclaracao};

} // namespace

// Also called while kTodos and kMenu are being built, so kNomesComando has to be ready before
// them. The index is not checked; the argument must be one of the declared Cmd values.
QString NomeComando(Cmd comando) {
    return QString::fromLatin1(kNomesComando[static_cast<std::size_t>(comando)]);
}

const QList<TComando>& TComandos::Todos() {
    return kTodos;
}

const TComando& TComandos::Comando(Cmd comando) {
    // With the order proved at compile time, the lookup is a plain index: MiNova heads the table
    // and is element 0, MiAbrir is element 1. A value cast from outside the enum's range would
    // read past the list.
    return kTodos[static_cast<qsizetype>(comando)];
}

// Returns the shared constant tree, not a copy. It holds the design only, so state that changes at
// run time has to be kept elsewhere.
const QList<TEntradaMenu>& TComandos::MenuPrincipal() {
    return kMenu;
}
// The same entries as the MiImprimir sub-menu of the main menu; an edit to kImpressao changes
// both.
const QList<TEntradaMenu>& TComandos::MenuImpressao() {
    return kImpressao;
}
// A separate list with its own names, titles and order, so a new print command has to be added
// here as well as in kImpressao.
const QList<TEntradaMenu>& TComandos::PopupImpressao() {
    return kPopupImpressao;
}
const QList<std::optional<Cmd>>& TComandos::BarraFerramentas() {
    return kBarra;
}

// The result is the position in kSelecoesImpressao counted from 1: actImpCompRendTodos is at index
// 2 and gives 3, actImpResumoDeclaracao is at index 9 and gives 10. Reordering that array changes
// the numbers callers receive.
int TComandos::SelecaoImpressao(Cmd comando) {
    for (std::size_t i = 0; i < std::size(kSelecoesImpressao); ++i)
        if (kSelecoesImpressao[i] == comando)
            return int(i) + 1;
    // Zero is free to mean "not a print selection" because the numbers start at 1. MiImprimir
    // itself and the actImpAn commands of the analyser menu end here.
    return 0;
}

} // namespace zorv
