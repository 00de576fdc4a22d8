// No control takes more than the database column it is stored in holds: each
// edit, combo edit and grid cell of the editor's pages and of the
// new-declaration dialog is typed into as far as it goes, and what it would
// store is measured against its columns as the built catalogue and
// declaration file define them.

#include "FluxoEditorFixture.h"

#include <QAbstractItemDelegate>
#include <QCheckBox>
#include <QSignalBlocker>
#include <QStyleOptionViewItem>

#include "persistence/TServicoBancos.h"

namespace zorv::test::limites {
namespace {

// How the typed text reaches the column.
enum class Forma {
    Texto,   // as typed
    Ni,      // a CPF or CNPJ: its digits without the two check digits
    Digitos, // its digits
};

enum class Banco { Catalogo, Declaracao };

struct Coluna {
    Banco banco;
    const char* tabela;
    const char* nome;
};

struct Limite {
    const char* pagina;   // the editor's page (null: a window of its own)
    const char* controle; // an edit, an editable combo, or "grade:coluna" for a cell
    Forma forma;
    Coluna colunas[3]; // where it is stored (up to three)
    bool foca = false; // its length depends on holding the focus
};

constexpr Banco C = Banco::Catalogo;
constexpr Banco D = Banco::Declaracao;

const Limite kLimites[] = {
    // The declarant's information and the responsible person.
    {"TsInformacoes",
     "DeNome",
     Forma::Texto,
     {{C, "ZORVS", "NM_NM_EMPR"}, {D, "ZORVS", "NM_NM_EMPR"}, {D, "FONTES", "NM_NM_EMPR"}}},
    {"TsInformacoes",
     "DeRespNoCnpj",
     Forma::Ni,
     {{C, "ZORVS", "RESP_NO_CNPJ"}, {D, "ZORVS", "RESP_NO_CNPJ"}}},
    {"TsInformacoes", "DeNrRecibo", Forma::Texto, {{C, "ZORVS", "NR_RECIBO"}, {D, "ZORVS", "NR_RECIBO"}}},
    {"TsInformacoes",
     "DblcResponsavel",
     Forma::Ni,
     {{C, "RESPONSAVEIS", "NR_PF"}, {C, "ZORVS", "RESP_PF"}, {D, "ZORVS", "RESP_PF"}}},
    {"TsInformacoes", "DeNomeResp", Forma::Texto, {{C, "RESPONSAVEIS", "NM_RESP"}, {D, "ZORVS", "NM_RESP"}}},
    {"TsInformacoes", "DeDDD", Forma::Texto, {{C, "RESPONSAVEIS", "ED_DDD"}, {D, "ZORVS", "ED_DDD"}}},
    {"TsInformacoes",
     "DeTelefone",
     Forma::Texto,
     {{C, "RESPONSAVEIS", "ED_TELEFONE"}, {D, "ZORVS", "ED_TELEFONE"}}},
    {"TsInformacoes", "DeRamal", Forma::Texto, {{C, "RESPONSAVEIS", "ED_RAMAL"}, {D, "ZORVS", "ED_RAMAL"}}},
    {"TsInformacoes", "DeFax", Forma::Texto, {{C, "RESPONSAVEIS", "ED_FAX"}, {D, "ZORVS", "ED_FAX"}}},
    {"TsInformacoes", "DeEmail", Forma::Texto, {{C, "RESPONSAVEIS", "ED_EMAIL"}, {D, "ZORVS", "ED_EMAIL"}}},
    // An item: the declarant's, a fund's, a process's.
    {"TsBeneficiariosZorv",
     "DeCpfCnpjBenef",
     Forma::Ni,
     {{D, "ZORV_ITENS", "E_NR_PF_PJ"}, {D, "BENEFICIARIOS", "NR_PF_PJ"}}},
    {"TsBeneficiariosZorv", "DeNomeBenef", Forma::Texto, {{D, "BENEFICIARIOS", "NM_NM_EMPR"}}},
    {"TsBeneficiariosZorv", "DblcCodRet", Forma::Texto, {{D, "ZORV_ITENS", "TRIB_TRIBU"}}},
    {"TsBeneficiariosZorv",
     "edtAnualEspecificarOutros",
     Forma::Texto,
     {{D, "ISENTOS", "VL_ANUAL_DESCOUTRO"}}},
    {"TsFundos", "DeCnpjFundo", Forma::Ni, {{D, "FONTES", "NR_PF_PJ"}}},
    {"TsFundos", "DeNomeFundo", Forma::Texto, {{D, "FONTES", "NM_NM_EMPR"}}},
    {"TsFundos",
     "DeCpfCnpjBenef",
     Forma::Ni,
     {{D, "ZORV_ITENS", "E_NR_PF_PJ"}, {D, "BENEFICIARIOS", "NR_PF_PJ"}}},
    {"TsFundos", "DeNomeBenef", Forma::Texto, {{D, "BENEFICIARIOS", "NM_NM_EMPR"}}},
    {"TsAdvogado", "DeNrProcesso", Forma::Texto, {{D, "FONTES", "NR_PF_PJ"}}},
    {"TsAdvogado", "DeCpfCnpjAdvogado", Forma::Digitos, {{D, "FONTES", "NR_ADVOGADO"}}},
    {"TsAdvogado",
     "DeNomeAdvogado",
     Forma::Texto,
     {{D, "FONTES", "NM_ADVOGADO"}, {D, "BENEFICIARIOS", "NM_NM_EMPR"}}},
    {"TsAdvogado",
     "DeCpfCnpjBenef",
     Forma::Ni,
     {{D, "ZORV_ITENS", "E_NR_PF_PJ"}, {D, "BENEFICIARIOS", "NR_PF_PJ"}}},
    {"TsAdvogado", "DeNomeBenef", Forma::Texto, {{D, "BENEFICIARIOS", "NM_NM_EMPR"}}},
    // Accumulated income, paid by the declarant and by the courts.
    {"tsRraDeclarante",
     "edtCpfBeneficiario",
     Forma::Ni,
     {{D, "RRA_ITEM", "NR_PF_PJ"}, {D, "BENEFICIARIOS", "NR_PF_PJ"}}},
    {"tsRraDeclarante", "edtNomeBeneficiario", Forma::Texto, {{D, "BENEFICIARIOS", "NM_NM_EMPR"}}},
    {"tsRraDeclarante", "edtNaturezaRra", Forma::Texto, {{D, "RRA_ITEM", "NATUREZA"}}},
    {"tsRraJustica",
     "edtCpfBeneficiario",
     Forma::Ni,
     {{D, "RRA_ITEM", "NR_PF_PJ"}, {D, "BENEFICIARIOS", "NR_PF_PJ"}}},
    {"tsRraJustica", "edtNomeBeneficiario", Forma::Texto, {{D, "BENEFICIARIOS", "NM_NM_EMPR"}}},
    {"tsRraJustica", "edtNaturezaRra", Forma::Texto, {{D, "RRA_ITEM", "NATUREZA"}}},
    {"tsRraJustica", "edtNrProcesso", Forma::Texto, {{D, "RRA_ITEM", "RRA_PROCESSO"}}},
    {"tsRraJustica",
     "edtNIAdvogado",
     Forma::Ni,
     {{D, "RRA_ITEM", "NR_ADVOGADO"}, {D, "BENEFICIARIOS", "NR_PF_PJ"}}},
    {"tsRraJustica", "edtNomeAdvogado", Forma::Texto, {{D, "BENEFICIARIOS", "NM_NM_EMPR"}}},
    // Payments abroad.
    {"tsRemessa", "edtNIF", Forma::Texto, {{D, "TB_REMESSA", "TREM_NIF"}}},
    {"tsRemessa", "edtNI", Forma::Digitos, {{D, "TB_REMESSA", "TREM_NI"}}},
    {"tsRemessa", "edtNome", Forma::Texto, {{D, "TB_REMESSA", "TREM_NOME"}}},
    {"tsRemessa", "edtLogradouro", Forma::Texto, {{D, "TB_REMESSA", "TREM_LOGRADOURO"}}},
    {"tsRemessa", "edtNumero", Forma::Texto, {{D, "TB_REMESSA", "TREM_NUMERO"}}},
    {"tsRemessa", "edtComplemento", Forma::Texto, {{D, "TB_REMESSA", "TREM_COMPLEMENTO"}}},
    {"tsRemessa", "edtBairro", Forma::Texto, {{D, "TB_REMESSA", "TREM_BAIRRO"}}},
    {"tsRemessa", "edtCxdPostal", Forma::Texto, {{D, "TB_REMESSA", "TREM_CX_POSTAL"}}},
    {"tsRemessa", "edtCidade", Forma::Texto, {{D, "TB_REMESSA", "TREM_CIDADE"}}},
    {"tsRemessa", "edtEstado", Forma::Texto, {{D, "TB_REMESSA", "TREM_ESTADO"}}},
    {"tsRemessa", "edtTelefone", Forma::Texto, {{D, "TB_REMESSA", "TREM_TELEFONE"}}},
    // Health plans: the operator, the holder and a dependant's cells.
    {"tsPlanoSaude",
     "edtCNPJOperadora",
     Forma::Ni,
     {{D, "TB_PS_OPERADORA", "TPO_NR_PF_PJ"}, {D, "BENEFICIARIOS", "NR_PF_PJ"}},
     true},
    {"tsPlanoSaude", "edtRegistroANS", Forma::Texto, {{D, "TB_PS_OPERADORA", "TPO_REGISTRO_ANS"}}, true},
    {"tsPlanoSaude", "edtNomeOperadora", Forma::Texto, {{D, "BENEFICIARIOS", "NM_NM_EMPR"}}},
    {"tsPlanoSaude",
     "edtCPFTitular",
     Forma::Ni,
     {{D, "TB_PS_TITULAR", "TPT_NR_PF_PJ"}, {D, "BENEFICIARIOS", "NR_PF_PJ"}},
     true},
    {"tsPlanoSaude", "edtNomeTitular", Forma::Texto, {{D, "BENEFICIARIOS", "NM_NM_EMPR"}}},
    {"tsPlanoSaude",
     "grdDependente:0",
     Forma::Ni,
     {{D, "TB_PS_DEPENDENTE", "TPD_NR_PF_PJ"}, {D, "BENEFICIARIOS", "NR_PF_PJ"}}},
    {"tsPlanoSaude",
     "grdDependente:1",
     Forma::Texto,
     {{D, "TB_PS_DEPENDENTE", "TPD_NOME"}, {D, "BENEFICIARIOS", "NM_NM_EMPR"}}},
    {"tsPlanoSaude", "grdDependente:2", Forma::Digitos, {{D, "TB_PS_DEPENDENTE", "TPD_DT_NASC"}}},
    // The new-declaration dialog, a company's and a person's.
    {nullptr, "FoNovaDeclaracao:PJ:edtNI", Forma::Ni, {{C, "ZORVS", "NR_PF_PJ"}, {D, "ZORVS", "NR_PF_PJ"}}},
    {nullptr,
     "FoNovaDeclaracao:PJ:DeNome",
     Forma::Texto,
     {{C, "ZORVS", "NM_NM_EMPR"}, {D, "ZORVS", "NM_NM_EMPR"}}},
    {nullptr, "FoNovaDeclaracao:PF:edtNI", Forma::Ni, {{C, "ZORVS", "NR_PF_PJ"}, {D, "ZORVS", "NR_PF_PJ"}}},
    {nullptr,
     "FoNovaDeclaracao:PF:DeNome",
     Forma::Texto,
     {{C, "ZORVS", "NM_NM_EMPR"}, {D, "ZORVS", "NM_NM_EMPR"}}},
};

// Far more than any column holds, digits and letters by turns: a box of
// digits takes only these.
QString longoDemais() {
    return QStringLiteral("1A").repeated(200);
}

// The tree's node that shows the page.
int secao(const char* pagina) {
    static const QHash<QString, int> secoes = {
        {"TsInformacoes", 100},   {"TsBeneficiariosZorv", 205}, {"TsFundos", 300},  {"TsAdvogado", 400},
        {"tsRraDeclarante", 150}, {"tsRraJustica", 450},        {"tsRemessa", 600}, {"tsPlanoSaude", 800}};
    return secoes.value(QString::fromLatin1(pagina));
}

int armazenado(Forma forma, const QString& digitado) {
    const auto digitos =
        int(std::count_if(digitado.cbegin(), digitado.cend(), [](QChar c) { return c.isDigit(); }));
    switch (forma) {
    case Forma::Texto:
        return int(digitado.size());
    case Forma::Ni:
        return std::max(0, digitos - 2);
    case Forma::Digitos:
        return digitos;
    }
    return int(digitado.size());
}

// The text the edit holds once the user typed all he could into it; the
// control is left as it was. Signals are held so that nothing typed reaches
// the page's rules.
QString digitaTudo(QWidget* controle, bool foca) {
    auto* combo = qobject_cast<QComboBox*>(controle);
    QLineEdit* e = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(controle);
    if (!e)
        return {};
    if (foca)
        controle->setFocus(Qt::OtherFocusReason);
    QSignalBlocker b1(controle);
    QSignalBlocker b2(e);
    const QString antes = e->text();
    e->clear();
    QTest::keyClicks(controle, longoDemais());
    const QString digitado = e->text();
    e->setText(antes);
    e->setModified(false);
    return digitado;
}

class LimitesDasColunas : public FluxoEditor {
protected:
    void TearDown() override {
        installUiHooks(&hooks());
        if (m_form && m_form->Principal().DeclaracaoAberta())
            m_form->Principal().FecharDeclaracao();
        FluxoEditor::TearDown();
    }

