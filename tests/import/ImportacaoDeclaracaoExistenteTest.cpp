// A declaration file imported through the real wizard over the real main form
// into a declaration already stored for its declarant and year: the stored
// declarant (name, nature, responsible persons and their contacts, indicators)
// and the date it was written for delivery stay as they were in the catalogue
// and in the declaration, the file's items are added, and the opened
// declaration shows the stored declarant.

#include "support/ConsultasDoPrograma.h"
#include "support/PrincipalFixture.h"

#include <optional>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>

#include "widgets/TZorvLookupCombo.h"
#include "import/TArquivoDados.h"
#include "import/TServicoImportacao.h"
#include "import/ui/TFoAssistImportacao2010.h"
#include "model/TResponsavel.h"
#include "app/JanelasPrograma.h"
#include "shell/ui/TZorv2013.h"
#include "widgets/TZorvEdit.h"
#include "support/ConsultaDeTeste.h"
#include "support/Telas.h"
#include "persistence/TServicoBancos.h"

namespace zorv::test {
namespace {

const QString kCnpj = QStringLiteral("11222333000181");
const QString kNomeGuardado = QStringLiteral("EMPRESA EXEMPLO DE TESTES LTDA");
// Its header names "EMPRESA ACAO & CIA", nature 0, the responsible person
// 123.456.789-09 and the one before the CNPJ 987.654.321-00; one beneficiary under 0561.
const QString kArquivo = QStringLiteral(ZORV_FIXTURES_DIR "/import/assistente/base_existente.txt");

// A row as texts, for readable failures.
QStringList textos(const QVariantList& linha) {
    // A null column becomes an empty string, so null and empty compare as equal here. Callers pass
    // value(0) of the result, so a select that finds no row gives an empty list and fails the
    // comparison instead of indexing past the end.
    QStringList l;
    for (const QVariant& v : linha)
        l << v.toString();
    return l;
}

// The click runs the button's handler before it returns, and processEvents then delivers what the
// handler queued, so the caller can check the next page at once. A failed ASSERT leaves this
// helper but not its caller, which goes on to its own next check.
void clica(QWidget* w, const char* nome) {
    auto* b = controle<QAbstractButton>(w, QString::fromLatin1(nome));
    ASSERT_TRUE(b);
    ASSERT_TRUE(b->isVisibleTo(w) && b->isEnabled()) << nome << " is off";
    b->click();
    QCoreApplication::processEvents();
}

class ImportacaoDeclaracaoExistente : public PrincipalFixture {
protected:
    // The entry points are copied before RegistraJanelasPrograma changes them. They outlive a
    // single test, so TearDown needs the earlier set to put back.
    void SetUp() override {
        PrincipalFixture::SetUp();
        m_consultasPrograma.emplace();
        m_entradasAntes = PontosEntrada();
        RegistraJanelasPrograma(PontosEntrada());
    }
    // Undoes SetUp in reverse order, with the base class last. The form is destroyed first, so no
    // window is left when the import state, the entry points and the program's queries go.
    void TearDown() override {
        m_form.reset();
        TServicoImportacao::EmUso().Libera();
        PontosEntrada() = m_entradasAntes;
        m_consultasPrograma.reset();
        PrincipalFixture::TearDown();
    }

