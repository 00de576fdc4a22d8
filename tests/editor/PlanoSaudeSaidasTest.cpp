// The ways out of the health-plan page with something typed and not stored:
// a complete record is stored, an incomplete one refused (its message, the
// focus on it, nothing moved), an untouched new row dropped without a word.
// And the keys the page takes: Enter through the grid's cells, the relation
// typed by its code, the holder's amount typed as an amount.

#include "PlanoSaudeFixture.h"

#include <functional>

#include <QTableView>

#include "widgets/TZorvEdit.h"
#include "widgets/TZorvLookupCombo.h"

namespace zorv::test {
namespace {

// Operator A (row 1) with holder MARIA and no dependant; operator B (row 2)
// without holders. The page opens on a new operator.
class PlanoSaudeSaidas : public PlanoSaudeForm {
public:
    void SetUp() override {
        PlanoSaudeForm::SetUp();
        m_a = Grava("12345678000195", "123455", "SAUDE UM SA", "52998224725", false);
        m_b = Grava("11444777000161", "000001", "SAUDE DOIS SA", nullptr, false);
        Abre();
    }
    void MostraA() {
        Clica("btnOperadoraAnterior");
        Clica("btnOperadoraAnterior");
        Clica("btnTitularAnterior");
        ASSERT_EQ(m_form->IdOperadora(), m_a.operadora);
        ASSERT_EQ(m_form->IdTitular(), m_a.titular);
    }
    // Cells typed with Enter after each; the last one is left open.
    void DigitaCelulas(std::initializer_list<const char*> textos) {
        const auto* ultimo = textos.end() - 1;
        for (const char* const* t = textos.begin(); t != textos.end(); ++t) {
            Digita(QString::fromLatin1(*t));
            if (t != ultimo)
                Tecla(Qt::Key_Return);
        }
    }