    // The column's length as the database defines it; -1 when it has none.
    int tamanho(const Coluna& c) const {
        const QString caminho = c.banco == Banco::Catalogo ? TServicoBancos::CaminhoCatalogo() : banco();
        const auto l = linhasDoBanco(
            caminho, QStringLiteral("select f.RDB$CHARACTER_LENGTH from RDB$RELATION_FIELDS r "
                                    "join RDB$FIELDS f on f.RDB$FIELD_NAME = r.RDB$FIELD_SOURCE "
                                    "where trim(r.RDB$RELATION_NAME) = '%1' and "
                                    "trim(r.RDB$FIELD_NAME) = '%2'")
                         .arg(QString::fromLatin1(c.tabela), QString::fromLatin1(c.nome)));
        const QVariant v = l.value(0).value(0);
        return v.isNull() ? -1 : v.toInt();
    }

    void confere(const Limite& l, const QString& digitado) {
        SCOPED_TRACE(std::string(l.pagina ? l.pagina : "") + " " + l.controle);
        EXPECT_FALSE(digitado.isEmpty()) << "took nothing: the row measures nothing";
        const int n = armazenado(l.forma, digitado);
        for (const Coluna& c : l.colunas) {
            if (!c.tabela)
                continue;
            const int t = tamanho(c);
            ASSERT_GT(t, 0) << c.tabela << "." << c.nome << " is no text column";
            EXPECT_LE(n, t) << "typed " << digitado.toStdString() << " into " << c.tabela << "." << c.nome;
        }
    }

