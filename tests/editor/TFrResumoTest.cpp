/*
 * Checks the summary page of a declaration against totals, codes and rows prepared by the annex
 * fixture. Abre hands a new page its declaration and two flags, for funds and for judicial
 * processes, before initialising and showing it, and the tests then read boxes and grid columns by
 * object name. They cover which tabs, groups and rows appear for each pair of flags, how source
 * types and numbers are labelled, and how later changes in the model reach a page already open.
 * One test also drags an amount out of the grid onto an edit.
 */
#include "editor/ui/TFrResumo.h"

#include "TAnexoFixture.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QGroupBox>
#include <QMimeData>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include "editor/TRegrasResumo.h"
#include "model/TMonetario.h"
#include "model/TResumo.h"
#include "platform/text/Formats.h"
#include "support/Telas.h"
#include "widgets/TArrastoMonetario.h"
#include "widgets/TZorvDateEdit.h"
#include "widgets/TZorvEdit.h"

namespace zorv::test {
namespace {

class FrResumo : public AnexoFixture {
protected:
    // The flags are given before Inicializa, as the page is expected to be built from them. The
    // returned page belongs to the fixture and lasts until the next call or TearDown.
    TFrResumo& Abre(TZorv& z, bool fundos, bool justica) {
        m_frame = std::make_unique<TFrResumo>();
        m_frame->resize(900, 600);
        m_frame->SetZorv(&z);
        m_frame->SetFundos(fundos);
        m_frame->SetJustica(justica);
        m_frame->Inicializa();
        m_frame->show();
        QApplication::processEvents();
        return *m_frame;
    }
    // The page points at the declaration, so it goes before the base fixture cleans up.
    void TearDown() override {
        m_frame.reset();
        AnexoFixture::TearDown();
    }
    template <typename T> T* C(const char* nome) {
        return controle<T>(m_frame.get(), QString::fromLatin1(nome));
    }
    // Returns the displayed text of one column from top to bottom, so amounts come out formatted,
    // as in "2.000,00".
    QStringList Coluna(const char* grade, int coluna) {
        QStringList out;
        QAbstractItemModel* m = C<QTableView>(grade)->model();
        for (int r = 0; r < m->rowCount(); ++r)
            out.append(m->index(r, coluna).data().toString());
        return out;
    }
    bool DiscriminadoVisivel() {
        auto* pg = C<QTabWidget>("PgResumo");
        return pg->isTabVisible(pg->indexOf(C<QWidget>("TsDiscriminado")));
    }