    Ids m_a, m_b;
};

// A record typed up to its last field, the focus still in it.
struct Nivel {
    const char* nome;
    void (*digita)(PlanoSaudeSaidas& t);
    const char* contagem; // the record in the database
};

// A way out of the page; true when it let the user go.
struct Saida {
    const char* nome;
    bool (*sai)(PlanoSaudeSaidas& t);
    bool move; // shows another operator when it goes
};

const Saida kSaidas[] = {
    {"SalvaAlteracoes", [](PlanoSaudeSaidas& t) { return t.m_form->SalvaAlteracoes(); }, false},
    {"CliqueEmOutroCampo",
     [](PlanoSaudeSaidas& t) {
         const bool naOperadora = t.C<QWidget>("pnlOperadora")->isAncestorOf(QApplication::focusWidget());
         t.ClicaEm(naOperadora ? "edtNomeTitular" : "edtNomeOperadora");
         return t.Mensagens().isEmpty();
     },
     false},
    {"NavegacaoDeOperadoras",
     [](PlanoSaudeSaidas& t) {
         t.Clica(t.C<QWidget>("btnOperadoraAnterior")->isEnabled() ? "btnOperadoraAnterior"
                                                                   : "btnProximaOperadora");
         return t.Mensagens().isEmpty();
     },
     true},
    {"PerguntaAntes",
     [](PlanoSaudeSaidas& t) {
         // As the close box does it: a question box up, the page's window
         // no longer active, and the leave check asked.
         QDialog pergunta(t.m_form.get());
         auto* botao = new QLineEdit(&pergunta);
         bool deixou = false;
         QTimer::singleShot(0, &pergunta, [&] {
             QApplication::setActiveWindow(&pergunta);
             botao->setFocus();
             EXPECT_EQ(QApplication::focusWidget(), botao);
             deixou = t.m_form->SalvaAlteracoes();
             pergunta.accept();
         });
         pergunta.exec();
         QApplication::setActiveWindow(t.m_form.get());
         QApplication::processEvents();
         return deixou;
     },
     false},
    {"PosicionarDaPesquisa",
     [](PlanoSaudeSaidas& t) {
         // The other stored operator, as the operator search names it.
         const qint32 id = t.m_form->IdOperadora() == t.m_a.operadora ? t.m_b.operadora : t.m_a.operadora;
         t.m_form->Posicionar(QString::number(id), Obj::Operadora, QStringLiteral("cnpj"));
         QApplication::processEvents();
         return t.Mensagens().isEmpty();
     },
     true},
};

const Nivel kCompletos[] = {
    {"Operadora",
     [](PlanoSaudeSaidas& t) {
         t.Foca("edtCNPJOperadora");
         t.Digita(QStringLiteral("00000000000191"));
         t.Tecla(Qt::Key_Tab);
         t.Digita(QStringLiteral("200000"));
         t.Tecla(Qt::Key_Tab);
         t.Digita(QStringLiteral("SAUDE TRES SA"));
     },
     "SELECT COUNT(*) FROM TB_PS_OPERADORA WHERE TPO_NR_PF_PJ = '000000000001' AND TPO_REGISTRO_ANS = "
     "'200000'"},
    {"Titular",
     [](PlanoSaudeSaidas& t) {
         t.Clica("btnOperadoraAnterior");
         ASSERT_EQ(t.m_form->IdOperadora(), t.m_b.operadora);
         t.Foca("edtCPFTitular");
         t.Digita(QStringLiteral("39053344705"));
         t.Tecla(Qt::Key_Tab);
         t.Digita(QStringLiteral("JOSE DA SILVA"));
         t.Tecla(Qt::Key_Tab);
         t.Digita(QStringLiteral("150"));
     },
     "SELECT COUNT(*) FROM TB_PS_TITULAR WHERE TPT_NR_PF_PJ = '390533447' AND TPT_VL_PAGO = 150"},
    {"Dependente",
     [](PlanoSaudeSaidas& t) {
         t.MostraA();
         t.Clica("btnIncluiDependente");
         t.DigitaCelulas({"11144477735", "JOAO DA SILVA", "010105", "04", "250"});
     },
     "SELECT COUNT(*) FROM TB_PS_DEPENDENTE WHERE TPD_NR_PF_PJ = '111444777' AND TPD_VL_PAGO = 250 AND "
     "TPD_DT_NASC = '20050101' AND TPD_TPRD_CD = '04'"},
};

const struct Incompleto {
    Nivel nivel;
    const char* mensagem;
    const char* foco;
} kIncompletos[] = {
    {{"Operadora",
      [](PlanoSaudeSaidas& t) {
          t.Foca("edtCNPJOperadora");
          t.Digita(QStringLiteral("00000000000191"));
      },
      "SELECT COUNT(*) FROM TB_PS_OPERADORA"},
     "Número de registro na ANS ausente.",
     "edtRegistroANS"},
    {{"Titular",
      [](PlanoSaudeSaidas& t) {
          t.Clica("btnOperadoraAnterior");
          t.Foca("edtCPFTitular");
          t.Digita(QStringLiteral("39053344705"));
          t.Tecla(Qt::Key_Tab);
      },
      "SELECT COUNT(*) FROM TB_PS_TITULAR"},
     "Nome inválido ou ausente.",
     "edtNomeTitular"},
    {{"Dependente",
      [](PlanoSaudeSaidas& t) {
          t.MostraA();
          t.Clica("btnIncluiDependente");
          t.DigitaCelulas({"", "PEDRO", "", "", ""});
      },
      "SELECT COUNT(*) FROM TB_PS_DEPENDENTE"},
     "O valor pago no ano para o(a) dependente PEDRO não pode ser igual a zero.",
     "edtValorDependente"},
};

class SaidasComRegistro : public PlanoSaudeSaidas,
                          public ::testing::WithParamInterface<std::tuple<int, int>> {
protected:
    const Saida& saida() const { return kSaidas[std::get<1>(GetParam())]; }
};

std::string nomeCaso(const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
    return std::string(kCompletos[std::get<0>(info.param)].nome) + "_" +
           kSaidas[std::get<1>(info.param)].nome;
}

// A complete record pending: stored by the way out, which goes on.
TEST_P(SaidasComRegistro, CompletoGravado) {
    const Nivel& nivel = kCompletos[std::get<0>(GetParam())];
    nivel.digita(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(Conta(nivel.contagem), 0) << "stored before the way out";
    hooks().reset();
    const qint32 antes = m_form->IdOperadora();
    EXPECT_TRUE(saida().sai(*this)) << Mensagens().join(QLatin1Char('|')).toStdString();
    QApplication::processEvents();
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta(nivel.contagem), 1);
    if (saida().move) {
        EXPECT_NE(m_form->IdOperadora(), antes);
    }
}

// An incomplete record pending: its message, the focus on what is missing,
// nothing stored and the page where it was.
TEST_P(SaidasComRegistro, IncompletoRecusado) {
    const Incompleto& caso = kIncompletos[std::get<0>(GetParam())];
    caso.nivel.digita(*this);
    ASSERT_FALSE(HasFatalFailure());
    const int guardados = Conta(caso.nivel.contagem);
    hooks().reset();
    m_recusas = 0;
    const qint32 antes = m_form->IdOperadora();
    EXPECT_FALSE(saida().sai(*this));
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(Mensagens(), QStringList{QString::fromUtf8(caso.mensagem)});
    EXPECT_EQ(Focado(), QString::fromLatin1(caso.foco));
    EXPECT_EQ(Conta(caso.nivel.contagem), guardados);
    EXPECT_EQ(m_form->IdOperadora(), antes);
    if (std::get<1>(GetParam()) == 1) {
        EXPECT_EQ(m_recusas, 1) << "the command clicked is cancelled";
    }
}

INSTANTIATE_TEST_SUITE_P(PlanoSaude, SaidasComRegistro,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::Range(0, 5)), nomeCaso);

class SaidasLinhaVazia : public PlanoSaudeSaidas, public ::testing::WithParamInterface<int> {};

// A new dependant row nothing was typed into goes without a question.
TEST_P(SaidasLinhaVazia, DescartadaSemPergunta) {
    MostraA();
    Clica("btnIncluiDependente");
    ASSERT_EQ(m_form->Dependentes().rowCount(), 1);
    ASSERT_EQ(Focado(), QStringLiteral("edtCPFDependente"));
    hooks().reset();
    EXPECT_TRUE(kSaidas[GetParam()].sai(*this));
    QApplication::processEvents();
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE"), 0);
    EXPECT_EQ(m_form->Dependentes().rowCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(PlanoSaude, SaidasLinhaVazia, ::testing::Range(0, 5),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(kSaidas[info.param].nome);
                         });

// Enter in a cell moves to the next column; on the amount it stores the
// row and the grid goes back to its first column.
TEST_F(PlanoSaudeSaidas, EnterAvancaDeColunaEmColuna) {
    MostraA();
    Clica("btnIncluiDependente");
    const struct {
        const char* digitado;
        const char* proximo;
    } passos[] = {
        {"39053344705", "edtNomeDependente"},  {"ANA DA SILVA", "edtDtNascimento"},
        {"15062005", "cmbRelacaoDependencia"}, {"03", "edtValorDependente"},
        {"120,5", "edtCPFDependente"},
    };
    for (const auto& p : passos) {
        Digita(QString::fromLatin1(p.digitado));
        Tecla(Qt::Key_Return);
        EXPECT_EQ(Focado(), QString::fromLatin1(p.proximo)) << p.digitado;
    }
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(
        Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE WHERE TPD_NR_PF_PJ = '390533447' AND TPD_VL_PAGO = "
              "120.5 AND TPD_DT_NASC = '20050615' AND TPD_TPRD_CD = '03'"),
        1);
    EXPECT_EQ(C<QLineEdit>("edtTotalPago")->text(), QStringLiteral("220,50"));
}

// Dependants typed one after another with Enter: each is a new row, and the
// rows stored before keep what they had, also when the next row's keys come
// right behind the Enter that stores one.
TEST_F(PlanoSaudeSaidas, DependentesSeguidosSaoLinhasNovas) {
    MostraA();
    Clica("btnIncluiDependente");
    const struct {
        const char* cpf;
        const char* nome;
        const char* nascimento;
        const char* valor;
        bool semPausa; // typed before the page handled the Enter before it
        const char* guardado;
    } deps[] = {
        {"36925814755", "HELIO CALCULADORA", "01012001", "11,00", false,
         "369258147|20010101|11|HELIO CALCULADORA"},
        {"25814736909", "SEGUNDA LINHA", "02022002", "22,00", false, "258147369|20020202|22|SEGUNDA LINHA"},
        {"39053344705", "TERCEIRA LINHA", "03032003", "33,00", true, "390533447|20030303|33|TERCEIRA LINHA"},
    };
    const auto guardados = [this] {
        QStringList r;
        // The name of a dependant with a CPF is the declaration's one name of that number.
        for (const QVariantList& l : Linhas(QStringLiteral(
                 "SELECT D.TPD_NR_PF_PJ, D.TPD_DT_NASC, D.TPD_VL_PAGO, COALESCE(B.NM_NM_EMPR, D.TPD_NOME) "
                 "FROM TB_PS_DEPENDENTE D LEFT JOIN BENEFICIARIOS B ON B.IN_PF_PJ = D.TPD_IN_PF_PJ AND "
                 "B.NR_PF_PJ = D.TPD_NR_PF_PJ ORDER BY D.TPD_ID")))
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(l[0].toString().trimmed(), l[1].toString().trimmed())
                     .arg(l[2].toDouble())
                     .arg(l[3].toString().trimmed());
        return r;
    };
    QStringList esperados;
    for (const auto& d : deps) {
        SCOPED_TRACE(d.cpf);
        DigitaCelulas({d.cpf, d.nome, d.nascimento, "", d.valor});
        if (d.semPausa) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            Digita(QStringLiteral("11144477735"));
        } else {
            Tecla(Qt::Key_Return);
        }
        esperados << QString::fromLatin1(d.guardado);
        EXPECT_EQ(guardados().join(u'/').toStdString(), esperados.join(u'/').toStdString())
            << Mensagens().join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
    // The keys typed last are in a new row of their own.
    TModeloDependentesPlano& d = m_form->Dependentes();
    ASSERT_EQ(d.rowCount(), 4);
    const QModelIndex atual = C<QTableView>("grdDependente")->currentIndex();
    EXPECT_EQ(atual.row(), 3);
    EXPECT_EQ(atual.siblingAtColumn(0).data(F::PapelId).toInt(), 0);
    EXPECT_EQ(Focado(), QStringLiteral("edtCPFDependente"));
    EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text(), QStringLiteral("11144477735"));
    EXPECT_EQ(C<QLabel>("lblContadorDependente")->text(), QStringLiteral("4/4"));
}

