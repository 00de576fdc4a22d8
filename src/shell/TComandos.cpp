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

TComando C(const char* nome, const char* titulo, const char* atalho = "", int ajuda = 0, int imagem = -1,
           const char* dica = "", const char* janela = "", bool guardado = false, bool marcavel = false,
           bool desabilitado = false) {
    return TComando{QString::fromUtf8(nome),
                    QString::fromUtf8(titulo),
                    QString::fromUtf8(atalho),
                    ajuda,
                    imagem,
                    QString::fromUtf8(dica),
                    QString::fromUtf8(janela),
                    guardado,
                    marcavel,
                    desabilitado};
}

const QList<TComando> kComandos = {
    // nome, titulo, atalho, ajuda, imagem, dica, janela, guardado, marcavel, desabilitado
    C("MiNova", "&Nova...", "Ctrl+N", 11005, 0, "Nova declaração", "FoNovaDeclaracao", true),
    C("MiAbrir", "&Abrir...", "Ctrl+A", 11010, 1, "Abrir declaração", "FoAbreDeclaracao", true),
    C("MiFecharDeclaracao", "&Fechar", "Ctrl+F", 11086, 2, "Fechar declaração", {}, false),
    C("MiExcluir", "&Excluir...", {}, 11020, 12, "Excluir declaração", "FoExcluiDeclaracao", true),
    C("MiImportar", "I&mportar dados...", "Ctrl+I", 11030, 3, "Importar dados para a declaração",
      "FoAssistImportacao2010", true),
    C("MiImportarComprovante", "Importar dados do comprovante de rendimentos", {}, 11030, -1, {},
      "FoImportaComprovante", true),
    C("MiImprimir", "&Imprimir", "Ctrl+M", 12600, 4, "Imprimir", {}, false),
    C("MiConfigurarImpressora", "&Configurar impressora...", {}, 11001, 25, {}, {}, true),
    C("MiVerificarPendencias", "&Verificar pendências...", "Ctrl+E", 11050, 5, "Verificar pendências",
      "FoPendencias", true),
    C("MiGravarKzv", "&Gravar declaração para entrega à QXA...", "Ctrl+G", 11060, 6,
      "Gravar declaração para entrega à QXA", "FoAssistGeracao", true),
    C("MiTransmitirviaInternet", "&Transmitir via internet...", "Ctrl+T", 11040, 7, "Transmitir via internet",
      "FoAssistTransmissao", false),
    C("ActExtrato", "Consultar declarações &recepcionadas pela QXA...", {}, 50010, 27),
    C("MiSair", "&Sair do programa", {}, 11085, 13),
    C("MiPesquisar", "&Pesquisar beneficiário", "Ctrl+S", 11070, 8, "Pesquisar beneficiário", "FoPesquisar",
      true),
    C("MiResumo", "Atualizar o resumo da &declaração", {}, 12030, 15, {}, "FoCalculaResumo", true),
    C("MiCalculadora", "&Calculadora", "Ctrl+L", 11080, 9, "Calculadora", "FoCalcula", true),
    C("MiSincronizar", "&Sincronizar o comprovante de rendimentos", {}, 16500, -1, {}, {}, false, true),
    C("MiIndexador", "&Reorganizar tabelas de dados", {}, 11095, 17, {}, "FoIndexa", true),
    C("MiGravarCopia", "&Gravar...", {}, 11090, 10, "Gravar cópia de segurança", "FormAssistCopSeg", false,
      false, true),
    C("MiRestaurarCopia", "&Restaurar...", {}, 11091, 16, "Restaurar cópia de segurança", "FormAssistCopSeg",
      false, false, true),
    C("actHabilitarAnalisador", "&Habilitar analisador", {}, 0, -1, {}, {}, false, true),
    C("MiCopiaAuto", "Cópia de segurança &automática", {}, 11090, -1, {}, {}, false, true),
    C("MiReparaBancodeDados", "Verificação de consistência do &banco de dados", {}, 11095, 26, {},
      "FoRepararBanco", true),
    C("ActAltera", "Alteração de CNPJ/CPF", {}, 50080, -1, {}, "FoAssistAlteracao", false),
    C("MiImportarAnosAnteriores", "Importar &declaração de anos anteriores", {}, 0, 3, {},
      "FoAssistImportacao", true),
    C("MiConteudo", "&Conteúdo", {}, 10000, 18),
    C("MiManual", "&Instruções de preenchimento", {}, 12050, 19),
    C("MiAjudaCampo", "&Ajuda contextual                 F1", "F1", 10000, 20, "Ajuda da Zorv"),
    C("UsodoTeclado1", "Uso do &teclado", {}, 15000, 21),
    C("LeiautedoArquivo1", "&Leiaute do arquivo", {}, 18000, 22),
    C("Ouehdenovo1", "&Novidades", {}, 102, 23, {}, "FoNovidade", true),
    C("MiSobre", "&Sobre a Zorv 2011", {}, 0, 24),
    C("ActAjudaKZV", "Legislação", {}, 50020, 28),
    C("ActSuporte", "S&uporte Zorv", {}, 50030, 29),
    C("ActVelonet", "Velone&t", {}, 50040, 30),
    C("ActPergResp", "Per&guntas e respostas", {}, 50050, 33),
    C("ActManualFonte", "Manua&l de fonte", {}, 50060, 31),
    C("ActWKZAnt", "WK&Z de anos anteriores", {}, 50070, 32),
    C("ActCertificacao", "Certificação digital", {}, 0, 34),
    C("actAnalisarGravar", "&Analisar arquivo...", {}, 0, 35, "Analisar arquivo"),
    C("actGravarZorv", "Gravar declaração para entrega à QXA...", {}, 0, 6),
    C("actTransmitir", "&Transmitir via internet...", {}, 0, 7),
    C("actImprimirAnalise", "&Imprimir...", {}, 0, 4),
    C("actImpAnDecComp", "&Declaração completa"),
    C("actImpAnRecibo", "&Recibo de entrega"),
    C("actImpAnListaCodBen", "&Lista de códigos/beneficiários"),
    C("actImpAnTotCodAnalitico", "&Analítico"),
    C("actImpAnTotCodSintetico", "Sintético"),
    C("actImpDecComp", "&Declaração completa"),
    C("actImpRecibo", "&Recibo de entrega"),
    C("actImpCompRendTodos", "&Todos os comprovantes"),
    C("actImpCompRendUmBenef", "&Comprovante de um beneficiário"),
    C("actImpListaBenef", "&Lista de beneficiários"),
    C("actImpTotCodAnalitico", "&Analítico"),
    C("actImpTotCodSintetico", "&Sintético"),
    C("actImpTotMensCod", "&Mensal"),
    C("actImpGerencial", "&Gerencial"),
    C("actImpResumoDeclaracao", "R&esumo da declaração"),
};

