/*
 * Checks the catalogue of business rules in TListaValidadores and its agreement with the record
 * layouts. The tests walk the catalogue by index, look rules up by name, fill message
 * placeholders, and finally build each record type in versions 1 to 3 to ask the objects whether
 * they implement the rules they list. The catalogue is reached through a const reference, so no
 * test leaves anything behind for the next.
 */
#include "import/TLinha.h"
#include "import/TRegistroFactory.h"
#include "leiaute/TTabelaRegistros.h"
#include "leiaute/TListaValidadores.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace zorv;

TEST(ListaValidadores, CatalogueHasEveryRuleWithItsCategory) {
    const TListaValidadores& c = TListaValidadores::Catalogo();
    int avisos = 0;
    QSet<QString> nomes;
    for (int i = 0; i < kQtdValidadores; ++i) {
        const TRegraNegocio& r = c.Entrada(i);
        // Names are folded to upper case before they enter the set, so two entries that differ
        // just in case collapse into one and the size check after the loop fails. Lookup ignores
        // case, so such a pair could not both resolve to their own index.
        nomes.insert(r.Nome().toUpper());
        EXPECT_EQ(c.IndiceDe(r.Nome()), i) << r.Nome().toStdString();
        avisos += r.EhAviso() ? 1 : 0;
        // Category 1 is the warning kind and 2 the error kind, which is why ER_MemoriaRegistro and
        // RN_Telefone_valido carry 1 in the table below.
        EXPECT_TRUE(r.Categoria() == 1 || r.Categoria() == 2);
        // Only the two end marks and entry 15 are without text.
        EXPECT_EQ(r.Mensagem().isEmpty(), i == 0 || i == 15 || i == 142) << i;
    }
    EXPECT_EQ(nomes.size(), kQtdValidadores);
    // An exact count, so a rule that changes category or a new warning has to be reflected here.
    EXPECT_EQ(avisos, 17);

    struct Caso {
        TValidadorAnalise v;
        const char* nome;
        quint8 categoria;
        const char* mensagem;
    };
    // Blanks belong to the expected text: those around the ER_RegistroPai message, the double one
    // in ER_Formato, and the lone blank of RN_TIPO2_PF, which counts as text in the loop above.
    const Caso casos[] = {
        {TValidadorAnalise::ER_RegistroPai, "ER_RegistroPai", 2,
         " Registro não importado devido a erro na linha %s "},
        {TValidadorAnalise::ER_Formato, "ER_Formato", 2, "Campo contém  caracteres não permitidos"},
        {TValidadorAnalise::ER_MemoriaRegistro, "ER_MemoriaRegistro", 1,
         "Registro IDREC para o código de receita informado não tem beneficiários"},
        {TValidadorAnalise::RN_TIPO2_PF, "RN_TIPO2_PF", 2, " "},
        {TValidadorAnalise::RN_Telefone_valido, "RN_Telefone_valido", 1, "Campo com tamanho inválido"},
        {TValidadorAnalise::ER_Declarante_flag_nao_Residentes, "ER_Declarante_flag_nao_Residentes", 2,
         "Indicador de declarante de rendimentos pagos a residentes ou domiciliados no exterior igual a "
         "\"N\". Os "
         "registros referentes aos pagamentos a residentes ou domiciliados no exterior não foram importados"},
        {TValidadorAnalise::ER_Bolsa_Medico_Valido, "ER_Bolsa_Medico_Valido", 2,
         "Natureza do declarante não permite informar bolsa médico-residente"},
    };
    for (const Caso& k : casos) {
        // Looked up by enum value here and by integer above; comparing the name too shows that
        // enum and catalogue keep the same order for these entries.
        const TRegraNegocio& r = c.Entrada(k.v);
        EXPECT_EQ(r.Nome(), QString::fromLatin1(k.nome));
        EXPECT_EQ(r.Categoria(), k.categoria) << k.nome;
        EXPECT_EQ(r.Mensagem(), QString::fromUtf8(k.mensagem)) << k.nome;
    }
}

TEST(ListaValidadores, NamesResolveIgnoringCase) {
    const TListaValidadores& c = TListaValidadores::Catalogo();
    EXPECT_EQ(c.IndiceDe(u"ER_OrdemBenefRra"), int(TValidadorAnalise::ER_OrdemBenefRRA));
    EXPECT_EQ(c.IndiceDe(u"er_ordemcodret"), int(TValidadorAnalise::Er_OrdemCodRet));
    EXPECT_EQ(c.IndiceDe(u"RN_CPF_VALIDO"), int(TValidadorAnalise::RN_CPF_valido));
    // An unknown name gives -1 from IndiceDe and a null pointer from Procura, so callers of either
    // have to test the result.
    EXPECT_EQ(c.IndiceDe(u"RN_Nao_Existe"), -1);
    EXPECT_EQ(c.Procura(u""), nullptr);
}