// A number the declaration knows shows its one name, also over a name typed
// before it: a name stored is one the user saw. A name typed over the one
// shown stays when the number is left again unchanged.
TEST_F(PlanoSaudeSaidas, NumeroConhecidoMostraONomeGuardado) {
    Executa({QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('1', "
                            "'111444777', 'JOAO BENEFICIARIO PRIMEIRO')"),
             QStringLiteral("INSERT INTO BENEFICIARIOS (IN_PF_PJ, NR_PF_PJ, NM_NM_EMPR) VALUES ('2', "
                            "'000000000001', 'ESCRITORIO DO RRA SA')")});
    // The operator: its name typed first.
    Foca("edtNomeOperadora");
    Digita(QStringLiteral("SAUDE NOVA SA"));
    Foca("edtCNPJOperadora");
    Digita(QStringLiteral("00000000000191"));
    Foca("edtRegistroANS");
    EXPECT_EQ(E("edtNomeOperadora")->text().toStdString(), "ESCRITORIO DO RRA SA");
    Foca("edtNomeOperadora");
    Digita(QStringLiteral("SAUDE NOVA SA"));
    Foca("edtCNPJOperadora");
    Foca("edtRegistroANS");
    EXPECT_EQ(E("edtNomeOperadora")->text().toStdString(), "SAUDE NOVA SA");
    Clica("btnDesfazOperadora");

    // A dependant: the CPF typed first, or after the name.
    MostraA();
    for (const bool nomeAntes : {false, true}) {
        SCOPED_TRACE(nomeAntes);
        Clica("btnIncluiDependente");
        if (nomeAntes) {
            DigitaCelulas({"", "LUCAS DEPENDENTE", ""});
            for (int i = 0; i < 2; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
            QApplication::processEvents();
        }
        ASSERT_EQ(Focado(), QStringLiteral("edtCPFDependente"));
        Digita(QStringLiteral("11144477735"));
        Tecla(Qt::Key_Return);
        ASSERT_EQ(Focado(), QStringLiteral("edtNomeDependente"));
        EXPECT_EQ(qobject_cast<QLineEdit*>(QApplication::focusWidget())->text().toStdString(),
                  "JOAO BENEFICIARIO PRIMEIRO");
        hooks().reset();
        Clica("btnDesfazDependente");
    }
    EXPECT_EQ(Valor(QStringLiteral("SELECT NM_NM_EMPR FROM BENEFICIARIOS WHERE NR_PF_PJ = '111444777'"))
                  .toString()
                  .toStdString(),
              "JOAO BENEFICIARIO PRIMEIRO");
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE"), 0);
}

// A CPF refused as the holder's (257), shown as the program shows messages:
// the editor keeps the focus with the text selected; the CPF typed next
// goes on, and the row is stored with it.
TEST_F(PlanoSaudeSaidas, CpfDigitadoDepoisDa257Mantido) {
    MensagensModais modais;
    installUiHooks(&modais);
    MostraA();
    Clica("btnIncluiDependente");
    Digita(QStringLiteral("52998224725"));
    Tecla(Qt::Key_Return);
    ASSERT_EQ(Mensagens().size(), 1);
    EXPECT_TRUE(Mensagens().at(0).startsWith(QStringLiteral("CPF do dependente igual ao do titular")))
        << Mensagens().at(0).toStdString();
    ASSERT_EQ(Focado(), QStringLiteral("edtCPFDependente"));
    auto* cpf = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_EQ(cpf->selectedText(), QStringLiteral("52998224725"));
    Digita(QStringLiteral("39053344705"));
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Focado(), QStringLiteral("edtNomeDependente"));
    DigitaCelulas({"ANA DA SILVA", "", "", "80"});
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Mensagens().size(), 1) << Mensagens().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_DEPENDENTE WHERE TPD_NR_PF_PJ = '390533447'"), 1);
    EXPECT_EQ(m_form->Dependentes().index(0, F::ColCpf).data().toString(), QStringLiteral("390.533.447-05"));
}