    // What a user does first for the control to take typing; answers how to undo it.
    std::function<void()> habilita(QWidget* p, const QString& nome) {
        if (nome == QStringLiteral("DeNrRecibo")) {
            // A rectifying declaration's receipt.
            hooks().answers = {UiHooks::ResultOk};
            controle<QRadioButton>(p, QStringLiteral("RbSimRetificadora"))->click();
            return [p] { controle<QRadioButton>(p, QStringLiteral("RbNaoRetificadora"))->click(); };
        }
        if (nome == QStringLiteral("DeNomeAdvogado")) {
            // The lawyer's name comes with his number.
            auto* numero = controle<QLineEdit>(p, QStringLiteral("DeCpfCnpjAdvogado"));
            QTest::keyClicks(numero, QStringLiteral("52998224725"));
            return [numero] { numero->clear(); };
        }
        return [] {};
    }

    // A dependant's row open, the holder and the operator stored first.
    void linhaDeDependente() {
        QWidget* p = pagina("tsPlanoSaude");
        const auto preenche = [p](const char* nome, const char* texto) {
            auto* w = controle<QWidget>(p, QString::fromLatin1(nome));
            ASSERT_TRUE(w);
            w->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            digita(QApplication::focusWidget(), QString::fromLatin1(texto));
        };
        preenche("edtCNPJOperadora", "12345678000195");
        preenche("edtRegistroANS", "123455");
        preenche("edtNomeOperadora", "OPERADORA EXEMPLO SA");
        preenche("edtCPFTitular", "52998224725");
        preenche("edtNomeTitular", "MARIA DA SILVA");
        preenche("edtTitularValor", "1000,00");
        controle<QWidget>(p, QStringLiteral("edtCNPJOperadora"))->setFocus(Qt::TabFocusReason);
        QCoreApplication::processEvents();
        clicaBotao(p, "btnIncluiDependente");
    }