    // The company declaration as its owner typed it: nature 3, both
    // responsible persons 111.444.777-35 with contacts, payments abroad.
    void guardaDeclaracao() {
        // Declared before z, which keeps a pointer to it, so that it is destroyed after z.
        TErros erros(false);
        TZorv z;
        z.SetErros(&erros);
        z.GetContribuinte().AtribuiNi(kCnpj);
        z.SetAnoCalendario(QStringLiteral("2012"));
        z.GetContribuinte().Nome.SetTexto(kNomeGuardado);
        z.SetNatureza(z.GetNaturezas().BuscaPorCodigo(3));
        // The person responsible before the CNPJ and the responsible person are separate fields.
        // Both get the same CPF here, which is why the expected row holds 111444777 twice.
        z.GetRespCnpj().AtribuiNi(QStringLiteral("11144477735"));
        TResponsavel& r = z.GetResponsavel();
        r.AtribuiNi(QStringLiteral("11144477735"));
        r.Nome.SetTexto(QStringLiteral("MARIA RESPONSAVEL"));
        r.Telefone.DDD.SetTexto(QStringLiteral("61"));
        r.Telefone.Numero.SetTexto(QStringLiteral("33334444"));
        r.Telefone.Ramal.SetTexto(QStringLiteral("12"));
        r.Fax.Numero.SetTexto(QStringLiteral("33335555"));
        r.Email.SetTexto(QStringLiteral("maria@empresa.com.br"));
        // Read back from IN_REMESSA as the text S.
        z.Remessa = 1;
        TColecaoZorv zorvs;
        zorvs.Inclui(z);
        // Closes the declaration file before the test reads and updates it through linhasDoBanco
        // and executaComandos.
        TServicoBancos::EmUso().FechaBancoDeclaracao();
    }

    // The file name is derived from the CNPJ and the year, so both must match what
    // guardaDeclaracao stored.
    QString banco() const {
        return QDir(folders::dataFolder())
            .filePath(TServicoBancos::NomeArquivoDeclaracao(kCnpj, QStringLiteral("2012")));
    }
    QList<QVariantList> doCatalogo(const QString& sql) const {
        return linhasDoBanco(TServicoBancos::CaminhoCatalogo(), sql);
    }
    // ZORVS exists in the catalogue and in the declaration file with these columns, so the same
    // select serves both. The numbers are stored without their two check digits: 11222333000181 is
    // sought as 112223330001, and the CPF 11144477735 comes back as 111444777.
    static QString declarante() {
        return QStringLiteral("select NM_NM_EMPR, IN_NATUREZADECLAR, RESP_NO_CNPJ, RESP_PF, IN_REMESSA "
                              "from ZORVS where NR_PF_PJ = '112223330001'");
    }

    // Needs m_form to exist. It is called again after the wizard and after the opening dialog,
    // since a closed modal window may leave the form inactive.
    void ativa() {
        m_form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_form.get()));
    }

    // Optional because it must be built after the base SetUp and destroyed before the base
    // TearDown, which the lifetime of a plain member would not allow.
    std::optional<ConsultasDoPrograma> m_consultasPrograma;
    TPontosEntrada m_entradasAntes;
    std::unique_ptr<TZorv2013> m_form;
};