// The relation is typed by its code: the list stays closed, keys a code
// cannot hold are dropped, and the code goes on to the amount.
TEST_F(PlanoSaudeSaidas, RelacaoPeloCodigoDigitado) {
    MostraA();
    Clica("btnIncluiDependente");
    DigitaCelulas({"", "ANA DA SILVA", "", ""});
    ASSERT_EQ(Focado(), QStringLiteral("cmbRelacaoDependencia"));
    auto* combo = qobject_cast<TZorvLookupCombo*>(QApplication::focusWidget());
    EXPECT_FALSE(combo->Lista()->isVisible());
    Digita(QStringLiteral("2x0a4"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("04"));
    EXPECT_FALSE(combo->Lista()->isVisible());
    Tecla(Qt::Key_Return);
    EXPECT_EQ(Focado(), QStringLiteral("edtValorDependente"));
    EXPECT_TRUE(
        m_form->Dependentes().index(0, F::ColRelacao).data().toString().startsWith(QStringLiteral("04 - ")));
    EXPECT_TRUE(Mensagens().isEmpty()) << Mensagens().join(QLatin1Char('|')).toStdString();
}

// The holder's amount is the program's money edit: letters never get in,
// the amount is stored as typed and shown formatted once left.
TEST_F(PlanoSaudeSaidas, ValorDoTitularEhEditMonetario) {
    Clica("btnOperadoraAnterior");
    auto* valor = qobject_cast<TZorvEdit*>(E("edtTitularValor"));
    ASSERT_TRUE(valor);
    Foca("edtCPFTitular");
    Digita(QStringLiteral("39053344705"));
    Tecla(Qt::Key_Tab);
    Digita(QStringLiteral("JOSE DA SILVA"));
    Tecla(Qt::Key_Tab);
    ASSERT_EQ(Focado(), QStringLiteral("edtTitularValor"));
    Digita(QStringLiteral("1a2b34c,5"));
    EXPECT_EQ(valor->text(), QStringLiteral("1234,5"));
    Foca("edtCNPJOperadora");
    EXPECT_EQ(valor->text(), QStringLiteral("1.234,50"));
    EXPECT_EQ(Conta("SELECT COUNT(*) FROM TB_PS_TITULAR WHERE TPT_VL_PAGO = 1234.5"), 1);
    EXPECT_EQ(C<QLineEdit>("edtTotalPago")->text(), QStringLiteral("1.234,50"));
}

} // namespace
} // namespace zorv::test