    QString celula(QTableView* grade, int coluna) {
        const QModelIndex i = grade->model()->index(0, coluna);
        if (!i.isValid())
            return {};
        QAbstractItemDelegate* d = grade->itemDelegateForIndex(i);
        QWidget* editor = d->createEditor(grade->viewport(), QStyleOptionViewItem(), i);
        const QString digitado = digitaTudo(editor, false);
        d->destroyEditor(editor, i);
        return digitado;
    }

    QString novaDeclaracao(bool pj, const QString& nome) {
        QString digitado;
        naJanela(QStringLiteral("frmTipoDeclarante"), [pj](QDialog* w) {
            clicaBotao(w, pj ? "rbPJ" : "rbPF");
            clicaBotao(w, "btnOK");
        });
        naJanela(QStringLiteral("FoNovaDeclaracao"), [&](QDialog* w) {
            if (auto* e = controle<QLineEdit>(w, nome))
                digitado = digitaTudo(e, false);
            w->reject();
        });
        m_form->Acao(Cmd::MiNova)->trigger();
        QCoreApplication::processEvents();
        ativa();
        return digitado;
    }
};

TEST_F(LimitesDasColunas, CadaControleCabeNaSuaColuna) {
    criaDeclaracao([](QDialog* w) {
        for (const char* marca : {"chkFC", "chkDepositario", "chkRemessa", "chkPlanoSaude"})
            if (auto* c = controle<QCheckBox>(w, QString::fromLatin1(marca)))
                c->setChecked(true);
    });
    ASSERT_FALSE(HasFatalFailure());
    for (const Limite& l : kLimites) {
        const QString nome = QString::fromLatin1(l.controle);
        QString digitado;
        if (!l.pagina) {
            digitado =
                novaDeclaracao(nome.section(u':', 1, 1) == QStringLiteral("PJ"), nome.section(u':', 2));
            confere(l, digitado);
            continue;
        }
        if (m_form->Principal().PaginaAtiva() != QString::fromLatin1(l.pagina))
            vaiParaSecao(secao(l.pagina));
        ASSERT_EQ(m_form->Principal().PaginaAtiva(), QString::fromLatin1(l.pagina))
            << mensagens().join(u'|').toStdString();
        QWidget* p = pagina(l.pagina);
        ASSERT_TRUE(p) << l.pagina;
        if (nome.startsWith(QStringLiteral("grdDependente:"))) {
            auto* grade = controle<QTableView>(p, QStringLiteral("grdDependente"));
            ASSERT_TRUE(grade);
            if (grade->model()->rowCount() == 0)
                linhaDeDependente();
            ASSERT_FALSE(HasFatalFailure());
            digitado = celula(grade, nome.section(u':', 1).toInt());
        } else {
            QWidget* w = controle<QWidget>(p, nome);
            ASSERT_TRUE(w) << l.controle;
            // The user back in the window (a box of the way here took it).
            QApplication::setActiveWindow(m_form.get());
            ativa();
            const auto desfaz = habilita(p, nome);
            digitado = digitaTudo(w, l.foca);
            desfaz();
        }
        confere(l, digitado);
    }
}

} // namespace
} // namespace zorv::test::limites