    std::unique_ptr<TFrResumo> m_frame;
};

TEST_F(FrResumo, RegrasDoDiscriminado) {
    // For the declarant's own row, first argument 0, the second argument decides between "Adm" and
    // "Decl".
    EXPECT_EQ(TRegrasResumo::TipoFonte(0, true, 0), "Adm");
    EXPECT_EQ(TRegrasResumo::TipoFonte(0, false, 0), "Decl");
    EXPECT_EQ(TRegrasResumo::TipoFonte(1, true, 0), "FC");
    EXPECT_EQ(TRegrasResumo::TipoFonte(3, false, 1), "Just Trab/Fed");
    // The heading depends on the year, and "~" marks a line break: the grid's header is expected
    // to show a newline in its place.
    EXPECT_EQ(TRegrasResumo::TituloCpfCnpj("2012"), "Fonte Pagadora/~Nº do Processo");
    EXPECT_EQ(TRegrasResumo::TituloCpfCnpj("2004"), "Fonte Pagadora/~Advogado/Esc. Advocacia");
    EXPECT_EQ(TRegrasResumo::TituloCpfCnpj("2003"), "Fonte Pagadora");
    // Twelve digits are taken as a CNPJ base and get their check digits, here 95; the nine-digit
    // number below stays untouched.
    EXPECT_EQ(TRegrasResumo::CpfCnpj("123456780001", "2"), "12.345.678/0001-95");
    EXPECT_EQ(TRegrasResumo::CpfCnpj("100200300", "2"), "100200300") << "a process number as stored";
}

TEST_F(FrResumo, DeclaranteSemFundosNemJudiciais) {
    TZorv& z = DeclaracaoCnpj();
    z.CarregaResumo();
    Abre(z, false, false);
    EXPECT_FALSE(DiscriminadoVisivel());
    EXPECT_FALSE(C<QGroupBox>("GbCompensacao")->isVisible());
    EXPECT_FALSE(C<QGroupBox>("GbSubJud")->isVisible());
    EXPECT_FALSE(C<TZorvDateEdit>("DtpDataGera")->BotaoCalendario()->isVisible()) << "never recorded";
    EXPECT_TRUE(C<TZorvDateEdit>("DtpDataGera")->Vazia());
    EXPECT_EQ(C<TZorvEdit>("DeTotBen")->text(), "5");
    EXPECT_EQ(C<TZorvEdit>("DeTotRend")->text(), "5.500,00");
    EXPECT_EQ(Coluna("DbgCodDec", 0), QStringList({"0561", "0588", "1708", "3208", "5936"}));
    salvaTela(m_frame.get(), QStringLiteral("TFrResumo_geral"));

    // Recorded while the page is shown: the volume count changes, and the
    // recording date follows with its button.
    z.SetDataGera(QDateTime(QDate(2013, 2, 20), QTime(10, 30)));
    z.SetQuantidadeVolumes(1);
    EXPECT_EQ(C<TZorvEdit>("DeQtdVolumes")->text(), "1");
    EXPECT_TRUE(C<TZorvDateEdit>("DtpDataGera")->BotaoCalendario()->isVisible());
    EXPECT_EQ(C<TZorvDateEdit>("DtpDataGera")->Texto(), "20/02/2013");
}

TEST_F(FrResumo, AdministradorEDepositario) {
    TZorv& z = DeclaracaoAnexos();
    Abre(z, true, true);
    EXPECT_TRUE(DiscriminadoVisivel());
    // Each code once, the funds' and processes' included.
    EXPECT_EQ(Coluna("DbgCodDec", 0),
              QStringList({"0561", "0588", "0924", "1708", "1895", "3208", "5928", "5936"}));
    // The declarant's row comes first, then two funds and three processes.
    EXPECT_EQ(Coluna("DbgDiscriminado", 0),
              QStringList({"Adm", "FC", "FC", "Just Trab/Fed", "Just Trab/Fed", "Just Trab/Fed"}));
    EXPECT_EQ(Coluna("DbgDiscriminado", 1).value(1), "12.345.678/0001-95");
    EXPECT_EQ(Coluna("DbgDiscriminado", 12).value(2), "D'ÁVILA FUNDO");
    // Each annex's row holds the totals of all its items: two for the first
    // fund, three for the federal process.
    EXPECT_EQ(Coluna("DbgDiscriminado", 2).mid(1), QStringList({"2", "1", "3", "1", "1"}));
    EXPECT_EQ(Coluna("DbgDiscriminado", 3).mid(1),
              QStringList({"2.000,00", "1.000,00", "3.000,00", "1.000,00", "1.000,00"}));
    EXPECT_EQ(C<QTableView>("DbgDiscriminado")->model()->headerData(1, Qt::Horizontal).toString(),
              "Fonte Pagadora/\nNº do Processo");
    C<QTabWidget>("PgResumo")->setCurrentWidget(C<QWidget>("TsDiscriminado"));
    salvaTela(m_frame.get(), QStringLiteral("TFrResumo_discriminado"));

    // The totals follow the declaration live.
    TResumo* r = z.GetResumoTotal();
    const qint64 antes = r->Rendimento.GetValor();
    // The model changes with the page open. The expected text turns ten-thousandths into two
    // decimals.
    r->Rendimento.SetValor(antes + 1000 * R);
    EXPECT_EQ(C<TZorvEdit>("DeTotRend")->text(), formats::formatScaled(antes + 1000 * R, 4, 2, true));

    // An amount cell dragged onto an amount edit sets it; the name column carries nothing.
    std::unique_ptr<QMimeData> dados(m_frame->MimeDaCelula(1, 3));
    ASSERT_TRUE(dados);
    TMonetario alvo;
    TZorvEdit edit;
    edit.SetTipoDeDado(TTipoDeDado::Numerico);
    edit.AssociaDado(&alvo);
    EXPECT_TRUE(edit.SoltaArrasto(dados.get()));
    EXPECT_EQ(alvo.GetValor(), 2000 * R);
    // Unties the edit from the local amount before both go out of scope.
    edit.AssociaDado(nullptr);
    EXPECT_EQ(m_frame->MimeDaCelula(1, 12), nullptr);
}

TEST_F(FrResumo, DepositarioSemFundos) {
    TZorv& z = DeclaracaoAnexos();
    // Without fund administration the first row turns from "Adm" to "Decl" and the "FC" rows are
    // gone, while the three judicial rows stay.
    z.SetAdministradoraFundos(0);
    Abre(z, false, true);
    EXPECT_EQ(Coluna("DbgDiscriminado", 0),
              QStringList({"Decl", "Just Trab/Fed", "Just Trab/Fed", "Just Trab/Fed"}));
}

} // namespace
} // namespace zorv::test