TEST(ListaValidadores, FormatsMessagesWithTheirArguments) {
    struct Caso {
        const char* mensagem;
        const char* argumentos;
        const char* esperado;
    };
    // Arguments are split at ";" and used one per placeholder, with surplus ones dropped. An empty
    // argument string still fills the first placeholder with nothing, so its blank stays:
    // "inválido ." A full stop is added unless the text already ends in "." or "?".
    const Caso casos[] = {
        // One argument for two placeholders: the second goes with its blank.
        {"O %s do advogado não pode ser igual ao %s do declarante", "CPF",
         "O CPF do advogado não pode ser igual ao do declarante."},
        {"O %s do advogado não pode ser igual ao %s do declarante", "CPF;CNPJ",
         "O CPF do advogado não pode ser igual ao CNPJ do declarante."},
        {"Registro fora de ordem para processo %s", "1 00012345620124010000",
         "Registro fora de ordem para processo 1 00012345620124010000."},
        {"Código de receita inválido %s", "", "Código de receita inválido ."},
        {" Registro não importado devido a erro na linha %s ", "12",
         " Registro não importado devido a erro na linha 12 ."},
        {"Data inválida", "ignorado", "Data inválida."},
        {"Deve ser informado o tipo de advogado no campo 4 para que o nome seja válido.", "",
         "Deve ser informado o tipo de advogado no campo 4 para que o nome seja válido."},
        {"Tentar novamente?", "", "Tentar novamente?"},
        {"%s", "abc.", "abc."},
        {"%s", "x", "x."},
        {"%s", "", "."},
        // An argument is data: a placeholder inside it is kept.
        {"A %s e %s", "1%s;2", "A 1%s e 2."},
        {"Campos %s", "a;b;c", "Campos a."},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(TListaValidadores::FormataMensagem(QString::fromUtf8(c.mensagem),
                                                     QString::fromUtf8(c.argumentos)),
                  QString::fromUtf8(c.esperado))
            << c.mensagem << " / " << c.argumentos;
    }
}

// Every rule a layout table names has a catalogue message and a method in
// the class that runs it, in every version.
TEST(ListaValidadores, EveryTableRuleResolves) {
    const TListaValidadores& c = TListaValidadores::Catalogo();
    for (const QString& nome : TTabelaRegistros::TodasAsRegras()) {
        const TRegraNegocio* r = c.Procura(nome);
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(r, nullptr) << nome.toStdString();
        EXPECT_FALSE(r->Mensagem().isEmpty()) << nome.toStdString();
    }
    // A rule listed by a field may be run by the line instead, so these names are accepted even
    // where the field class has no method for them.
    const QStringList daLinha = TLinha::Validadores() + QStringList{QStringLiteral("ER_RegistroZORV")};
    int verificadas = 0;
    for (int versao = 1; versao <= 3; ++versao) {
        for (int t = 0; t < kQtdTiposRegistro; ++t) {
            auto r = TRegistroFactory::Cria(versao, static_cast<TTipoRegistro>(t));
            ASSERT_TRUE(r);
            EXPECT_EQ(r->Versao(), versao);
            for (const QString& nome : r->Validadores()) {
                EXPECT_TRUE(r->ImplementaRegra(nome))
                    << r->NomeClasse().toStdString() << " " << nome.toStdString();
                ++verificadas;
            }
            for (int i = 0; i < r->QtdDefinicoes(); ++i) {
                const TCampo* f = r->GetCampo(i);
                ASSERT_TRUE(f);
                for (const QString& nome : f->Validadores()) {
                    EXPECT_TRUE(f->ImplementaRegra(nome) || daLinha.contains(nome))
                        << f->NomeClasse().toStdString() << " " << nome.toStdString();
                    ++verificadas;
                }
            }
        }
    }
    // A floor on the number of checks, so that empty rule lists cannot let the loops pass without
    // testing anything.
    EXPECT_GT(verificadas, 1000);
    EXPECT_EQ(TRegistroFactory::Cria(0, TTipoRegistro::RZORV), nullptr);
}
