/*
 * Holds the fixed catalogue of import rules, each with a name, a category and a message, and turns
 * messages with placeholders into finished text. The compile-time table is converted once, on
 * first use, into entries with Qt strings plus a hash from folded name to position. Lookups go
 * through that hash and then index the entries, so the table, the entries and the stored positions
 * have to keep one order. Formatting is independent of the catalogue: it works on the message and
 * the semicolon-separated arguments it is given and uses no member data.
 */
#include "leiaute/TListaValidadores.h"

#include <array>

#include "leiaute/TextoAscii.h"

namespace zorv {

namespace {

// One row of the compile-time table. Its position is what ties it to its enumerator, so a new rule
// needs its row at the place its value has in TValidadorAnalise. More rows than kQtdValidadores do
// not compile, but fewer do, and the rest of the array is then filled with null names and
// messages.
struct TEntradaTabela {
    const char* nome;
    // Either 1 or 2 in every row; it is handed to the entry as it stands and affects neither
    // lookup nor formatting here.
    quint8 categoria;
    // May hold %s placeholders, filled in order: RN_Valida_AdvogadoRRA_Declarante has two and
    // takes arguments such as "CPF;CPF". A message that is only %s, as for RN_Tipo_Advogado, gets
    // its whole text from the argument. No closing full stop is needed, because formatting adds
    // one.
    const char* mensagem; // UTF-8
};

// Indexed by TValidadorAnalise.
constexpr std::array<TEntradaTabela, kQtdValidadores> kCatalogo = {{
    {"ER_RegraInicial", 2, ""},
    {"ER_RegistroDesconhecido", 2, "Indicador de registro não reconhecido"},
    {"ER_RegistroZORV", 2, "Este registro não é o registro ZORV"},
    {"ER_NumeroDeDelimitadores", 2, "Linha não termina com delimitador pipe \"|\""},
    {"ER_DeclaracaoValida", 2,
     "Não foi encontrada sequência válida de registros ZORV + RESPO + DECPJ ou DECPF no início do arquivo"},
    {"ER_FimDeclaracaoValido", 2, "Registro não encontrado no arquivo"},
    {"ER_ExisteRegistroPROCObrigatorio", 1,
     "Declarante com indicativo de Depositário de crédito decorrente de decisão judicial sem registro de "
     "processos (PROC)"},
    {"ER_ExisteRegistroFCIObrigatorio", 1,
     "Declarante com indicativo de Instituição administradora ou intermediadora de fundo ou clube de "
     "investimento sem registro de Fundo ou Clube de Investimento (FCI)"},
    {"ER_ExisteRegistroRPDEObrigatorio", 1,
     "Declarante com indicativo de que pagou Rendimentos a residentes ou domiciliados no exterior sem "
     "registro (RPDE)"},
    {"ER_ExisteRegistroOPSEObrigatorio", 1,
     "Declarante com indicativo de Plano privado de assistência à saúde sem registro de operadora (OPSE)"},
    {"ER_NumerodeCamposRegistro", 2, "O número de campos do registro não é o esperado"},
    {"Max_Erros_Avisos", 2, "A importação foi interrompida, pois atingiu 5.000 erros"},
    {"ER_TamanhoMaximo", 2, "Tamanho máximo do campo excedido"},
    {"ER_Obrigatorio", 2, "Campo obrigatório e não informado"},
    {"ER_Formato", 2, "Campo contém  caracteres não permitidos"},
    {"ER_TamanhoObrigatorio", 2, ""},
    {"ER_ConteudoObrigatorio", 2, "Campo não foi preenchido com o valor previsto"},
    {"ER_Preenchimento", 2, "Tamanho de campo menor que o esperado"},
    {"ER_RegistroPai", 2, " Registro não importado devido a erro na linha %s "},
    {"ER_OrdemProc", 2, "Registro fora de ordem para processo %s"},
    {"ER_OrdemRra", 2, "Registro fora de ordem para rendimento recebido acumuladamente %s"},
    {"ER_OrdemFCI", 2, "Registro fora de ordem para fundo ou clube %s"},
    {"ER_OrdemBenefDec", 2, "Registro fora de ordem para beneficiário do declarante"},
    {"ER_OrdemBenefProc", 2, "Registro fora de ordem para beneficiário de processo"},
    {"ER_OrdemBenefFci", 2, "Registro fora de ordem para beneficiário de fundo ou clube"},
    {"ER_OrdemRemessa", 2, "Registro fora de ordem para remessa %s"},
    {"ER_OrdemValorRemessa", 2, "Registro fora de ordem para o valor da remessa %s"},
    {"ER_RegistroAnterior", 2, "Este registro precisa estar associado a um registro do tipo %s"},
    {"ER_Fases", 2, "Encontrado um segundo bloco com informações de registros de %s"},
    {"ER_CodigoReceita", 2, "Código de receita inválido ou inexistente para a fonte pagadora"},
    {"ER_CodigoReceitaExisteAno", 2, "O Código de receita %s não é válido para esse ano-calendário"},
    {"Er_OrdemCodRet", 2, "Código de receita fora de ordem %s"},
    {"Er_Data_Valida", 2, "Data inválida"},
    {"ER_Declarante_flag_nao_Residentes", 2,
     "Indicador de declarante de rendimentos pagos a residentes ou domiciliados no exterior igual a \"N\". "
     "Os registros referentes aos pagamentos a residentes ou domiciliados no exterior não foram importados"},
    {"ER_Declarante_flag_Copa", 2,
     "Indicador de declarante que efetuou pagamentos relacionados à Copa das Confederações Fifa 2013 e Copa "
     "do Mundo Fifa 2014 igual a \"N\". Os registros referentes aos voluntários da copa não foram "
     "importados"},
    {"ER_Declarante_flag_processo", 2,
     "Indicador de declarante depositário de crédito decorrente de decisão judicial igual a \"N\". Os "
     "registros referentes aos processos da justiça do trabalho/federal/estadual/Distrito Federal não foram "
     "importados"},
    {"ER_Declarante_flag_fc", 2,
     "Indicador de declarante instituição financeira administradora ou intermediadora de fundo ou clube de "
     "investimento igual a \"N\". Os registros referentes aos fundos ou clubes de investimentos não foram "
     "importados"},
    {"ER_Declarante_flag_pse", 2,
     "Indicador de plano privado de assistência à saúde - coletivo empresarial igual a \"N\". Os registros "
     "referentes aos planos privados de assistência à saúde não foram importados"},
    {"ER_Declarante_flag_socio_ostensivo", 2, "sem mensagem definida"},
    {"ER_CodretValores", 2,
     "Registro não permitido para o código de receita ou para a natureza do declarante informados"},
    {"ER_CodretValores13", 2, "Décimo terceiro não permitido para o código de receita informado"},
    {"ER_ValoresNaoNulosMensais", 2, "Pelo menos um campo de valor deve ser diferente de zero"},
    {"ER_CodretPF", 2, "Código de receita exclusivo para beneficiário pessoa jurídica"},
    {"ER_CodretPJ", 2, "Código de receita exclusivo para beneficiário pessoa física"},
    {"ER_TamanhoNiAdvogado", 2, "Tamanho máximo do campo excedido"},
    {"ER_TamanhoNomeAdvogado", 2, "Tamanho máximo do campo excedido"},
    {"ER_OrdemDTPSE", 2, "Registro fora de ordem para o dependente informado"},
    {"ER_OrdemOPSE", 2, "Registro fora de ordem para a operadora informada"},
    {"ER_OrdemTPSE", 2, "Registro fora de ordem para o titular informado"},
    {"ER_JaExisteTitular", 2, "Titular já existente para a operadora %s"},
    {"ER_JaExisteDependente", 2, "Dependente já existente para o titular %s"},
    {"ER_MemoriaRegistro", 1, "Registro IDREC para o código de receita informado não tem beneficiários"},
    {"ER_Data_Nascimento_Valida", 1, "Verifique dia, mês e ano da data de nascimento"},
    {"ER_Tipo_BRPDE", 2, "%s"},
    {"ER_Data_Nascimento_Valida_Intervalo", 2,
     "Data de nascimento deve ser maior que 1851 e menor ou igual ao ano-calendário da declaração"},
    {"ER_Campo_Branco", 2, "Deve ser preenchida alguma informação"},
    {"ER_Registro_Inf_Branco", 2, "Registro sem o preenchimento do campo Informações Complementares"},
    {"ER_FaseInf", 2, "Registro não permitido após a ocorrência de um registro INF"},
    {"ER_Natureza_RRA_Valida", 2,
     "Deve ser informado alguma natureza para os rendimentos recebidos acumuladamente"},
    {"ER_OrdemBenefRRA", 2, "Beneficiário de rendimentos recebidos acumuladamente fora de ordem"},
    {"RN_CPF", 2, "CPF Inválido"},
    {"RN_Data_de_Evento_Valida", 2, "Data do evento fora do ano-calendário"},
    {"RN_ANO_CALENDARIOVALIDO", 2, "Ano-calendário inválido"},
    {"RN_Declaracao_retificadora_valida", 2, "sem mensagem definida"},
    {"RN_CPF_valido", 2, "CPF inválido"},
    {"RN_CPF_valido_ou_branco", 2, "CPF inválido"},
    {"RN_Correio_eletronico_valido", 2, "Correio eletrônico(e-mail) inválido"},
    {"RN_FIMZORV", 2, "Registro não encontrado no arquivo"},
    {"RN_Nome", 2, "Nome inválido"},
    {"RN_CNPJ_AdvogadoValido", 2, "CNPJ inválido"},
    {"RN_CPF_AdvogadoValido", 2, "CPF inválido"},
    {"ER_CPF_CNPJ_Advogado_TamanhoValido", 2, "CPF/CNPJ inválido"},
    {"RN_Fundo_ou_clube_de_investimento_valido", 2,
     "O CNPJ do fundo ou clube de investimento deverá ser sempre o de ordem 0001"},
    {"RN_FCI_Diferente_Declarante", 2,
     "CNPJ do fundo ou clube de investimento não pode ser igual ao CNPJ do declarante"},
    {"RN_Declaracao_situacao_normal_valida", 2,
     "Para este ano-calendário a declaração é de situação especial, extinção para declarante pessoa jurídica "
     "ou encerramento de espólio/saída definitiva do país para declarante pessoa física"},
    {"RN_Declaracao_situacao_especial_valida", 2,
     "Para o ano-calendário informado a situação da declaração deve ser normal. Para declarações de situação "
     "especial de anos anteriores verifique e utilize o programa gerador adequado"},
    {"RN_Nome_AdvogadoValido", 2,
     "Deve ser informado o tipo de advogado no campo 4 para que o nome seja válido."},
    {"RN_Socio_ostensivo_valido", 2,
     "Valor do indicador de sócio ostensivo responsável por SCP não permitido para a natureza do declarante"},
    {"RN_Natureza_de_Declarante_de_Depositario_de_Credito_Valida", 2,
     "Natureza do declarante não permite que a instituição seja depositária de crédito decorrente de decisão "
     "judicial"},
    {"RN_Natureza_de_Declarante_de_Fundo_ou_Clube_de_Investimento_Valida", 2,
     "Natureza do declarante não permite que a instituição seja administradora de fundo ou clube de "
     "investimento"},
    {"RN_Pagamento_a_nao_Residentes_ou_Domiciliados_no_Exterior_Valido", 2,
     "Natureza do declarante não permite que a instituição faça remessas a residentes ou domicilidados no "
     "exterior"},
    {"RN_Nome_valido", 2, "Nome inválido"},
    {"RN_Nome_empresarial_valido", 2, "Nome inválido"},
    {"RN_Numero_do_Recibo_Valido", 2, "Número de recibo inválido"},
    {"RN_CNPJ_valido", 2, "CNPJ inválido"},
    {"RN_Data_do_Laudo_Valida", 2, "Data do laudo deve ser menor ou igual ao ano-calendário da declaração"},
    {"ER_Data_Inferior_do_Laudo_Valida", 2, "Data do laudo deve ser superior a 31/12/1899"},
    {"RN_Beneficiario_Pessoa_Fisica_Valido", 2, "O declarante não pode ser beneficiário dele mesmo"},
    {"RN_Beneficiario_Pessoa_Juridica_Valido", 2, "O declarante não pode ser beneficiário dele mesmo"},
    {"RN_Codigo_de_pais_valido", 2, "País inválido"},
    {"RN_Relacao_Tabela_PJPJ", 1, "Relação fonte pagadora/beneficiário inválida"},
    {"RN_Declaracao_Extincao_Valido", 2,
     "Declaração deve ser de situação especial quando o ano-calendário for igual ao de referência"},
    {"RN_Tipo_Evento_Valido", 2,
     "Declaração deve possuir um evento válido informado quando for de situação especial para pessoa física"},
    {"RN_Numero_do_Processo_Valido", 2, "Número de processo inválido"},
    {"RN_Numero_do_Processo_Valido_RRA", 2, "Número de processo inválido"},
    {"RN_Registro_Unico", 2, "Este registro deve ser único"},
    {"RN_Registro_Unico_Por_Pai", 2, "Este registro deve ser único"},
    {"RN_Beneficiario_Juridico_13_Valido", 2, "Valor não permitido para beneficiário pessoa jurídica"},
    {"RN_Numero_endereco_remessa_valido", 2, "Número do logradouro inválido"},
    {"RN_Codigo_postal_remessa_valido", 2, "Código postal inválido"},
    {"RN_Telefone_remessa_valido", 2, "Telefone inválido"},
    {"RN_Nome_remessa_valido", 2, "Nome inválido"},
    {"RN_Data_Pagamento_valida", 2, "A data de pagamento deve pertencer ao ano-calendário da declaração"},
    {"RN_Benificiario_INF_nao_duplicado", 2, "Registro duplicado para o beneficiário informado"},
    {"RN_Ordem_benificiario_INF_valida", 2, "Registro fora de ordem para o beneficiário informado"},
    {"RN_CPF_CNPJ_remessa_valido", 2, "CPF/CNPJ inválido"},
    {"RN_Beneficiario_FCI_Diferente_FC", 2,
     "O fundo ou clube de investimento não pode ser beneficiário dele mesmo"},
    {"RN_Registro_INF_Valido", 2, "Registro INF sem beneficiários declarados"},
    {"RN_Fonte_pagadora_PJ_Beneficiario_PJ_Valida", 1, "Campo não permitido para beneficiário pessoa física"},
    {"RN_Declarante_PJ_Beneficiario_PJ_Valida", 1,
     "Relação fonte pagadora pessoa física inválida para beneficiário"},
    {"RN_Fonte_Pagadora_valida", 2, "Relação fonte pagadora inválida"},
    {"RN_Codigo_Receita_Valido", 2, "Código de receita inválido %s"},
    {"RN_Forma_de_tributacao_valido", 2, "Código de forma de tributação inválido"},
    {"RN_Registro_ANS_valido", 2, "Registro ANS inválido"},
    {"RN_Valor_pago_Titular_valido", 2, "Valor total no ano para titular deve ser diferente de zero"},
    {"RN_Declaracao_Plano_Saude_valido", 2,
     "Plano de Saúde somente é permitido quando for Titular de Serviços Notariais"},
    {"RN_Relacao_dependencia_valida", 2, "Código de relação de dependência inexistente"},
    {"RN_CPF_nao_informado_dependente", 1, "CPF e data de nascimento do dependente não informados"},
    {"RN_Tipo_de_Rendimento_valido", 2, "Tipo de rendimento inválido ou inexistente"},
    {"RN_Tipo_Advogado", 2, "%s"},
    {"ER_Data_do_Laudo_indevido", 1, "Data do laudo não permitida para o código de receita informado"},
    {"ER_ExisteBeneficiarioInf", 2, "Beneficiário não consta na base"},
    {"ER_ExisteRemessa", 2, "Remessa já existente na base para o NIF informado"},
    {"RN_Declarante_PJ", 2, "Registro não permitido para declarante pessoa física"},
    {"RN_Tamanho_Nome_advogado", 1, "Nome de pessoa física não pode ter mais de sessenta caracteres"},
    {"ER_NI_Nome_Obrigatorio", 2, "CPF/CNPJ ou Nome do advogado é obrigatório"},
    {"RN_Dependente_Igual_Titular_Plano", 2, "CPF do dependente igual ao do titular"},
    {"RN_IDREC_RRA", 2, "Valor não previsto para este campo"},
    {"RN_TIPO2_SEMJUSTICA", 2,
     "Indicador de declarante depositário de crédito decorrente de decisão judicial igual a \"N\". Os "
     "registros referentes aos rendimentos recebidos acumuladamente pagos pela justiça não foram importados"},
    {"RN_JaExisteRra", 1, "Existe um registro equivalente e está sendo inserido outro"},
    {"RN_Valida_RRA_Beneficiario_Declarante", 2, "O declarante não pode ser beneficiário dele mesmo"},
    {"RN_Valida_AdvogadoRRA_Declarante", 2, "O %s do advogado não pode ser igual ao %s do declarante"},
    {"RN_Valor_apos_encerramento", 1,
     "Não é permitido o preenchimento de valores para mês superior ao informado na data do evento"},
    {"RN_NumeroProcessoObrigatorio", 2,
     "Número de processo obrigatório para rendimentos recebidos acumuladamente pagos pela justiça"},
    {"ER_CPF_CNPJ_TamanhoValido", 2, "Tamanho do campo diferente do definido no leiaute de importação"},
    {"RN_NIF_Dispensa", 1, "NIF não deve ser preenchido quando existe motivo de dispensa"},
    {"RN_TIPO2_PF", 2, " "},
    {"RN_Justificativa_Dupla_NIF_Invalida", 1,
     "Não podem ser preenchidas simultaneamente as opções de motivo do não preenchimento do NIF"},
    {"RN_NIF_caracter_valido", 2, "Número de identificação fiscal inválido"},
    {"RN_Telefone_valido", 1, "Campo com tamanho inválido"},
    {"RN_Voluntario_Copa_Valido", 2,
     "Natureza do declarante não permite informar que efetuou pagamentos relacionados à Copa das "
     "Confederações Fifa 2013 e Copa do Mundo Fifa 2014"},
    {"ER_Bolsa_Medico_Valido", 2, "Natureza do declarante não permite informar bolsa médico-residente"},
    {"ER_RegraFinal", 2, ""},
}};

} // namespace

// Built by the first call and shared by every later one; the language guarantees that concurrent
// first calls construct it once. Pointers Procura returns lead into this object, so callers
// neither own nor free them.
const TListaValidadores& TListaValidadores::Catalogo() {
    static const TListaValidadores instancia;
    return instancia;
}

// Fills both containers in one pass and in table order, which is what makes a position read from
// m_indices valid as an index into m_entradas.
TListaValidadores::TListaValidadores() {
    m_entradas.reserve(kCatalogo.size());
    for (std::size_t i = 0; i < kCatalogo.size(); ++i) {
        const TEntradaTabela& e = kCatalogo[i];
        const QString nome = QString::fromLatin1(e.nome);
        // The names are plain ASCII, so Latin-1 decodes them exactly, but the messages have
        // accents and need UTF-8. Read as Latin-1, the two bytes of the "ã" in "não" would become
        // two characters, "Ã£".
        m_entradas.emplace_back(nome, e.categoria, QString::fromUtf8(e.mensagem));
        // Names that differ only in letter case would share one key; insert would keep the later
        // position and leave the earlier entry out of reach by name.
        m_indices.insert(ascii::maiusculas(nome), int(i));
    }
}

// Folds the name the way the constructor folded the keys, so the spelling may differ in case:
// TRegras publishes RN_Nome_Empresarial_Valido, the table has RN_Nome_empresarial_valido, and both
// give the same position. An unknown name gives -1.
int TListaValidadores::IndiceDe(QStringView nome) const {
    return m_indices.value(ascii::maiusculas(nome), -1);
}

const TRegraNegocio* TListaValidadores::Procura(QStringView nome) const {
    const int i = IndiceDe(nome);
    // Null for an unknown name, so the caller has to test the result. The sign is checked before
    // the cast because -1 as a size_t would be a huge index.
    return i < 0 ? nullptr : &m_entradas[std::size_t(i)];
}

// Starts from an empty string, so the result is this message alone: "Registro fora de ordem para
// remessa %s" with "7" gives "Registro fora de ordem para remessa 7."
QString TListaValidadores::FormataMensagem(const QString& mensagem, const QString& argumentos) {
    QString r;
    AcrescentaMensagem(r, mensagem, argumentos);
    return r;
}

// Appends to r and keeps what it already holds, so a longer text can be built in one string.
// Semicolons separate the arguments, so an argument cannot contain one; arguments left over after
// the last placeholder are ignored. Neither view may point into r, since appending can reallocate
// its buffer and leave the view dangling.
void TListaValidadores::AcrescentaMensagem(QString& r, QStringView mensagem, QStringView argumentos) {
    // Marks where the new text starts, so that the punctuation check at the end is not misled by a
    // question mark in text r held before.
    const qsizetype base = r.size();
    qsizetype inicio = 0; // start of the next argument
    qsizetype de = 0;     // what of the message is still to copy
    // Searches the message, not r, from the first character not yet handled. Each pass moves de
    // forward by at least two and never past the message length, so the loop ends and the sliced
    // calls stay in range.
    for (qsizetype j; (j = mensagem.indexOf(u"%s", de)) >= 0;) {
        r += mensagem.sliced(de, j - de);
        // An empty argument in the middle counts: "A;;B" gives "A", an empty text and "B". A
        // trailing semicolon adds none: after "A;" inicio is 2, the length, and the next
        // placeholder is treated as having no argument.
        if (inicio < argumentos.size()) {
            // With "CPF;CNPJ" the first pass finds the semicolon at 3 and takes "CPF"; the second
            // starts at 4, finds none and takes the rest.
            const qsizetype fim = argumentos.indexOf(u';', inicio);
            // An argument is data: a "%s" inside it is not a placeholder.
            r += fim < 0 ? argumentos.sliced(inicio) : argumentos.sliced(inicio, fim - inicio);
            // Steps over the semicolon, or moves to the end after the last argument so that the
            // test above fails for any further placeholder.
            inicio = fim < 0 ? argumentos.size() : fim + 1;
            // Skips only the %s, so the blank after it stays: "O %s do advogado" becomes "O CPF do
            // advogado". Without an argument three characters go, and "ao %s do declarante"
            // becomes "ao do declarante" with a single blank. That third character is dropped
            // unread, so a placeholder should be followed by a blank or end the message; in the
            // latter case qMin keeps de within the length.
            de = j + 2;
        } else {
            // A placeholder without an argument takes the blank after it along.
            de = qMin(j + 3, mensagem.size());
        }
    }
    // Copies the text after the last placeholder, or the whole message when it has none.
    r += mensagem.sliced(de);
    // Taken only once the last piece is in, because it views r's buffer; the append below may
    // reallocate that buffer, so feita must not be read after it.
    const QStringView feita = QStringView(r).sliced(base);
    // Keeps a message that brings its own full stop, such as that of RN_Nome_AdvogadoValido, from
    // getting a second one. The stop may also come from an argument that ends the text.
    const bool ponto = feita.size() >= 2 && feita.endsWith(u'.');
    // A question mark anywhere in the new text, even inside an argument, also suppresses the full
    // stop. Empty text has neither mark, so an empty message such as that of ER_RegraFinal comes
    // out as ".".
    if (!feita.contains(u'?') && !ponto)
        r += u'.';
}

} // namespace zorv
