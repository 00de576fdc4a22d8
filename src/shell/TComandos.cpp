#include "shell/TComandos.h"

#include <QStringList>

namespace zorv {

namespace {

TEntradaMenu A(const QString& nome, const QString& titulo = {}, bool oculto = false) {
    return {TEntradaMenu::Acao, nome, titulo, oculto, {}};
}
TEntradaMenu S(const QString& nome = {}, bool oculto = false) {
    return {TEntradaMenu::Separador, nome, {}, oculto, {}};
}
TEntradaMenu M(const QString& nome, const QString& titulo, QList<TEntradaMenu> filhos, bool oculto = false) {
    return {TEntradaMenu::SubMenu, nome, titulo, oculto, std::move(filhos)};
}

const QList<TComando> g_comandos = {
    // nome, titulo, atalho, ajuda, imagem, dica, janela, guardado, marcavel, desabilitado
    {"MiNova", "&Nova...", "Ctrl+N", 11005, 0, "Nova declaração", "FoNovaDeclaracao", true},
    {"MiAbrir", "&Abrir...", "Ctrl+A", 11010, 1, "Abrir declaração", "FoAbreDeclaracao", true},
    {"MiFecharDeclaracao", "&Fechar", "Ctrl+F", 11086, 2, "Fechar declaração", {}, false},
    {"MiExcluir", "&Excluir...", {}, 11020, 12, "Excluir declaração", "FoExcluiDeclaracao", true},
    {"MiImportar", "I&mportar dados...", "Ctrl+I", 11030, 3, "Importar dados para a declaração",
     "FoAssistImportacao2010", true},
    {"MiImprimir", "&Imprimir", "Ctrl+M", 12600, 4, "Imprimir", {}, false},
    {"MiConfigurarImpressora", "&Configurar impressora...", {}, 11001, 25, {}, {}, true},
    {"MiVerificarPendencias", "&Verificar pendências...", "Ctrl+E", 11050, 5, "Verificar pendências",
     "FoPendencias", true},
    {"MiGravarKzv", "&Gravar declaração para entrega à QXA...", "Ctrl+G", 11060, 6,
     "Gravar declaração para entrega à QXA", "FoAssistGeracao", true},
    {"MiTransmitirviaInternet", "&Transmitir via internet...", "Ctrl+T", 11040, 7, "Transmitir via internet",
     "FoAssistTransmissao", false},
    {"ActExtrato", "Consultar declarações &recepcionadas pela QXA...", {}, 50010, 27},
    {"MiSair", "&Sair do programa", {}, 11085, 13},
    {"MiPesquisar", "&Pesquisar beneficiário", "Ctrl+S", 11070, 8, "Pesquisar beneficiário", "FoPesquisar",
     true},
    {"MiResumo", "Atualizar o resumo da &declaração", {}, 12030, 15, {}, "FoCalculaResumo", true},
    {"MiCalculadora", "&Calculadora", "Ctrl+L", 11080, 9, "Calculadora", "FoCalcula", true},
    {"MiSincronizar", "&Sincronizar o comprovante de rendimentos", {}, 16500, -1, {}, {}, false, true},
    {"MiIndexador", "&Reorganizar tabelas de dados", {}, 11095, 17, {}, "FoIndexa", true},
    {"MiGravarCopia",
     "&Gravar...",
     {},
     11090,
     10,
     "Gravar cópia de segurança",
     "FormAssistCopSeg",
     false,
     false,
     true},
    {"MiRestaurarCopia",
     "&Restaurar...",
     {},
     11091,
     16,
     "Restaurar cópia de segurança",
     "FormAssistCopSeg",
     false,
     false,
     true},
    {"actHabilitarAnalisador", "&Habilitar analisador", {}, 0, -1, {}, {}, false, true},
    {"MiCopiaAuto", "Cópia de segurança &automática", {}, 11090, -1, {}, {}, false, true},
    {"MiReparaBancodeDados",
     "Verificação de consistência do &banco de dados",
     {},
     11095,
     26,
     {},
     "FoRepararBanco",
     true},
    {"ActAltera", "Alteração de CNPJ/CPF", {}, 50080, -1, {}, "FoAssistAlteracao", false},
    {"MiImportarAnosAnteriores",
     "Importar &declaração de anos anteriores",
     {},
     0,
     3,
     {},
     "FoAssistImportacao",
     true},
    {"MiConteudo", "&Conteúdo", {}, 10000, 18},
    {"MiManual", "&Instruções de preenchimento", {}, 12050, 19},
    {"MiAjudaCampo", "&Ajuda contextual                 F1", {}, 10000, 20, "Ajuda da Zorv"},
    {"UsodoTeclado1", "Uso do &teclado", {}, 15000, 21},
    {"LeiautedoArquivo1", "&Leiaute do arquivo", {}, 18000, 22},
    {"Ouehdenovo1", "&Novidades", {}, 102, 23, {}, "FoNovidade", true},
    {"MiSobre", "&Sobre a Zorv 2011", {}, 0, 24},
    {"ActAjudaKZV", "Legislação", {}, 50020, 28},
    {"ActSuporte", "S&uporte Zorv", {}, 50030, 29},
    {"ActVelonet", "Velone&t", {}, 50040, 30},
    {"ActPergResp", "Per&guntas e respostas", {}, 50050, 33},
    {"ActManualFonte", "Manua&l de fonte", {}, 50060, 31},
    {"ActWKZAnt", "WK&Z de anos anteriores", {}, 50070, 32},
    {"ActCertificacao", "Certificação digital", {}, 0, 34},
    {"actAnalisarGravar", "&Analisar arquivo...", {}, 0, 35, "Analisar arquivo"},
    {"actGravarZorv", "Gravar declaração para entrega à QXA...", {}, 0, 6},
    {"actTransmitir", "&Transmitir via internet...", {}, 0, 7},
    {"actImprimirAnalise", "&Imprimir...", {}, 0, 4},
    {"actImpAnDecComp", "&Declaração completa"},
    {"actImpAnRecibo", "&Recibo de entrega"},
    {"actImpAnListaCodBen", "&Lista de códigos/beneficiários"},
    {"actImpAnTotCodAnalitico", "&Analítico"},
    {"actImpAnTotCodSintetico", "Sintético"},
    {"actImpDecComp", "&Declaração completa"},
    {"actImpRecibo", "&Recibo de entrega"},
    {"actImpCompRendTodos", "&Todos os comprovantes"},
    {"actImpCompRendUmBenef", "&Comprovante de um beneficiário"},
    {"actImpListaBenef", "&Lista de beneficiários"},
    {"actImpTotCodAnalitico", "&Analítico"},
    {"actImpTotCodSintetico", "&Sintético"},
    {"actImpTotMensCod", "&Mensal"},
    {"actImpGerencial", "&Gerencial"},
    {"actImpResumoDeclaracao", "R&esumo da declaração"},
};

const QList<TEntradaMenu> g_impressao = {
    A("actImpDecComp"),
    A("actImpRecibo"),
    M("mnuComprovanteRendimento", "&Comprovante de rendimento",
      {A("actImpCompRendTodos"), A("actImpCompRendUmBenef")}),
    A("actImpListaBenef"),
    M("mnuTotaisPorCodigo", "&Totais por código",
      {A("actImpTotCodAnalitico"), A("actImpTotCodSintetico"), A("actImpTotMensCod")}),
    A("actImpResumoDeclaracao"),
    A("actImpGerencial"),
};

const QList<TEntradaMenu> g_menu = {
    M("mnuDeclaracao", "&Declaração",
      {A("MiNova"), A("MiAbrir"), A("MiFecharDeclaracao"), A("MiExcluir"), S(), A("MiImportar"), S(),
       M("MiImprimir", "&Imprimir", g_impressao), A("MiConfigurarImpressora"), S(),
       A("MiVerificarPendencias"), A("MiGravarKzv"), S(), A("MiTransmitirviaInternet"), S(), A("MiSair")}),
    M("mnuAnalisador", "A&nalisador",
      {A("actAnalisarGravar"), A("actGravarZorv"), A("actTransmitir"),
       M("actImprimirAnalise", "&Imprimir",
         {A("actImpAnDecComp"), A("actImpAnRecibo"), A("actImpAnListaCodBen"),
          M("mnuAnTotaisPorCodigo", "&Totais por código",
            {A("actImpAnTotCodSintetico", "&Sintético"), A("actImpAnTotCodAnalitico")})})}),
    M("mnuFerramentas", "&Ferramentas",
      {A("MiPesquisar"), A("MiImportarAnosAnteriores", {}, true), A("MiResumo", {}, true), A("MiCalculadora"),
       A("MiSincronizar"), S("sepSincronizar"), A("MiReparaBancodeDados"), S(),
       A("actHabilitarAnalisador", {}, true), S({}, true),
       M("mnuCopiaSeguranca", "Cóp&ia de segurança", {A("MiGravarCopia"), A("MiRestaurarCopia")}), S(),
       A("MiCopiaAuto"), S(), A("ActAltera", "A&lteração de indicação de matriz do CNPJ")}),
    M("mnuConsultas", "Consul&tas na internet",
      {A("ActExtrato"), A("ActAjudaKZV", "&Legislação"),
       A("ActManualFonte", "&Manual do imposto sobre a renda retido na fonte"), A("ActWKZAnt"),
       A("ActSuporte"), A("LeiautedoArquivo1", "L&eiaute do arquivo da declaração"),
       A("ActPergResp", {}, true), A("ActVelonet"), A("ActCertificacao", "&Certificação digital")}),
    M("mnuAjuda", "&Ajuda",
      {A("MiConteudo"), A("MiManual", {}, true), A("MiAjudaCampo", {}, true), S(),
       A("UsodoTeclado1", {}, true), A("LeiautedoArquivo1", {}, true), A("Ouehdenovo1"), S(),
       A("MiSobre", "&Sobre a Zorv")}),
};

const QStringList g_barra = {"MiNova",
                             "MiAbrir",
                             "MiFecharDeclaracao",
                             "-",
                             "MiImportar",
                             "-",
                             "MiImprimir",
                             "-",
                             "MiVerificarPendencias",
                             "MiGravarKzv",
                             "MiTransmitirviaInternet",
                             "actAnalisarGravar",
                             "-",
                             "MiPesquisar",
                             "MiCalculadora",
                             "-",
                             "MiAjudaCampo"};

} // namespace

const QList<TComando>& TComandos::Todos() {
    return g_comandos;
}

const TComando* TComandos::Busca(const QString& nome) {
    for (const TComando& c : g_comandos)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

const QList<TEntradaMenu>& TComandos::MenuPrincipal() {
    return g_menu;
}
const QList<TEntradaMenu>& TComandos::MenuImpressao() {
    return g_impressao;
}
const QStringList& TComandos::BarraFerramentas() {
    return g_barra;
}

int TComandos::SelecaoImpressao(const QString& nome) {
    static const QStringList ordem = {"actImpDecComp",         "actImpRecibo",     "actImpCompRendTodos",
                                      "actImpCompRendUmBenef", "actImpListaBenef", "actImpTotCodAnalitico",
                                      "actImpTotCodSintetico", "actImpTotMensCod", "actImpGerencial",
                                      "actImpResumoDeclaracao"};
    return ordem.indexOf(nome) + 1;
}

} // namespace zorv