const QList<TEntradaMenu> kImpressao = {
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

// The toolbar's print pop-up: the print selections in their own order.
const QList<TEntradaMenu> kPopupImpressao = {
    A("actImpDecComp"),
    A("actImpRecibo"),
    M("miComprovanteRendimento", "Comprovante de rendimento   ",
      {A("actImpCompRendTodos"), A("actImpCompRendUmBenef")}),
    A("actImpListaBenef"),
    M("miTotaisPorCodigo", "Totais por código",
      {A("actImpTotCodAnalitico"), A("actImpTotCodSintetico"), A("actImpTotMensCod")}),
    A("actImpGerencial"),
    A("actImpResumoDeclaracao"),
};

const QList<TEntradaMenu> kMenu = {
    M("mnuDeclaracao", "&Declaração",
      {A("MiNova"), A("MiAbrir"), A("MiFecharDeclaracao"), A("MiExcluir"), S(), A("MiImportar"),
       A("MiImportarComprovante"), S(), M("MiImprimir", "&Imprimir", kImpressao), A("MiConfigurarImpressora"),
       S(), A("MiVerificarPendencias"), A("MiGravarKzv"), S(), A("MiTransmitirviaInternet"), S(),
       A("MiSair")}),
    M("mnuAnalisador", "A&nalisador",
      {A("actAnalisarGravar"), A("actGravarZorv"), A("actTransmitir"),
       M("actImprimirAnalise", "&Imprimir",
         {A("actImpAnDecComp"), A("actImpAnRecibo"), A("actImpAnListaCodBen"),
          M("mnuAnTotaisPorCodigo", "&Totais por código",
            {A("actImpAnTotCodSintetico", "&Sintético"), A("actImpAnTotCodAnalitico")})})}),
    M("mnuFerramentas", "&Ferramentas",
      {A("MiPesquisar"), A("MiImportarAnosAnteriores", {}, true), A("MiResumo"), A("MiCalculadora"),
       A("MiSincronizar", {}, true), S("sepSincronizar"), A("MiReparaBancodeDados"), S(),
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

const QStringList kBarra = {"MiNova",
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
    return kComandos;
}

const TComando* TComandos::Busca(const QString& nome) {
    for (const TComando& c : kComandos)
        if (c.nome == nome)
            return &c;
    return nullptr;
}

const QList<TEntradaMenu>& TComandos::MenuPrincipal() {
    return kMenu;
}
const QList<TEntradaMenu>& TComandos::MenuImpressao() {
    return kImpressao;
}
const QList<TEntradaMenu>& TComandos::PopupImpressao() {
    return kPopupImpressao;
}
const QStringList& TComandos::BarraFerramentas() {
    return kBarra;
}

int TComandos::SelecaoImpressao(const QString& nome) {
    static const QStringList ordem = {"actImpDecComp",         "actImpRecibo",     "actImpCompRendTodos",
                                      "actImpCompRendUmBenef", "actImpListaBenef", "actImpTotCodAnalitico",
                                      "actImpTotCodSintetico", "actImpTotMensCod", "actImpGerencial",
                                      "actImpResumoDeclaracao"};
    return ordem.indexOf(nome) + 1;
}

} // namespace zorv