TEST_F(ImportacaoDeclaracaoExistente, ODeclaranteGuardadoFicaEOsItensDoArquivoEntram) {
    guardaDeclaracao();
    const QStringList guardado = {kNomeGuardado, QStringLiteral("3"), QStringLiteral("111444777"),
                                  QStringLiteral("111444777"), QStringLiteral("S")};
    // Checked before the import as well, so that a later match proves the row was kept and not
    // that it was wrong from the start.
    ASSERT_EQ(textos(doCatalogo(declarante()).value(0)), guardado);
    const QString contatos =
        QStringLiteral("select NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, ED_EMAIL from ZORVS");
    const QStringList contatosGuardados = {
        QStringLiteral("MARIA RESPONSAVEL"), QStringLiteral("61"),
        QStringLiteral("33334444"),          QStringLiteral("12"),
        QStringLiteral("33335555"),          QStringLiteral("maria@empresa.com.br")};
    ASSERT_EQ(textos(linhasDoBanco(banco(), contatos).value(0)), contatosGuardados);
    // Written for delivery before the import: the status and its date.
    const QString gravada = QStringLiteral("select IN_STATUS, DATA_GERA from ZORVS");
    const QString dataGera = QStringLiteral("select DATA_GERA from ZORVS");
    // The status is set in the catalogue alone, while the date goes into both databases with the
    // same value. The import has to leave the two copies alone.
    executaComandos(TServicoBancos::CaminhoCatalogo(),
                    {QStringLiteral("update ZORVS set IN_STATUS = 1, DATA_GERA = '2013-02-20 10:30:00'")});
    executaComandos(banco(), {QStringLiteral("update ZORVS set DATA_GERA = '2013-02-20 10:30:00'")});
    // Kept as variants, not texts, so the comparison after the import covers the stored values
    // themselves.
    const QVariantList gravadaAntes = doCatalogo(gravada).value(0);
    const QVariantList dataAntes = linhasDoBanco(banco(), dataGera).value(0);
    ASSERT_EQ(textos(gravadaAntes).value(0), QStringLiteral("1"));
    // Two empty dates would also compare as equal later, so the date must be there before the
    // import.
    ASSERT_FALSE(textos(gravadaAntes).value(1).isEmpty());
    ASSERT_EQ(dataAntes.value(0), gravadaAntes.value(1));

    m_form = std::make_unique<TZorv2013>();
    m_form->resize(1200, 860);
    m_form->show();
    ativa();

    // Registered before the action is triggered, because the modal wizard holds trigger() until it
    // closes and the steps have to run from inside it.
    aoAbrirModal([&](QWidget* janela) {
        auto* w = qobject_cast<TFoAssistImportacao2010*>(janela);
        ASSERT_TRUE(w);
        // A failed ASSERT returns from the lambda with the wizard still open, and trigger() would
        // then never return. The guard rejects it in that case; after a normal finish the window
        // is no longer visible and nothing is done.
        const auto fecha = qScopeGuard([w] {
            if (w->isVisible())
                w->reject();
        });
        controle<QLineEdit>(w, QStringLiteral("EdArquivo"))->setText(kArquivo);
        clica(w, "SpeedBtnNext");
        ASSERT_EQ(w->PaginaAtual, int(TFoAssistImportacao2010::PgDeclarante));
        // The wizard shows this notice because a declaration of the same CNPJ and year is already
        // stored. It tells the user that the file's declarant data will be disregarded, which the
        // checks after the import confirm.
        EXPECT_EQ(
            controle<QLabel>(w, QStringLiteral("LAlteracaoDados"))->text(),
            QStringLiteral("Já existe Zorv para o declarante no ano-calendário. As informações "
                           "constantes do registro (informações do declarante) serão desconsideradas."));
        salvaTela(w, QStringLiteral("ImportacaoExistente-1-declarante"));
        clica(w, "SpeedBtnNext");
        ASSERT_EQ(w->PaginaAtual, int(TFoAssistImportacao2010::PgResumo));
        EXPECT_EQ(controle<QLabel>(w, QStringLiteral("LbTotBenefAdic"))->text(), QStringLiteral("1"));
        EXPECT_EQ(controle<QLabel>(w, QStringLiteral("lbErros"))->text(), QStringLiteral("0"));
        salvaTela(w, QStringLiteral("ImportacaoExistente-2-resumo"));
        clica(w, "SpeedBtnFinish");
    });
    m_form->Acao(Cmd::MiImportar)->trigger();
    QCoreApplication::processEvents();

    // The file's beneficiary is stored.
    const auto itens = linhasDoBanco(banco(), QStringLiteral("select TRIB_TRIBU, E_NR_PF_PJ, VL_RENDIME_MAR "
                                                             "from ZORV_ITENS"));
    // An ASSERT, since the lines below index the first row.
    ASSERT_EQ(itens.size(), 1);
    EXPECT_EQ(itens[0].value(0).toString(), QStringLiteral("0561"));
    // The beneficiary's CPF without its two check digits.
    EXPECT_EQ(itens[0].value(1).toString(), QStringLiteral("012345678"));
    EXPECT_EQ(itens[0].value(2).toDouble(), 100.0);

    // The stored declarant in both databases, and no responsible person of the file recorded.
    EXPECT_EQ(textos(doCatalogo(declarante()).value(0)), guardado);
    EXPECT_EQ(textos(linhasDoBanco(banco(), declarante()).value(0)), guardado);
    EXPECT_EQ(textos(linhasDoBanco(banco(), contatos).value(0)), contatosGuardados);
    // The declarant's name is also held in FONTES, so a header written there would escape the
    // checks on ZORVS.
    EXPECT_EQ(
        textos(linhasDoBanco(banco(), QStringLiteral("select NM_NM_EMPR from FONTES where FONTE_DK = 1"))
                   .value(0)),
        QStringList{kNomeGuardado});
    EXPECT_EQ(
        textos(doCatalogo(QStringLiteral("select NM_RESP, ED_DDD, ED_TELEFONE, ED_RAMAL, ED_FAX, ED_EMAIL "
                                         "from RESPONSAVEIS where NR_PF = '111444777'"))
                   .value(0)),
        contatosGuardados);
    // 123.456.789-09 is the responsible person named in the file. A row under 123456789 would mean
    // that the import had recorded the file's header in the catalogue.
    EXPECT_TRUE(
        doCatalogo(QStringLiteral("select NR_PF from RESPONSAVEIS where NR_PF = '123456789'")).isEmpty());
    // Still written, and when.
    EXPECT_EQ(doCatalogo(gravada).value(0), gravadaAntes);
    EXPECT_EQ(linhasDoBanco(banco(), dataGera).value(0), dataAntes);

    // Opened from the list, which names the stored declarant.
    ativa();
    // Replaces the wizard's steps with those of the dialog that opens a declaration, again
    // registered before its action is triggered.
    aoAbrirModal([&](QWidget* w) {
        // A failed check leaves no window open.
        const auto fecha = qScopeGuard([w] {
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->reject();
        });
        auto* grade = controle<QTableView>(w, QStringLiteral("DBGrDeclaracao"));
        ASSERT_TRUE(grade);
        // A second row would mean that the import had made another declaration instead of adding
        // to the stored one.
        ASSERT_EQ(grade->model()->rowCount(), 1);
        // Gathers the whole row, so the check does not depend on which column shows the name, and
        // a failure prints what was listed.
        QStringList linha;
        for (int c = 0; c < grade->model()->columnCount(); ++c)
            linha << grade->model()->index(0, c).data().toString();
        EXPECT_TRUE(linha.contains(kNomeGuardado)) << linha.join(u'|').toStdString();
        clica(w, "bbOK");
    });
    m_form->Acao(Cmd::MiAbrir)->trigger();
    ASSERT_TRUE(m_form->Principal().DeclaracaoAberta());
    ativa();
    auto* info = controle<QWidget>(m_form.get(), QStringLiteral("FrInformacoesZorv"));
    ASSERT_TRUE(info);
    EXPECT_EQ(controle<TZorvEdit>(info, QStringLiteral("DeNome"))->text(), kNomeGuardado);
    // Nature 3 is the stored one; the file's header carries 0, so the two cannot be confused.
    EXPECT_EQ(m_form->Principal().GetDeclaracao().GetCodigoNatureza(), 3);
    // The combo shows the CPF formatted and with its check digits, unlike the nine digits kept in
    // the database.
    EXPECT_EQ(controle<TZorvLookupCombo>(info, QStringLiteral("DblcResponsavel"))->currentText(),
              QStringLiteral("111.444.777-35"));
    EXPECT_EQ(controle<TZorvEdit>(info, QStringLiteral("DeNomeResp"))->text(),
              QStringLiteral("MARIA RESPONSAVEL"));
    salvaTela(m_form.get(), QStringLiteral("ImportacaoExistente-3-aberta"));
    m_form->Acao(Cmd::MiFecharDeclaracao)->trigger();
    EXPECT_FALSE(m_form->Principal().DeclaracaoAberta());
}

} // namespace
} // namespace zorv::test
